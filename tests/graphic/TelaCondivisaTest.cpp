// The page and alarm editors side by side on one document: the palette and the property window follow
// the active editor, and both canvases mark selections by one rule.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <cstdlib>
#include <set>

#include "catalogue/ConfigurazioneTerminale.h"
#include "graphic/EditorAllarme.h"
#include "project/StringaImmagine.h"
#include "graphic/SelezioneGrafica.h"
#include "graphic/StrumentiGrafici.h"
#include "graphic/ui/EditorAttivo.h"
#include "graphic/ui/FinestraGrafica.h"
#include "graphic/ui/frmAllarmiGraph.h"
#include "graphic/ui/frmProprieta.h"
#include "graphic/ui/frmToolWindow.h"
#include "platform/MessageSink.h"
#include "project/ModelloVuoto.h"
#include "project/ui/DocumentoQt.h"
#include "shell/StatoShell.h"
#include "support/TempFolder.h"
#include "graphic/SessioneGrafica.h"

namespace parvela::grafico::ui {
namespace {

using progetto::FunzioneGrafica;

FunzioneGrafica Ogg(const char* tipo, int x, int y, int a, int a2) {
    FunzioneGrafica f;
    f.Tipo = tipo, f.X = std::to_string(x), f.Y = std::to_string(y), f.Attr = std::to_string(a);
    f.Attr2 = std::to_string(a2), f.Modo = "DRAW", f.ForeColor = "0", f.BackColor = "16777215";
    return f;
}

// A 240 x 128 monochrome QO_670 (alarm area (10, 12)-(230, 116) display pixels), zoom 1, two
// languages; page 1 holds two objects, graphic alarm 1 three.
class TelaCondivisa : public ::testing::Test {
protected:
    grafico::SessioneGrafica sessione;  // the windows' shared state
    test::TempFolder home;
    progetto::ModelloProgetto p;
    std::unique_ptr<progetto::ui::DocumentoQt> doc;
    platform::RecordingMessageSink messaggi;

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
        auto& c = catalogo::Terminale().ConfigurazioneTerminale;
        c.X_max = 239, c.Y_max = 127, c.N_cols = 40, c.N_rows = 16, c.DisplayColori = "No", c.Keys = "MATRIX";
        c.LineaModello = "Model=QO_670";
        sessione.Reset();
        sessione.Finestre().EditorAllarmiAttivo = 0;
        p.Lingue.resize(3);
        for (int l = 1; l <= 2; ++l) {
            auto& lingua = p.Lingue[size_t(l)];
            progetto::RedimPreserve(lingua.Pagine, 1);
            progetto::RedimPreserve(lingua.PagineAllarmi, 1);
            lingua.Pagine[1].FunzioniGrafiche = {{}, Ogg("RECTA", 20, 20, 30, 20), Ogg("LINE", 100, 30, 150, 60)};
            lingua.PagineAllarmi[1].FunzioniGrafiche = {{}, Ogg("RECTA", 40, 40, 30, 20), Ogg("CIRCLE", 120, 40, 20, 255),
                                                        Ogg("RECTA", 160, 70, 40, 20)};
        }
        p.Flag.PaginaCorrente = p.Flag.AllarmeCorrente = p.Flag.LinguaCorrente = 1;
        doc = std::make_unique<progetto::ui::DocumentoQt>(p);
    }
    void TearDown() override {
        catalogo::ResetTerminale();
        sessione.Reset();
        sessione.Finestre().EditorAllarmiAttivo = 0;
        sessione.selezionePagina.Svuota();
        sessione.selezioneAllarme.Svuota();
        unsetenv("XDG_CONFIG_HOME");
    }
    static void Banda(QWidget* w, QPoint da, QPoint a) {
        QTest::mousePress(w, Qt::RightButton, Qt::NoModifier, da);
        QMouseEvent m(QEvent::MouseMove, QPointF(a), w->mapToGlobal(QPointF(a)), Qt::NoButton, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &m);
        QTest::mouseRelease(w, Qt::RightButton, Qt::NoModifier, a);
    }
    // The pixels of a colour on a canvas, as it paints itself.
    static std::set<std::pair<int, int>> Pixel(QWidget* tela, QColor colore) {
        const QImage img = tela->grab().toImage();
        std::set<std::pair<int, int>> s;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == colore) s.emplace(x, y);
        return s;
    }
    // The page's third object chosen in the property window's list, as the user picks it.
    static QComboBox* ScegliTerzo(frmProprieta& proprieta) {
        auto* lista = proprieta.findChild<QComboBox*>("cmbShape");
        EXPECT_EQ(lista->count(), 3);
        lista->setCurrentIndex(2);
        emit lista->activated(2);
        return lista;
    }
};

using SharedCanvas = TelaCondivisa;

TEST_F(SharedCanvas, PaletteAndPropertyWindowFollowTheActiveEditor) {
    FinestraGrafica pagina(doc->Documento(), sessione);
    frmAllarmiGraph allarmi(doc->Documento(), sessione);
    frmProprieta proprieta(*doc, sessione);
    frmToolWindow palette(catalogo::Terminale(), sessione);
    for (QWidget* w : std::initializer_list<QWidget*>{&pagina, &allarmi, &proprieta, &palette}) w->show();
    auto* lista = proprieta.findChild<QComboBox*>("cmbShape");
    auto* x = proprieta.findChild<QLineEdit*>("txtDato_0");
    ASSERT_TRUE(lista && x);
    auto bottone = [&](int id) { return palette.findChild<QAbstractButton*>(QString("Toolbar1_%1").arg(id)); };
    const std::vector<int> soloPagine{15, 17, 18, 19};  // the page tools this model offers
    ASSERT_EQ(lista->count(), 2);
    for (int id : soloPagine) EXPECT_FALSE(bottone(id)->isHidden()) << id;

    // A press on an alarm object: the alarm editor takes the tool windows, with the select tool.
    sessione.strumenti.StrumentoGrafico = Strumento::Rettangolo;
    QTest::mouseClick(allarmi.Tela(), Qt::LeftButton, Qt::NoModifier, {120, 45});
    EXPECT_EQ(sessione.Finestre().EditorAllarmiAttivo, 1);
    EXPECT_EQ(sessione.strumenti.StrumentoGrafico, Strumento::Seleziona);
    EXPECT_EQ(allarmi.OggettoSelezionato(), 2);
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->currentText(), "CIRCLE_2");
    // Hidden, not disabled: the palette offers only what an alarm can hold.
    for (int id : soloPagine) EXPECT_TRUE(bottone(id)->isHidden()) << id;
    for (int id : {1, 5, 6, 8, 14, 16}) EXPECT_FALSE(bottone(id)->isHidden()) << id;

    // A second activation changes nothing: the tool chosen after the first stays.
    sessione.strumenti.StrumentoGrafico = Strumento::Rettangolo;
    allarmi.Attiva();
    EXPECT_EQ(sessione.strumenti.StrumentoGrafico, Strumento::Rettangolo);

    // The list picks the alarm's third object in the editor, and a typed X moves it, not the page's.
    const auto paginaPrima = p.Lingue[1].Pagine;
    lista->setCurrentIndex(2);
    emit lista->activated(2);
    EXPECT_EQ(allarmi.OggettoSelezionato(), 3);
    x->setText("50");
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_EQ(p.Lingue[1].PagineAllarmi[1].FunzioniGrafiche[3].X, "50");
    EXPECT_EQ(p.Lingue[1].Pagine, paginaPrima);
    // Typed past the area's right edge (230): the object goes back to the area's left edge.
    x->setText("200");
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_EQ(p.Lingue[1].PagineAllarmi[1].FunzioniGrafiche[3].X, "10");
    // Delete in the list removes the alarm's object after the question.
    messaggi.risposte = {platform::Risposta::Yes};
    QTest::keyClick(lista, Qt::Key_Delete);
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{145});
    EXPECT_EQ(progetto::Ub(p.Lingue[2].PagineAllarmi[1].FunzioniGrafiche), 2);
    EXPECT_EQ(lista->count(), 2);
    EXPECT_EQ(p.Lingue[1].Pagine, paginaPrima);

    // Back on the page: its objects and tools again, and nothing stays selected in the alarm editor.
    QTest::mouseClick(pagina.Tela(), Qt::LeftButton, Qt::NoModifier, {5, 120});
    EXPECT_EQ(sessione.Finestre().EditorAllarmiAttivo, 0);
    EXPECT_LE(allarmi.OggettoSelezionato(), 0);
    EXPECT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->itemText(1), "LINE_2");
    for (int id : soloPagine) EXPECT_FALSE(bottone(id)->isHidden()) << id;
    // The list picks the page's object in the page editor too.
    lista->setCurrentIndex(1);
    emit lista->activated(1);
    EXPECT_EQ(pagina.OggettoSelezionato(), 2);
}

// An alarm without objects: once its editor is active the property window shows no values, not
// those of the page object it showed before.
TEST_F(SharedCanvas, AnEmptyAlarmLeavesNoValuesOfTheLastObject) {
    for (int l = 1; l <= 2; ++l) p.Lingue[size_t(l)].PagineAllarmi[1].FunzioniGrafiche.resize(1);
    FinestraGrafica pagina(doc->Documento(), sessione);
    frmAllarmiGraph allarmi(doc->Documento(), sessione);
    frmProprieta proprieta(*doc, sessione);
    for (QWidget* w : std::initializer_list<QWidget*>{&pagina, &allarmi, &proprieta}) w->show();
    auto* lista = proprieta.findChild<QComboBox*>("cmbShape");
    ASSERT_NE(lista, nullptr);
    lista->setCurrentIndex(0);
    emit lista->activated(0);
    ASSERT_EQ(proprieta.findChild<QLineEdit*>("txtDato_0")->text(), "20");
    allarmi.Attiva();
    ASSERT_EQ(sessione.Finestre().EditorAllarmiAttivo, 1);
    EXPECT_EQ(lista->count(), 0);
    for (int i = 0; i < 6; ++i) {
        auto* campo = proprieta.findChild<QLineEdit*>(QString("txtDato_%1").arg(i));
        ASSERT_NE(campo, nullptr) << i;
        EXPECT_TRUE(campo->text().isEmpty()) << i << ": " << campo->text().toStdString();
    }
}

// A 40 x 30 picture's object takes whole 8-pixel rows (40 x 32): the size fields say both.
TEST_F(SharedCanvas, APicturesSizeFieldsGiveItsOwnSizeToo) {
    progetto::Pixel img{40, 30, std::vector<int32_t>(40 * 30, 0)};
    doc->Documento().ModelloDaModificare().RegistroImmagini.push_back(progetto::CreaStringaImmagine(img, false));
    FunzioneGrafica f = Ogg("IMAGE", 60, 40, 40, 32);
    f.Attr3 = "1";
    f.Modo = "DEL";
    for (int l = 1; l <= 2; ++l) doc->Documento().ModelloDaModificare().Lingue[size_t(l)].Pagine[1].FunzioniGrafiche.push_back(f);
    FinestraGrafica pagina(doc->Documento(), sessione);
    frmProprieta proprieta(*doc, sessione);
    pagina.show();
    proprieta.show();
    QComboBox* lista = ScegliTerzo(proprieta);
    auto* altezza = proprieta.findChild<QLineEdit*>("txtDato_3");
    EXPECT_EQ(altezza->text(), "32");
    EXPECT_TRUE(altezza->toolTip().contains("40 x 30")) << altezza->toolTip().toStdString();
    EXPECT_TRUE(altezza->toolTip().contains("40 x 32")) << altezza->toolTip().toStdString();
    // Another object: no such note.
    lista->setCurrentIndex(0);
    emit lista->activated(0);
    EXPECT_TRUE(altezza->toolTip().isEmpty());
}

TEST_F(SharedCanvas, MarkersAndHandlesSitWhereThePageEditorPutsThem) {
    // The same two objects on the page and on the alarm, selected by a band in each editor.
    for (int l = 1; l <= 2; ++l) p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche = p.Lingue[size_t(l)].PagineAllarmi[1].FunzioniGrafiche;
    FinestraGrafica pagina(doc->Documento(), sessione);
    frmAllarmiGraph allarmi(doc->Documento(), sessione);
    pagina.show();
    allarmi.show();
    Banda(pagina.Tela(), {30, 30}, {150, 80});
    Banda(allarmi.Tela(), {30, 30}, {150, 80});
    ASSERT_EQ(pagina.Marcati(), (std::vector<int>{1, 2}));
    ASSERT_EQ(allarmi.SelezioneMultipla().size(), 2u);
    const auto rossiPagina = Pixel(pagina.Tela(), Qt::red);
    // The band leaves the alarm editor's last object selected: its handles cover its markers, on the
    // same squares the page marks.
    ASSERT_EQ(allarmi.OggettoSelezionato(), 2);
    const QImage allarme = allarmi.Tela()->grab().toImage();
    for (const auto& [x, y] : rossiPagina) {
        const QColor c = allarme.pixelColor(x, y);
        EXPECT_TRUE(c == Qt::red || c == Qt::black || c == Qt::gray) << x << "," << y;
    }
    for (const auto& q : Pixel(allarmi.Tela(), Qt::red)) EXPECT_TRUE(rossiPagina.count(q)) << q.first << "," << q.second;
    // The rectangle (40, 40)-(70, 60): its top-right marker covers x 68..70, clear of the edge's outside.
    EXPECT_TRUE(rossiPagina.count({68, 40}));
    EXPECT_FALSE(rossiPagina.count({71, 40}));

    // A click selects the rectangle: its right-middle handle lies on the same squares as the marker.
    QTest::mouseClick(allarmi.Tela(), Qt::LeftButton, Qt::NoModifier, {40, 45});
    ASSERT_EQ(allarmi.OggettoSelezionato(), 1);
    const auto neri = Pixel(allarmi.Tela(), Qt::black);
    EXPECT_TRUE(neri.count({68, 50}));
    EXPECT_FALSE(neri.count({71, 50}));
}

// While an object is dragged or resized on the page editor's canvas the property window's fields
// follow its outline in display pixels; nothing is stored until the release, not even a field
// applied meanwhile, and then the fields show what the object holds.
TEST_F(SharedCanvas, TheFieldsFollowADragAndNothingIsStoredBeforeTheRelease) {
    sessione.strumenti.FattoreZoom = 2;
    for (int l = 1; l <= 2; ++l) {
        auto& oggetti = p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche;
        oggetti[1].Modo = "DRAW_FILL";
        oggetti.push_back(Ogg("TEXT", 60, 80, 12, 8));
    }
    FinestraGrafica pagina(doc->Documento(), sessione);
    frmProprieta proprieta(*doc, sessione);
    pagina.show();
    proprieta.show();
    QWidget* tela = pagina.Tela();
    auto campi = [&] {
        std::string s;
        for (int i = 0; i < 6; ++i) s += (i ? " " : "") + proprieta.findChild<QLineEdit*>(QString("txtDato_%1").arg(i))->text().toStdString();
        return s;
    };
    auto oggetto = [&](int n) {
        const FunzioneGrafica& f = p.Lingue[1].Pagine[1].FunzioniGrafiche[size_t(n)];
        return f.X + " " + f.Y + " " + f.Attr + " " + f.Attr2;
    };
    auto muovi = [&](QPoint a) {
        QMouseEvent m(QEvent::MouseMove, QPointF(a), tela->mapToGlobal(QPointF(a)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tela, &m);
    };
    auto paginaPrima = p.Lingue[1].Pagine[1];

    struct Caso {
        const char* cosa;
        QPoint da, a;
        int oggetto;
        const char* aMeta;  // the six fields mid-drag
        bool sposta;        // the release stores a new place
    } casi[] = {
        // The rectangle (40, 40)-(100, 80) in canvas pixels, moved by (21, 13): its place, its size.
        {"move", {50, 50}, {71, 63}, 1, "30 26 30 20 30 20", true},
        // A line's fields are its two ends.
        {"line", {250, 90}, {260, 96}, 2, "105 33 155 63 155 63", true},
        // A text on the monochrome grid shows its place before the snap, which takes it back to its
        // own cell: nothing is stored, and the fields show that cell again.
        {"text", {125, 165}, {130, 168}, 3, "62 81 12 8 12 8", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        QTest::mousePress(tela, Qt::LeftButton, Qt::NoModifier, c.da);
        ASSERT_EQ(proprieta.Oggetto(), c.oggetto);
        const std::string prima = oggetto(c.oggetto);
        muovi(c.a);
        EXPECT_EQ(campi(), c.aMeta);
        // Enter in a field while the drag runs applies nothing.
        QTest::keyClick(proprieta.findChild<QLineEdit*>("txtDato_0"), Qt::Key_Return);
        EXPECT_EQ(p.Lingue[1].Pagine[1], paginaPrima);
        EXPECT_FALSE(doc->Documento().Modificato());
        QTest::mouseRelease(tela, Qt::LeftButton, Qt::NoModifier, c.a);
        EXPECT_EQ(oggetto(c.oggetto) != prima, c.sposta);
        const FunzioneGrafica& f = p.Lingue[1].Pagine[1].FunzioniGrafiche[size_t(c.oggetto)];
        EXPECT_EQ(campi(), oggetto(c.oggetto) + " " + f.Attr + " " + f.Attr2);
        EXPECT_EQ(doc->Documento().Modificato(), c.sposta);
        doc->Documento().Salvato();  // unmodified again for the next case
        paginaPrima = p.Lingue[1].Pagine[1];
    }

    // The rectangle's bottom-right handle pulled past its left edge: the size as an absolute value.
    const FunzioneGrafica r = p.Lingue[1].Pagine[1].FunzioniGrafiche[1];
    const int left = std::stoi(r.X) * 2, right = (std::stoi(r.X) + std::stoi(r.Attr)) * 2,
              bottom = (std::stoi(r.Y) + std::stoi(r.Attr2)) * 2;
    QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {left + 10, bottom - 10});
    QTest::mousePress(tela, Qt::LeftButton, Qt::NoModifier, {right + 1, bottom + 1});
    muovi({left - 10, bottom + 11});
    EXPECT_EQ(campi(), r.X + " " + r.Y + " 5 " + std::to_string(std::stoi(r.Attr2) + 5) + " 5 " +
                           std::to_string(std::stoi(r.Attr2) + 5));
    EXPECT_EQ(oggetto(1), r.X + " " + r.Y + " " + r.Attr + " " + r.Attr2);
    // Let go where it started: nothing changed, and the fields show the object's own size again.
    muovi({right, bottom});
    QTest::mouseRelease(tela, Qt::LeftButton, Qt::NoModifier, {right, bottom});
    EXPECT_EQ(oggetto(1), r.X + " " + r.Y + " " + r.Attr + " " + r.Attr2);
    EXPECT_EQ(campi(), oggetto(1) + " " + r.Attr + " " + r.Attr2);
    EXPECT_FALSE(doc->Documento().Modificato());
}

// Enter in the list, on the main block or on the keypad, opens the object's dialog in the page editor.
TEST_F(SharedCanvas, EnterInTheListOpensTheObjectsDialog) {
    for (int l = 1; l <= 2; ++l) p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche.push_back(Ogg("TEXT", 60, 80, 12, 8));
    std::vector<std::string> aperti;
    sessione.dialoghi.Testo = [&](DatiInput& d) {
        aperti.push_back(d.testoIniziale);
        d.testoRisultato = d.testoIniziale;
    };
    FinestraGrafica pagina(doc->Documento(), sessione);
    frmProprieta proprieta(*doc, sessione);
    pagina.show();
    proprieta.show();
    QComboBox* lista = ScegliTerzo(proprieta);
    for (Qt::Key tasto : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(tasto);
        aperti.clear();
        QTest::keyClick(lista, tasto);
        EXPECT_EQ(aperti.size(), 1u);
        EXPECT_EQ(pagina.OggettoSelezionato(), 3);
    }
    sessione.dialoghi = {};
}

// The alarm editor's drag reaches the fields too, kept inside the alarm area.
TEST_F(SharedCanvas, TheFieldsFollowADragInTheAlarmEditor) {
    frmAllarmiGraph allarmi(doc->Documento(), sessione);
    frmProprieta proprieta(*doc, sessione);
    allarmi.show();
    proprieta.show();
    QWidget* tela = allarmi.Tela();
    auto* x = proprieta.findChild<QLineEdit*>("txtDato_0");
    auto* y = proprieta.findChild<QLineEdit*>("txtDato_1");
    const auto prima = p.Lingue[1].PagineAllarmi[1];
    // The third rectangle (160, 70) 40 x 20, pulled up and left past the area's corner (10, 12).
    QTest::mousePress(tela, Qt::LeftButton, Qt::NoModifier, {160, 75});  // on its left edge
    ASSERT_EQ(proprieta.Editore(), 1);
    ASSERT_EQ(proprieta.Oggetto(), 3);
    QMouseEvent m(QEvent::MouseMove, QPointF(0, 0), tela->mapToGlobal(QPointF(0, 0)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tela, &m);
    EXPECT_EQ(x->text().toStdString() + " " + y->text().toStdString(), "10 12");
    EXPECT_EQ(p.Lingue[1].PagineAllarmi[1], prima);
    QTest::mouseRelease(tela, Qt::LeftButton, Qt::NoModifier, {0, 0});
    EXPECT_EQ(p.Lingue[1].PagineAllarmi[1].FunzioniGrafiche[3].X + " " + p.Lingue[1].PagineAllarmi[1].FunzioniGrafiche[3].Y, "10 12");
    EXPECT_EQ(x->text().toStdString() + " " + y->text().toStdString(), "10 12");
}

TEST(FirstGraphicAlarm, DefaultsOfANewProject) {
    struct Caso {
        bool colori;
        const char *fore, *back, *sfondo, *attributi;
    } casi[] = {{true, "65535", "255", "16711680", "16777088"}, {false, "", "", "", "2"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.colori);
        progetto::ModelloProgetto p;
        progetto::InizializzazioneArray(p);
        progetto::DefaultPrimoAllarmeGrafico(p, c.colori);
        const progetto::Pagina& a = p.Lingue[1].PagineAllarmi[1];
        EXPECT_EQ(a.ForeScritta, c.fore);
        EXPECT_EQ(a.BackAlarm, c.back);
        EXPECT_EQ(a.ColoreSfondo, c.sfondo);
        EXPECT_EQ(a.Attributi, c.attributi);
        EXPECT_EQ(p.Lingue[1].Pagine[1], progetto::Pagina{});  // the page is the new-project flow's
    }
}

}  // namespace
}  // namespace parvela::grafico::ui
