#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/ImpostazioniProgramma.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "device/ComandiTerminale.h"
#include "device/Modem.h"
#include "device/Tempo.h"
#include "device/ui/frmDebug.h"
#include "ladder/StatoLadder.h"
#include "platform/EventPump.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialLine.h"
#include "platform/SettingsStore.h"
#include "project/Progetto.h"
#include "project/ui/DocumentoQt.h"
#include "common/IdComando.h"
#include "shell/LogDebugger.h"
#include "shell/StatoShell.h"
#include "app/ui/Composizione.h"
#include "shell/ui/MDIMain.h"
#include "sim/SimTerminale.h"
#include "support/Modali.h"
#include "support/Attesa.h"
#include "support/BancoPrincipale.h"
#include "support/AllaFine.h"
#include "support/TempFolder.h"

#include <unistd.h>
#include <cstdio>

using namespace parvela;
namespace fs = std::filesystem;

namespace {

class DebuggerPrincipale : public ::testing::Test {
protected:
    void SetUp() override {
        test::PreparaStatoProgramma(cartella.path(), 10000);
        platform::SaveSetting("Porte", "COM1", sim.percorso());
        fs::copy_file(fs::path(PARVELA_TEST_DATA) / "shell/Parvela.cfg", cartella / "Parvela.cfg");
        test::WriteFileBytes(cartella / "Parvela.ini", comune::TestoSettaggi(comune::ImpostazioniProgramma{}));
        ASSERT_NO_FATAL_FAILURE(test::ApriFinestraPrincipale(main, cartella.path()));
        comune::Comune().Impostazioni.COM = 1;
        comune::Comune().Impostazioni.BAUDRATE_ONLINE = 4;
        catalogo::Terminale().ConfigurazioneTerminale.Data = "DATA_0..DATA_255";
        main->BuildOperandList();
        auto& t = progetto::Progetto().Plc.TabellaDebug;
        t.NumeroLinee = 1;
        t.Speed = 1;
        t.Linee[0] = {"DATA_3", "WORD_WIDE", 0};
        sim.abilitaMemoria();
        sim.impostaParola(3, 4321);
    }
    void TearDown() override {
        test::RipristinaStatoProgramma(main);
        catalogo::ResetTerminale();
        progetto::ResetProgetto();
        comune::ResetComune();
    }
    bool PortaLibera() {
        platform::SerialLine s;
        s.setPortNumber(1);
        return s.open() == platform::SerialLine::Esito::Ok;
    }
    device::ui::frmDebug* Debug() { return main->findChild<device::ui::frmDebug*>("frmDebug"); }

    sim::SimTerminale sim;
    test::TempFolder cartella;
    platform::RecordingMessageSink messaggi;
    std::unique_ptr<shell::ui::MDIMain> main;
};

using MainWindowDebugger = DebuggerPrincipale;

TEST_F(MainWindowDebugger, MenuAndToolbarOpenThePollingDebugger) {
    for (QAction* a : {main->Azione("mnuDebug"), main->PulsanteBarra("Toolbar1", 14)}) {
        ASSERT_NE(a, nullptr);
        a->setEnabled(true);
        a->setVisible(true);
        a->trigger();
        ASSERT_NE(Debug(), nullptr);
        ASSERT_TRUE(Debug()->isVisible());
        EXPECT_EQ(Debug()->windowTitle(), "Debug : COM 1 - 115200,N,8,1");
        ATTENDI_UGUALE(Debug()->msgDebug->item(0, 5)->text(), QString("4321"));
        Debug()->close();
        EXPECT_TRUE(PortaLibera());
    }
    // The log was started anew with its header, and the poll added to it.
    ATTENDI_VERO(test::ReadFileBytes(cartella / "LogDebugger.txt").find("DATA_3") != std::string::npos);
}

// A log the program folder cannot take (here its name is held by a folder, which stops root too):
// the user is told once, at the first opening, and the debugger polls without it.
TEST_F(MainWindowDebugger, ALogThatCannotBeWrittenIsToldOnceAndTheDebuggerRuns) {
    fs::create_directory(cartella / "LogDebugger.txt");
    main->Azione("mnuDebug")->setEnabled(true);
    for (int volta = 0; volta < 2; ++volta) {
        main->Azione("mnuDebug")->trigger();
        ASSERT_NE(Debug(), nullptr);
        ATTENDI_UGUALE(Debug()->msgDebug->item(0, 5)->text(), QString("4321"));
        Debug()->close();
    }
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].idTesto, shell::kMsgLogNonScritto);
    EXPECT_NE(messaggi.messaggi[0].testo.find((cartella / "LogDebugger.txt").string()), std::string::npos)
        << messaggi.messaggi[0].testo;
}

// The new log's header refused while the last session's file still takes appending (as root a
// read-only file is both; for other users a folder that takes no new file with a file it keeps
// writable): this session writes no record under the last one's header, and the next session whose
// header is written logs under it.
TEST_F(MainWindowDebugger, ASessionWhoseHeaderIsRefusedLogsNothingUnderTheLastOne) {
    const fs::path log = cartella / "LogDebugger.txt";
    test::WriteFileBytes(log, "last session\r\n");
    const bool root = ::geteuid() == 0;
    const fs::perms sola = fs::perms::owner_read | fs::perms::owner_exec;
    auto ripristina = [&] {
        fs::permissions(log, fs::perms::owner_read | fs::perms::owner_write);
        fs::permissions(cartella.path(), fs::perms::owner_all);
    };
    const test::AllaFine fine(ripristina);
    if (root) fs::permissions(log, fs::perms::owner_read);
    else fs::permissions(cartella.path(), sola);
    if (std::FILE* f = std::fopen(log.c_str(), "ab")) std::fclose(f);
    else GTEST_SKIP() << "the last log takes no appending here";
    main->Azione("mnuDebug")->setEnabled(true);
    main->Azione("mnuDebug")->trigger();
    ASSERT_NE(Debug(), nullptr);
    ASSERT_TRUE(test::Attendi([&] { return sim.richiesteMemoria() >= 3; }));
    ATTENDI_UGUALE(Debug()->msgDebug->item(0, 5)->text(), QString("4321"));
    Debug()->close();
    EXPECT_EQ(test::ReadFileBytes(log), "last session\r\n");
    EXPECT_TRUE(std::any_of(messaggi.messaggi.begin(), messaggi.messaggi.end(),
                            [](const auto& m) { return m.idTesto == shell::kMsgLogNonScritto; }));

    ripristina();
    main->Azione("mnuDebug")->trigger();
    ATTENDI_VERO(test::ReadFileBytes(log).find("DATA_3") != std::string::npos);
    Debug()->close();
    const std::string scritto = test::ReadFileBytes(log);
    EXPECT_EQ(scritto.rfind(shell::IntestazioneLogDebugger(comune::OffsetLingua()), 0), 0u) << scritto;
}

TEST_F(MainWindowDebugger, SendingClosesTheDebuggerAndReopensIt) {
    main->Azione("mnuDebug")->setEnabled(true);
    main->Azione("mnuDebug")->trigger();
    ATTENDI_UGUALE(Debug()->msgDebug->item(0, 5)->text(), QString("4321"));
    std::vector<std::string> visti;
    // The transfer must find the line free and the debugger gone.
    const auto vede = [&visti, this](const std::string& nome) {
        visti.push_back(nome + (PortaLibera() && !Debug()->isVisible() ? " free" : " held"));
    };
    main->Operazioni().compilazione.compila = [vede] {
        vede("compila");
        return true;
    };
    main->Operazioni().terminale.inviaProgetto = [vede] { vede("inviaProgetto"); };
    shell::Shell().CompilaPrimaDiInviare = true;
    auto* azione = main->Azione("mnuCompilaInvia");
    azione->setEnabled(true);
    azione->setVisible(true);
    azione->trigger();
    EXPECT_EQ(visti, (std::vector<std::string>{"compila free", "inviaProgetto free"}));
    ASSERT_TRUE(Debug()->isVisible());
    EXPECT_TRUE(Debug()->Porta().isOpen());
    const int prima2 = sim.richiesteMemoria();
    ATTENDI_VERO(sim.richiesteMemoria() > prima2);
}

// The clock command and the remote reset leave the debugger open: the port they then find in use is
// said to be held by the debugger window, which the user can close, not by another program.
TEST_F(MainWindowDebugger, ACommandThatFindsTheDebuggersPortInUseNamesTheDebugger) {
    main->Azione("mnuDebug")->setEnabled(true);
    main->Azione("mnuDebug")->trigger();
    ATTENDI_UGUALE(Debug()->msgDebug->item(0, 5)->text(), QString("4321"));
    for (const auto& comando : {main->Operazioni().terminale.inviaDataOra, main->Operazioni().terminale.setDefaultRemoto}) {
        messaggi.messaggi.clear();
        comando();
        const auto m = std::find_if(messaggi.messaggi.begin(), messaggi.messaggi.end(),
                                    [](const platform::Messaggio& x) { return x.testo.find("COM 1") != std::string::npos; });
        ASSERT_NE(m, messaggi.messaggi.end());
        EXPECT_NE(m->testo.find(comune::TestoLingua(9711)), std::string::npos) << m->testo;
        EXPECT_EQ(m->testo.find("another program"), std::string::npos) << m->testo;
        EXPECT_TRUE(Debug()->isVisible());
    }
    Debug()->close();
}

// The modem buttons of both toolbars name what pressing them does: connect, or, with a GSM link up,
// disconnect; the status panel says the same.
TEST_F(MainWindowDebugger, ModemButtonsFollowTheGsmLink) {
    auto suggerimenti = [this] {
        return main->findChild<QAction*>("Toolbar1_Modem")->toolTip() + "|" +
               main->findChild<QAction*>("Toolbar4_Modem")->toolTip();
    };
    EXPECT_EQ(suggerimenti(), "Connect Modem|Connect Modem");
    device::StatoModem().ModemGsmConnesso = true;
    main->AggiornaStatoModem();
    EXPECT_EQ(suggerimenti(), "Disconnect Modem|Disconnect Modem");
    main->ChangeLangMain();  // a language change keeps it
    EXPECT_EQ(suggerimenti(), "Disconnect Modem|Disconnect Modem");
    device::StatoModem().ModemGsmConnesso = false;
    main->AggiornaStatoModem();
    EXPECT_EQ(suggerimenti(), "Connect Modem|Connect Modem");
}

TEST_F(MainWindowDebugger, WatchTableEditsAreProjectEdits) {
    main->Azione("mnuDebug")->setEnabled(true);
    main->Azione("mnuDebug")->trigger();
    ASSERT_NE(Debug(), nullptr);
    EXPECT_FALSE(main->Documento().Documento().Modificato());
    QTest::mouseClick(Debug()->cmdAppendLine, Qt::LeftButton);
    EXPECT_FALSE(main->Documento().Documento().Modificato());  // an empty line is not part of the table
    Debug()->msgDebug->setCurrentCell(1, 1);
    Debug()->EnterCell();
    QTest::keyClicks(Debug()->cboAddr->lineEdit(), "data_07");
    QTest::keyClick(Debug()->cboAddr->lineEdit(), Qt::Key_Return);
    const auto& t = progetto::Progetto().Plc.TabellaDebug;
    ASSERT_EQ(t.NumeroLinee, 2);
    EXPECT_EQ(t.Linee[1].Operando, "DATA_07");
    EXPECT_TRUE(main->Documento().Documento().Modificato());
    Debug()->close();
}

// A symbol given, or taken back, while the debugger shows: its line and its symbol editor follow.
TEST_F(MainWindowDebugger, SymbolsChangedElsewhereReachTheOpenDebugger) {
    catalogo::Terminale().ConfigurazioneTerminale.Inputs = "INP_0..INP_15";
    main->BuildOperandList();
    progetto::Progetto().Plc.TabellaDebug.Linee[0].Operando = "INP_01";
    main->Azione("mnuDebug")->setEnabled(true);
    main->Azione("mnuDebug")->trigger();
    ASSERT_NE(Debug(), nullptr);
    ASSERT_EQ(Debug()->msgDebug->item(0, 2)->text(), "");
    auto& documento = main->Documento().Documento();
    // Inputs are looked up by their address from the inputs' place in the table on.
    const std::size_t ingressi = std::size_t(ladder::LadderDi(documento).Basi.Inp);
    auto simboli = [&](const char* simbolo) {
        std::vector<ladder::RecordSimbolo> t(ingressi + 1);
        t[ingressi] = {"INP_01", simbolo, ""};
        ASSERT_TRUE(ladder::EseguiModificaLadder(documento, [&] { ladder::LadderDi(documento).TabellaSimboli = t; }));
    };
    ASSERT_NO_FATAL_FAILURE(simboli("PUMP"));
    EXPECT_EQ(Debug()->msgDebug->item(0, 2)->text(), "PUMP");
    Debug()->msgDebug->setCurrentCell(0, 2);
    Debug()->EnterCell();
    EXPECT_EQ(Debug()->cboSimb->currentText(), "INP_01 : PUMP");
    Debug()->msgDebug->setFocus();
    ASSERT_NO_FATAL_FAILURE(simboli(""));
    EXPECT_EQ(Debug()->msgDebug->item(0, 2)->text(), "");
    Debug()->close();
}

TEST_F(MainWindowDebugger, NewLayoutClosesTheDebugger) {
    main->Azione("mnuDebug")->setEnabled(true);
    main->Azione("mnuDebug")->trigger();
    ASSERT_TRUE(Debug()->isVisible());
    main->CreaLayoutTerminale();
    EXPECT_FALSE(Debug()->isVisible());
    EXPECT_TRUE(PortaLibera());
}

// An analog modem call from the main window's transfers: the simulator is the modem, the call's line
// is the test's own so that its RTS reaches the simulator (a pty has no modem lines).
class ChiamataAnalogica : public DebuggerPrincipale {
protected:
    void SetUp() override {
        DebuggerPrincipale::SetUp();
        if (HasFatalFailure()) return;
        sim.impostaModo(sim::SimTerminale::Modo::Modem);
        linea.setOsservatore([this](const platform::SerialLine::EventoLinea& e) {
            if (e.tipo == platform::SerialLine::EventoLinea::Tipo::Rts) sim.rts(e.valore);
        });
        device::Tempo::ImpostaScala(0.1);
        device::ImpostaFinestreTrasmissione({&linea, nullptr, nullptr, nullptr,
                                         {[] { device::StatoModem().NumeroTelefono = "0123"; },
                                          [this](platform::SerialLine& l) { main->DebuggerSuChiamata(l); }},
                                         {}});
    }
    void TearDown() override {
        device::ImpostaFinestreTrasmissione({});
        device::AzzeraStatoModem();
        device::Tempo::ImpostaScala(1.0);
        DebuggerPrincipale::TearDown();
    }
    platform::SerialLine linea;
};

using AnalogueCall = ChiamataAnalogica;

TEST_F(AnalogueCall, DebuggerRunsModallyOverTheCallThenTheCallHangsUp) {
    bool modale = false, lineaAperta = false;
    QString titolo;
    test::AllaProssimaModale([&](QWidget* w) {
        auto* d = qobject_cast<device::ui::frmDebug*>(w);
        ASSERT_NE(d, nullptr) << w->objectName().toStdString();
        ASSERT_TRUE(test::Attendi([&] { return sim.richiesteMemoria() >= 2; }));
        modale = d->isModal();
        titolo = d->windowTitle();
        lineaAperta = &d->Porta() == &linea && linea.isOpen();
        d->close();
    });
    main->Operazioni().terminale.connettiModemAnalogico();
    EXPECT_TRUE(modale);
    EXPECT_EQ(titolo, "Debug");
    EXPECT_TRUE(lineaAperta);
    ASSERT_FALSE(sim.frame().empty());
    EXPECT_EQ(sim.frame()[0].substr(0, 9), "01d000301");
    // Closing the debugger let the call's routine hang up on its own line.
    ASSERT_FALSE(sim.comandiModem().empty());
    EXPECT_EQ(sim.comandiModem().back(), "ATH0Z1");
    EXPECT_TRUE(messaggi.messaggi.empty());
    EXPECT_FALSE(linea.isOpen());
    EXPECT_FALSE(device::StatoModem().DebugSuModem);
    EXPECT_EQ(Debug()->windowModality(), Qt::NonModal);
    EXPECT_NE(test::ReadFileBytes(cartella / "LogDebugger.txt").find("DATA_3"), std::string::npos);
}

// Over a call too, a log that cannot be made is told, and the debugger runs without it.
TEST_F(AnalogueCall, ALogThatCannotBeMadeIsToldAndTheCallsDebuggerStillRuns) {
    std::filesystem::create_directory(cartella / "LogDebugger.txt");
    bool aperto = false;
    test::AllaProssimaModale([&](QWidget* w) {
        auto* d = qobject_cast<device::ui::frmDebug*>(w);
        ASSERT_NE(d, nullptr) << w->objectName().toStdString();
        aperto = true;
        d->close();
    });
    main->Operazioni().terminale.connettiModemAnalogico();
    EXPECT_TRUE(aperto);
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{shell::kMsgLogNonScritto});
    EXPECT_TRUE(std::filesystem::is_directory(cartella / "LogDebugger.txt"));
}

}  // namespace
