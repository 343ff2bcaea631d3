#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest/QTest>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <sys/resource.h>
#include <chrono>
#include <thread>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <algorithm>

#include "common/OffsetLingua.h"
#include "device/Modem.h"
#include "device/Frame.h"
#include "device/OperandiDebug.h"
#include "device/Tempo.h"
#include "device/ui/frmDebug.h"
#include "platform/MessageSink.h"
#include "platform/SettingsStore.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"
#include "catalogue/CaricamentoModello.h"
#include "platform/ProgramFolder.h"
#include "sim/Lontani.h"
#include "sim/PariOstile.h"
#include "sim/SimTerminale.h"
#include "LineaQuieta.h"
#include "support/Attesa.h"
#include "support/Didascalie.h"
#include "support/OraReale.h"
#include "support/TempFolder.h"

using parvela::platform::SerialLine;
using parvela::device::ui::frmDebug;
using parvela::sim::SimTerminale;

namespace {

struct DebugFinestra : ::testing::Test {
    SimTerminale sim;
    parvela::test::TempFolder conf;
    parvela::platform::RecordingMessageSink messaggi;
    parvela::progetto::TabellaDebugProgetto tabella;
    frmDebug::Ambiente amb{.documento = &parvela::progetto::DocumentoAperto()};
    int offset = 0;
    bool hex = true;
    parvela::catalogo::ConfigurazioneTerminale config;

    void SetUp() override {
        offset = parvela::comune::OffsetLingua();
        parvela::comune::ImpostaOffsetLingua(10000);
        hex = frmDebug::HexDecMode();
        config = parvela::catalogo::Terminale().ConfigurazioneTerminale;
        parvela::catalogo::Terminale().ConfigurazioneTerminale.Data = "DATA_0..DATA_255";
        parvela::platform::SetSettingsFile(conf / "settings.ini");
        parvela::platform::SaveSetting("Porte", "COM1", sim.percorso());
        parvela::platform::SaveSetting("Porte", "COM7", "/nonexistent/ttyX7");
        sim.abilitaMemoria();
        sim.impostaParola(12, 0x1A2B);
        tabella.NumeroLinee = 3;
        tabella.Linee[2] = {"DATA_300", "WORD_WIDE", 0};  // not in the model's address list
        tabella.Speed = 1;
        tabella.Linee[0] = {"DATA_12", "WORD_WIDE", 4};
        tabella.Linee[1] = {"DATA_0", "WORD_WIDE", 2};
        amb.impostazioni = "115200,N,8,1";
    }
    void TearDown() override {
        parvela::catalogo::Terminale().ConfigurazioneTerminale = config;
        parvela::device::debug::BuildOperandList(parvela::progetto::DocumentoAperto());
        parvela::platform::SetSettingsFile({});
        parvela::comune::ImpostaOffsetLingua(offset);
        frmDebug f;
        f.ImpostaHexDec(hex);
    }
    static QString Cella(frmDebug& f, int r, int c) { return f.msgDebug->item(r, c)->text(); }
    // Opens a line's new-value box, as a double click on its cell does; null when none opened.
    static QLineEdit* ApriNuovoValore(frmDebug& f, int riga) {
        f.msgDebug->setCurrentCell(riga, 6);
        f.msgDebug->editItem(f.msgDebug->item(riga, 6));
        return f.msgDebug->findChild<QLineEdit*>("txtNewValue");
    }
    // The window in decimal once line 1 shows its first read, +7, and that line's new-value box open
    // and emptied.
    void ApriSuSette(frmDebug& f, QLineEdit*& e) {
        f.show();
        f.ImpostaHexDec(false);
        sim.impostaParola(0, 7);
        f.Avvia(tabella, amb);
        ATTENDI_UGUALE(Cella(f, 1, 5), QString("+7"));
        e = ApriNuovoValore(f, 1);
        ASSERT_NE(e, nullptr);
        e->clear();
    }
    // Waits until the terminal has been asked `letture` more reads.
    void AttendiLetture(int letture) {
        const int richieste = sim.richiesteMemoria();
        ATTENDI_VERO(sim.richiesteMemoria() >= richieste + letture);
    }
    // Moves the cursor off a new-value box, which closes it without Enter.
    static void LasciaNuovoValore(frmDebug& f, QLineEdit* e) {
        f.msgDebug->setCurrentCell(0, 1);
        f.msgDebug->setFocus();
        ATTENDI_VERO(f.msgDebug->findChild<QLineEdit*>("txtNewValue") == nullptr || !e->isVisible());
    }
    // Types a new value into a line's new-value cell and presses Enter.
    static void Scrivi(frmDebug& f, int riga, const QString& testo, QString* rimasto = nullptr) {
        auto* e = ApriNuovoValore(f, riga);
        ASSERT_NE(e, nullptr);
        e->clear();
        QTest::keyClicks(e, testo);
        if (rimasto) *rimasto = e->text();
        QTest::keyClick(e, Qt::Key_Return);
    }
    static bool PortaLibera() {
        SerialLine s;
        s.setPortNumber(1);
        return s.open() == SerialLine::Esito::Ok;
    }
    // How many descriptors of this process name the simulator's pty (the simulator holds one itself).
    int DescrittoriSulPty() const {
        int n = 0;
        std::error_code ec;
        for (const auto& d : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
            std::error_code e2;
            if (std::filesystem::read_symlink(d.path(), e2) == sim.percorso()) ++n;
        }
        return n;
    }
    // A table of n word lines DATA_0.., word i holding 100 + i.
    void Tabella(int n, int velocita) {
        tabella.NumeroLinee = static_cast<int16_t>(n);
        tabella.Speed = static_cast<int16_t>(velocita);
        for (int i = 0; i < n; ++i) {
            tabella.Linee[std::size_t(i)] = {"DATA_" + std::to_string(i), "WORD_WIDE", 0};
            sim.impostaParola(static_cast<uint16_t>(i), static_cast<uint16_t>(100 + i));
        }
    }
};

using DebuggerWindow = DebugFinestra;

TEST_F(DebuggerWindow, PollsWritesAndSwitchesTheEntryBase) {
    frmDebug f;
    f.show();
    f.ImpostaHexDec(true);
    f.Avvia(tabella, amb);
    EXPECT_EQ(f.windowTitle(), "Debug : COM 1 - 115200,N,8,1");
    ATTENDI_UGUALE(Cella(f, 0, 5), QString("1A2B"));
    ATTENDI_UGUALE(Cella(f, 1, 5), QString("+0"));
    ATTENDI_UGUALE(Cella(f, 2, 5), QString("?????"));
    Scrivi(f, 1, "7fff");
    ATTENDI_UGUALE(int(sim.parola(0)), 0x7FFF);
    ATTENDI_UGUALE(Cella(f, 1, 5), QString("+32767"));
    EXPECT_EQ(Cella(f, 1, 6), "7FFF");
    QTest::mouseClick(f.cmdHEXDEC, Qt::LeftButton);
    EXPECT_FALSE(frmDebug::HexDecMode());
    EXPECT_EQ(Cella(f, 1, 6), "32767");
    EXPECT_EQ(f.msgDebug->horizontalHeaderItem(6)->text(), "New Value (DEC):");
    // Out of range for a signed word: the last digit does not get in.
    QString rimasto;
    Scrivi(f, 1, "-40000", &rimasto);
    EXPECT_EQ(rimasto, "-4000");
    ATTENDI_UGUALE(int(sim.parola(0)), 0x10000 - 4000);
    f.close();
    EXPECT_FALSE(f.Porta().isOpen());
    EXPECT_TRUE(PortaLibera());
    for (const std::string& fr : sim.frame()) EXPECT_EQ(fr.find("012C"), std::string::npos) << fr;
}

// Opened in the Italian or the Polish interface, the watch table shows every column whole, its heading too.
TEST_F(DebuggerWindow, OpensWithEveryColumnWhole) {
    for (int lingua : {0, 20000}) {
        parvela::comune::ImpostaOffsetLingua(lingua);
        frmDebug f;
        f.show();
        QApplication::processEvents();
        const QStringList tagliate = parvela::test::ColonneTagliate(*f.msgDebug);
        EXPECT_TRUE(tagliate.isEmpty()) << lingua << ": " << tagliate.join("; ").toStdString();
    }
}

// Only Enter writes the value typed; leaving the box keeps it as the line's new value, which "write
// all" then writes.
TEST_F(DebuggerWindow, LeavingTheNewValueBoxWritesNothingWriteAllDoes) {
    frmDebug f;
    QLineEdit* e = nullptr;
    ASSERT_NO_FATAL_FAILURE(ApriSuSette(f, e));
    QTest::keyClicks(e, "321");
    ASSERT_NO_FATAL_FAILURE(LasciaNuovoValore(f, e));  // the cursor moves on: the box closes without Enter
    EXPECT_EQ(Cella(f, 1, 6), "321");
    // A line without a new value opens its box on 0; Escape leaves it without one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the box just left goes
    auto* zero = ApriNuovoValore(f, 0);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->text(), "0");
    QTest::keyClicks(zero, "5");
    QTest::keyClick(zero, Qt::Key_Escape);
    EXPECT_EQ(Cella(f, 0, 6), "");
    ASSERT_NO_FATAL_FAILURE(AttendiLetture(6));  // two whole cycles went by
    EXPECT_EQ(int(sim.parola(0)), 7);
    QTest::mouseClick(f.cmdWriteNewVal, Qt::LeftButton);
    ATTENDI_UGUALE(int(sim.parola(0)), 321);
    f.close();
}

// The 0 a line without a new value opens its box on is no value until the user types: Enter on it, or
// leaving it, writes nothing, then or by "write all"; a 0 typed is written.
TEST_F(DebuggerWindow, TheZeroABoxOpensOnIsWrittenOnlyWhenTyped) {
    frmDebug f;
    f.show();
    f.ImpostaHexDec(false);
    sim.impostaParola(0, 7);
    f.Avvia(tabella, amb);
    ATTENDI_UGUALE(Cella(f, 1, 5), QString("+7"));
    auto* e = ApriNuovoValore(f, 1);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->text(), "0");
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(Cella(f, 1, 6), "");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the box just left goes
    e = ApriNuovoValore(f, 1);
    ASSERT_NE(e, nullptr);
    ASSERT_NO_FATAL_FAILURE(LasciaNuovoValore(f, e));
    EXPECT_EQ(Cella(f, 1, 6), "");
    QTest::mouseClick(f.cmdWriteNewVal, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(AttendiLetture(6));  // two whole cycles went by
    EXPECT_EQ(int(sim.parola(0)), 7);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Scrivi(f, 1, "0");
    ATTENDI_UGUALE(int(sim.parola(0)), 0);
    EXPECT_EQ(Cella(f, 1, 6), "0");
    f.close();
}

// On a signed word line, deleting the sign of -32768 passes the highest value: the box takes the
// limit; a digit typed past the limit elsewhere does not get in.
TEST_F(DebuggerWindow, AnEditAtTheStartThatPassesTheLimitTakesTheLimit) {
    frmDebug f;
    f.show();
    f.ImpostaHexDec(false);
    f.Avvia(tabella, amb);
    auto* e = ApriNuovoValore(f, 1);
    ASSERT_NE(e, nullptr);
    e->clear();
    QTest::keyClicks(e, "-32768");
    EXPECT_EQ(e->text(), "-32768");
    QTest::keyClick(e, Qt::Key_Home);
    QTest::keyClick(e, Qt::Key_Delete);
    EXPECT_EQ(e->text(), "32767");
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClicks(e, "1");
    EXPECT_EQ(e->text(), "32767");
    QTest::keyClick(e, Qt::Key_Escape);
    f.close();
}

// Hexadecimal entry types the word's bits: a signed word takes FFFF, its -1, and no fifth digit.
TEST_F(DebuggerWindow, HexEntryOnASignedLineTakesEveryBitPatternOfItsWidth) {
    frmDebug f;
    f.show();
    f.ImpostaHexDec(true);
    f.Avvia(tabella, amb);
    ATTENDI_UGUALE(Cella(f, 1, 5), QString("+0"));
    QString rimasto;
    Scrivi(f, 1, "FFFFF", &rimasto);
    EXPECT_EQ(rimasto, "FFFF");
    ATTENDI_UGUALE(int(sim.parola(0)), 0xFFFF);
    ATTENDI_UGUALE(Cella(f, 1, 5), QString("-1"));
    EXPECT_EQ(Cella(f, 1, 6), "FFFF");
    f.close();
}

TEST_F(DebuggerWindow, CtrlShiftF11AndF12ChooseTheEntryBaseFromTheGrid) {
    frmDebug f;
    f.show();
    f.ImpostaHexDec(true);
    f.Avvia(tabella, amb);
    const auto cs = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::keyClick(f.msgDebug, Qt::Key_F12, cs);  // already hexadecimal: nothing
    EXPECT_TRUE(frmDebug::HexDecMode());
    QTest::keyClick(f.msgDebug, Qt::Key_F11, Qt::ControlModifier);  // Shift not held: nothing
    EXPECT_TRUE(frmDebug::HexDecMode());
    QTest::keyClick(f.msgDebug, Qt::Key_F11, cs);
    EXPECT_FALSE(frmDebug::HexDecMode());
    EXPECT_EQ(f.msgDebug->horizontalHeaderItem(6)->text(), "New Value (DEC):");
    QTest::keyClick(f.msgDebug, Qt::Key_F11, cs);  // already decimal: nothing
    EXPECT_FALSE(frmDebug::HexDecMode());
    QTest::keyClick(f.msgDebug, Qt::Key_F12, cs | Qt::AltModifier);
    EXPECT_TRUE(frmDebug::HexDecMode());
    EXPECT_EQ(f.msgDebug->horizontalHeaderItem(6)->text(), "New Value (HEX):");
    f.close();
}

TEST_F(DebuggerWindow, ASpeedOfZeroOrAnEmptySpeedHoldsThePollTheArrowsStayAboveIt) {
    Tabella(2, 1);
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    ATTENDI_VERO(sim.richiesteMemoria() >= 4);
    auto* e = f.txtSpeed->findChild<QLineEdit*>();
    ASSERT_NE(e, nullptr);
    struct Caso {
        const char* come;
        std::function<void()> ferma;
    };
    for (const Caso& c : {Caso{"0 typed", [&] {
                               e->selectAll();
                               QTest::keyClicks(e, "0");
                           }},
                          Caso{"emptied", [&] {
                               e->selectAll();
                               QTest::keyClick(e, Qt::Key_Backspace);
                           }}}) {
        SCOPED_TRACE(c.come);
        c.ferma();
        EXPECT_EQ(f.txtSpeed->value(), 0);
        QTest::qWait(60);  // a cycle under way ends
        const int ferme = sim.richiesteMemoria();
        QTest::qWait(150);
        EXPECT_EQ(sim.richiesteMemoria(), ferme);
        e->selectAll();
        QTest::keyClicks(e, "5");
        EXPECT_EQ(f.txtSpeed->value(), 5);
        ATTENDI_VERO(sim.richiesteMemoria() >= ferme + 4);
    }
    EXPECT_EQ(tabella.Speed, 5);
    f.txtSpeed->setValue(1);
    f.txtSpeed->stepDown();
    EXPECT_EQ(f.txtSpeed->value(), 1);
    f.txtSpeed->setValue(999);
    f.txtSpeed->stepUp();
    EXPECT_EQ(f.txtSpeed->value(), 999);
    f.close();
}

TEST_F(DebuggerWindow, EachTickReadsTheWholeTableAtTheLinesPace) {
    // A tick every 10 s: the first cycle starts at once, and reads all 32 lines with no timer between
    // them, each request sent when the reply before it is in.
    Tabella(32, 999);
    SimTerminale::Guasti g;
    g.baudRitmo = 115200;
    sim.impostaGuasti(g);
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    ATTENDI_UGUALE(f.Poll()->CicliCompiuti(), 1);
    EXPECT_EQ(sim.richiesteMemoria(), 32);
    for (int i = 0; i < 32; ++i) ATTENDI_UGUALE(Cella(f, i, 5), QString::number(100 + i));
    QTest::qWait(100);
    EXPECT_EQ(sim.richiesteMemoria(), 32);  // the next cycle waits for its tick
    f.close();
}

TEST_F(DebuggerWindow, ValueColumnFollowsTheReadsOneLineHighlighted) {
    Tabella(8, 1);
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    ATTENDI_VERO(f.Poll()->CicliCompiuti() >= 3);
    // The value column follows: the line read last is highlighted, one at a time.
    QTest::qWait(120);
    int evidenziate = 0;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Cella(f, i, 5), QString::number(100 + i));
        evidenziate += f.msgDebug->item(i, 5)->background() == QBrush(Qt::yellow);
    }
    EXPECT_EQ(evidenziate, 1);
    f.close();
}

TEST_F(DebuggerWindow, ClosingAnyWayStopsThePollAndFreesThePort) {
    struct Caso {
        const char* come;
        std::function<void(frmDebug&)> chiudi;
    };
    Tabella(4, 1);
    const int propri = DescrittoriSulPty();
    frmDebug f;
    for (const Caso& c : {Caso{"title bar", [](frmDebug& d) { d.windowHandle()->close(); }},
                          Caso{"Escape on the grid", [](frmDebug& d) { QTest::keyClick(d.msgDebug, Qt::Key_Escape); }},
                          Caso{"Escape on a button", [](frmDebug& d) { QTest::keyClick(d.cmdHEXDEC, Qt::Key_Escape); }},
                          Caso{"close", [](frmDebug& d) { d.close(); }},
                          Caso{"hide", [](frmDebug& d) { d.hide(); }}}) {
        SCOPED_TRACE(c.come);
        f.show();
        f.Avvia(tabella, amb);
        ASSERT_TRUE(f.InPolling());
        EXPECT_EQ(DescrittoriSulPty(), propri + 1);
        const int prima = f.Poll()->CicliCompiuti();
        ATTENDI_VERO(f.Poll()->CicliCompiuti() > prima + 1);
        c.chiudi(f);
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(f.InPolling());
        EXPECT_EQ(DescrittoriSulPty(), propri);
        EXPECT_TRUE(PortaLibera());
        ::parvela::test::NessunaAltraRichiesta(sim);
    }
}

TEST_F(DebuggerWindow, EscapeInAnInCellEditorKeepsTheWindow) {
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    f.msgDebug->setCurrentCell(0, 1);
    f.EnterCell();
    ASSERT_TRUE(f.cboAddr->isVisible());
    QTest::keyClick(f.cboAddr->lineEdit(), Qt::Key_Escape);
    EXPECT_FALSE(f.cboAddr->isVisible());
    f.msgDebug->setCurrentCell(0, 3);
    f.EnterCell();
    ASSERT_TRUE(f.lisType->isVisible());
    QTest::keyClick(f.lisType, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.InPolling());
    f.close();
}

TEST_F(DebuggerWindow, WrongChecksumShowsNoValue) {
    sim.impostaGuastiMemoria({.checksumSbagliato = true});
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    ATTENDI_VERO(sim.richiesteMemoria() >= 3);
    EXPECT_EQ(Cella(f, 0, 5), "?????");
    f.hide();
    EXPECT_TRUE(PortaLibera());
}

TEST_F(DebuggerWindow, UnansweredReadsEndAtTheirTimeOutAndThePollGoesOn) {
    Tabella(2, 1);
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    ATTENDI_VERO(f.Poll()->CicliCompiuti() >= 2);
    // Answered exchanges leave the time-out armed for an earlier one; silent ones must still end.
    // Each holds the line until a late reply can no longer come; the program clock runs ten times
    // fast for it.
    parvela::device::Tempo::ImpostaScala(0.1);
    struct Scala {
        ~Scala() { parvela::device::Tempo::ImpostaScala(1.0); }
    } scala;
    sim.impostaGuastiMemoria({.silenzio = true});
    const int prima = sim.richiesteMemoria();
    const int64_t t0 = parvela::device::Tempo::AdessoMs();
    ATTENDI_VERO(sim.richiesteMemoria() >= prima + 3);
    EXPECT_GE(parvela::device::Tempo::AdessoMs() - t0, 2 * parvela::device::kRispostaTardivaMs - 1000);  // two reads unanswered
    ATTENDI_UGUALE(Cella(f, 0, 5), QString("?????"));
    sim.impostaGuastiMemoria({});
    sim.impostaParola(1, 4321);
    ATTENDI_UGUALE(Cella(f, 1, 5), QString("4321"));
    f.close();
    EXPECT_TRUE(PortaLibera());
}

// The window closed once its read's wait has run out, before its timer came round to look at the read
// again: the read's late reply is no answer to the first request of the session that opens the line
// next. That session's clock stands still, so that only the order in which the replies come decides.
TEST_F(DebuggerWindow, ClosedPastAReadsWaitLeavesItsLateReplyNoAnswerToTheNextSession) {
    parvela::device::Tempo::ImpostaScala(0.1);  // the read's wait: 80 ms (real)
    struct Scala {
        ~Scala() { parvela::device::Tempo::ImpostaScala(1.0); }
    } scala;
    sim.impostaGuasti({.ritardoMs = 300});
    sim.impostaParola(0, 0x0777);
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    // No events run from here on: nothing looks at DATA_12's read before the window closes.
    for (int i = 0; i < 2000 && sim.richiesteMemoria() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(sim.richiesteMemoria(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    f.close();
    SerialLine porta;
    porta.setPortNumber(1);
    ASSERT_TRUE(porta.setSettings("115200,N,8,1"));
    ASSERT_EQ(porta.open(), SerialLine::Esito::Ok);
    using parvela::device::debug::ScambioMemoria;
    ScambioMemoria s(porta);
    ASSERT_TRUE(s.Avvia(ScambioMemoria::Tipo::Lettura,
                        parvela::device::debug::RichiestaLettura("0000", parvela::device::debug::DebugWidth::Word, false), 0, false));
    const int64_t limite = parvela::test::OraRealeMs() + 3000;
    while (!s.Avanza(0) && parvela::test::OraRealeMs() < limite) porta.waitReadable(5);
    ASSERT_TRUE(s.Risposta().has_value());
    EXPECT_EQ(s.Risposta()->substr(0, 4), "0777");
}

TEST_F(DebuggerWindow, PortThatCannotOpenIsReportedAndNothingPolls) {
    struct Caso {
        int porta;
        std::string atteso;
    };
    SerialLine tenuta;
    tenuta.setPortNumber(1);
    for (const Caso& c : {Caso{7, "Impossible to open COM Port 7 !!\r\nCOM 7 ("}, Caso{1, "COM 1 already in use !!\r\nCOM 1 ("}}) {
        SCOPED_TRACE(c.porta);
        if (c.porta == 1) {
            ASSERT_EQ(tenuta.open(), SerialLine::Esito::Ok);
        }
        messaggi.messaggi.clear();
        frmDebug f;
        f.show();
        amb.porta = c.porta;
        f.Avvia(tabella, amb);
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].testo.rfind(c.atteso, 0), 0u) << messaggi.messaggi[0].testo;
        EXPECT_FALSE(f.Porta().isOpen());
        QTest::qWait(50);
        EXPECT_EQ(sim.richiesteMemoria(), 0);
        EXPECT_EQ(f.windowTitle(), "Debug");
        f.close();
    }
}

TEST_F(DebuggerWindow, LineLostMidPollClosesTheWindow) {
    SimTerminale::Guasti g;
    g.tagliaDopoByte = 20;
    sim.impostaGuasti(g);
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    ATTENDI_VERO(!f.isVisible());
    EXPECT_FALSE(f.Porta().isOpen());
}

// A box that stays up a while and runs the program's events meanwhile, as a modal box does.
struct SinkModale : parvela::platform::RecordingMessageSink {
    int Mostra(const parvela::platform::Messaggio& m) override {
        const int r = RecordingMessageSink::Mostra(m);
        QTest::qWait(150);
        return r;
    }
};

// The cable pulled in an exchange or while the window waits for its next cycle: the window closes
// after one message that says the line was lost, never without a word and never twice, however
// often the dead line wakes the window while the box is up.
TEST_F(DebuggerWindow, LineLostInAnExchangeOrBetweenCyclesIsToldOnce) {
    for (const bool traCicli : {false, true}) {
        SCOPED_TRACE(traCicli ? "between cycles" : "in an exchange");
        SimTerminale terminale;
        terminale.abilitaMemoria();
        parvela::platform::SaveSetting("Porte", "COM1", terminale.percorso());
        Tabella(2, traCicli ? 999 : 1);
        if (!traCicli) {
            SimTerminale::Guasti g;
            g.tagliaDopoByte = 40;
            terminale.impostaGuasti(g);
        }
        SinkModale box;
        frmDebug f;
        f.show();
        f.Avvia(tabella, amb);
        if (traCicli) {
            ATTENDI_VERO(f.Poll()->CicliCompiuti() > 0 && !f.Poll()->InCorso());
            ASSERT_TRUE(f.isVisible());
            terminale.scollega();
        }
        ATTENDI_VERO(!f.isVisible());
        QTest::qWait(50);
        EXPECT_FALSE(f.Porta().isOpen());
        ASSERT_EQ(box.messaggi.size(), 1u);
        EXPECT_EQ(box.messaggi[0].testo.rfind("Error " + std::to_string(SerialLine::ErrLinea) + "\r\n", 0), 0u)
            << box.messaggi[0].testo;
    }
}

// The cable pulled the moment the port opens, before the window first flushes the line: the same
// one message and the window closed, nothing polled.
TEST_F(DebuggerWindow, LineLostAsThePortOpensIsToldOnce) {
    frmDebug f;
    f.show();
    f.Porta().setOsservatore([this](const SerialLine::EventoLinea& e) {
        if (e.tipo == SerialLine::EventoLinea::Tipo::Apertura) sim.scollega();
    });
    ASSERT_NO_THROW(f.Avvia(tabella, amb));
    ATTENDI_VERO(!f.isVisible());
    f.Porta().setOsservatore({});
    EXPECT_FALSE(f.Porta().isOpen());
    EXPECT_EQ(sim.richiesteMemoria(), 0);
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo.rfind("Error " + std::to_string(SerialLine::ErrLinea) + "\r\n", 0), 0u)
        << messaggi.messaggi[0].testo;
}

// A refused write's box stays up past the exchange's wait: the poll is not driven from under it,
// and it goes on once the box is answered.
TEST_F(DebuggerWindow, RefusedWriteBoxHoldsThePoll) {
    sim.impostaGuastiMemoria({.nak = true});
    struct SinkLento : parvela::platform::RecordingMessageSink {
        int Mostra(const parvela::platform::Messaggio& m) override {
            const int r = RecordingMessageSink::Mostra(m);
            QTest::qWait(1200);
            return r;
        }
    } box;
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    ATTENDI_UGUALE(Cella(f, 0, 5), QString("1A2B"));
    Scrivi(f, 1, "7fff");
    ATTENDI_VERO(!box.messaggi.empty());
    const int richieste = sim.richiesteMemoria();
    ATTENDI_VERO(sim.richiesteMemoria() > richieste + 4);
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(box.messaggi.size(), 1u);
    EXPECT_EQ(box.messaggi[0].testo, "NAK");
    EXPECT_EQ(sim.parola(0), 0);
    f.close();
    EXPECT_TRUE(PortaLibera());
}

TEST_F(DebuggerWindow, EditsTheWatchTableInItsCells) {
    int modifiche = 0;
    amb.tabellaModificata = [&](const parvela::progetto::TabellaDebugProgetto& t) {
        ++modifiche;
        tabella = t;
    };
    amb.simbolo = [](const std::string& op) { return op == "DATA_05" ? std::string("SPEED") : std::string(); };
    tabella.Linee[2] = {"INP_01", "WORD_WIDE", 0};
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    auto clic = [&](int r, int c) {
        QTest::mouseClick(f.msgDebug->viewport(), Qt::LeftButton, {},
                          f.msgDebug->visualItemRect(f.msgDebug->item(r, c)).center());
    };

    // An address typed in lower case is stored upper-cased with its symbol.
    clic(0, 1);
    ASSERT_TRUE(f.cboAddr->isVisible());
    EXPECT_EQ(f.cboAddr->currentText(), "DATA_12");
    f.cboAddr->lineEdit()->clear();
    QTest::keyClicks(f.cboAddr->lineEdit(), "data_05");
    QTest::keyClick(f.cboAddr->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Cella(f, 0, 1), "DATA_05");
    EXPECT_EQ(Cella(f, 0, 2), "SPEED");
    EXPECT_EQ(tabella.Linee[0].Operando, "DATA_05");
    EXPECT_GT(modifiche, 0);
    ATTENDI_VERO(!f.cboAddr->isVisible());

    // Arrow keys in the type list apply at once; Escape brings the opening type back.
    clic(0, 3);
    ASSERT_TRUE(f.lisType->isVisible());
    EXPECT_EQ(f.lisType->currentRow(), 4);
    QTest::keyClick(f.lisType, Qt::Key_Down);
    EXPECT_EQ(Cella(f, 0, 3), "BIN");
    EXPECT_EQ(tabella.Linee[0].Tipo, 5);
    QTest::keyClick(f.lisType, Qt::Key_Escape);
    EXPECT_EQ(Cella(f, 0, 3), "HEXA");
    EXPECT_EQ(tabella.Linee[0].Tipo, 4);

    // A bit operand opens neither the type nor the width editor.
    clic(2, 3);
    clic(2, 4);
    EXPECT_FALSE(f.lisType->isVisible());
    EXPECT_FALSE(f.cmbDimDeb->isVisible());
    clic(1, 4);
    ASSERT_TRUE(f.cmbDimDeb->isVisible());
    f.cmbDimDeb->setCurrentIndex(1);
    EXPECT_EQ(tabella.Linee[1].Dimensione, "LONG_WIDE");

    // Append a line, refuse a second while it is empty, fill it, then remove line 2.
    QTest::mouseClick(f.cmdAppendLine, Qt::LeftButton);
    EXPECT_EQ(f.msgDebug->rowCount(), 4);
    QTest::mouseClick(f.cmdAppendLine, Qt::LeftButton);
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, "Variable not complete! Id = 4");
    EXPECT_EQ(f.msgDebug->rowCount(), 4);
    clic(3, 1);
    f.cboAddr->lineEdit()->clear();
    QTest::keyClicks(f.cboAddr->lineEdit(), "DATA_07");
    QTest::keyClick(f.cboAddr->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(tabella.NumeroLinee, 4);
    f.msgDebug->setCurrentCell(1, 0);
    QTest::mouseClick(f.cmdDelLine, Qt::LeftButton);
    EXPECT_EQ(f.msgDebug->rowCount(), 3);
    EXPECT_EQ(Cella(f, 1, 1), "INP_01");
    EXPECT_EQ(tabella.NumeroLinee, 3);
    EXPECT_EQ(tabella.Linee[2].Operando, "DATA_07");
    f.close();
}

// The last data word has no second word inside its area: it cannot be made a long.
TEST_F(DebuggerWindow, TheLastWordOfAnAreaIsNotMadeALong) {
    amb.tabellaModificata = [&](const parvela::progetto::TabellaDebugProgetto& t) { tabella = t; };
    tabella.Linee[0] = {"DATA_255", "WORD_WIDE", 4};
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    auto largo = [&](int r) {
        QTest::mouseClick(f.msgDebug->viewport(), Qt::LeftButton, {},
                          f.msgDebug->visualItemRect(f.msgDebug->item(r, 4)).center());
        return f.cmbDimDeb->isVisible();
    };
    ASSERT_TRUE(largo(0));
    f.cmbDimDeb->setCurrentIndex(1);
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{9584});
    EXPECT_NE(messaggi.messaggi[0].testo.find("DATA_255"), std::string::npos);
    EXPECT_EQ(f.cmbDimDeb->currentIndex(), 0);
    EXPECT_EQ(Cella(f, 0, 4), "WORD_WIDE");
    EXPECT_EQ(tabella.Linee[0].Dimensione, "WORD_WIDE");
    // The word before it still can.
    ASSERT_TRUE(largo(1));
    f.cmbDimDeb->setCurrentIndex(1);
    EXPECT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(tabella.Linee[1].Dimensione, "LONG_WIDE");
    f.close();

    // A long there from the project file is not read (told once) and its editor opens on it, so that
    // it can be made a word.
    messaggi.messaggi.clear();
    tabella.Linee[0] = {"DATA_255", "LONG_WIDE", 4};
    frmDebug g;
    g.show();
    g.Avvia(tabella, amb);
    ATTENDI_VERO(!messaggi.messaggi.empty());
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{9584});
    EXPECT_EQ(Cella(g, 0, 5), "?????");
    QTest::mouseClick(g.msgDebug->viewport(), Qt::LeftButton, {}, g.msgDebug->visualItemRect(g.msgDebug->item(0, 4)).center());
    ASSERT_TRUE(g.cmbDimDeb->isVisible());
    EXPECT_EQ(g.cmbDimDeb->currentIndex(), 1);
    EXPECT_EQ(messaggi.messaggi.size(), 1u);
    g.cmbDimDeb->setCurrentIndex(0);
    EXPECT_EQ(tabella.Linee[0].Dimensione, "WORD_WIDE");
    g.close();
}

// The terminal's bytes and the project's symbols are single-byte text of the Windows code page: an
// ASCII line shows the characters the terminal's codes stand for, a symbol the characters it was given.
TEST_F(DebuggerWindow, AsciiValuesAndSymbolsShowInTheTerminalsCodePage) {
    amb.simbolo = [](const std::string& op) { return op == "DATA_12" ? std::string("\x80 \x85") : std::string(); };
    tabella.Linee[0] = {"DATA_12", "WORD_WIDE", 6};
    sim.impostaParola(12, 0x8041);
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    ATTENDI_UGUALE(Cella(f, 0, 5), QString::fromUtf8("\u20ACA"));
    EXPECT_EQ(Cella(f, 0, 2), QString::fromUtf8("\u20AC \u2026"));
    EXPECT_EQ(f.cboSimb->itemText(f.cboSimb->findText("DATA_12", Qt::MatchStartsWith)), QString::fromUtf8("DATA_12 : \u20AC \u2026"));
    f.close();
}

// A signed line's negative new value shows in hexadecimal as its two's complement, beyond what can be
// typed there; Enter on that text, untouched, writes the line's value again, still negative.
TEST_F(DebuggerWindow, EnterOnTheTextTheBoxOpenedWithWritesTheLinesValue) {
    frmDebug f;
    f.show();
    f.ImpostaHexDec(false);
    f.Avvia(tabella, amb);
    Scrivi(f, 1, "-5");
    ATTENDI_UGUALE(int(sim.parola(0)), 0xFFFB);
    sim.impostaParola(0, 0);
    f.ImpostaHexDec(true);
    EXPECT_EQ(Cella(f, 1, 6), "FFFFFFFB");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the box just left goes
    auto* e = ApriNuovoValore(f, 1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), "FFFFFFFB");
    QTest::keyClick(e, Qt::Key_Return);
    ATTENDI_UGUALE(int(sim.parola(0)), 0xFFFB);
    f.ImpostaHexDec(false);
    EXPECT_EQ(Cella(f, 1, 6), "-5");
    f.close();
}

// Enter on a text the box does not take yet (a lone minus) is no request: leaving the box once the
// text is whole keeps the value for "write all" and writes nothing.
TEST_F(DebuggerWindow, EnterRefusedOnAnIncompleteTextMakesNoWriteOfLeavingTheBox) {
    frmDebug f;
    QLineEdit* e = nullptr;
    ASSERT_NO_FATAL_FAILURE(ApriSuSette(f, e));
    QTest::keyClicks(e, "-");
    QTest::keyClick(e, Qt::Key_Return);
    ASSERT_TRUE(e->isVisible());
    QTest::keyClicks(e, "5");
    ASSERT_NO_FATAL_FAILURE(LasciaNuovoValore(f, e));
    EXPECT_EQ(Cella(f, 1, 6), "-5");
    ASSERT_NO_FATAL_FAILURE(AttendiLetture(6));  // two whole cycles went by
    EXPECT_EQ(int(sim.parola(0)), 7);
    f.close();
}

// A type the list does not offer (from a project file) opens the list on its first entry: a click
// on that entry, or Enter, stores it.
TEST_F(DebuggerWindow, TheEntryTheTypeListOpensOnIsChosenByClickOrEnter) {
    amb.tabellaModificata = [&](const parvela::progetto::TabellaDebugProgetto& t) { tabella = t; };
    tabella.Linee[0] = {"DATA_12", "WORD_WIDE", 14};
    tabella.Linee[1] = {"DATA_0", "WORD_WIDE", 13};
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    auto clic = [&](int r, int c) {
        QTest::mouseClick(f.msgDebug->viewport(), Qt::LeftButton, {},
                          f.msgDebug->visualItemRect(f.msgDebug->item(r, c)).center());
    };
    EXPECT_EQ(Cella(f, 0, 3), "ISTO");
    clic(0, 3);
    ASSERT_TRUE(f.lisType->isVisible());
    EXPECT_EQ(f.lisType->currentRow(), 0);
    QTest::mouseClick(f.lisType->viewport(), Qt::LeftButton, {}, f.lisType->visualItemRect(f.lisType->item(0)).center());
    EXPECT_EQ(Cella(f, 0, 3), "WORD");
    EXPECT_EQ(tabella.Linee[0].Tipo, 0);
    clic(1, 3);
    ASSERT_TRUE(f.lisType->isVisible());
    QTest::keyClick(f.lisType, Qt::Key_Return);
    EXPECT_EQ(Cella(f, 1, 3), "WORD");
    EXPECT_EQ(tabella.Linee[1].Tipo, 0);
    f.close();
}

// A line without an operand takes no new value, typed into its cell or not: it would be written to
// whatever word the line is given afterwards.
TEST_F(DebuggerWindow, ALineWithoutOperandTakesNoNewValue) {
    sim.impostaParola(7, 9);
    frmDebug f;
    f.show();
    f.ImpostaHexDec(false);
    f.Avvia(tabella, amb);
    QTest::mouseClick(f.cmdAppendLine, Qt::LeftButton);
    ASSERT_EQ(f.msgDebug->rowCount(), 4);
    f.msgDebug->setCurrentCell(3, 6);
    f.msgDebug->setFocus();
    QTest::keyClick(f.msgDebug, Qt::Key_0);
    if (auto* e = f.msgDebug->findChild<QLineEdit*>("txtNewValue")) QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();  // the view takes the box's text once the key has been handled
    EXPECT_EQ(Cella(f, 3, 6), "");
    f.msgDebug->setCurrentCell(3, 1);
    f.EnterCell();
    QTest::keyClicks(f.cboAddr->lineEdit(), "DATA_07");
    QTest::keyClick(f.cboAddr->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(Cella(f, 3, 1), "DATA_07");
    QTest::mouseClick(f.cmdWriteNewVal, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(AttendiLetture(8));  // two whole cycles went by
    EXPECT_EQ(int(sim.parola(7)), 9);
    f.close();
}

// A table file with a line left without operand: removing that row takes it alone, and the rows
// around it reach the project as the file held them.
TEST_F(DebuggerWindow, RemovingAnEmptyRowOfTheFileTakesThatRowOnly) {
    amb.tabellaModificata = [&](const parvela::progetto::TabellaDebugProgetto& t) { tabella = t; };
    tabella.Linee[0] = {"DATA_12", "word_wide", 4};
    tabella.Linee[1] = {"", "WORD_WIDE", 0};
    tabella.Linee[2] = {"DATA_0", "WORD_WIDE", 2};
    tabella.Speed = 5000;  // polled every 9.99 s, the most the box shows
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    ATTENDI_UGUALE(Cella(f, 2, 5), QString("+0"));  // the first reads come at once
    f.msgDebug->setCurrentCell(1, 0);
    QTest::mouseClick(f.cmdDelLine, Qt::LeftButton);
    ASSERT_EQ(f.msgDebug->rowCount(), 2);
    EXPECT_EQ(Cella(f, 1, 1), "DATA_0");
    ASSERT_EQ(tabella.NumeroLinee, 2);
    EXPECT_EQ(tabella.Linee[0], (parvela::progetto::DebugLine{"DATA_12", "word_wide", 4}));
    EXPECT_EQ(tabella.Linee[1], (parvela::progetto::DebugLine{"DATA_0", "WORD_WIDE", 2}));
    EXPECT_EQ(tabella.Speed, 5000);
    // The values read stay with their lines.
    EXPECT_EQ(Cella(f, 0, 5), "1A2B");
    EXPECT_EQ(Cella(f, 1, 5), "+0");
    f.close();
}

// A long line's new value that a word cannot hold is dropped when the line is made a word: it would
// be written cut to its low word.
TEST_F(DebuggerWindow, NarrowingALineDropsANewValueItCannotHold) {
    tabella.Linee[1] = {"DATA_0", "LONG_WIDE", 0};
    sim.impostaParola(0, 0);
    sim.impostaParola(1, 7);
    frmDebug f;
    f.show();
    f.ImpostaHexDec(false);
    f.Avvia(tabella, amb);
    f.Poll()->linee[1].nuovo = 70000;
    f.ImpostaHexDec(false);  // the grid drawn again
    EXPECT_EQ(Cella(f, 1, 6), "70000");
    auto larghezza = [&] {
        QTest::mouseClick(f.msgDebug->viewport(), Qt::LeftButton, {}, f.msgDebug->visualItemRect(f.msgDebug->item(1, 4)).center());
        ASSERT_TRUE(f.cmbDimDeb->isVisible());
        f.cmbDimDeb->setCurrentIndex(0);
        EXPECT_EQ(f.Poll()->linee[1].width, parvela::device::debug::DebugWidth::Word);
        ATTENDI_UGUALE(Cella(f, 1, 6), QString());
    };
    // Escape gives the line its width back, and the value with it.
    larghezza();
    QTest::keyClick(f.cmbDimDeb, Qt::Key_Escape);
    EXPECT_EQ(f.Poll()->linee[1].width, parvela::device::debug::DebugWidth::Long);
    EXPECT_EQ(f.Poll()->linee[1].nuovo, 70000);
    ATTENDI_UGUALE(Cella(f, 1, 6), QString("70000"));
    larghezza();
    f.msgDebug->setFocus();
    QTest::mouseClick(f.cmdWriteNewVal, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(AttendiLetture(6));
    EXPECT_EQ(int(sim.parola(0)), 0);
    EXPECT_EQ(int(sim.parola(1)), 7);
    f.close();
}

// Escape in the width list gives the line its width back, but not a value read at the width left:
// the list stores WORD_WIDE as it opens on a byte line of the file, and the word read then is no
// byte's value (its low byte is not the byte the line shows), so the line shows none until its own read.
TEST_F(DebuggerWindow, EscapeInTheWidthListShowsNoValueReadAtTheOtherWidth) {
    tabella.Linee[1] = {"DATA_0", "BYTE_WIDE", 0};
    sim.impostaParola(0, 0x1234);
    frmDebug f;
    f.show();
    f.ImpostaHexDec(false);
    f.Avvia(tabella, amb);
    ATTENDI_UGUALE(Cella(f, 1, 5), QString("18"));  // the high byte
    QTest::mouseClick(f.msgDebug->viewport(), Qt::LeftButton, {}, f.msgDebug->visualItemRect(f.msgDebug->item(1, 4)).center());
    ASSERT_TRUE(f.cmbDimDeb->isVisible());
    EXPECT_EQ(f.Poll()->linee[1].width, parvela::device::debug::DebugWidth::Word);
    ATTENDI_UGUALE(Cella(f, 1, 5), QString("4660"));  // read as the word
    QTest::keyClick(f.cmbDimDeb, Qt::Key_Escape);
    EXPECT_EQ(f.Poll()->linee[1].width, parvela::device::debug::DebugWidth::Byte);
    EXPECT_NE(f.Poll()->linee[1].valore, 0x1234);
    EXPECT_NE(Cella(f, 1, 5), "52");
    ATTENDI_UGUALE(Cella(f, 1, 5), QString("18"));
    f.close();
}

// A new value typed for one word is never written to another: giving the line another operand or
// another width drops it ("write all" would write it there, a word's value as a long clearing the
// word and setting the next). A bit line takes its bit's state alone.
TEST_F(DebuggerWindow, ANewValueGoesOnlyToTheWordAndWidthItWasTypedFor) {
    tabella.Linee[2] = {"INP_01", "WORD_WIDE", 0};
    sim.impostaParola(5, 55);
    sim.impostaParola(13, 0x5555);
    frmDebug f;
    QLineEdit* e = nullptr;
    ASSERT_NO_FATAL_FAILURE(ApriSuSette(f, e));
    auto clic = [&](int r, int c) {
        QTest::mouseClick(f.msgDebug->viewport(), Qt::LeftButton, {}, f.msgDebug->visualItemRect(f.msgDebug->item(r, c)).center());
    };
    auto digita = [&](int riga, const char* testo) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the box left before goes
        e = ApriNuovoValore(f, riga);
        ASSERT_NE(e, nullptr);
        e->clear();
        QTest::keyClicks(e, testo);
    };
    QTest::keyClicks(e, "321");
    ASSERT_NO_FATAL_FAILURE(LasciaNuovoValore(f, e));
    ASSERT_EQ(Cella(f, 1, 6), "321");
    clic(1, 1);
    ASSERT_TRUE(f.cboAddr->isVisible());
    f.cboAddr->lineEdit()->clear();
    QTest::keyClicks(f.cboAddr->lineEdit(), "DATA_05");
    QTest::keyClick(f.cboAddr->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(Cella(f, 1, 1), "DATA_05");
    EXPECT_EQ(Cella(f, 1, 6), "");

    ASSERT_NO_FATAL_FAILURE(digita(0, "99"));
    ASSERT_NO_FATAL_FAILURE(LasciaNuovoValore(f, e));
    ASSERT_EQ(Cella(f, 0, 6), "99");
    clic(0, 4);
    ASSERT_TRUE(f.cmbDimDeb->isVisible());
    f.cmbDimDeb->setCurrentIndex(1);
    QTest::keyClick(f.cmbDimDeb, Qt::Key_Return);
    ASSERT_EQ(Cella(f, 0, 4), "LONG_WIDE");
    EXPECT_EQ(Cella(f, 0, 6), "");

    ASSERT_NO_FATAL_FAILURE(digita(2, "2"));
    EXPECT_EQ(e->text(), "");
    QTest::keyClicks(e, "1");
    EXPECT_EQ(e->text(), "1");
    QTest::keyClick(e, Qt::Key_Escape);

    QTest::mouseClick(f.cmdWriteNewVal, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(AttendiLetture(6));  // two whole cycles went by
    EXPECT_EQ(int(sim.parola(5)), 55);
    EXPECT_EQ(int(sim.parola(0)), 7);
    EXPECT_EQ(int(sim.parola(12)), 0x1A2B);
    EXPECT_EQ(int(sim.parola(13)), 0x5555);
    for (const std::string& fr : sim.frame()) EXPECT_EQ(fr.find("00D"), std::string::npos) << fr;
    f.close();
}

// A line removed while an exchange is on the line: the lines below it move up, and neither the reply
// under way nor a write still to go lands on the line that took its place.
TEST_F(DebuggerWindow, LineRemovedMidExchangeMovesNoReplyOrWriteOntoAnother) {
    using parvela::device::debug::DebugWidth;
    using parvela::device::debug::RichiestaLettura;
    using parvela::device::debug::ValoreNessuno;
    Tabella(4, 1);  // DATA_0..DATA_3 holding 100..103
    SimTerminale::Guasti g;
    g.ritardoMs = 150;  // time to act while a reply is on its way
    sim.impostaGuasti(g);
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    auto* poll = f.Poll();
    auto inVolo = [&](const std::string& richiesta) {
        return poll->InCorso() && poll->Scambio().InAttesa() && poll->Scambio().Richiesta() == richiesta;
    };
    // Every value shown is its own operand's.
    auto coerenti = [&] {
        for (const auto& l : poll->linee)
            if (l.valore != ValoreNessuno && l.valore != sim.parola(static_cast<uint16_t>(std::stoi(l.operando.substr(5)))))
                return testing::AssertionFailure() << l.operando << " shows " << l.valore;
        return testing::AssertionSuccess();
    };

    // Line 0 goes while DATA_2 is being read.
    ATTENDI_VERO(inVolo(RichiestaLettura("0002", DebugWidth::Word, false)));
    f.msgDebug->setCurrentCell(0, 0);
    QTest::mouseClick(f.cmdDelLine, Qt::LeftButton);
    ASSERT_EQ(poll->linee.size(), 3u);
    ATTENDI_VERO(!inVolo(RichiestaLettura("0002", DebugWidth::Word, false)));
    EXPECT_TRUE(coerenti());
    EXPECT_EQ(poll->linee[1].operando, "DATA_2");

    // Write all, DATA_1 and DATA_3 with new values; DATA_2, between them, goes while DATA_1 is written.
    poll->linee[0].nuovo = 301;
    poll->linee[2].nuovo = 303;
    QTest::mouseClick(f.cmdWriteNewVal, Qt::LeftButton);
    ATTENDI_VERO(poll->InCorso() && poll->Scambio().InAttesa() &&
                 poll->Scambio().Richiesta().rfind("\x02" "00D0001", 0) == 0);
    f.msgDebug->setCurrentCell(1, 0);
    QTest::mouseClick(f.cmdDelLine, Qt::LeftButton);
    ASSERT_EQ(poll->linee.size(), 2u);
    ATTENDI_UGUALE(int(sim.parola(3)), 303);
    EXPECT_EQ(int(sim.parola(1)), 301);
    EXPECT_EQ(int(sim.parola(2)), 102);
    ATTENDI_VERO(poll->CicliCompiuti() >= 4);
    EXPECT_TRUE(coerenti());
    EXPECT_TRUE(messaggi.messaggi.empty());
    f.close();
}

// A line that only echoes: no value is shown, and after five requests in a row the window tells why
// it stops, closes and frees the port.
TEST_F(DebuggerWindow, EchoingLineEndsWithAMessageAndFreesThePort) {
    parvela::sim::PariOstile eco(parvela::sim::PariOstile::Modo::Eco);
    parvela::platform::SaveSetting("Porte", "COM1", eco.percorso());
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    ATTENDI_VERO(!f.isVisible());
    ASSERT_FALSE(messaggi.messaggi.empty());
    EXPECT_EQ(messaggi.messaggi.back().idTesto, 8300);
    EXPECT_NE(messaggi.messaggi.back().testo.find("our own requests"), std::string::npos);
    for (int r = 0; r < 2; ++r) EXPECT_EQ(Cella(f, r, 5), "?????");
    EXPECT_FALSE(f.InPolling());
    EXPECT_TRUE(PortaLibera());
}

// The window against a terminal whose replies misbehave at random, a fresh one each run (the line
// may be dropped): at every look each line shows its own word's value or none, and however the
// poll ends, the port is free.
TEST_F(DebuggerWindow, AMisbehavingTerminalShowsEachLineItsOwnValueOrNone) {
    parvela::device::Tempo::ImpostaScala(0.1);
    struct Scala {
        ~Scala() { parvela::device::Tempo::ImpostaScala(1.0); }
    } scala;
    Tabella(4, 1);
    for (const unsigned seme : parvela::sim::Semi(3)) {
        SCOPED_TRACE("seed " + std::to_string(seme));
        SimTerminale lontano;
        lontano.abilitaMemoria();
        for (uint16_t i = 0; i < 4; ++i) lontano.impostaParola(i, static_cast<uint16_t>(100 + i));
        SimTerminale::Guasti g = parvela::sim::Dispetti(seme);
        g.dispettiTardaMs = 100;
        lontano.impostaGuasti(g);
        parvela::platform::SaveSetting("Porte", "COM1", lontano.percorso());
        messaggi.messaggi.clear();
        frmDebug f;
        f.show();
        f.ImpostaHexDec(false);
        f.Avvia(tabella, amb);
        const int64_t limite = parvela::test::OraRealeMs() + 1000;
        while (f.isVisible() && parvela::test::OraRealeMs() < limite) {
            QTest::qWait(5);
            for (int i = 0; i < 4; ++i) {
                const QString v = Cella(f, i, 5);
                ASSERT_TRUE(v.isEmpty() || v == "?????" || v == QString::number(100 + i))
                    << "line " << i << " shows " << v.toStdString() << " " << parvela::sim::Fatti(lontano);
            }
        }
        // A line dropped late in the look is met at the poll's next exchange, which a loaded machine
        // holds back: the window has the time to tell it and close by itself before it is closed.
        if (!lontano.collegato()) parvela::test::Attendi([&] { return !f.isVisible(); }, 10000);
        f.close();
        EXPECT_FALSE(f.InPolling());
        EXPECT_FALSE(f.Porta().isOpen());
        if (lontano.collegato()) { EXPECT_TRUE(PortaLibera()) << parvela::sim::Fatti(lontano); }
        else { EXPECT_FALSE(messaggi.messaggi.empty()) << parvela::sim::Fatti(lontano); }
    }
}

// What is typed into the address cell is the word watched, in every form the model's list takes;
// a form it does not take is refused with the forms it does, and the line keeps its word.
TEST_F(DebuggerWindow, WatchesTheWordTypedOnEveryModelsOperandForms) {
    struct Forma {
        const char* scritto;
        const char* operando;  // as the list writes it; empty: refused
        const char* indirizzo;  // the word address requested, or the forms the refusal shows
    };
    struct Modello {
        const char* nome;
        std::vector<Forma> forme;
    };
    const std::vector<Modello> modelli = {
        {"QO_670",
         {{"data.3", "DATA.03", "0003"}, {"DATA.0003", "DATA.03", "0003"}, {"inp.17", "INP.17", "4E21"},
          {"FLAG.10", "FLAG.10", "55F0"}, {"TIMER.5", "TIMER.05", "59DD"}, {"COUNTER.31", "COUNTER.31", "5DDF"},
          {"INP_0", "", "INP.00 .. INP.23"}, {"FLAG_10", "", "FLAG.00 .. FLAG.511"}, {"DATA_3", "", "DATA.00 .. DATA.2047"},
          {"TIM.0", "", "TIMER.00 .. TIMER.63"}}},
        {"NUA_780",
         {{"DATA_3", "DATA_03", "0003"}, {"INP_0", "INP_00", "2710"}, {"inp_17", "INP_17", "2711"},
          {"FLAG_10", "FLAG_10", "2EE0"}, {"TIMER_5", "TIMER_05", "32CD"}, {"TIM_0", "", "TIMER_00 .. TIMER_63"},
          {"INP.0", "", "INP_00 .. INP_23"}}},
    };
    const auto stato = parvela::catalogo::Terminale();
    parvela::platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    sim.impostaParola(3, 4321);
    for (const Modello& mod : modelli) {
        SCOPED_TRACE(mod.nome);
        parvela::catalogo::LeggiConfigurazioneTerminale(parvela::catalogo::Terminale(), std::string("Model=") + mod.nome);
        amb.prefissi = parvela::catalogo::Terminale().PrefissiAree;
        amb.ladderInterpretato = parvela::catalogo::LadderInterpretato(parvela::catalogo::Terminale());
        tabella.NumeroLinee = 1;
        tabella.Linee[0] = {amb.prefissi.Data + "01", "WORD_WIDE", 0};
        frmDebug f;
        f.show();
        f.Avvia(tabella, amb);
        std::string atteso = amb.prefissi.Data + "01";
        for (const Forma& fo : mod.forme) {
            SCOPED_TRACE(fo.scritto);
            messaggi.messaggi.clear();
            QTest::mouseClick(f.msgDebug->viewport(), Qt::LeftButton, {}, f.msgDebug->visualItemRect(f.msgDebug->item(0, 1)).center());
            ASSERT_TRUE(f.cboAddr->isVisible());
            f.cboAddr->lineEdit()->clear();
            QTest::keyClicks(f.cboAddr->lineEdit(), fo.scritto);
            QTest::keyClick(f.cboAddr->lineEdit(), Qt::Key_Return);
            if (*fo.operando == 0) {
                ASSERT_EQ(messaggi.messaggi.size(), 1u);
                EXPECT_EQ(messaggi.messaggi[0].idTesto, 8305);
                EXPECT_NE(messaggi.messaggi[0].testo.find(std::string("Expected: ") + fo.indirizzo), std::string::npos)
                    << messaggi.messaggi[0].testo;
                EXPECT_EQ(Cella(f, 0, 1).toStdString(), atteso);
                continue;
            }
            atteso = fo.operando;
            EXPECT_TRUE(messaggi.messaggi.empty());
            EXPECT_EQ(Cella(f, 0, 1).toStdString(), atteso);
            EXPECT_EQ(tabella.Linee[0].Operando, atteso);
            // The next reads ask for that word, and for no other.
            const std::string richiesta = std::string("00d") + fo.indirizzo + "01";
            ATTENDI_VERO(!sim.frame().empty() && sim.frame().back().rfind(richiesta, 0) == 0);
            if (std::string(fo.indirizzo) == "0003") ATTENDI_UGUALE(Cella(f, 0, 5), QString("4321"));
        }
        f.close();
        EXPECT_TRUE(PortaLibera());
    }
    parvela::catalogo::Terminale() = stato;
    parvela::platform::SetProgramFolder({});
}

// The debugger over a modem link: the simulator turns modem and is dialled before the window opens.
struct DebugSuModem : DebugFinestra {
    SerialLine chiamata;
    void SetUp() override {
        DebugFinestra::SetUp();
        sim.impostaModo(SimTerminale::Modo::Modem);
        amb.modem = true;
        parvela::device::StatoModem().ModemGsmConnesso = parvela::device::StatoModem().DebugSuModem = true;
        chiamata.setPortNumber(1);
        ASSERT_EQ(chiamata.open(), SerialLine::Esito::Ok);
        chiamata.write("ATD0123\r");
        std::string r;
        ATTENDI_VERO((r += chiamata.readAll()).find("CONNECT 9600\r\n") != std::string::npos);
    }
    void TearDown() override {
        parvela::device::OsservaStatoModem({});
        parvela::device::AzzeraStatoModem();
        DebugFinestra::TearDown();
    }
    bool Riagganciato() const {
        for (const std::string& c : sim.comandiModem())
            if (c == "+++" || c.rfind("ATH", 0) == 0) return true;
        return false;
    }
};

using DebuggerOverModem = DebugSuModem;

TEST_F(DebuggerOverModem, PollsOverTheCallsLineAndLeavesItOpen) {
    amb.linea = &chiamata;
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    EXPECT_EQ(f.windowTitle(), "Debug");
    EXPECT_EQ(&f.Porta(), &chiamata);
    ATTENDI_UGUALE(Cella(f, 0, 5), QString("1A2B"));
    EXPECT_EQ(sim.frame()[0], "01d000C01F9");
    f.close();
    EXPECT_TRUE(chiamata.isOpen());
    EXPECT_TRUE(sim.chiamataInCorso());
    EXPECT_FALSE(Riagganciato());
    EXPECT_TRUE(messaggi.messaggi.empty());
}

TEST_F(DebuggerOverModem, LinkWhoseCallLeftThePortClosedOpensItAtTheModemsRate) {
    chiamata.close();  // a GSM call: the modem keeps the line, the port is let go
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    EXPECT_EQ(f.Porta().settings(), "9600,N,8,1");
    EXPECT_TRUE(f.Porta().rts());
    EXPECT_FALSE(f.Porta().dtr());
    EXPECT_EQ(f.windowTitle(), "Debug");
    ATTENDI_UGUALE(Cella(f, 0, 5), QString("1A2B"));
    f.close();
    EXPECT_FALSE(f.Porta().isOpen());
    EXPECT_TRUE(sim.chiamataInCorso());
    EXPECT_FALSE(Riagganciato());
}

TEST_F(DebuggerOverModem, CallThatDropsIsReportedOnceAndClosesTheWindow) {
    amb.linea = &chiamata;
    int avvisi = 0;
    parvela::device::OsservaStatoModem([&] { ++avvisi; });
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    ATTENDI_UGUALE(Cella(f, 0, 5), QString("1A2B"));
    sim.cadeChiamata();
    ATTENDI_VERO(!f.isVisible());
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, "Modem Disconnected!");
    EXPECT_EQ(avvisi, 1);
    EXPECT_FALSE(parvela::device::StatoModem().ModemGsmConnesso);
    EXPECT_FALSE(parvela::device::StatoModem().DebugSuModem);
    EXPECT_TRUE(chiamata.isOpen());  // the call's routine hangs up and lets its line go
    const std::string inviato = sim.ricevuto();
    QTest::qWait(100);
    EXPECT_EQ(sim.ricevuto(), inviato);
}

// 32 lines through the window against a terminal paced at 115,200 baud: the cycle time beside the
// line time, and the CPU the program spends. The simulator runs in a process of its own, and no
// simulator thread runs in this one. Each exchange is timed (request written, first and last reply
// byte seen, next request written) to show where a cycle's time goes. Not part of the normal run:
//   build-test/tests/test_debugger_ui --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'
TEST(DebuggerWindowBenchmark, DISABLED_Cycle32LinesAt115200) {
    parvela::test::TempFolder conf;
    parvela::platform::RecordingMessageSink messaggi;
    const auto config = parvela::catalogo::Terminale().ConfigurazioneTerminale;
    parvela::catalogo::Terminale().ConfigurazioneTerminale.Data = "DATA_0..DATA_255";
    parvela::platform::SetSettingsFile(conf / "settings.ini");
    const std::filesystem::path link = conf / "sim-link";
    const std::filesystem::path uscitaSim = conf / "sim.out";
    const std::string programma = (std::filesystem::path(PARVELA_BIN_DIR) / "parvela-sim").string();
    std::string argomenti = " --baud 115200 --link " + link.string();
    for (int i = 0; i < 32; ++i) argomenti += " --word " + std::to_string(i) + "=" + std::to_string(100 + i);
    std::FILE* processo = ::popen((programma + argomenti + " > " + uscitaSim.string()).c_str(), "w");
    ASSERT_NE(processo, nullptr);
    ATTENDI_VERO(std::filesystem::is_symlink(link));
    parvela::platform::SaveSetting("Porte", "COM1", link.string());
    parvela::progetto::TabellaDebugProgetto tabella;
    tabella.NumeroLinee = 32;
    tabella.Speed = 1;
    for (int i = 0; i < 32; ++i) tabella.Linee[std::size_t(i)] = {"DATA_" + std::to_string(i), "WORD_WIDE", 0};
    frmDebug::Ambiente amb;
    amb.documento = &parvela::progetto::DocumentoAperto();
    amb.impostazioni = "115200,N,8,1";
    amb.fileLog = conf / "LogDebugger.txt";  // ticked at start, as a user finds it
    const int cicli = 100;
    double reale = 0, cpu = 0;
    int fatti = 0;
    std::vector<parvela::device::debug::ScambioMemoria::Tempi> tempi;
    tempi.reserve(32 * (cicli + 4));
    {
        frmDebug f;
        f.show();
        f.Avvia(tabella, amb);
        ATTENDI_VERO(f.Poll()->CicliCompiuti() >= 2);
        // The program's own kind of loop, asleep until the port or a timer wakes it: a test wait that
        // sleeps between looks would add its sleep to every exchange.
        auto attendi = [&](int n) {
            QEventLoop ciclo;
            QTimer guarda;
            QObject::connect(&guarda, &QTimer::timeout, [&] {
                if (f.Poll()->CicliCompiuti() >= n) ciclo.quit();
            });
            guarda.start(50);
            QTimer::singleShot(60000, &ciclo, &QEventLoop::quit);
            ciclo.exec();
        };
        attendi(f.Poll()->CicliCompiuti() + 1);  // measured from a cycle's end
        f.Poll()->Scambio().traccia = [&](const parvela::device::debug::ScambioMemoria::Tempi& t) {
            if (tempi.size() < tempi.capacity()) tempi.push_back(t);
        };
        rusage r0{}, r1{};
        getrusage(RUSAGE_SELF, &r0);
        const auto t0 = std::chrono::steady_clock::now();
        const int inizio = f.Poll()->CicliCompiuti();
        attendi(inizio + cicli);
        const auto t1 = std::chrono::steady_clock::now();
        getrusage(RUSAGE_SELF, &r1);
        f.Poll()->Scambio().traccia = nullptr;
        fatti = f.Poll()->CicliCompiuti() - inizio;
        EXPECT_EQ(f.msgDebug->item(31, 5)->text(), "131");
        f.close();
        auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
        reale = std::chrono::duration<double, std::milli>(t1 - t0).count();
        cpu = ms(r1.ru_utime) + ms(r1.ru_stime) - ms(r0.ru_utime) - ms(r0.ru_stime);
    }
    // The same exchanges from a bare loop on the same line, each request written as soon as its reply's
    // last byte is in: what the line, the pseudo-terminal's wake-ups and the simulator allow any
    // program on this machine, beside which the window's own share is read. The line is let go quiet
    // first: a reply still on its way to the window's last request would answer the loop's first
    // one, and every request after it would find the reply to the one before.
    using Tempi = parvela::device::debug::ScambioMemoria::Tempi;
    auto oraUs = [] {
        using namespace std::chrono;
        return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    };
    double nudo = 0;
    int fuoriPosto = 0;
    std::vector<Tempi> tempiNudi;
    tempiNudi.reserve(32 * cicli);
    {
        std::vector<std::string> richieste;
        for (int i = 0; i < 32; ++i)
            richieste.push_back(parvela::device::debug::RichiestaLettura(
                parvela::device::debug::IndirizzoOperando("DATA_" + std::to_string(i), false), parvela::device::debug::DebugWidth::Word, false));
        SerialLine l;
        l.setPortNumber(1);
        l.setSettings("115200,N,8,1");
        ASSERT_EQ(l.open(), SerialLine::Esito::Ok);
        while (l.waitReadable(100)) l.readAll();
        auto giro = [&](bool traccia) {
            for (std::size_t i = 0; i < richieste.size(); ++i) {
                Tempi t;
                t.scrittoUs = oraUs();
                l.write(richieste[i]);
                t.inviatoUs = oraUs();
                std::string risposta;
                while (risposta.find('\x03') == std::string::npos && l.waitReadable(1000)) {
                    const int64_t sveglia = oraUs();
                    const std::string letto = l.readAll();
                    risposta += letto;
                    if (letto.empty()) continue;
                    if (t.letture++ == 0) t.svegliaUs = sveglia, t.primoByteUs = oraUs();
                }
                t.ultimoByteUs = oraUs();
                const std::size_t stx = risposta.find('\x02'), etx = risposta.find('\x03');
                const auto v = stx < etx && etx != std::string::npos
                                   ? parvela::device::debug::DecodificaLettura(risposta.substr(stx + 1, etx - stx - 1),
                                                                              parvela::device::debug::DebugWidth::Word, false)
                                   : std::nullopt;
                if (v != 100 + i) ++fuoriPosto;
                if (traccia) tempiNudi.push_back(t);
            }
        };
        giro(false);
        const auto t0 = std::chrono::steady_clock::now();
        for (int c = 0; c < cicli; ++c) giro(true);
        nudo = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / cicli;
        l.close();
    }
    std::fputs("times\nstatus\nquit\n", processo);
    ::pclose(processo);
    parvela::platform::SetSettingsFile({});
    parvela::catalogo::Terminale().ConfigurazioneTerminale = config;
    parvela::device::debug::BuildOperandList(parvela::progetto::DocumentoAperto());
    // Request 13 bytes and reply 8 bytes per line, 10 bits a byte.
    const double linea = 32 * (13 + 8) * 10 * 1000.0 / 115200;
    std::printf("window, 32 lines: cycle %.1f ms, line time %.1f ms (%+.1f%%), CPU %.1f%% over %d cycles\n",
                reale / fatti, linea, 100 * (reale / fatti - linea) / linea, 100 * cpu / reale, fatti);
    std::printf("bare loop, same exchanges on the same line: cycle %.1f ms (%+.1f%%); the window adds %+.1f%%\n", nudo,
                100 * (nudo - linea) / linea, 100 * (reale / fatti - nudo) / nudo);
    // The simulator's side of each exchange, told by the simulator itself: the same monotonic clock.
    std::vector<SimTerminale::Momenti> daSim;
    std::ifstream in(uscitaSim);
    for (std::string r; std::getline(in, r);) {
        if (r.find("late by") != std::string::npos) std::printf("  simulator: %s\n", r.c_str());
        SimTerminale::Momenti m;
        if (std::sscanf(r.c_str(), "time %" SCNd64 " %" SCNd64 " %" SCNd64 " %" SCNd64 " %" SCNd64 " %" SCNd64, &m.lettoUs,
                        &m.svegliaUs, &m.inizioUs, &m.dovutoUs, &m.scrittoUs, &m.inviatoUs) == 6)
            daSim.push_back(m);
    }
    // Where an exchange's time goes, in microseconds: mean and median of each stretch, from our
    // request written to the next, through the simulator's read and write of the same exchange.
    auto riassunto = [](const char* nome, std::vector<double> v) {
        if (v.empty()) return;
        double somma = 0;
        for (double x : v) somma += x;
        std::sort(v.begin(), v.end());
        std::printf("    %-46s mean %7.1f, median %7.1f, 95%% %7.1f\n", nome, somma / double(v.size()), v[v.size() / 2],
                    v[v.size() * 95 / 100]);
    };
    // Each stretch follows the one before: their means add up to the exchange's.
    auto scomponi = [&](const char* chi, const std::vector<Tempi>& t) {
        std::vector<std::pair<const char*, std::vector<double>>> tratti = {
            {"our write call (pty)", {}},
            {"-> simulator's read returns (pty, its wake)", {}},
            {"-> counted on the line from (its wait off)", {}},
            {"-> reply due (the line)", {}},
            {"-> reply write starts (simulator late)", {}},
            {"its write call (pty)", {}},
            {"-> we come to look (pty, our wake)", {}},
            {"-> first reply byte read (our read)", {}},
            {"-> last reply byte read", {}},
            {"-> next request to the port (turnaround)", {}},
            {"request to the next request", {}},
        };
        std::size_t j = 0;
        for (std::size_t i = 0; i + 1 < t.size(); ++i) {
            if (t[i].scrittoUs == 0 || t[i].primoByteUs == 0 || t[i].ultimoByteUs == 0 || t[i + 1].scrittoUs == 0) continue;
            // The simulator's read of this request: the first after it was written, before the next one.
            while (j < daSim.size() && daSim[j].lettoUs < t[i].scrittoUs) ++j;
            if (j >= daSim.size() || daSim[j].lettoUs >= t[i + 1].scrittoUs || daSim[j].inviatoUs > t[i].primoByteUs) continue;
            const SimTerminale::Momenti& m = daSim[j];
            const int64_t punti[] = {t[i].scrittoUs, t[i].inviatoUs, m.lettoUs,     m.inizioUs,       m.dovutoUs, m.scrittoUs,
                                     m.inviatoUs,    t[i].svegliaUs, t[i].primoByteUs, t[i].ultimoByteUs, t[i + 1].scrittoUs};
            for (std::size_t k = 0; k + 1 < std::size(punti); ++k) tratti[k].second.push_back(double(punti[k + 1] - punti[k]));
            tratti.back().second.push_back(double(t[i + 1].scrittoUs - t[i].scrittoUs));
        }
        std::printf("  %s, per exchange (us; the line %.0f us for request and reply), %zu exchanges:\n", chi,
                    (13 + 8) * 10 * 1e6 / 115200, tratti.back().second.size());
        for (const auto& [nome, v] : tratti) riassunto(nome, v);
    };
    scomponi("window", tempi);
    scomponi("bare loop", tempiNudi);
    // A reply that comes in pieces wakes its reader once a piece.
    auto lettureARisposta = [](const std::vector<Tempi>& t) {
        int risposte = 0, letture = 0;
        for (const Tempi& x : t)
            if (x.letture > 0) ++risposte, letture += x.letture;
        return risposte > 0 ? double(letture) / risposte : 0.0;
    };
    std::printf("  reads per reply: window %.2f, bare loop %.2f\n", lettureARisposta(tempi), lettureARisposta(tempiNudi));
    // The first exchange may have been under way when the trace began.
    ASSERT_GT(tempi.size(), 64u);
    const std::size_t primo = tempi[0].scrittoUs == 0 ? 1 : 0;
    const std::size_t n32 = (tempi.size() - 1 - primo) / 32 * 32;
    std::printf("  cycle from the requests' own times: %.2f ms\n",
                double(tempi[primo + n32].scrittoUs - tempi[primo].scrittoUs) / 1000.0 / double(n32 / 32));
    EXPECT_EQ(fuoriPosto, 0) << "replies the bare loop took that were not its request's";
    EXPECT_LT(reale / fatti, linea * 1.1);
    EXPECT_LT(cpu, reale * 0.1);
}

}  // namespace
