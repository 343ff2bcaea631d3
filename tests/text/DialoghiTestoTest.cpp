/*
 * Drives the text editor's dialogs with real widgets and simulated clicks: going to or adding
 * pages, page and alarm options, and the special character picker, plus the dot glyphs of the
 * terminal font. The dialogs are given a small in-memory project and a callback, so a test can
 * tell what a button reported or changed from what the widgets merely show. The picker and the
 * interface language are shared by the whole process, so tests that touch them put them back.
 * Tests that open a modal window must register its handler before the click that opens it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/MessageSink.h"
#include "platform/EventPump.h"
#include "project/DocumentoProgetto.h"
#include "graphic/draw/GlifiTerminale.h"
#include "text/ui/FinestraTesto.h"
#include "common/OffsetLingua.h"
#include "common/ui/TestoUi.h"
#include "graphic/ui/frmCaratteriSpeciali.h"
#include "graphic/ui/frmColori.h"
#include "support/Modali.h"
#include "text/ui/frmGoPage.h"
#include "text/ui/frmOpzioniPagina.h"

namespace parvela::text::ui {
namespace {

using progetto::ModelloProgetto;

// Builds a project with one language, its arrays used from index 1. Page i is named with i - 1, so
// Pagine[3] is "Pagina 2", the numbering the dialogs show to the user.
ModelloProgetto Progetto(int pagine, int allarmiGrafici) {
    ModelloProgetto p;
    progetto::Redim(p.Lingue, 1);
    progetto::Redim(p.Lingue[1].Pagine, pagine);
    for (int i = 1; i <= pagine; ++i) p.Lingue[1].Pagine[size_t(i)].Nome = "Pagina " + std::to_string(i - 1);
    progetto::Redim(p.Lingue[1].PagineAllarmi, allarmiGrafici);
    return p;
}

TEST(GoToPageDialog, ShowsTheListAndOkCarriesTheChosenItem) {
    ModelloProgetto p = Progetto(12, 1);
    p.Flag.PaginaCorrente = 3;
    std::vector<std::pair<int, int>> fatto;
    // Folds both results into one number so that a single comparison covers them: the page to go
    // to counts in units, the pages to add in thousands. Cancelling must not call this at all.
    auto esegui = [&](const ContenutoVaiA& c, const AzioneVaiA& a) { fatto.emplace_back(c.modalita, a.vaiA + 1000 * a.aggiungi); };

    auto* vai = new frmGoPage(CaricaVaiA(p, false, kVaiAPagina), esegui);
    vai->show();
    EXPECT_EQ(vai->cmbPagine->count(), 12);
    EXPECT_EQ(vai->cmbPagine->currentText(), "Pagina 2");
    EXPECT_EQ(vai->findChild<QLabel*>("lblPagina_3")->text(), "2");
    EXPECT_TRUE(vai->findChild<QLabel*>("lblInsegna_4")->isVisible());
    vai->cmbPagine->setCurrentIndex(7);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it by hand before it looks at the label.
    emit vai->cmbPagine->activated(7);
    EXPECT_EQ(vai->findChild<QLabel*>("lblPagina_3")->text(), "7");
    QTest::mouseClick(vai->findChild<QPushButton*>("cmdGoPage_0"), Qt::LeftButton);

    auto* aggiungi = new frmGoPage(CaricaVaiA(p, false, kAggiungiPagine), esegui);
    aggiungi->show();
    // With 12 pages, numbered 0 to 11, the first one that can be added is 12. Item 8 is then page
    // 20, which makes 20 - 12 + 1 = 9 new pages.
    EXPECT_EQ(aggiungi->cmbPagine->currentText(), "12");
    EXPECT_FALSE(aggiungi->findChild<QLabel*>("lblInsegna_4")->isVisible());
    aggiungi->cmbPagine->setCurrentIndex(8);  // up to page 20
    QTest::mouseClick(aggiungi->findChild<QPushButton*>("cmdGoPage_0"), Qt::LeftButton);

    auto* annulla = new frmGoPage(CaricaVaiA(p, false, kVaiAPagina), esegui);
    annulla->show();
    QTest::mouseClick(annulla->findChild<QPushButton*>("cmdGoPage_1"), Qt::LeftButton);
    // List item 7 is page index 8, and nine added pages read as 9 * 1000. There is no third entry,
    // because the last dialog was cancelled.
    EXPECT_EQ(fatto, (std::vector<std::pair<int, int>>{{kVaiAPagina, 8}, {kAggiungiPagine, 9000}}));
}

class OpzioniTest : public ::testing::Test {
protected:
    ModelloProgetto p = Progetto(3, 2);
    int modifiche = 0;
    // Stands in for the document's edit: it counts the calls and applies the change to p straight
    // away. The count tells an OK that stores the same values from a button that stores nothing.
    frmOpzioniPagina::Modifica modifica = [this](const std::function<void(ModelloProgetto&)>& f) {
        ++modifiche;
        f(p);
    };
    platform::RecordingMessageSink messaggi;
};

using OptionsTest = OpzioniTest;

TEST_F(OptionsTest, OkStoresNameAndBitsCancelStoresNothing) {
    // 58 is 2 + 8 + 48. The 2 is option 1, and 48 is position 3 times 16, which is why
    // optPosAlr[3] starts checked.
    p.Lingue[1].Pagine[1].Attributi = "58";
    {
        frmOpzioniPagina d(p, {true, true, false, true}, false, 10000, modifica);
        d.show();
        EXPECT_TRUE(d.chkOpzioni[1]->isChecked());
        EXPECT_FALSE(d.chkOpzioni[0]->isChecked());
        EXPECT_TRUE(d.optPosAlr[3]->isChecked());
        EXPECT_FALSE(d.cmdColoreSfondo->isVisible());
        d.chkOpzioni[0]->setChecked(true);
        d.optPosAlr[1]->setChecked(true);
        d.txtPagina->setText("");
        QTest::mouseClick(d.cmdOpzioni[0], Qt::LeftButton);
    }
    // Option 0 adds 1, and moving from position 3 to position 1 turns 48 into 16: 58 + 1 - 32 =
    // 27. The bits nobody touched, 2 and 8, must survive.
    EXPECT_EQ(p.Lingue[1].Pagine[1].Attributi, "27");  // 1 + 2 + 8 + 16
    // An empty name is not stored: the page gets a default one with its number counted from 0, so
    // Pagine[1] becomes Page0.
    EXPECT_EQ(p.Lingue[1].Pagine[1].Nome, "Page0");
    {
        frmOpzioniPagina d(p, {false, false, false, true}, false, 10000, modifica);
        d.show();
        EXPECT_FALSE(d.chkOpzioni[3]->isEnabled());
        d.txtPagina->setText("altro");
        QTest::mouseClick(d.cmdOpzioni[1], Qt::LeftButton);
    }
    // Still the one edit of the first dialog: Annulla dropped the typed name without calling
    // modifica.
    EXPECT_EQ(modifiche, 1);
    EXPECT_EQ(p.Lingue[1].Pagine[1].Nome, "Page0");
}

// OK without a change stores what was read: names of any byte the file may hold, and the option and bell
// bits of a graphic page.
TEST_F(OptionsTest, OkWithoutAChangeStoresWhatWasRead) {
    // A leading space, control bytes and bytes above 0x7F are what a trip through a text box could
    // trim or convert. The literal is split after \x01 because the F of Forno is a hex digit and
    // would join the escape.
    const std::string nome = std::string(" \x01" "Forno\t\x7F\x81\x8D\x8F\x90\x9D\xA0\xFF");
    p.Lingue[1].Pagine[1].Nome = nome;
    p.Lingue[1].Pagine[1].Attributi = "58";
    p.Lingue[1].AllarmiTesto.resize(2);
    p.Lingue[1].AllarmiTesto[1].NomeVar = nome;
    p.Flag.AllarmeCorrente = 1;
    struct Caso {
        bool allarmi;
        ModelloOpzioni m;
    };
    // The three passes share p, so each dialog reads what the one before it stored, and a small
    // loss in any pass would carry on to the later checks.
    for (const Caso& c : {Caso{false, {true, false, false, true}}, Caso{false, {true, true, false, false}},
                          Caso{true, {false, false, false, true}}}) {
        frmOpzioniPagina d(p, c.m, c.allarmi, 10000, modifica);
        d.show();
        QTest::mouseClick(d.cmdOpzioni[0], Qt::LeftButton);
        EXPECT_EQ(p.Lingue[1].Pagine[1].Nome, nome);
        EXPECT_EQ(p.Lingue[1].Pagine[1].Attributi, "58");
        EXPECT_EQ(p.Lingue[1].AllarmiTesto[1].NomeVar, nome);
    }
    // OK calls modifica even when nothing was changed, once per dialog.
    EXPECT_EQ(modifiche, 3);
}

TEST_F(OptionsTest, ColoursWaitForOkAndTheCopyAsksFirst) {
    p.Flag.AllarmeCorrente = 1;
    frmOpzioniPagina d(p, {true, true, true, true}, true, 10000, modifica);
    // Replaces the modal colour picker with a fixed answer, so the click on cmdCornice returns at
    // once. The chosen 0x0000FF is stored as decimal text, the "255" checked below.
    d.ScegliColore = [](uint32_t) { return std::optional<uint32_t>(0x0000FF); };
    d.show();
    for (int n = 0; n < 4; ++n) EXPECT_FALSE(d.chkOpzioni[n]->isVisible());
    EXPECT_TRUE(d.cmdCornice->isVisible());
    EXPECT_TRUE(d.cmdCopiaColori->isVisible());
    QTest::mouseClick(d.cmdCornice, Qt::LeftButton);
    EXPECT_EQ(modifiche, 0);  // nothing reaches the project before OK or the copy
    EXPECT_TRUE(p.Lingue[1].PagineAllarmi[2].Attributi.empty());

    messaggi.risposte = {platform::Risposta::No};
    QTest::mouseClick(d.cmdCopiaColori, Qt::LeftButton);
    EXPECT_EQ(modifiche, 0);
    messaggi.risposte = {platform::Risposta::Yes};
    QTest::mouseClick(d.cmdCopiaColori, Qt::LeftButton);
    EXPECT_EQ(p.Lingue[1].PagineAllarmi[2].Attributi, "255");
    // The first question was answered No and has no follow-up. The second was answered Yes and is
    // followed by the report that the copy was done.
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{kMsgCopiaColori, kMsgCopiaColori, kMsgOperazioneEseguita}));
    QTest::mouseClick(d.cmdOpzioni[1], Qt::LeftButton);  // Annulla keeps the copy
    EXPECT_EQ(p.Lingue[1].PagineAllarmi[1].Attributi, "255");
}

// While a build holds the project, OK and the colour copy change nothing and say so; the copy asks
// nothing and does not report itself done, and the dialog stays open with what was typed.
TEST_F(OptionsTest, OkAndCopyUnderABuildAreRefusedAndSaySo) {
    frmOpzioniPagina d(p, {true, true, true, true}, false, 10000, modifica);
    d.show();
    d.txtPagina->setText("altro");
    {
        // The project counts as held for as long as this object lives. The closing brace ends the
        // operation, and the same OK button then works on the same open dialog.
        platform::OperazioneLunga build;
        QTest::mouseClick(d.cmdOpzioni[0], Qt::LeftButton);
        QTest::mouseClick(d.cmdCopiaColori, Qt::LeftButton);
    }
    EXPECT_EQ(modifiche, 0);
    // One refusal for each click. The copy's question is missing from the list, so the hold is
    // checked before the user is asked.
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{progetto::kMsgProgettoFermo, progetto::kMsgProgettoFermo}));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.txtPagina->text(), "altro");
    QTest::mouseClick(d.cmdOpzioni[0], Qt::LeftButton);
    EXPECT_EQ(modifiche, 1);
    EXPECT_EQ(p.Lingue[1].Pagine[1].Nome, "altro");
}

// The colour buttons open the terminal's colour picker: only its palette reaches a page.
TEST_F(OptionsTest, ColourButtonsPickFromTheTerminalPalette) {
    p.Flag.AllarmeCorrente = 1;
    frmOpzioniPagina d(p, {true, true, true, true}, true, 10000, modifica);
    d.show();
    const uint32_t prima = d.Stato().ColoreSfondoScelto;
    // Registered before the click because the click does not return until the modal picker has
    // closed. The handler cancels it, and the dialog's colour must stay as it was.
    test::AllaProssimaModale([](QWidget* w) {
        ASSERT_EQ(w->objectName(), "frmColori");
        w->findChild<QPushButton*>("cmdAnnulla")->click();
    });
    QTest::mouseClick(d.cmdColoreSfondo, Qt::LeftButton);
    EXPECT_EQ(d.Stato().ColoreSfondoScelto, prima);

    uint32_t scelto = 0;
    test::AllaProssimaModale([&](QWidget* w) {
        auto* f = qobject_cast<grafico::ui::frmColori*>(w);
        ASSERT_TRUE(f);
        // The expected colour is read from the picker's own swatch, so the test does not depend on
        // the palette's values.
        scelto = static_cast<uint32_t>(f->Scelta().ColoreSwatch(9));
        w->findChild<QPushButton*>("lblColor_9")->click();
        w->findChild<QPushButton*>("cmdOK")->click();
    });
    QTest::mouseClick(d.cmdColoreSfondo, Qt::LeftButton);
    // If swatch 9 were the colour already set, the next check would pass even with a pick that did
    // nothing.
    ASSERT_NE(scelto, prima);
    EXPECT_EQ(d.Stato().ColoreSfondoScelto, scelto);
    QTest::mouseClick(d.cmdOpzioni[0], Qt::LeftButton);
    EXPECT_EQ(p.Lingue[1].PagineAllarmi[1].ColoreSfondo, std::to_string(scelto));
}

TEST(TerminalGlyphs, StripsGiveTheTerminalsDots) {
    const grafico::draw::GlifiTerminale g(std::filesystem::path(PARVELA_SHIPPED_DATA) / "Pictures/Font");
    // Stops here when the font strips cannot be loaded, since the dot checks below would say
    // nothing about the glyphs.
    ASSERT_TRUE(g.Disponibili());
    // "A": a rounded top, a full bar on row 4.
    EXPECT_FALSE(g.Punto('A', false, 0, 0));
    EXPECT_TRUE(g.Punto('A', false, 1, 0));
    for (int x = 0; x < 5; ++x) EXPECT_TRUE(g.Punto('A', false, x, 4));
    int puntiBlank = 0, diversi = 0, accentata = 0;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x) {
            puntiBlank += g.Punto(' ', false, x, y);
            // The third argument of the sum is the dot's column and the fourth its row; the flag
            // before them selects the Cyrillic set, so this counts the dots where the two sets
            // disagree.
            diversi += g.Punto(161, false, x, y) != g.Punto(161, true, x, y);
            accentata += g.Punto(129, true, x, y);
        }
    EXPECT_EQ(puntiBlank, 0);
    EXPECT_GT(diversi, 0);    // codes 160.. differ in the Cyrillic set
    EXPECT_GT(accentata, 0);  // 128..159 come from their own strip in either set
    // A glyph is 5 by 7 dots, so 15 by 21 pixels give each dot a 3 by 3 square. Pixel x = 4 falls
    // in dot 1, which is lit; pixel 0 falls in dot 0, which is not, and stays transparent.
    const QImage img = g.Glifo('A', false, Qt::red, 15, 21);
    EXPECT_EQ(img.pixelColor(4, 0), QColor(Qt::red));  // dot (1, 0) at three pixels a dot
    EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);
}

class PickerTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The open picker goes first and the shared state is reset after it, because closing a
        // picker also changes that state. Deleting null is harmless when the test has closed it
        // already.
        delete grafico::ui::PickerAperto();
        grafico::Picker() = grafico::StatoPicker{};
    }
};

TEST_F(PickerTest, PicksDeliverCodesAndOnlyOnePickerIsOpen) {
    std::vector<int> scelti;
    grafico::ui::frmCaratteriSpeciali* f = grafico::ui::ApriCaratteriSpeciali(nullptr, "0", false, "Page", [&](int c) { scelti.push_back(c); });
    EXPECT_EQ(f->objectName(), "frmSpeciali");
    EXPECT_TRUE(f->windowTitle().endsWith(" - Page"));
    EXPECT_TRUE(grafico::Picker().CarSpecialiAperto);
    EXPECT_EQ(f->findChild<QLabel*>("imgSpeciale_107"), nullptr);  // codes 128..159 need a colour display
    QTest::mouseClick(f->findChild<QLabel*>("lblSpeciale_90"), Qt::LeftButton);
    QTest::mouseClick(f->findChild<QLabel*>("imgSpeciale_104"), Qt::LeftButton);
    QTest::mouseClick(f->findChild<QLabel*>("lblSpeciale_0"), Qt::LeftButton);
    // Text cell 90 is the space, picture cell 104 the backslash and text cell 0 the letter A, in
    // the order clicked.
    EXPECT_EQ(scelti, (std::vector<int>{32, 92, 65}));
    EXPECT_EQ(grafico::Picker().CarSpeciale, 65);

    // This callback negates the code, so -129 below proves that the pick reached the second opener
    // and not the first.
    grafico::ui::frmCaratteriSpeciali* g = grafico::ui::ApriCaratteriSpeciali(nullptr, "1", true, "Alarms", [&](int c) { scelti.push_back(-c); });
    EXPECT_EQ(grafico::ui::PickerAperto(), g);
    EXPECT_EQ(g->objectName(), "frmCirillico");
    ASSERT_NE(g->findChild<QLabel*>("imgSpeciale_107"), nullptr);
    QTest::mouseClick(g->findChild<QLabel*>("imgSpeciale_107"), Qt::LeftButton);
    EXPECT_EQ(scelti.back(), -129);
    QTest::mouseClick(g->cmdChiudi, Qt::LeftButton);
    // Closing only schedules the deletion, which would wait for an event loop. Delivering the
    // deferred delete here lets the checks below see the picker gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(grafico::ui::PickerAperto(), nullptr);
    EXPECT_FALSE(grafico::Picker().CarSpecialiAperto);
}

// A picker left open while the interface language changes takes it at once, its caption (the opener's
// part included) and its button, as the language item tells every window.
TEST_F(PickerTest, AnOpenPickerFollowsTheInterfaceLanguage) {
    const int prima = comune::OffsetLingua();
    comune::ImpostaOffsetLingua(0);
    // The opener's part of the caption is passed as a text number, not as a finished string, so
    // that it can be looked up again in each language.
    grafico::ui::frmCaratteriSpeciali* f = grafico::ui::ApriCaratteriSpeciali(nullptr, "0", false, 154, [](int) {});
    for (const int offset : {10000, 20000, 0}) {
        SCOPED_TRACE(offset);
        comune::ImpostaOffsetLingua(offset);
        QEvent cambio(QEvent::LanguageChange);
        // The new offset is set before the event is sent, since the picker looks its texts up
        // again while handling it.
        QCoreApplication::sendEvent(f, &cambio);
        EXPECT_EQ(f->windowTitle(), comune::ui::TestoUi(grafico::kTitoloCaratteriSpeciali) + " - " + comune::ui::TestoUi(154));
        EXPECT_EQ(f->cmdChiudi->text(), comune::ui::TestoUi(401));
    }
    // The offset is global, and tests that run later would otherwise read their texts in the wrong
    // language.
    comune::ImpostaOffsetLingua(prima);
}

// Agrees to every question and shows nothing, so no message box can block the test.
struct UiMutaPicker : progetto::InterfacciaProgetto {
    bool Conferma(const std::string&, int) override { return true; }
    void Messaggio(const std::string&, int, int) override {}
    std::string ChiediTesto(int, int, int) override { return ""; }
};

TEST_F(PickerTest, RightClickOpensThePickerWhosePicksAreTyped) {
    ModelloProgetto p;
    progetto::Redim(p.Lingue[1].Pagine, 1);
    // 20 by 4 is 80 cells, counted from 1, so the array needs 81 entries.
    p.Lingue[1].Pagine[1].Celle.assign(81, progetto::Cella{" ", {}});
    progetto::ProfiloTerminale t;
    t.N_cols = 20;
    t.N_rows = 4;
    UiMutaPicker ui;
    // The document edits p in place, which is why the checks after the typing read p.
    progetto::DocumentoProgetto d{p};
    AmbienteTesto a{t, ui, 10000};
    StatoTesto s;
    FinestraTesto f(d, a, s, false);
    f.show();
    s.CellaCorrente = 5;
    // The click lands on cell 30 while the caret is at 5, so a caret moved by the right button
    // would show.
    QTest::mouseClick(f.Griglia(), Qt::RightButton, {}, f.Griglia()->RettangoloCella(30).center());
    EXPECT_EQ(s.CellaCorrente, 5);  // the right button moves nothing
    EXPECT_FALSE(d.Modificato());
    grafico::ui::frmCaratteriSpeciali* picker = grafico::ui::PickerAperto();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(grafico::Picker().FormCarSpeciali, "frmDisplayText");
    // Looks the cell up by its code. Each pick is typed at the caret and moves it on: 5 takes the
    // accented letter, 6 the exclamation mark, and the caret ends at 7.
    QTest::mouseClick(picker->Cella(0xE9), Qt::LeftButton);
    QTest::mouseClick(picker->Cella('!'), Qt::LeftButton);
    EXPECT_EQ(p.Lingue[1].Pagine[1].Celle[5].Carattere, "\xe9");
    EXPECT_EQ(p.Lingue[1].Pagine[1].Celle[6].Carattere, "!");
    EXPECT_EQ(s.CellaCorrente, 7);
}

}  // namespace
}  // namespace parvela::text::ui
