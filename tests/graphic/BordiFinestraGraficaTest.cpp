// The graphic page editor window at the display's edges, driven offscreen: drags, shapes and clicks
// that reach the far edges, and pastes from a larger display.
#include "graphic/BancoFinestraGrafica.h"

namespace parvela::grafico::ui {
namespace {

// A handle dragged out past the canvas's right and bottom edges, at zoom 2 on a 240 x 128 display: the
// object ends at the display's edge, where it took the pointer's place off the page.
TEST_F(GraphicWindowTest, AHandleDraggedPastTheFarEdgesStopsAtTheDisplaysEdge) {
    struct CasoManiglia {
        const char* tipo;
        QPoint scelta, maniglia;  // a press that selects the object, and one on the handle
        const char* atteso;       // X Y Attr Attr2 after the drag
    };
    // The rectangle 20 x 10 at (10, 10); the line from (10, 10) to (50, 40).
    const CasoManiglia casi[] = {
        {"RECTA", {30, 25}, {59, 30}, "10 10 230 10"},   // handle 3, right edge
        {"RECTA", {30, 25}, {59, 39}, "10 10 230 118"},  // handle 4, bottom right
        {"RECTA", {30, 25}, {40, 39}, "10 10 20 118"},   // handle 5, bottom edge
        {"LINE", {60, 50}, {99, 79}, "10 10 239 127"},   // handle 4, second end on the last pixel
    };
    sessione.strumenti.FattoreZoom = 2;
    for (const CasoManiglia& k : casi) {
        SCOPED_TRACE(std::string(k.tipo) + " at " + std::to_string(k.maniglia.x()) + "," + std::to_string(k.maniglia.y()));
        for (int l = 1; l <= 2; ++l) progetto::RedimPreserve(p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche, 0);
        AggiungiOggetto(p, 1);
        auto& o = p.Lingue[1].Pagine[1].FunzioniGrafiche[1];
        const bool linea = std::string(k.tipo) == "LINE";
        o.Tipo = k.tipo, o.X = "10", o.Y = "10", o.Attr = linea ? "50" : "20", o.Attr2 = linea ? "40" : "10";
        o.Modo = linea ? "DRAW" : "DRAW_FILL";
        FinestraGrafica f(*doc, sessione);
        f.show();
        QWidget* tela = f.Tela();
        Strumento(1);
        QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, k.scelta);
        ASSERT_EQ(f.OggettoSelezionato(), 1);
        QTest::mousePress(tela, Qt::LeftButton, Qt::NoModifier, k.maniglia);
        for (QEvent::Type t : {QEvent::MouseMove, QEvent::MouseButtonRelease}) {
            const QPointF fuori(700, 400);
            QMouseEvent e(t, fuori, tela->mapToGlobal(fuori), Qt::LeftButton,
                          t == QEvent::MouseMove ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(tela, &e);
        }
        EXPECT_EQ(Ogg(1).X + " " + Ogg(1).Y + " " + Ogg(1).Attr + " " + Ogg(1).Attr2, k.atteso);
    }
}

// A shape drawn out past the canvas's right and bottom edges, at zoom 2 on a 240 x 128 display: the
// object ends at the display's edge, where it took the pointer's place off the page.
TEST_F(GraphicWindowTest, AShapeDrawnPastTheFarEdgesEndsAtTheDisplaysEdge) {
    RispostePredefinite(sessione);
    sessione.strumenti.FattoreZoom = 2;
    // Rectangles, rounded rectangles, a frame, a bar, a graph, a touch key and a menu.
    for (int strumento : {8, 9, 12, 14, 17, 19, 20, 21}) {
        SCOPED_TRACE("tool " + std::to_string(strumento));
        for (int l = 1; l <= 2; ++l) {
            progetto::RedimPreserve(p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche, 0);
            progetto::RedimPreserve(p.Lingue[size_t(l)].Pagine[1].MenuGrafici, 0);
        }
        FinestraGrafica f(*doc, sessione);
        f.show();
        QWidget* tela = f.Tela();
        Strumento(strumento);
        QTest::mousePress(tela, Qt::LeftButton, Qt::NoModifier, {400, 200});
        for (QEvent::Type t : {QEvent::MouseMove, QEvent::MouseButtonRelease}) {
            const QPointF fuori(700, 400);
            QMouseEvent e(t, fuori, tela->mapToGlobal(fuori), Qt::LeftButton,
                          t == QEvent::MouseMove ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(tela, &e);
        }
        ASSERT_EQ(Numero(), 1);
        const FunzioneGrafica& o = Ogg(1);
        EXPECT_EQ(std::stoi(o.X) + std::stoi(o.Attr), 240) << o.X << " + " << o.Attr;
        EXPECT_EQ(std::stoi(o.Y) + std::stoi(o.Attr2), 128) << o.Y << " + " << o.Attr2;
        progetto::EsitoLettura r = SalvaERileggi();
        ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
        OgniOggettoNellaPagina(r.modello);
    }
}

// A click on the canvas's last pixel column and row, or on the display's last pixel: the press snaps
// down into the last whole text cell rather than up onto the display's far edge, also where the cell
// grid does not divide the display (320 pixels of 53 cells of 6), so the object starts and lies on
// the display, whichever tool made it.
TEST_F(GraphicWindowTest, AClickOnTheLastPixelColumnStartsTheObjectInTheLastCell) {
    RispostePredefinite(sessione);
    struct CasoClic {
        int X_max, Y_max, colonne, righe, zoom;
        std::vector<QPoint> punti;
        const char* atteso;  // X Y
    };
    const CasoClic casi[] = {
        {239, 127, 40, 16, 2, {{480, 256}, {479, 255}}, "234 120"},
        {319, 239, 53, 30, 1, {{319, 239}, {318, 239}}, "312 232"},
        {319, 239, 53, 30, 2, {{639, 479}, {636, 479}}, "312 232"},
    };
    auto& t = catalogo::Terminale().ConfigurazioneTerminale;
    for (const CasoClic& k : casi) {
        t.X_max = k.X_max, t.Y_max = k.Y_max, t.N_cols = k.colonne, t.N_rows = k.righe;
        sessione.strumenti.FattoreZoom = k.zoom;
        // Text, frame, variable, picture, bars, graph, touch key, menu, gauges and slider.
        for (int strumento : {5, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}) {
            for (const QPoint punto : k.punti) {
                SCOPED_TRACE("display " + std::to_string(k.X_max + 1) + ", zoom " + std::to_string(k.zoom) + ", tool " +
                             std::to_string(strumento) + " at " + std::to_string(punto.x()));
                for (int l = 1; l <= 2; ++l) {
                    progetto::RedimPreserve(p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche, 0);
                    progetto::RedimPreserve(p.Lingue[size_t(l)].Pagine[1].MenuGrafici, 0);
                }
                FinestraGrafica f(*doc, sessione);
                f.show();
                Strumento(strumento);
                QTest::mouseClick(f.Tela(), Qt::LeftButton, Qt::NoModifier, punto);
                ASSERT_EQ(Numero(), 1);
                EXPECT_EQ(Ogg(1).X + " " + Ogg(1).Y, k.atteso);
                EXPECT_LE(std::stoi(Ogg(1).X) + std::stoi(Ogg(1).Attr), k.X_max + 1) << Ogg(1).Attr;
                EXPECT_LE(std::stoi(Ogg(1).Y) + std::stoi(Ogg(1).Attr2), k.Y_max + 1) << Ogg(1).Attr2;
            }
        }
    }
}

// A page cut in a project whose display is 640 x 480, pasted after the project moved to a 240 x 128
// display: each object that would lie past the display's right or bottom edge moves in just enough
// to fit, in every language, and the user is told which; an object that fits stays where it was.
TEST_F(GraphicWindowTest, APastedObjectPastTheDisplaysEdgeMovesInToFit) {
    auto& t = catalogo::Terminale().ConfigurazioneTerminale;
    t.X_max = 639, t.Y_max = 479, t.N_cols = 80, t.N_rows = 30;
    struct Posto {
        const char* tipo;
        const char* prima;  // X Y Attr Attr2
        const char* dopo;
    };
    const Posto posti[] = {
        {"RECTA", "600 400 30 20", "210 108 30 20"},  // past both edges
        {"LINE", "100 50 300 100", "39 50 239 100"},  // the second end past the right edge
        {"RECTA", "210 108 30 20", "210 108 30 20"},  // ends on the display's last pixel
        {"LINE", "0 0 239 128", "0 0 239 128"},       // as the editor lets a line end
        {"RECTA", "300 10 0 0", "239 10 0 0"},        // no size: its corner on the last pixel
        {"CIRCLE", "600 400 30 255", "209 97 30 255"},  // its diameter ends on the last pixel, as a move leaves it
    };
    for (const Posto& k : posti) {
        AggiungiOggetto(p, 1);
        for (int l = 1; l <= 2; ++l) {
            auto& o = p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche.back();
            std::istringstream in(k.prima);
            std::string x, y, a, a2;
            in >> x >> y >> a >> a2;
            o.X = x, o.Y = y, o.Attr = a, o.Attr2 = a2;
            o.Tipo = k.tipo, o.Modo = "DRAW";
        }
    }
    FinestraGrafica f(*doc, sessione);
    ASSERT_TRUE(f.Chiama("TagliaPaginaGraph"));
    ASSERT_EQ(Numero(), 0);
    t.X_max = 239, t.Y_max = 127, t.N_cols = 40, t.N_rows = 16;
    FinestraGrafica g(*doc, sessione);
    ASSERT_TRUE(g.Chiama("IncollaPaginaGraph"));
    ASSERT_EQ(Numero(), 6);
    for (int l = 1; l <= 2; ++l)
        for (int i = 1; i <= 6; ++i) {
            const FunzioneGrafica& o = Ogg(i, l);
            EXPECT_EQ(o.X + " " + o.Y + " " + o.Attr + " " + o.Attr2, posti[i - 1].dopo) << "language " << l << " object " << i;
        }
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{kMsgIncollatiSpostati});
    const std::string& testo = messaggi.messaggi[0].testo;
    EXPECT_NE(testo.find("1: RECTA 600,400 -> 210,108"), std::string::npos) << testo;
    EXPECT_NE(testo.find("2: LINE 100,50 -> 39,50"), std::string::npos) << testo;
    EXPECT_EQ(testo.find("3:"), std::string::npos) << testo;
    EXPECT_EQ(testo.find("4:"), std::string::npos) << testo;
}

// An object wider than the display it is pasted on lands whole at its left edge, and the user is
// told it still passes the right one: neither the move nor the build would say so otherwise.
TEST_F(GraphicWindowTest, APastedObjectLargerThanTheDisplayIsKeptWholeAndNamed) {
    auto& t = catalogo::Terminale().ConfigurazioneTerminale;
    t.X_max = 639, t.Y_max = 479, t.N_cols = 80, t.N_rows = 30;
    for (const char* posto : {"100 20 300 10", "10 10 20 10", "0 0 10 400"}) {
        AggiungiOggetto(p, 1);
        std::istringstream in(posto);
        std::string x, y, a, a2;
        in >> x >> y >> a >> a2;
        auto& o = p.Lingue[1].Pagine[1].FunzioniGrafiche.back();
        o.Tipo = "RECTA", o.Modo = "DRAW", o.X = x, o.Y = y, o.Attr = a, o.Attr2 = a2;
    }
    FinestraGrafica f(*doc, sessione);
    ASSERT_TRUE(f.Chiama("TagliaPaginaGraph"));
    t.X_max = 239, t.Y_max = 127, t.N_cols = 40, t.N_rows = 16;
    FinestraGrafica g(*doc, sessione);
    ASSERT_TRUE(g.Chiama("IncollaPaginaGraph"));
    ASSERT_EQ(Numero(), 3);
    EXPECT_EQ(Ogg(1).X + " " + Ogg(1).Y + " " + Ogg(1).Attr + " " + Ogg(1).Attr2, "0 20 300 10");
    EXPECT_EQ(Ogg(3).X + " " + Ogg(3).Y + " " + Ogg(3).Attr + " " + Ogg(3).Attr2, "0 0 10 400");
    ASSERT_EQ(messaggi.Numeri(), (std::vector<int>{kMsgIncollatiSpostati, kMsgIncollatiTroppoGrandi}));
    const std::string& testo = messaggi.messaggi[1].testo;
    EXPECT_NE(testo.find("1: RECTA 0,20 300x10"), std::string::npos) << testo;
    EXPECT_NE(testo.find("3: RECTA 0,0 10x400"), std::string::npos) << testo;
    EXPECT_EQ(testo.find("2:"), std::string::npos) << testo;
}

// An object already past the display (a hand-edited file) is out of the user's reach on the canvas:
// the page copied and pasted over itself brings it in, the others keep their places and order.
TEST_F(GraphicWindowTest, APageCopiedOverItselfBringsInAnObjectPastTheDisplay) {
    for (const char* x : {"300", "10"}) {
        AggiungiOggetto(p, 1);
        auto& o = p.Lingue[1].Pagine[1].FunzioniGrafiche.back();
        o.Tipo = "RECTA", o.X = x, o.Y = "10", o.Attr = "20", o.Attr2 = "10", o.Modo = "DRAW";
    }
    FinestraGrafica f(*doc, sessione);
    ASSERT_TRUE(f.Chiama("CopiaPaginaGraph"));
    ASSERT_TRUE(f.Chiama("IncollaPaginaGraph"));
    ASSERT_EQ(Numero(), 2);
    EXPECT_EQ(Ogg(1).X + " " + Ogg(1).Y, "220 10");
    EXPECT_EQ(Ogg(2).X + " " + Ogg(2).Y, "10 10");
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{kMsgIncollatiSpostati});
}

}  // namespace
}  // namespace parvela::grafico::ui

namespace parvela::grafico::ui {
namespace {

// One rectangle drawn from display pixel (20, 10) to display pixel (60, 40) at zoom 1, 2 and 4, the
// press and the pointer anywhere inside those pixels: the same object in display pixels, and a drag
// past the far edges reaches the display's last column and row at every zoom.
TEST_F(GraphicWindowTest, ARectangleIsTheSameInDisplayPixelsAtEveryZoom) {
    struct Caso {
        int zoom, dentroPressione, dentroPuntatore;  // canvas pixels inside the display pixel
        bool fuori;                                   // released past the canvas's far corner
        const char* atteso;
    };
    const Caso casi[] = {
        {1, 0, 0, false, "20 10 40 30"}, {2, 0, 1, false, "20 10 40 30"}, {2, 1, 0, false, "20 10 40 30"},
        {4, 0, 3, false, "20 10 40 30"}, {4, 3, 0, false, "20 10 40 30"}, {4, 1, 2, false, "20 10 40 30"},
        {1, 0, 0, true, "20 10 220 118"}, {2, 1, 0, true, "20 10 220 118"}, {4, 3, 0, true, "20 10 220 118"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE("zoom " + std::to_string(k.zoom) + ", offsets " + std::to_string(k.dentroPressione) + "/" +
                     std::to_string(k.dentroPuntatore) + (k.fuori ? ", released outside" : ""));
        for (int l = 1; l <= 2; ++l) progetto::RedimPreserve(p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche, 0);
        sessione.strumenti.FattoreZoom = k.zoom;
        FinestraGrafica f(*doc, sessione);
        f.show();
        QWidget* tela = f.Tela();
        Strumento(8);
        const int z = k.zoom;
        QTest::mousePress(tela, Qt::LeftButton, Qt::NoModifier, {20 * z + k.dentroPressione, 10 * z + k.dentroPressione});
        const QPointF a = k.fuori ? QPointF(2000, 1000) : QPointF(60 * z + k.dentroPuntatore, 40 * z + k.dentroPuntatore);
        for (QEvent::Type t : {QEvent::MouseMove, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, a, tela->mapToGlobal(a), Qt::LeftButton, t == QEvent::MouseMove ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(tela, &e);
        }
        ASSERT_EQ(Numero(), 1);
        EXPECT_EQ(Ogg(1).X + " " + Ogg(1).Y + " " + Ogg(1).Attr + " " + Ogg(1).Attr2, k.atteso);
    }
}

}  // namespace
}  // namespace parvela::grafico::ui
