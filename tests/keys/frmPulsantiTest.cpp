// The keypad panel driven offscreen: its widgets stand where the plan puts them for every layout, the
// current key follows the mouse and the arrows, Enter asks for the macro editor or says no, a LED click
// is an edit of the current page, and bad input still gives a panel.
#include <gtest/gtest.h>

#include <algorithm>

#include <QLabel>
#include <QTest>

#include "catalogue/ConfigurazioneTerminale.h"
#include "keys/LayoutTastiera.h"
#include "keys/ui/frmPulsanti.h"
#include "platform/EventPump.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "project/TastiModello.h"
#include "project/ui/DocumentoQt.h"
#include "support/TempFolder.h"

namespace parvela::tasti::ui {
namespace {

namespace fs = std::filesystem;
namespace pg = parvela::progetto;


class Pannello : public ::testing::Test {
protected:
    void SetUp() override {
        pg::ResetProgetto();
        catalogo::ResetTerminale();
        platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
        TastoCorrente() = 0;
    }
    void TearDown() override {
        pannello.reset();
        documento.reset();
        platform::SetProgramFolder({});
        catalogo::ResetTerminale();
        pg::ResetProgetto();
    }
    // A project of the model with three pages of key records, and its panel.
    frmPulsanti& Apri(const std::string& modello, const std::string& keys = "", const std::string& domotica = "",
                      const std::string& leds = "") {
        auto& c = catalogo::Terminale().ConfigurazioneTerminale;
        c.LineaModello = "Model=" + modello;
        const auto* record = pg::TrovaTastiModello(c.LineaModello);
        std::string elenco = keys;
        if (elenco.empty() && record)
            for (const auto& n : record->Nomi) elenco += (elenco.empty() ? "" : ",") + n;
        c.Keys = elenco;
        c.Keys_Macro = elenco;
        c.Leds = leds.empty() ? "LED_1..LED_30" : leds;
        c.Domotica = domotica;
        auto& p = pg::Progetto();
        p.Lingue.resize(2);
        p.Lingue[1].Pagine.resize(4);
        for (int pagina = 1; pagina <= 3; ++pagina) pg::CreaPulsantiDisplay(p, c.LineaModello, pagina);
        p.Flag.PaginaCorrente = 2;
        documento = std::make_unique<pg::ui::DocumentoQt>(p);
        pannello = std::make_unique<frmPulsanti>(*documento, [this](int tasto) { chiamate.push_back(tasto); });
        pannello->show();
        return *pannello;
    }
    QLabel* Tasto(int n) { return pannello->findChild<QLabel*>(QString("imgPulsante_%1").arg(n)); }
    QLabel* Led(int n) { return pannello->findChild<QLabel*>(QString("imgLed_%1").arg(n)); }
    int16_t LedAct(int pagina, int n) { return pg::Progetto().Lingue[1].Pagine[size_t(pagina)].Pulsanti[size_t(n)].LedAct; }
    static QRect Px(int l, int t, int w, int h) {
        auto px = [](int v) { return ArrotondaPari(v / 15.0); };
        return QRect(px(l), px(t), px(w), px(h));
    }

    platform::RecordingMessageSink messaggi;
    std::unique_ptr<pg::ui::DocumentoQt> documento;
    std::unique_ptr<frmPulsanti> pannello;
    std::vector<int> chiamate;  // the keys the macro dialog was asked for
};

using KeypadPanel = Pannello;

// One model of every layout (both numberings of the one that branches): every key and LED widget
// where the plan puts it, with its picture, the backgrounds only where the layout shows them.
TEST_F(KeypadPanel, WidgetsStandWhereThePlanPutsThemForEveryLayout) {
    std::set<std::string> fatti;
    for (const auto& [modello, layout] : LayoutSpediti().modelli) {
        if (!fatti.insert(layout).second) continue;
        for (const char* domotica : {"YES", "NO"}) {
            SCOPED_TRACE(modello + " " + domotica);
            frmPulsanti& f = Apri(modello, "", domotica);
            const PianoPulsanti& piano = f.Piano();
            EXPECT_EQ(piano.layout, layout);
            EXPECT_TRUE(f.Avvisi().empty());
            EXPECT_EQ(f.findChildren<QLabel*>(QRegularExpression("^imgPulsante_")).size(), qsizetype(piano.tasti.size()));
            EXPECT_EQ(f.findChildren<QLabel*>(QRegularExpression("^imgLed_")).size(), qsizetype(piano.led.size()));
            for (const auto& k : piano.tasti) {
                QLabel* l = Tasto(k.indice);
                ASSERT_NE(l, nullptr) << k.indice;
                EXPECT_EQ(l->geometry(), Px(k.left, k.top, k.width, k.height)) << k.indice;
                EXPECT_FALSE(l->pixmap().isNull()) << k.indice;
                EXPECT_TRUE(l->isVisible());
            }
            for (const auto& e : piano.led) EXPECT_EQ(Led(e.indice)->geometry(), Px(e.left, e.top, 150, 150));
            for (const auto& s : piano.sfondi) {
                auto* l = f.findChild<QLabel*>(QString::fromStdString(s.nome));
                EXPECT_EQ(l->isVisible(), s.visibile) << s.nome;
                if (s.visibile) {
                    EXPECT_EQ(l->pos(), Px(s.left, s.top, 0, 0).topLeft());
                }
            }
            auto* frame = f.findChild<QWidget*>("Frame1");
            EXPECT_EQ(frame->size(), Px(0, 0, piano.larghezza - 300, piano.altezza - 550).size());
        }
    }
    EXPECT_EQ(fatti.size(), 40u);
    EXPECT_TRUE(messaggi.messaggi.empty());
}

// The QO_683AD plate is drawn with a dark window for each LED: every LED covers only window pixels.
TEST_F(KeypadPanel, PlateLedsLieOnTheirWindows) {
    frmPulsanti& f = Apri("QO_683AD");
    auto* plate = f.findChild<QLabel*>("picSfondo_683AD");
    ASSERT_TRUE(plate && plate->isVisible());
    const QImage img = plate->pixmap().toImage();
    ASSERT_FALSE(img.isNull());
    ASSERT_EQ(f.Piano().led.size(), 8u);
    for (int n = 1; n <= 8; ++n) {
        const QRect r = Led(n)->geometry().translated(-plate->pos());
        ASSERT_TRUE(img.rect().contains(r)) << "LED " << n;
        int fuori = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(img.pixel(x, y)) > 80) ++fuori;
        EXPECT_EQ(fuori, 0) << "LED " << n << " at " << r.x() << "," << r.y() << " of the plate";
    }
}

// A key's picture marks each of its LEDs' places with a dark dot, which an LED image covers, wherever
// the front lays its LEDs (upper left, left edge, several on one key); a front without LEDs shows none.
TEST_F(KeypadPanel, LedsCoverTheDotOfTheirKeysPicture) {
    for (const auto& [modello, layout] : LayoutSpediti().modelli) {
        for (const char* domotica : {"YES", "NO"}) {
            SCOPED_TRACE(modello + " " + domotica);
            frmPulsanti& f = Apri(modello, "", domotica);
            std::vector<QRect> leds;
            for (const auto& e : f.Piano().led) leds.push_back(Led(e.indice)->geometry());
            int punti = 0;
            for (const auto& t : f.Piano().tasti) {
                QLabel* k = Tasto(t.indice);
                const QImage img = k->pixmap().toImage();
                int fuori = 0;
                for (int y = 0; y < img.height(); ++y)
                    for (int x = 0; x < img.width(); ++x)
                        if ((img.pixel(x, y) & 0xffffff) == 0x282828) {
                            ++punti;
                            const QPoint at = k->pos() + QPoint(x, y);
                            if (std::none_of(leds.begin(), leds.end(), [&](const QRect& r) { return r.contains(at); }))
                                ++fuori;
                        }
                EXPECT_EQ(fuori, 0) << "key " << t.indice << " " << t.figura;
            }
            if (leds.empty()) { EXPECT_EQ(punti, 0); }
        }
    }
}

TEST_F(KeypadPanel, MouseAndArrowsWalkTheKeysInRecordOrder) {
    frmPulsanti& f = Apri("DUX");
    ASSERT_EQ(TastoCorrente(), 1);
    auto* focus = f.findChild<QWidget*>("shaFocus");
    EXPECT_EQ(focus->geometry(), Tasto(1)->geometry());
    QTest::keyClick(&f, Qt::Key_Left);
    EXPECT_EQ(TastoCorrente(), 1);
    QTest::keyClick(&f, Qt::Key_Right);
    EXPECT_EQ(TastoCorrente(), 2);  // by index: Clear, at the top of the column
    EXPECT_EQ(focus->geometry(), Tasto(2)->geometry());
    for (int i = 0; i < 5; ++i) QTest::keyClick(&f, Qt::Key_Right);
    EXPECT_EQ(TastoCorrente(), 4);
    QTest::keyClick(&f, Qt::Key_Up);
    QTest::keyClick(&f, Qt::Key_Down);
    EXPECT_EQ(TastoCorrente(), 4);
    QTest::mouseMove(Tasto(3), QPoint(5, 5));
    QEvent entra(QEvent::Enter);
    QApplication::sendEvent(Tasto(3), &entra);
    EXPECT_EQ(TastoCorrente(), 3);
    EXPECT_EQ(focus->geometry(), Tasto(3)->geometry());
}

// While the cross references are open they chose the current key: passing the mouse over another
// key leaves it, a double click opens the macro editor on it, and the arrow keys still walk the keys.
TEST_F(KeypadPanel, OpenCrossReferencesFreezeOnlyTheMouse) {
    frmPulsanti& f = Apri("DUX");
    bool aperti = true;
    f.ImpostaRiferimentiAperti([&] { return aperti; });
    TastoCorrente() = 2;  // the cross references' jump
    f.PosizionaFocusPulsante();
    QEvent entra(QEvent::Enter);
    QApplication::sendEvent(Tasto(3), &entra);
    QTest::mouseMove(Tasto(4), QPoint(5, 5));
    EXPECT_EQ(TastoCorrente(), 2);
    QTest::mouseDClick(Tasto(4), Qt::LeftButton);
    ASSERT_EQ(chiamate.size(), 1u);
    EXPECT_EQ(chiamate[0], 2);
    QTest::keyClick(&f, Qt::Key_Right);
    EXPECT_EQ(TastoCorrente(), 3);
    EXPECT_EQ(f.findChild<QWidget*>("shaFocus")->geometry(), Tasto(3)->geometry());
    QTest::keyClick(&f, Qt::Key_Left);
    QTest::keyClick(&f, Qt::Key_Left);
    EXPECT_EQ(TastoCorrente(), 1);
    aperti = false;
    QApplication::sendEvent(Tasto(3), &entra);
    EXPECT_EQ(TastoCorrente(), 3);
}

// A key goes by its record's name, the one the page grid, the link bar and Auto Link show; a face that
// reads otherwise (QO_670's key 11 shows "M" for MENU) says both.
TEST_F(KeypadPanel, KeysAreNamedByTheirRecordsWithTheirFaceWhereItDiffers) {
    Apri("QO_670");
    EXPECT_EQ(Tasto(1)->toolTip(), "F_1");
    EXPECT_EQ(Tasto(11)->toolTip(), "F_11 (MENU)");
    EXPECT_EQ(Tasto(12)->toolTip(), "E");
    EXPECT_EQ(Tasto(16)->toolTip(), "ALR");
}

TEST_F(KeypadPanel, EnterAndDoubleClickAskForTheMacroEditorOrSayTheKeyHasNone) {
    frmPulsanti& f = Apri("DUX", "E,C,U,D");
    catalogo::Terminale().ConfigurazioneTerminale.Keys_Macro = "E,c,U";  // "C" differs only in case: no macros
    QTest::keyClick(&f, Qt::Key_Return);
    ASSERT_EQ(chiamate.size(), 1u);
    EXPECT_EQ(chiamate[0], 1);
    QTest::keyClick(&f, Qt::Key_Right);
    QTest::keyClick(&f, Qt::Key_Enter);
    QTest::mouseDClick(Tasto(2), Qt::LeftButton);
    EXPECT_EQ(chiamate.size(), 1u);
    ASSERT_EQ(messaggi.messaggi.size(), 2u);
    EXPECT_EQ(messaggi.messaggi[0].idTesto, 285);
    EXPECT_EQ(messaggi.messaggi[0].idTitolo, 286);
    // The next key with macros is asked for once.
    QTest::keyClick(&f, Qt::Key_Right);
    QTest::mouseDClick(Tasto(3), Qt::LeftButton);
    EXPECT_EQ(chiamate.size(), 2u);
}

TEST_F(KeypadPanel, ALedClickSwitchesItOnTheCurrentPageThroughTheDocument) {
    frmPulsanti& f = Apri("NUE_780");
    ASSERT_EQ(f.Led().size(), 13u);
    QTest::mouseClick(Led(13), Qt::LeftButton);
    EXPECT_EQ(LedAct(2, 13), -1);
    EXPECT_EQ(LedAct(1, 13), 0);
    EXPECT_EQ(LedAct(3, 13), 0);
    EXPECT_TRUE(documento->Documento().Modificato());
    EXPECT_TRUE(f.Led()[12].acceso);
    EXPECT_EQ(f.Led()[12].colore, 0);
    // Another page shows its own LEDs.
    documento->Documento().ImpostaPagina(3);
    EXPECT_FALSE(f.Led()[12].acceso);
    documento->Documento().ImpostaPagina(2);
    EXPECT_TRUE(f.Led()[12].acceso);
    QTest::mouseClick(Led(13), Qt::LeftButton);
    EXPECT_EQ(LedAct(2, 13), 0);
    // While a build holds the project the click changes nothing and says so.
    pg::ImpostaFineAzione({});  // the refusal is said once per action; this one starts afresh
    {
        platform::OperazioneLunga build;
        QTest::mouseClick(Led(13), Qt::LeftButton);
    }
    EXPECT_EQ(LedAct(2, 13), 0);
    EXPECT_FALSE(f.Led()[12].acceso);
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{pg::kMsgProgettoFermo});
}

TEST_F(KeypadPanel, SquaresModelSwitchesItsGroupsTogetherInTheirColours) {
    frmPulsanti& f = Apri("HOZ_620");
    ASSERT_EQ(f.Led().size(), 22u);
    QTest::mouseClick(Led(16), Qt::LeftButton);
    for (int n : {11, 15, 16, 17}) {
        EXPECT_EQ(LedAct(2, n), -1) << n;
        EXPECT_TRUE(f.Led()[size_t(n - 1)].acceso) << n;
        EXPECT_EQ(f.Led()[size_t(n - 1)].colore, 3) << n;
    }
    QTest::mouseClick(Led(13), Qt::LeftButton);
    EXPECT_EQ(LedAct(2, 21), -1);
    EXPECT_EQ(f.Led()[20].colore, 1);
    QTest::mouseClick(Led(14), Qt::LeftButton);
    EXPECT_EQ(LedAct(2, 14), -1);
    EXPECT_EQ(LedAct(2, 22), 0);
    EXPECT_EQ(f.Led()[13].colore, 2);
    EXPECT_EQ(f.Led()[0].colore, 2);
    // A group read from a file in disagreement shows as its highest LED.
    auto& r = pg::Progetto().Lingue[1].Pagine[3].Pulsanti;
    r[12].LedAct = -1;
    r[20].LedAct = 0;
    documento->Documento().ImpostaPagina(3);
    for (int n : {12, 18, 19, 20}) EXPECT_FALSE(f.Led()[size_t(n - 1)].acceso) << n;
}

// A page drawn with a LED group whose records disagree (LED 12 on, 18 to 20 off, as a file can hold
// them) shows the group as its highest LED and writes that state into the group's records through the
// document, so the first click on LED 12 lights the group. The user changed nothing: the project is not
// marked modified, so a file only looked at does not ask to be saved; the click is an edit.
TEST_F(KeypadPanel, DrawingAPageBringsADisagreeingGroupToOneState) {
    frmPulsanti& f = Apri("HOZ_620");
    documento->Documento().ImpostaPagina(3);
    documento->Documento().ImpostaPagina(2);
    EXPECT_FALSE(documento->Documento().Modificato());
    auto& r = pg::Progetto().Lingue[1].Pagine[3].Pulsanti;
    r[12].LedAct = -1;
    unsigned notifiche = 0;
    QObject::connect(documento.get(), &pg::ui::DocumentoQt::cambiato, [&](unsigned parti) {
        if (parti & pg::ParteLingue) ++notifiche;
    });
    documento->Documento().ImpostaPagina(3);
    for (int n : {12, 18, 19, 20}) {
        EXPECT_EQ(LedAct(3, n), 0) << n;
        EXPECT_FALSE(f.Led()[size_t(n - 1)].acceso) << n;
    }
    EXPECT_EQ(notifiche, 1u);
    EXPECT_FALSE(documento->Documento().Modificato());
    QTest::mouseClick(Led(12), Qt::LeftButton);
    EXPECT_TRUE(documento->Documento().Modificato());
    for (int n : {12, 18, 19, 20}) {
        EXPECT_EQ(LedAct(3, n), -1) << n;
        EXPECT_TRUE(f.Led()[size_t(n - 1)].acceso) << n;
    }
    EXPECT_EQ(LedAct(2, 12), 0);
}

TEST_F(KeypadPanel, BadInputStillGivesAPanelAndIsReportedOnce) {
    // A model with keys and no layout: no key, nothing to walk or open.
    {
        frmPulsanti& f = Apri("DUX");
        catalogo::Terminale().ConfigurazioneTerminale.LineaModello = "Model=dux";
        f.CreaPulsantiTerminale();
        EXPECT_TRUE(f.Piano().tasti.empty());
        EXPECT_EQ(f.findChild<QLabel*>("imgPulsante_1"), nullptr);
        EXPECT_TRUE(messaggi.messaggi.empty());
        EXPECT_TRUE(f.findChild<QLabel*>("lblAvvisi")->text().contains("Model=dux"));
        EXPECT_EQ(f.Avvisi().size(), 1u);
        TastoCorrente() = 0;
        QTest::keyClick(&f, Qt::Key_Return);
        QTest::keyClick(&f, Qt::Key_Right);
        EXPECT_EQ(TastoCorrente(), 0);
        EXPECT_TRUE(chiamate.empty());
    }
    // A missing picture: the key is still there, with its name; said once.
    messaggi.messaggi.clear();
    test::TempFolder cartella;
    fs::copy(fs::path(PARVELA_SHIPPED_DATA) / "Pictures", cartella / "Pictures", fs::copy_options::recursive);
    fs::remove(cartella / "Pictures/Tasti/ilsGeneral/12.png");  // "Clear"
    platform::SetProgramFolder(cartella.path());
    Apri("DUX");
    EXPECT_TRUE(messaggi.messaggi.empty());
    ASSERT_EQ(pannello->Avvisi().size(), 1u);
    EXPECT_TRUE(pannello->findChild<QLabel*>("lblAvvisi")->isVisible());
    EXPECT_TRUE(pannello->findChild<QLabel*>("lblAvvisi")->text().contains("Clear"));
    ASSERT_NE(Tasto(2), nullptr);
    EXPECT_EQ(Tasto(2)->text(), "Clear");
    EXPECT_EQ(Tasto(3)->geometry().top(), Px(0, 240 + 690 + 80, 0, 0).top());  // Clear kept the template's height
    EXPECT_FALSE(Tasto(1)->pixmap().isNull());
    // LED marks and states stored beyond the panel's LEDs, and a current key beyond its keys.
    messaggi.messaggi.clear();
    platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    Apri("QO_660S");
    auto& r = pg::Progetto().Lingue[1].Pagine[2].Pulsanti;
    r[9].Led = r[9].LedAct = -1;
    pannello->AggiornaLedPagina();
    EXPECT_EQ(pannello->Led().size(), 4u);
    TastoCorrente() = 40;
    pannello->PosizionaFocusPulsante();
    EXPECT_FALSE(pannello->findChild<QWidget*>("shaFocus")->isVisible());
    QTest::keyClick(pannello.get(), Qt::Key_Return);
    EXPECT_TRUE(chiamate.empty());
    pannello->ClickLed(9);
    EXPECT_FALSE(documento->Documento().Modificato());
    EXPECT_TRUE(messaggi.messaggi.empty());
    EXPECT_FALSE(pannello->findChild<QLabel*>("lblAvvisi")->isVisible());
}

}  // namespace
}  // namespace parvela::tasti::ui
