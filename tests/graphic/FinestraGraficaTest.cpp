// The graphic page editor window driven with the mouse and keys offscreen: the model afterwards is
// what the editing logic promises.
#include "graphic/BancoFinestraGrafica.h"
#include "text/ui/ApriEditorVariabile.h"

namespace parvela::grafico::ui {

namespace {

// One object of every kind, drawn with the mouse; the tools in order and the kinds they make.
struct Caso {
    int strumento;
    const char* tipo;
};
const Caso kCasi[] = {{5, "TEXT"},  {8, "RECTA"},       {9, "RECTA"},       {10, "CIRCLE"}, {11, "CIRCLE"},
                      {12, "ROUNDRECTA"}, {13, "ROUNDRECTA"}, {14, "WINKEY"}, {15, "VAR"},    {16, "IMAGE"},
                      {17, "VAR"},   {18, "VAR"},         {19, "VAR"},        {20, "KEYS"},   {21, "MENU"},
                      {22, "VAR"},   {23, "VAR"},         {24, "VAR"}};


TEST_F(GraphicWindowTest, EveryKindCreatedWithTheMouse) {
    RispostePredefinite(sessione);
    FinestraGrafica f(*doc, sessione);
    f.show();
    QWidget* tela = f.Tela();
    ASSERT_EQ(tela->size(), QSize(241, 129));

    int n = 0;
    for (const Caso& c : kCasi) {
        Strumento(c.strumento);
        Trascina(tela, {12, 16}, {60, 48});
        ASSERT_EQ(Numero(), ++n) << c.strumento;
        EXPECT_EQ(Ogg(n).Tipo, c.tipo) << c.strumento;
        EXPECT_EQ(f.OggettoSelezionato(), n);
        EXPECT_EQ(Ub(p.Lingue[2].Pagine[1].FunzioniGrafiche), n);
    }
    Strumento(6);
    Trascina(tela, {100, 100}, {10, 20});
    EXPECT_EQ(Ogg(n + 1).Tipo, "LINE");
    EXPECT_EQ(Ogg(n + 1).X + "," + Ogg(n + 1).Y, "10,20");
    EXPECT_TRUE(doc->Modificato());

    // A second menu is refused with its message.
    Strumento(21);
    Trascina(tela, {100, 60}, {140, 90});
    EXPECT_EQ(Numero(), n + 1);
    EXPECT_EQ(messaggi.Numeri().back(), 812);
}

// The picture and menu tools take a plain click, as the text tool does: the object stands where it
// was clicked, its size its picture's or its menu's own.
TEST_F(GraphicWindowTest, ThePictureAndMenuToolsTakeAClick) {
    RispostePredefinite(sessione);
    FinestraGrafica f(*doc, sessione);
    f.show();
    QWidget* tela = f.Tela();
    Strumento(16);
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {33, 45});
    ASSERT_EQ(Numero(), 1);
    EXPECT_EQ(Ogg(1).Tipo, "IMAGE");
    EXPECT_EQ(Ogg(1).X + " " + Ogg(1).Y + " " + Ogg(1).Attr + " " + Ogg(1).Attr2, "30 40 6 8");  // snapped to the character grid
    EXPECT_EQ(f.OggettoSelezionato(), 1);
    Strumento(21);
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {93, 69});
    ASSERT_EQ(Numero(), 2);
    EXPECT_EQ(Ogg(2).Tipo, "MENU");
    EXPECT_EQ(Ogg(2).X + " " + Ogg(2).Y, "90 64");
    EXPECT_EQ(Ub(p.Lingue[1].Pagine[1].MenuGrafici), 1);
    EXPECT_EQ(f.OggettoSelezionato(), 2);
}

// Bars, graphs, gauges and sliders take a plain click too: one text cell, the smallest they are made
// with a drag, at the press snapped to the grid; the object and its variable reach the compiled page.
TEST_F(GraphicWindowTest, TheBarGraphGaugeAndSliderToolsTakeAClick) {
    RispostePredefinite(sessione);
    FinestraGrafica f(*doc, sessione);
    f.show();
    const std::pair<int, const char*> strumenti[] = {{17, "H_ISTO"}, {18, "V_ISTO"}, {19, "GRAPH"},
                                                     {22, "TACHI"},  {23, "SLIDE"},  {24, "TACHI_2"}};
    int n = 0;
    for (auto [strumento, tipo] : strumenti) {
        Strumento(strumento);
        // On the grid point itself (the press and the release one pixel), and inside the cell.
        for (const int dentro : {0, 3}) {
            const int x = 30 + 18 * n;
            QTest::mouseClick(f.Tela(), Qt::LeftButton, Qt::NoModifier, {x + dentro, 40 + dentro});
            ASSERT_EQ(Numero(), ++n) << tipo << " " << dentro;
            const FunzioneGrafica& o = Ogg(n);
            EXPECT_EQ(o.Tipo + " " + o.X + " " + o.Y + " " + o.Attr + " " + o.Attr2 + " " + o.Attr3 + " " + o.Map,
                      "VAR " + std::to_string(x) + " 40 6 8 D11 " + std::to_string(n))
                << tipo << " " << dentro;
            EXPECT_EQ(p.Lingue[1].Pagine[1].Celle[size_t(n)].Var->tipoVar, tipo);
            EXPECT_EQ(f.OggettoSelezionato(), n);
        }
    }
    progetto::EsitoLettura r = SalvaERileggi();
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    OgniOggettoNellaPagina(r.modello);
}

TEST_F(GraphicWindowTest, DragResizeDeleteCutAndPaste) {
    sessione.strumenti.FattoreZoom = 2;
    FinestraGrafica f(*doc, sessione);
    f.show();
    QWidget* tela = f.Tela();
    ASSERT_EQ(tela->size(), QSize(481, 257));
    Strumento(9);
    Trascina(tela, {20, 20}, {60, 40});  // a 20 x 10 filled rectangle at (10, 10)
    ASSERT_EQ(Numero(), 1);
    EXPECT_EQ(Ogg(1).X + " " + Ogg(1).Y + " " + Ogg(1).Attr + " " + Ogg(1).Attr2, "10 10 20 10");

    Strumento(1);
    Trascina(tela, {30, 30}, {50, 70});  // moved by (+10, +20) display pixels
    EXPECT_EQ(Ogg(1).X + " " + Ogg(1).Y, "20 30");
    EXPECT_EQ(sessione.selezionePagina.Indici(), std::vector<int>{1});

    // Handle 4 (bottom right) at (80, 80) canvas: grows the rectangle.
    Trascina(tela, {81, 81}, {101, 101});
    EXPECT_EQ(Ogg(1).Attr + " " + Ogg(1).Attr2, "30 20");

    // Handle 0 (top left) at (40, 60) dragged out past the canvas's corner: the rectangle reaches the
    // corner and no further, its right and bottom edges where they were.
    QTest::mousePress(tela, Qt::LeftButton, Qt::NoModifier, {41, 61});
    for (QEvent::Type t : {QEvent::MouseMove, QEvent::MouseButtonRelease}) {
        const QPointF fuori(-30, -24);
        QMouseEvent e(t, fuori, tela->mapToGlobal(fuori), Qt::LeftButton,
                      t == QEvent::MouseMove ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tela, &e);
    }
    EXPECT_EQ(Ogg(1).X + " " + Ogg(1).Y + " " + Ogg(1).Attr + " " + Ogg(1).Attr2, "0 0 50 50");

    // Copy and paste through the dispatcher's routines: on top of the original.
    ASSERT_TRUE(f.Chiama("CopiaSelezioneInAppunti"));
    ASSERT_TRUE(f.Chiama("IncollaZonaCopiata"));
    ASSERT_EQ(Numero(), 2);
    EXPECT_EQ(Ogg(2).X, Ogg(1).X);
    EXPECT_EQ(f.OggettoSelezionato(), 2);

    // Cut, then paste on page 2.
    ASSERT_TRUE(f.Chiama("TagliaZonaSelezionata"));
    EXPECT_EQ(Numero(), 1);
    doc->ImpostaPagina(2);
    ASSERT_TRUE(f.Chiama("IncollaZonaTagliata"));
    EXPECT_EQ(Numero(2), 1);
    doc->ImpostaPagina(1);

    // Delete with the key: asked first; No keeps it, Yes removes it in every language.
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {41, 61});
    ASSERT_EQ(f.OggettoSelezionato(), 1);
    messaggi.risposte = {platform::Risposta::No};
    QTest::keyClick(tela, Qt::Key_Delete);
    EXPECT_EQ(Numero(), 1);
    messaggi.risposte = {platform::Risposta::Yes};
    QTest::keyClick(tela, Qt::Key_Delete);
    EXPECT_EQ(Numero(), 0);
    EXPECT_EQ(Ub(p.Lingue[2].Pagine[1].FunzioniGrafiche), 0);
    EXPECT_EQ(messaggi.messaggi.back().idTitolo, 144);

    // The eraser removes without a question.
    Strumento(8);
    Trascina(tela, {20, 20}, {60, 40});
    Strumento(2);
    const size_t domande = messaggi.messaggi.size();
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {20, 30});
    EXPECT_EQ(Numero(), 0);
    EXPECT_EQ(messaggi.messaggi.size(), domande);
}

// At zoom 2 a rectangle's band covers the pixels of both corners: from (10, 10) to (20, 30) it is
// 11 x 21 canvas pixels; the object made from it runs from the display pixel under the press to the
// one under the pointer, as at zoom 1, wherever inside that pixel the pointer is released.
TEST_F(GraphicWindowTest, ARectangleBandCoversBothCornersAtTheZoom) {
    sessione.strumenti.FattoreZoom = 2;
    FinestraGrafica f(*doc, sessione);
    f.show();
    QWidget* tela = f.Tela();
    const QImage prima = tela->grab().toImage();
    Strumento(8);
    auto muovi = [&](QPoint a) {
        QMouseEvent m(QEvent::MouseMove, QPointF(a), tela->mapToGlobal(QPointF(a)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(tela, &m);
    };
    QTest::mousePress(tela, Qt::LeftButton, Qt::NoModifier, {10, 10});
    muovi({20, 30});
    const QImage banda = tela->grab().toImage();
    QRect cambiati;
    for (int y = 0; y < banda.height(); ++y)
        for (int x = 0; x < banda.width(); ++x)
            if (banda.pixel(x, y) != prima.pixel(x, y)) cambiati |= QRect(x, y, 1, 1);
    EXPECT_EQ(cambiati, QRect(10, 10, 11, 21));
    muovi({21, 31});
    QTest::mouseRelease(tela, Qt::LeftButton, Qt::NoModifier, {21, 31});
    ASSERT_EQ(Numero(), 1);
    EXPECT_EQ(Ogg(1).X + " " + Ogg(1).Y + " " + Ogg(1).Attr + " " + Ogg(1).Attr2, "5 5 5 10");
}

TEST_F(GraphicWindowTest, RightBandSelectsSeveralForTheCopy) {
    for (auto [x, y] : {std::pair{10, 10}, std::pair{40, 20}, std::pair{150, 90}}) {
        AggiungiOggetto(p, 1);
        auto& o = p.Lingue[1].Pagine[1].FunzioniGrafiche.back();
        o.Tipo = "RECTA", o.X = std::to_string(x), o.Y = std::to_string(y), o.Attr = "20", o.Attr2 = "10", o.Modo = "DRAW";
    }
    FinestraGrafica f(*doc, sessione);
    f.show();
    QWidget* tela = f.Tela();
    Strumento(1);
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {10, 15});  // the first is selected alone
    ASSERT_EQ(f.OggettoSelezionato(), 1);
    Trascina(tela, {100, 60}, {5, 5}, Qt::RightButton);
    EXPECT_EQ(f.OggettoSelezionato(), -1);
    EXPECT_EQ(sessione.selezionePagina.Indici(), (std::vector<int>{1, 2}));
    EXPECT_EQ(f.Marcati(), (std::vector<int>{1, 2}));
    // The markers are red squares on the corners of each object.
    const QImage vista = tela->grab().toImage();
    EXPECT_EQ(vista.pixelColor(40, 20), QColor(Qt::red));
    EXPECT_NE(vista.pixelColor(150, 90), QColor(Qt::red));
    // Delete acts on a single selected object only: nothing is asked, nothing goes.
    QTest::keyClick(tela, Qt::Key_Delete);
    EXPECT_EQ(Numero(), 3);
    EXPECT_TRUE(messaggi.messaggi.empty());

    ASSERT_TRUE(f.Chiama("CopiaSelezioneInAppunti"));
    ASSERT_TRUE(f.Chiama("IncollaZonaCopiata"));
    ASSERT_EQ(Numero(), 5);
    EXPECT_EQ(Ogg(4).X + "," + Ogg(5).X, "10,40");
    // A left press elsewhere ends the multiple selection and its markers.
    Trascina(tela, {100, 60}, {5, 5}, Qt::RightButton);
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {200, 120});
    EXPECT_TRUE(sessione.selezionePagina.Vuota());
    EXPECT_TRUE(f.Marcati().empty());
}

// A selection copied after a whole page was: the clipboard holds the selection, so pasting it leaves
// the page pasted on with its own background and attributes, and the whole-page paste has no page to
// paste (it cleared the page for the selection and gave it the other page's colours).
TEST_F(GraphicWindowTest, ASelectionCopiedAfterAPageCopyPastesNoPageColours) {
    catalogo::Terminale().ConfigurazioneTerminale.DisplayColori = "YES";
    for (auto& l : p.Lingue) progetto::RedimPreserve(l.Pagine, 3);
    const char* sfondi[] = {"", "255", "16711680", "65280"};
    for (int pagina = 1; pagina <= 3; ++pagina) {
        for (int l = 1; l <= 2; ++l) {
            auto& pg = p.Lingue[size_t(l)].Pagine[size_t(pagina)];
            pg.ColoreSfondo = sfondi[pagina], pg.Attributi = std::to_string(pagina);
        }
        AggiungiOggetto(p, pagina);
        auto& o = p.Lingue[1].Pagine[size_t(pagina)].FunzioniGrafiche.back();
        o.Tipo = "RECTA", o.X = "10", o.Y = std::to_string(10 * pagina), o.Attr = "20", o.Attr2 = "10", o.Modo = "DRAW_FILL";
    }
    FinestraGrafica f(*doc, sessione);
    f.show();
    Strumento(1);
    ASSERT_TRUE(f.Chiama("CopiaPaginaGraph"));  // page 1
    doc->ImpostaPagina(2);
    Trascina(f.Tela(), {5, 5}, {100, 60}, Qt::RightButton);
    ASSERT_EQ(sessione.selezionePagina.Indici(), std::vector<int>{1});
    ASSERT_TRUE(f.Chiama("CopiaSelezioneInAppunti"));
    doc->ImpostaPagina(3);
    ASSERT_TRUE(f.Chiama("IncollaZonaCopiata"));
    ASSERT_EQ(Numero(3), 2);
    EXPECT_EQ(Ogg(2, 1, 3).Y, "20");
    ASSERT_TRUE(f.Chiama("IncollaPaginaGraph"));
    for (int l = 1; l <= 2; ++l) {
        const auto& pg = p.Lingue[size_t(l)].Pagine[3];
        EXPECT_EQ(pg.ColoreSfondo + " " + pg.Attributi, "65280 3") << "language " << l;
    }
    EXPECT_EQ(Numero(3), 2);
}

TEST_F(GraphicWindowTest, PenDrawsOnTheCanvasOnlyAndTheHO610Strip) {
    catalogo::Terminale().ConfigurazioneTerminale.LineaModello = "Model=HO_610";
    FinestraGrafica f(*doc, sessione);
    f.show();
    QWidget* tela = f.Tela();
    EXPECT_EQ(tela->size(), QSize(241, 129 + 20));  // the strip of arrow keys under the display
    Strumento(4);
    const auto prima = p.Lingue;
    QTest::mousePress(tela, Qt::LeftButton, Qt::NoModifier, {50, 50});
    QMouseEvent m(QEvent::MouseMove, QPointF(51, 50), tela->mapToGlobal(QPointF(51, 50)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tela, &m);
    QTest::mouseRelease(tela, Qt::LeftButton, Qt::NoModifier, {51, 50});
    EXPECT_EQ(f.Immagine().Colore(50, 50), kColoreInchiostro);
    EXPECT_EQ(f.Immagine().Colore(51, 50), kColoreInchiostro);
    // A right drag paints the background back; a right press alone draws nothing.
    QTest::mousePress(tela, Qt::RightButton, Qt::NoModifier, {52, 52});
    EXPECT_EQ(f.Immagine().Colore(52, 52), kSfondoChiaro);
    QMouseEvent r(QEvent::MouseMove, QPointF(50, 50), tela->mapToGlobal(QPointF(50, 50)), Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tela, &r);
    QTest::mouseRelease(tela, Qt::RightButton, Qt::NoModifier, {50, 50});
    EXPECT_EQ(f.Immagine().Colore(50, 50), kSfondoChiaro);
    // Nothing is stored, and the next redraw takes the strokes away.
    EXPECT_EQ(p.Lingue, prima);
    f.Ridisegna();
    EXPECT_EQ(f.Immagine().Colore(51, 50), kSfondoChiaro);
}

TEST_F(GraphicWindowTest, PasteBeyondTheVariableLimitLeavesThePageAlone) {
    for (int pagina = 1; pagina <= 2; ++pagina)
        for (int l = 1; l <= 2; ++l) progetto::RedimPreserve(p.Lingue[size_t(l)].Pagine[size_t(pagina)].Celle, 32);
    for (int i = 1; i <= 32; ++i) {
        for (int pagina = 1; pagina <= 2; ++pagina) {
            AggiungiOggetto(p, pagina);
            auto& o = p.Lingue[1].Pagine[size_t(pagina)].FunzioniGrafiche.back();
            o.Tipo = "VAR", o.X = "0", o.Y = "0", o.Attr = "12", o.Attr2 = "8", o.Map = std::to_string(i), o.Modo = "DRAW";
        }
    }
    Strumento(15);
    FinestraGrafica f(*doc, sessione);
    EXPECT_FALSE(sessione.strumenti.StrumentiVariabiliAbilitati);
    EXPECT_EQ(sessione.strumenti.StrumentoGrafico, 1);  // the variable tools leave for the selection tool
    const auto prima = p.Lingue;
    sessione.appunti.Lista = {{2, 1}};
    ASSERT_TRUE(f.Chiama("IncollaZonaCopiata"));
    EXPECT_EQ(messaggi.Numeri().back(), 847);
    EXPECT_EQ(p.Lingue, prima);
}

// On this touch display the eraser leaves page 2's unnamed touch key after a rectangle and cleans it
// after a text, as the Delete key does after any kind.
TEST_F(GraphicWindowTest, TheEraserCleansTouchKeysOnlyAfterTheKindsThatShowThem) {
    for (int l = 1; l <= 2; ++l) {
        progetto::RedimPreserve(p.Lingue[size_t(l)].Pagine[2].PulsantiGrafici, 1);
        p.Lingue[size_t(l)].Pagine[2].PulsantiGrafici[1].MacroP = "MAC_PAGE";
    }
    for (const char* tipo : {"RECTA", "TEXT"}) {
        AggiungiOggetto(p, 1);
        auto& o = p.Lingue[1].Pagine[1].FunzioniGrafiche.back();
        o.Tipo = tipo, o.X = "10", o.Y = "10", o.Attr = "20", o.Attr2 = "10", o.Modo = "DRAW_FILL";
    }
    FinestraGrafica f(*doc, sessione);
    f.show();
    Strumento(Strumento::Cancella);
    // The text, drawn last, lies on top.
    QTest::mouseClick(f.Tela(), Qt::LeftButton, Qt::NoModifier, {15, 15});
    ASSERT_EQ(Numero(), 1);
    EXPECT_EQ(Ogg(1).Tipo, "RECTA");
    EXPECT_EQ(Ub(p.Lingue[2].Pagine[2].PulsantiGrafici), 0) << "a text erased leaves an unnamed key";
    for (int l = 1; l <= 2; ++l) progetto::RedimPreserve(p.Lingue[size_t(l)].Pagine[2].PulsantiGrafici, 1);
    const auto tasti = p.Lingue[2].Pagine[2].PulsantiGrafici;
    QTest::mouseClick(f.Tela(), Qt::LeftButton, Qt::NoModifier, {15, 15});
    ASSERT_EQ(Numero(), 0);
    EXPECT_EQ(p.Lingue[2].Pagine[2].PulsantiGrafici, tasti) << "a rectangle erased took a key with it";
}

// The ink of a text in the box colour counted cell by cell, canvas pixels: a text of one repeated
// character drawn whole has the same ink in every cell.
std::vector<int> InchiostroCelle(const PittoreImmagine& img, int x, int y, int cella, int altezza, int celle,
                                 ColoreRGB inchiostro) {
    std::vector<int> r(size_t(celle), 0);
    for (int k = 0; k < celle; ++k)
        for (int yy = y; yy < y + altezza && yy < img.Altezza(); ++yy)
            for (int xx = x + k * cella; xx < x + (k + 1) * cella && xx < img.Larghezza(); ++xx)
                r[size_t(k)] += img.Colore(xx, yy) == inchiostro;
    return r;
}

// A colour display with 8-pixel text columns: a Standard-font text typed with the text tool in every
// size of the model is drawn whole, one column a character, at zoom 1 and 2; so is a face text of a
// touch key in its own font.
TEST_F(GraphicWindowTest, TextsOfEverySizeAreDrawnWholeOnAColourCanvas) {
    platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    const test::AllaFine ripristino([] { platform::SetProgramFolder({}); });
    auto& c = catalogo::Terminale().ConfigurazioneTerminale;
    c.X_max = 319, c.Y_max = 239, c.N_cols = 40, c.N_rows = 30, c.DisplayColori = "YES";
    RispostePredefinite(sessione);
    sessione.dialoghi.Testo = [](DatiInput& d) {
        d.testoRisultato = "HHHH";
        d.colori = {0x0000FF, 0xFFFFFF, 0, 0};
    };
    FinestraGrafica f(*doc, sessione);
    Strumento(5);
    const std::pair<int, int> dimensioni[] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2},
                                              {2, 3}, {2, 4}, {3, 1}, {3, 3}, {4, 4}};
    int y = 0, n = 0;
    for (auto [ml, mh] : dimensioni) {
        sessione.strumenti.FattoreLarghezzaTesto = ml;
        sessione.strumenti.FattoreAltezzaTesto = mh;
        sessione.strumenti.Notifica();
        QTest::mouseClick(f.Tela(), Qt::LeftButton, {}, QPoint(8, y));
        ASSERT_EQ(Numero(), ++n) << ml << "x" << mh;
        y += 8 * mh;
    }
    ASSERT_EQ(Numero(), 11);
    for (int zoom : {1, 2}) {
        sessione.strumenti.FattoreZoom = zoom;
        sessione.strumenti.Notifica();
        for (int i = 1; i <= 11; ++i) {
            const auto [ml, mh] = dimensioni[i - 1];
            SCOPED_TRACE(testing::Message() << ml << "x" << mh << " zoom " << zoom);
            const FunzioneGrafica& o = Ogg(i);
            EXPECT_EQ(o.Car, "HHHH");
            EXPECT_EQ(o.Attr, std::to_string(4 * 8 * ml)) << "one 8-pixel column a character";
            const std::vector<int> ink = InchiostroCelle(f.Immagine(), std::stoi(o.X) * zoom, std::stoi(o.Y) * zoom,
                                                         8 * ml * zoom, 8 * mh * zoom, 4, 0x0000FF);
            EXPECT_GT(ink[0], 0);
            EXPECT_EQ(ink, std::vector<int>(4, ink[0])) << "every H whole";
        }
    }
}

// The page canvas draws a touch key's face text in its own font, where the key dialog draws it: the
// ink is the font's mask at the key's corner plus the text's place, nothing of it is cut.
TEST_F(GraphicWindowTest, AKeyFaceTextIsDrawnInItsFontOnThePage) {
    platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    const test::AllaFine ripristino([] { platform::SetProgramFolder({}); });
    auto& c = catalogo::Terminale().ConfigurazioneTerminale;
    c.X_max = 319, c.Y_max = 239, c.N_cols = 40, c.N_rows = 30, c.DisplayColori = "YES";
    for (int l = 1; l <= 2; ++l) {
        auto& pg = p.Lingue[size_t(l)].Pagine[1];
        progetto::RedimPreserve(pg.FunzioniGrafiche, 1);
        progetto::RedimPreserve(pg.PulsantiGrafici, 1);
        pg.PulsantiGrafici[1].Tipo = "0";
        pg.PulsantiGrafici[1].Testi.resize(2);
        pg.PulsantiGrafici[1].Testi[1] = {"4", "2", "HHHH", "HHHH", "", "", "D22", "DRAW", "3", "255", "16777215"};
    }
    auto& k = p.Lingue[1].Pagine[1].FunzioniGrafiche[1];
    k.Tipo = "KEYS", k.X = "20", k.Y = "30", k.Attr = "120", k.Attr2 = "40", k.Map = "1", k.Modo = "DRAW";
    k.Attr3 = "3", k.BackColor = "16777215";
    FinestraGrafica f(*doc, sessione);
    const QImage m = MascheraTesto("HHHH", 2, 2, 1, {.font = 3, .colori = true});
    int ink = 0, diverse = 0;
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) {
            const bool atteso = m.pixel(x, y) == 0xFFFFFFFFu;
            ink += atteso;
            diverse += (f.Immagine().Colore(24 + x, 32 + y) == 0x0000FF) != atteso;
        }
    EXPECT_GT(ink, 20);
    EXPECT_EQ(diverse, 0);
}

// A menu on a colour display of 8 x 16 text cells: each item on its own row of cells, where the
// preview puts its bar, every character whole and no item over another.
TEST_F(GraphicWindowTest, MenuItemsTakeTheirOwnRowsWhole) {
    platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    const test::AllaFine ripristino([] { platform::SetProgramFolder({}); });
    auto& c = catalogo::Terminale().ConfigurazioneTerminale;
    c.X_max = 639, c.Y_max = 479, c.N_cols = 80, c.N_rows = 30, c.DisplayColori = "YES";
    for (int l = 1; l <= 2; ++l) {
        auto& pg = p.Lingue[size_t(l)].Pagine[1];
        progetto::RedimPreserve(pg.FunzioniGrafiche, 1);
        progetto::RedimPreserve(pg.MenuGrafici, 1);
        auto& menu = pg.MenuGrafici[1];
        menu.NumItem = 2, menu.DimItem = "D11";
        menu.Voci[1].Text = menu.Voci[2].Text = "HHHH";
    }
    auto& o = p.Lingue[1].Pagine[1].FunzioniGrafiche[1];
    o.Tipo = "MENU", o.X = "0", o.Y = "0", o.Attr = "200", o.Attr2 = "32", o.Map = "1", o.Modo = "DRAW";
    o.ForeColor = "255", o.BackColor = "16777215";
    FinestraGrafica f(*doc, sessione);
    const std::vector<int> primo = InchiostroCelle(f.Immagine(), 20, 0, 8, 8, 4, 0x0000FF);
    const std::vector<int> secondo = InchiostroCelle(f.Immagine(), 20, 16, 8, 8, 4, 0x0000FF);
    EXPECT_GT(primo[0], 0);
    EXPECT_EQ(primo, std::vector<int>(4, primo[0]));
    EXPECT_EQ(secondo, primo);
}

// A page copied in a project whose terminal has a PLC, pasted on a model without one: its variable
// on port INTERNAL takes the first port the model has, and the user is told
// which port it was and which it is now. A variable on a port the model has keeps it.
TEST_F(GraphicWindowTest, APastedVariableOnAPortTheModelLacksTakesItsFirstPort) {
    catalogo::Terminale().TabellaSezioneModello.push_back({"Var_Attr", "COM_0,COM_1,ENA,IMM,REM"});
    catalogo::Terminale().ConfigurazioneTerminale.PlcPresente = false;
    for (int l = 1; l <= 2; ++l) progetto::RedimPreserve(p.Lingue[size_t(l)].Pagine[1].Celle, 2);
    for (int v = 1; v <= 2; ++v) {
        AggiungiOggetto(p, 1);
        auto& o = p.Lingue[1].Pagine[1].FunzioniGrafiche.back();
        o.Tipo = "VAR", o.X = "0", o.Y = std::to_string(10 * v), o.Attr = "12", o.Attr2 = "8", o.Modo = "DRAW";
        o.Map = std::to_string(v);
        auto& var = p.Lingue[1].Pagine[1].Celle[size_t(v)].Var.Modifica();
        var.inizioVariabile = int16_t(v), var.tipoVar = "INT", var.idVariabile = "12", var.indVarInt = "DM";
        var.valCom = v == 1 ? "INTERNAL" : "COM_1";
    }
    FinestraGrafica f(*doc, sessione);
    ASSERT_TRUE(f.Chiama("CopiaPaginaGraph"));
    QTest::keyClick(f.Tela(), Qt::Key_PageUp);
    ASSERT_EQ(p.Flag.PaginaCorrente, 2);
    ASSERT_TRUE(f.Chiama("IncollaPaginaGraph"));
    ASSERT_EQ(Numero(2), 2);
    // The variables live in language 1.
    const auto& celle = p.Lingue[1].Pagine[2].Celle;
    const auto& o1 = p.Lingue[1].Pagine[2].FunzioniGrafiche;
    EXPECT_EQ(celle[size_t(std::stoi(o1[1].Map))].Var->valCom, "COM_0");
    EXPECT_EQ(celle[size_t(std::stoi(o1[1].Map))].Var->idVariabile, "12");
    EXPECT_EQ(celle[size_t(std::stoi(o1[2].Map))].Var->valCom, "COM_1");
    EXPECT_EQ(celle[size_t(std::stoi(o1[2].Map))].Var->indVarInt, "DM");
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{kMsgPorteCambiate});
    EXPECT_NE(messaggi.messaggi[0].testo.find("INTERNAL -> COM_0"), std::string::npos) << messaggi.messaggi[0].testo;
    EXPECT_EQ(messaggi.messaggi[0].testo.find("COM_1 ->"), std::string::npos);
}

// A deletion forgets the copied pairs: a whole-page copy made before it then pastes nothing, and the
// page pasted on keeps its objects rather than be cleared for a copy that is gone (and be told there
// was nothing to paste).
TEST_F(GraphicWindowTest, APageCopyADeletionForgotNeverClearsThePagePastedOn) {
    for (int pagina = 1; pagina <= 2; ++pagina)
        for (int i = 0; i < 2; ++i) {
            AggiungiOggetto(p, pagina);
            auto& o = p.Lingue[1].Pagine[size_t(pagina)].FunzioniGrafiche.back();
            o.Tipo = "RECTA", o.X = std::to_string(10 + 20 * i), o.Y = std::to_string(10 * pagina), o.Attr = "10",
            o.Attr2 = "5", o.Modo = "DRAW_FILL";
        }
    FinestraGrafica f(*doc, sessione);
    f.show();
    ASSERT_TRUE(f.Chiama("CopiaPaginaGraph"));
    QTest::keyClick(f.Tela(), Qt::Key_PageUp);
    ASSERT_EQ(p.Flag.PaginaCorrente, 2);
    Strumento(1);
    QTest::mouseClick(f.Tela(), Qt::LeftButton, Qt::NoModifier, {33, 22});
    ASSERT_EQ(f.OggettoSelezionato(), 2);
    messaggi.risposte = {platform::Risposta::Yes};
    QTest::keyClick(f.Tela(), Qt::Key_Delete);
    ASSERT_EQ(Numero(2), 1);
    const progetto::Pagina prima = p.Lingue[1].Pagine[2];
    messaggi.messaggi.clear();
    ASSERT_TRUE(f.Chiama("IncollaPaginaGraph"));
    EXPECT_TRUE(p.Lingue[1].Pagine[2] == prima) << "the page was cleared for a copy that is gone";
    EXPECT_TRUE(messaggi.messaggi.empty());
    // A new copy pastes as before.
    QTest::keyClick(f.Tela(), Qt::Key_PageDown);
    ASSERT_TRUE(f.Chiama("CopiaPaginaGraph"));
    QTest::keyClick(f.Tela(), Qt::Key_PageUp);
    ASSERT_TRUE(f.Chiama("IncollaPaginaGraph"));
    ASSERT_EQ(Numero(2), 2);
    EXPECT_EQ(Ogg(2, 1, 2).X, "30");
}

// A text typed past the right edge keeps what fits and says so; one of which nothing fits is not
// placed, and that is said too.
TEST_F(GraphicWindowTest, ATextCutAtTheRightEdgeIsSaid) {
    RispostePredefinite(sessione);
    sessione.dialoghi.Testo = [](DatiInput& d) { d.testoRisultato = "ABCDEFGH"; };
    FinestraGrafica f(*doc, sessione);
    Strumento(5);
    // 240 pixels of 6-pixel columns: from column 36 four characters fit.
    QTest::mouseClick(f.Tela(), Qt::LeftButton, {}, QPoint(216, 8));
    ASSERT_EQ(Numero(), 1);
    EXPECT_EQ(Ogg(1).Car, "ABCD");
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{kMsgTestoTagliato});
    EXPECT_NE(messaggi.messaggi[0].testo.find("\nABCD"), std::string::npos) << messaggi.messaggi[0].testo;
    // At 4 x 1 a character takes 24 pixels: none fits from x 222 on.
    sessione.strumenti.FattoreLarghezzaTesto = 4;
    sessione.strumenti.Notifica();
    sessione.dialoghi.Testo = [](DatiInput& d) {
        d.testoRisultato = "XY";
        d.dimensione = "D41";
    };
    QTest::mouseClick(f.Tela(), Qt::LeftButton, {}, QPoint(222, 40));
    EXPECT_EQ(Numero(), 1);
    EXPECT_EQ(messaggi.Numeri().back(), kMsgTestoFuori);
}

TEST_F(GraphicWindowTest, PageAndLanguageOfTheDocumentDriveTheCanvas) {
    AggiungiOggetto(p, 2);
    auto& o = p.Lingue[1].Pagine[2].FunzioniGrafiche[1];
    o.Tipo = "RECTA", o.X = "0", o.Y = "0", o.Attr = "10", o.Attr2 = "10", o.Modo = "DRAW_FILL";
    FinestraGrafica f(*doc, sessione);
    EXPECT_EQ(f.Immagine().Colore(5, 5), kSfondoChiaro);
    QTest::keyClick(f.Tela(), Qt::Key_PageUp);
    EXPECT_EQ(p.Flag.PaginaCorrente, 2);
    EXPECT_EQ(f.Immagine().Colore(5, 5), kColoreInchiostro);
    // Viewing language 2 changes nothing of language 1.
    const auto lingua1 = p.Lingue[1];
    doc->ImpostaLingua(2);
    EXPECT_EQ(p.Lingue[1], lingua1);

    // The palette's zoom resizes the canvas.
    frmToolWindow palette(catalogo::Terminale(), sessione);
    auto* zoom = palette.findChild<QComboBox*>("cmbZoom");
    ASSERT_TRUE(zoom);
    zoom->setCurrentIndex(2);
    emit zoom->activated(2);
    EXPECT_EQ(f.Tela()->size(), QSize(961, 513));

    // The pen is not offered: a click that still reaches its button selects the selection tool.
    auto* penna = palette.findChild<QAbstractButton*>("Toolbar1_4");
    ASSERT_TRUE(penna);
    EXPECT_TRUE(penna->isHidden());
    Strumento(8);
    penna->click();
    EXPECT_EQ(sessione.strumenti.StrumentoGrafico, 1);
}

TEST_F(GraphicWindowTest, RoundTripThroughTheFileAndTheCompiler) {
    RispostePredefinite(sessione);
    FinestraGrafica f(*doc, sessione);
    f.show();
    int n = 0;
    for (const Caso& c : kCasi) {
        Strumento(c.strumento);
        Trascina(f.Tela(), {6 + (n % 6) * 36, 8 + (n / 6) * 36}, {36 + (n % 6) * 36, 32 + (n / 6) * 36});
        ++n;
    }
    Strumento(6);
    Trascina(f.Tela(), {2, 120}, {200, 126});
    ASSERT_EQ(Numero(), n + 1);
    // Language 2 has its own text.
    doc->Esegui([](progetto::ModelloProgetto& m) { m.Lingue[2].Pagine[1].FunzioniGrafiche[1].Car = "CD"; });
    f.Ridisegna();

    progetto::EsitoLettura r = SalvaERileggi();
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    auto testo = [](const FunzioneGrafica& o) {
        return o.Tipo + "|" + o.X + "|" + o.Y + "|" + o.Car + "|" + o.Modo + "|" + o.Attr + "|" + o.Attr2 + "|" +
               o.Attr3 + "|" + o.Map + "|" + std::to_string(o.Font) + "|" + o.ForeColor + "|" + o.BackColor + "|" +
               o.ThirdColor + "|" + o.FourthColor;
    };
    for (int l = 1; l <= 2; ++l) {
        const auto& letti = r.modello.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche;
        const auto& scritti = p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche;
        ASSERT_EQ(letti.size(), scritti.size());
        for (size_t i = 1; i < letti.size(); ++i) {
            // A monochrome project keeps no colours; an image's string lives in the registry only.
            FunzioneGrafica atteso = scritti[i];
            atteso.ForeColor = atteso.BackColor = atteso.ThirdColor = atteso.FourthColor = "";
            if (atteso.Tipo == "IMAGE") atteso.Map.clear();
            // The other languages keep their own texts only.
            if (l > 1) { EXPECT_EQ(letti[i].Car, atteso.Car) << i; }
            else { EXPECT_EQ(testo(letti[i]), testo(atteso)) << i; }
        }
    }
    const FunzioneGrafica& linea = r.modello.Lingue[2].Pagine[1].FunzioniGrafiche[size_t(n + 1)];
    EXPECT_TRUE(linea.Tipo.empty());
    for (const auto& o : r.modello.Lingue[1].Pagine[1].FunzioniGrafiche) EXPECT_TRUE(o.ForeColor.empty() || o.ForeColor == "0");

    OgniOggettoNellaPagina(r.modello);
}

// The variable editor as the main window's editor opens it, answered as a user would.
class VariabiliGraficheTest : public FinestraGraficaTest {
protected:
    std::unique_ptr<progetto::ui::DocumentoQt> qt;
    std::unique_ptr<QWidget> corpo;
    FinestraGrafica* f = nullptr;

    void SetUp() override {
        FinestraGraficaTest::SetUp();
        // The model section's variable words, as the catalogue would have read them.
        auto& t = catalogo::Terminale();
        t.ConfigurazioneTerminale.Display = "GRAPHIC";
        t.ConfigurazioneTerminale.Data = "DATA_0..DATA_99";
        t.TabellaSezioneModello = {{}, {"Var_Form", "INT,H_ISTO,GRAPH,GRAPH_XY,TACHI,SLIDE,TACHI_2"},
                                   {"Var_Attr", "INTERNAL,ENA"}, {"Var_Dim", "D11,D21"}};
        const std::string num = "NONE,WORD_WIDE,DIG1..DIG5,ENA";
        t.TabellaVarAttr = {{}};
        for (const char* tipo : {"INT", "H_ISTO", "GRAPH", "GRAPH_XY", "TACHI", "SLIDE", "TACHI_2"})
            t.TabellaVarAttr.push_back({tipo, num});
        qt = std::make_unique<progetto::ui::DocumentoQt>(p);
        corpo.reset(CorpoEditorGrafico(sessioneCondivisa, text::ui::ApriEditorVariabile)(*qt, {}));
        f = dynamic_cast<FinestraGrafica*>(corpo.get());
        ASSERT_TRUE(f);
        f->show();
    }
    void TearDown() override {
        corpo.reset();
        qt.reset();
        FinestraGraficaTest::TearDown();
    }
    // The next variable editor: limits typed and stored, or closed without storing.
    static void Rispondi(bool ok, bool tipoModificabile = false) {
        test::AllaProssimaModale([ok, tipoModificabile](QWidget* w) {
            EXPECT_EQ(w->objectName().toStdString(), "frmVariabile");
            auto* tipo = w->findChild<QComboBox*>("cmbTipo");
            ASSERT_TRUE(tipo);
            EXPECT_EQ(tipo->isEnabled(), tipoModificabile) << tipo->currentText().toStdString();
            if (!ok) {
                QTest::keyClick(w, Qt::Key_Escape);
                return;
            }
            for (auto [nome, testo] : {std::pair{"txtMinimo", "0"}, std::pair{"txtMassimo", "100"}}) {
                auto* e = w->findChild<QLineEdit*>(nome);
                ASSERT_TRUE(e) << nome;
                e->selectAll();
                QTest::keyClicks(e, testo);
            }
            QTest::keyClick(w->findChild<QLineEdit*>("txtMassimo"), Qt::Key_Return);
        });
    }
    int Celle() { return Ub(p.Lingue[1].Pagine[1].Celle); }
};

using GraphicVariablesTest = VariabiliGraficheTest;

TEST_F(GraphicVariablesTest, ToolsOpenTheEditorCancelRemovesTheObject) {
    QWidget* tela = f->Tela();
    // A bar: the editor opens with its type preset and fixed; OK keeps the object with its variable.
    Strumento(17);
    Rispondi(true);
    Trascina(tela, {12, 16}, {60, 48});
    ASSERT_EQ(Numero(), 1);
    EXPECT_EQ(Ogg(1).Tipo, "VAR");
    EXPECT_EQ(Ogg(1).Map, "1");
    EXPECT_EQ(p.Lingue[1].Pagine[1].Celle[1].Var->tipoVar, "H_ISTO");
    EXPECT_EQ(Ub(p.Lingue[2].Pagine[1].FunzioniGrafiche), 1);

    // A numeric variable cancelled: the object goes in every language, its page variable stays.
    Strumento(15);
    Rispondi(false, true);
    Trascina(tela, {12, 64}, {60, 72});
    EXPECT_EQ(Numero(), 1);
    EXPECT_EQ(Ub(p.Lingue[2].Pagine[1].FunzioniGrafiche), 1);
    EXPECT_EQ(Celle(), 2);

    // A graph may still change to another graph type.
    Strumento(19);
    Rispondi(true, true);
    Trascina(tela, {120, 16}, {180, 64});
    ASSERT_EQ(Numero(), 2);
    EXPECT_EQ(p.Lingue[1].Pagine[1].Celle[size_t(std::stoi(Ogg(2).Map))].Var->tipoVar, "GRAPH");

    // A double click on the bar opens the editor again; a cancel rebuilds the placeholder alone.
    Strumento(1);
    const FunzioneGrafica barra = Ogg(1);
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {20, 20});  // the press a double click begins with
    ASSERT_EQ(f->OggettoSelezionato(), 1);
    Rispondi(false);
    QTest::mouseDClick(tela, Qt::LeftButton, Qt::NoModifier, {20, 20});
    EXPECT_EQ(Ogg(1).Attr + "x" + Ogg(1).Attr2, barra.Attr + "x" + barra.Attr2);
    EXPECT_EQ(Ogg(1).Car.find('+'), std::string::npos);
    // Enter on the selected bar opens it too.
    Rispondi(false);
    QTest::keyClick(tela, Qt::Key_Return);
}

// The variable editor opens a new variable at the text size its band was drawn at, the palette's,
// and the object keeps it.
TEST_F(GraphicVariablesTest, ANewVariableTakesThePalettesTextSize) {
    frmToolWindow palette(catalogo::Terminale(), sessione);
    auto* dimensione = palette.findChild<QComboBox*>("cmbDimensione");
    ASSERT_TRUE(dimensione);
    const int doppia = dimensione->findText("2 x 1");
    ASSERT_GE(doppia, 0);
    dimensione->setCurrentIndex(doppia);
    emit dimensione->activated(doppia);
    Strumento(15);
    QString proposta;
    test::AllaProssimaModale([&](QWidget* w) {
        auto* varDim = w->findChild<QComboBox*>("cmbVarDim");
        ASSERT_TRUE(varDim);
        proposta = varDim->currentText();
        QTest::keyClick(w->findChild<QLineEdit*>("txtMassimo"), Qt::Key_Return);
    });
    Trascina(f->Tela(), {12, 16}, {60, 20});
    EXPECT_EQ(proposta.toStdString(), "D21");
    ASSERT_EQ(Numero(), 1);
    EXPECT_EQ(p.Lingue[1].Pagine[1].Celle[1].Var->varDim, "D21");
    EXPECT_EQ(Ogg(1).Attr3, "D21");
}

TEST_F(GraphicVariablesTest, BarGraphAndGaugeReachTheCompiledPage) {
    const std::pair<int, const char*> strumenti[] = {{17, "H_ISTO"}, {19, "GRAPH"}, {22, "TACHI"}};
    int n = 0;
    for (auto [strumento, tipo] : strumenti) {
        Strumento(strumento);
        Rispondi(true, strumento == 19);
        Trascina(f->Tela(), {12 + 72 * n, 16}, {60 + 72 * n, 64});
        ASSERT_EQ(Numero(), ++n) << tipo;
        EXPECT_EQ(p.Lingue[1].Pagine[1].Celle[size_t(n)].Var->tipoVar, tipo);
    }
    progetto::EsitoLettura r = SalvaERileggi();
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    for (int i = 1; i <= n; ++i)
        EXPECT_EQ(r.modello.Lingue[1].Pagine[1].Celle[size_t(i)].Var->tipoVar, p.Lingue[1].Pagine[1].Celle[size_t(i)].Var->tipoVar);
    OgniOggettoNellaPagina(r.modello);
}

}  // namespace
}  // namespace parvela::grafico::ui
