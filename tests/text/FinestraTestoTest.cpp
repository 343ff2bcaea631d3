#include <gtest/gtest.h>

#include <QLabel>
#include <QPaintEvent>
#include <QPointer>
#include <QTest>

#include "common/CaratteriTerminale.h"
#include "common/ui/TestoUi.h"
#include "graphic/ui/frmCaratteriSpeciali.h"
#include "text/ui/FinestraTesto.h"

namespace parvela::text::ui {
namespace {

struct UiMuta : progetto::InterfacciaProgetto {
    int messaggi = 0;
    bool Conferma(const std::string&, int) override { return true; }
    void Messaggio(const std::string&, int, int) override { ++messaggi; }
    std::string ChiediTesto(int, int, int) override { return ""; }
};

class FinestraTestoTest : public ::testing::Test {
protected:
    progetto::ModelloProgetto p;
    progetto::ProfiloTerminale t;
    UiMuta ui;
    progetto::DocumentoProgetto d{p};
    AmbienteTesto ambiente{t, ui, 10000};
    StatoTesto s;

    void SetUp() override {
        t.Display = "TEXT";
        t.N_cols = 40;
        t.N_rows = 4;
        for (auto& l : p.Lingue) {
            progetto::Redim(l.Pagine, 1);
            l.Pagine[1].Celle.assign(161, progetto::Cella{" ", {}});
            progetto::Redim(l.AllarmiTesto, 1);
            l.AllarmiTesto[1].Stringhe.assign(161, " ");
            for (size_t x = 1; x <= 7; ++x) l.AllarmiTesto[1].Stringhe[x] = "*";
        }
    }
    std::string Car(int x) { return p.Lingue[1].Pagine[1].Celle[size_t(x)].Carattere; }
};

using TextWindowTest = FinestraTestoTest;

TEST_F(TextWindowTest, TypingAndArrowsReachTheModel) {
    FinestraTesto f(d, ambiente, s, false);
    f.show();
    GrigliaTesto* g = f.Griglia();
    g->setFocus();
    QTest::keyClicks(g, "AB");
    EXPECT_EQ(Car(1) + Car(2), "AB");
    EXPECT_EQ(s.CellaCorrente, 3);
    QTest::keyClick(g, Qt::Key_Down);
    QTest::keyClick(g, Qt::Key_Backspace);
    EXPECT_EQ(s.CellaCorrente, 42);
    EXPECT_EQ(f.Pannello(1), "Pag: 0 Tot: 1");
    EXPECT_EQ(f.Pannello(2), "Row: 1 Col: 1");
    EXPECT_EQ(f.Pannello(3), "40x4");
    // Text is stored in the project's code page; what it cannot hold is dropped.
    s.CellaCorrente = 5;
    QKeyEvent tasto(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\u00e8\u4e2d"));
    QCoreApplication::sendEvent(g, &tasto);
    EXPECT_EQ(Car(5), "\xe8");
    EXPECT_EQ(Car(6), " ");
    // AltGr arrives as Ctrl and Alt together; Ctrl or Alt alone types nothing.
    struct Caso { Qt::KeyboardModifiers modificatori; const char* atteso; };
    for (const Caso& c : {Caso{Qt::ControlModifier | Qt::AltModifier, "@"}, Caso{Qt::ControlModifier, " "}, Caso{Qt::AltModifier, " "}}) {
        s.CellaCorrente = 10;
        p.Lingue[1].Pagine[1].Celle[10].Carattere = " ";
        QKeyEvent e(QEvent::KeyPress, Qt::Key_At, c.modificatori, "@");
        QCoreApplication::sendEvent(g, &e);
        EXPECT_EQ(Car(10), c.atteso) << int(c.modificatori);
    }
}

// In a Cyrillic project the grid stores what is typed in the terminal's Cyrillic set, as the string
// editors of the same project do: a Cyrillic letter becomes its terminal code, and a Latin letter whose
// code the set gives to a Cyrillic one is dropped rather than shown and sent as that other letter.
TEST_F(TextWindowTest, TypingInACyrillicProjectStoresTheTerminalsCodes) {
    p.Dati.setCaratteri = "1";
    FinestraTesto f(d, ambiente, s, false);
    f.show();
    GrigliaTesto* g = f.Griglia();
    g->setFocus();
    QKeyEvent tasto(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\u0414\u044f\u00e0A"));
    QCoreApplication::sendEvent(g, &tasto);
    EXPECT_EQ(static_cast<unsigned char>(Car(1)[0]), comune::ConvertiCirillico(0x414));
    EXPECT_EQ(static_cast<unsigned char>(Car(2)[0]), comune::ConvertiCirillico(0x44F));
    EXPECT_EQ(Car(3), "A");
    EXPECT_EQ(s.CellaCorrente, 4);
    // The Cyrillic keyboard choice maps the Latin keys; a Cyrillic letter is already the terminal's.
    s.TastieraCirillica = true;
    QKeyEvent cirillica(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\u0410A"));
    QCoreApplication::sendEvent(g, &cirillica);
    EXPECT_EQ(Car(4), "A");
    EXPECT_EQ(static_cast<unsigned char>(Car(5)[0]), comune::ConvertiCarattereSpeciale('A'));
}

// Esc is a control code like the others the terminal has glyphs for: stored, the cursor stepping on.
TEST_F(TextWindowTest, EscapeIsStoredAsItsControlCode) {
    for (bool allarmi : {false, true}) {
        s.CellaCorrente = 9;
        FinestraTesto f(d, ambiente, s, allarmi);
        f.show();
        GrigliaTesto* g = f.Griglia();
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Escape);
        const std::string atteso = "\x1b";
        EXPECT_EQ(allarmi ? p.Lingue[1].AllarmiTesto[1].Stringhe[9] : Car(9), atteso) << allarmi;
        EXPECT_EQ(s.CellaCorrente, 10);
    }
}

// The character set is read as a number, as the pickers read it: set 1 however written is Cyrillic,
// in the glyphs and in the keyboard's mapping; any other set is not, here.
TEST_F(TextWindowTest, TheCyrillicSetIsReadAsANumber) {
    struct Caso { const char* set; bool cirillico; };
    for (const Caso& c : {Caso{"1", true}, Caso{"01", true}, Caso{" 1", true}, Caso{"2", false}, Caso{"0", false}, Caso{"", false}}) {
        p.Dati.setCaratteri = c.set;
        s.TastieraCirillica = true;
        s.CellaCorrente = 1;
        FinestraTesto f(d, ambiente, s, false);
        EXPECT_EQ(f.Editor().Cirillico(), c.cirillico) << c.set;
        f.Editor().KeyPress('A');
        EXPECT_EQ(static_cast<unsigned char>(Car(1)[0]), c.cirillico ? comune::ConvertiCarattereSpeciale('A') : 'A') << c.set;
    }
}

// Without the main window's menu the right button opens the picker at once, captioned for the
// editor; the cursor stays.
TEST_F(TextWindowTest, TheRightButtonOpensThePickerForTheEditor) {
    FinestraTesto f(d, ambiente, s, true);
    f.show();
    GrigliaTesto* g = f.Griglia();
    s.CellaCorrente = 12;
    QTest::mouseClick(g, Qt::RightButton, {}, g->RettangoloCella(20).center());
    QPointer<grafico::ui::frmCaratteriSpeciali> picker = grafico::ui::PickerAperto();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->windowTitle(), comune::ui::TestoUi(367) + " - " + comune::ui::TestoUi(171));
    EXPECT_EQ(s.CellaCorrente, 12);
    delete picker.data();
}

TEST_F(TextWindowTest, DragSelectsAZoneAndCollapsesOntoAVariable) {
    FinestraTesto f(d, ambiente, s, false);
    f.show();
    GrigliaTesto* g = f.Griglia();
    const auto centro = [&](int x) { return g->RettangoloCella(x).center(); };
    QTest::mousePress(g, Qt::LeftButton, {}, centro(12));
    QMouseEvent muovi(QEvent::MouseMove, centro(5), g->mapToGlobal(centro(5)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(g, &muovi);
    QTest::mouseRelease(g, Qt::LeftButton, {}, centro(5));
    EXPECT_EQ(f.Editor().AngoloZona1, 5);
    EXPECT_EQ(f.Editor().AngoloZona2, 12);

    // The right button held with the left begins no drag.
    QTest::mousePress(g, Qt::LeftButton, {}, centro(20));
    QMouseEvent entrambi(QEvent::MouseMove, centro(25), g->mapToGlobal(centro(25)), Qt::NoButton,
                         Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(g, &entrambi);
    QTest::mouseRelease(g, Qt::LeftButton, {}, centro(25));
    EXPECT_EQ(f.Editor().AngoloZona1, 20);
    EXPECT_EQ(f.Editor().AngoloZona2, 20);

    // A press on the grid's margin, outside every cell, begins no drag from the cell pressed before.
    QTest::mousePress(g, Qt::LeftButton, {}, QPoint(0, 1));  // a null point would be the centre
    QMouseEvent daFuori(QEvent::MouseMove, centro(30), g->mapToGlobal(centro(30)), Qt::NoButton, Qt::LeftButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(g, &daFuori);
    QTest::mouseRelease(g, Qt::LeftButton, {}, centro(30));
    EXPECT_EQ(f.Editor().AngoloZona1, 20);
    EXPECT_EQ(f.Editor().AngoloZona2, 20);

    for (int x = 50; x <= 52; ++x) {
        p.Lingue[1].Pagine[1].Celle[size_t(x)].Carattere = "9R";
        p.Lingue[1].Pagine[1].Celle[size_t(x)].Var.Modifica().inizioVariabile = 50;
    }
    QTest::mousePress(g, Qt::LeftButton, {}, centro(44));
    QMouseEvent giu(QEvent::MouseMove, centro(92), g->mapToGlobal(centro(92)), Qt::NoButton, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(g, &giu);
    EXPECT_EQ(s.CellaCorrente, 50);
    EXPECT_EQ(f.Editor().AngoloZona2, 52);
}

TEST_F(TextWindowTest, DoubleClickWithoutVariableEditorSaysSoAndTypedGlyphsArePainted) {
    FinestraTesto f(d, ambiente, s, false);
    f.show();
    GrigliaTesto* g = f.Griglia();
    int assente = 0;
    g->EditorVariabileAssente = [&] { ++assente; };
    QTest::mouseDClick(g, Qt::LeftButton, {}, g->RettangoloCella(3).center());
    EXPECT_EQ(assente, 1);
    // With a variable editor to ask, it is asked for the cell, once; Enter too.
    std::vector<int> chiesti;
    f.ModificaVariabile = [&](int cella) { chiesti.push_back(cella); };
    QTest::mouseClick(g, Qt::LeftButton, {}, g->RettangoloCella(7).center());
    QTest::mouseDClick(g, Qt::LeftButton, {}, g->RettangoloCella(7).center());
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(chiesti, (std::vector<int>{7, 7}));
    EXPECT_EQ(assente, 1);

    const QImage vuota = g->grab().toImage();
    s.CellaCorrente = 80;
    f.Editor().KeyPress('W');
    const QImage piena = g->grab().toImage();
    const QRect r = g->RettangoloCella(80);
    int diverse = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) diverse += vuota.pixel(x, y) != piena.pixel(x, y);
    EXPECT_GT(diverse, 5);
    EXPECT_EQ(piena.pixelColor(r.center().x(), g->RettangoloCella(120).center().y()), QColor(0, 128, 0));
}

// A placeholder cell draws the characters placeholders are made of, red; any other character nothing.
TEST_F(TextWindowTest, PlaceholderCellsDrawOnlyPlaceholderCharacters) {
    FinestraTesto f(d, ambiente, s, false);
    f.show();
    GrigliaTesto* g = f.Griglia();
    p.Lingue[1].Pagine[1].Celle[5].Carattere = "VR";
    p.Lingue[1].Pagine[1].Celle[6].Carattere = "AR";
    p.Lingue[1].Pagine[1].Celle[7].Carattere = "A";
    int n = 1;
    f.Editor().CaricaPagina(n);
    const QImage i = g->grab().toImage();
    auto inchiostro = [&](int cella) {
        const QRect r = g->RettangoloCella(cella).adjusted(1, 1, -1, -1);
        const QColor fondo = i.pixelColor(g->RettangoloCella(40).center());
        int k = 0;
        bool rosso = false;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (const QColor c = i.pixelColor(x, y); c != fondo) ++k, rosso = rosso || (c.red() > 200 && c.green() < 100);
        return std::pair{k, rosso};
    };
    EXPECT_GT(inchiostro(5).first, 5);
    EXPECT_TRUE(inchiostro(5).second);
    EXPECT_EQ(inchiostro(6).first, 0);
    EXPECT_GT(inchiostro(7).first, 5);
}

// A key repaints only part of the grid: whatever it changed on the picture must lie in what it repainted.
TEST_F(TextWindowTest, KeysRepaintAllTheyChangeAndThePositionPanelKeepsItsWidth) {
    for (size_t x = 1; x <= 160; ++x) p.Lingue[1].Pagine[1].Celle[x].Carattere = std::string(1, char('A' + x % 26));
    FinestraTesto f(d, ambiente, s, false);
    // The whole grid in view: a window smaller than it scrolls it, and only what is in view is repainted.
    f.resize(f.sizeHint());
    f.show();
    GrigliaTesto* g = f.Griglia();
    g->setFocus();
    QCoreApplication::processEvents();
    struct Dipinto : QObject {
        QRegion regione;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) regione += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } dipinto;
    QLabel* posizione = nullptr;
    for (QLabel* l : f.findChildren<QLabel*>())
        if (l->text() == f.Pannello(2)) posizione = l;
    ASSERT_NE(posizione, nullptr);
    const int larghezza = posizione->width();
    const struct {
        int tasto;
        const char* testo;
    } tasti[] = {{Qt::Key_X, "x"}, {Qt::Key_Right, ""}, {Qt::Key_Down, ""}, {Qt::Key_Down, ""}, {Qt::Key_Backspace, ""},
                 {Qt::Key_Delete, ""}, {Qt::Key_Home, ""}, {Qt::Key_Left, ""}, {Qt::Key_Up, ""}, {Qt::Key_Return, ""},
                 {Qt::Key_End, ""}, {Qt::Key_PageDown, ""}, {Qt::Key_Y, "y"}};
    for (const auto& t : tasti) {
        SCOPED_TRACE(t.tasto);
        const QImage prima = g->grab().toImage();
        dipinto.regione = {};
        g->installEventFilter(&dipinto);
        QKeyEvent e(QEvent::KeyPress, t.tasto, Qt::NoModifier, QString::fromLatin1(t.testo));
        QCoreApplication::sendEvent(g, &e);
        QCoreApplication::processEvents();
        g->removeEventFilter(&dipinto);
        const QImage dopo = g->grab().toImage();
        int fuori = 0, diverse = 0;
        for (int y = 0; y < dopo.height(); ++y)
            for (int x = 0; x < dopo.width(); ++x)
                if (prima.pixel(x, y) != dopo.pixel(x, y)) {
                    ++diverse;
                    fuori += !dipinto.regione.contains(QPoint(x, y));
                }
        EXPECT_EQ(fuori, 0) << diverse << " pixels changed";
        long long area = 0;
        for (const QRect& r : dipinto.regione) area += static_cast<long long>(r.width()) * r.height();
        EXPECT_LT(area, g->width() * g->height() / 4);
        EXPECT_EQ(posizione->width(), larghezza);
        // Every key places the cursor and says where, the arrows too.
        EXPECT_EQ(posizione->text().toStdString(), "Row: " + std::to_string((s.CellaCorrente - 1) / 40) + " Col: " + std::to_string((s.CellaCorrente - 1) % 40));
    }
}

// Keys faster than the panel is redrawn: once they stop, the screen shows the last position.
TEST_F(TextWindowTest, ThePositionPanelOnScreenEndsAtTheLastKey) {
    FinestraTesto f(d, ambiente, s, false);
    f.show();
    GrigliaTesto* g = f.Griglia();
    g->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QLabel* posizione = nullptr;
    for (QLabel* l : f.findChildren<QLabel*>())
        if (l->text() == f.Pannello(2)) posizione = l;
    ASSERT_NE(posizione, nullptr);
    auto schermo = [&] {
        const QRect r(posizione->mapTo(&f, QPoint(0, 0)), posizione->size());
        return f.screen()->grabWindow(f.winId()).toImage().copy(r).convertToFormat(QImage::Format_RGB32);
    };
    for (int i = 0; i < 7; ++i) {
        QKeyEvent e(QEvent::KeyPress, i % 2 ? Qt::Key_Down : Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(g, &e);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(f.Pannello(2), "Row: 3 Col: 4");
    QTest::qWait(200);
    EXPECT_EQ(schermo(), posizione->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(TextWindowTest, AlarmGridKeepsItsMarks) {
    int a = 1;
    FinestraTesto f(d, ambiente, s, true);
    f.Editor().CaricaAllarme(a);
    f.show();
    f.Griglia()->setFocus();
    // A click on a mark, then keys as a user types them: the marks take nothing, the caret stays.
    QTest::mouseClick(f.Griglia(), Qt::LeftButton, {}, f.Griglia()->RettangoloCella(2).center());
    ASSERT_EQ(s.CellaCorrente, 2);
    QTest::keyClicks(f.Griglia(), "xy");
    EXPECT_EQ(p.Lingue[1].AllarmiTesto[1].Stringhe[2], "*");
    EXPECT_EQ(p.Lingue[1].AllarmiTesto[1].Stringhe[8], " ");
    EXPECT_EQ(s.CellaCorrente, 2);
    // Delete and Backspace on a mark change nothing.
    s.CellaCorrente = 5;
    QTest::keyClick(f.Griglia(), Qt::Key_Delete);
    QTest::keyClick(f.Griglia(), Qt::Key_Backspace);
    for (size_t x = 1; x <= 7; ++x) EXPECT_EQ(p.Lingue[1].AllarmiTesto[1].Stringhe[x], "*") << x;
    EXPECT_EQ(f.Pannello(1), "Alr: 0 Tot: 1");
}

// Showing an alarm in another language writes nothing: reserved cells holding text keep it, and
// cells past a short stored alarm are read as empty, not added.
TEST_F(TextWindowTest, ShowingAnAlarmChangesNothingStored) {
    progetto::RedimPreserve(p.Lingue, 2);
    p.Lingue[2] = p.Lingue[1];
    const std::string porta = "Door op";
    for (size_t x = 1; x <= 7; ++x) p.Lingue[2].AllarmiTesto[1].Stringhe[x] = porta.substr(x - 1, 1);
    p.Lingue[2].AllarmiTesto[1].Stringhe.resize(100);
    p.Lingue[1].Pagine[1].Celle.resize(50);
    p.Flag.LinguaCorrente = 2;
    const progetto::ModelloProgetto prima = p;
    FinestraTesto f(d, ambiente, s, true);
    int a = 1;
    f.Editor().CaricaAllarme(a);
    f.show();
    f.Griglia()->repaint();
    EXPECT_EQ(f.Editor().Testo(3), "o");
    EXPECT_EQ(f.Editor().Testo(150), "");
    p.Flag.CaricamentoInCorso = prima.Flag.CaricamentoInCorso;
    EXPECT_EQ(p.Lingue, prima.Lingue);
    EXPECT_FALSE(d.Modificato());
}

}  // namespace
}  // namespace parvela::text::ui
