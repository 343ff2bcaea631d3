#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/ImpostazioniProgramma.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "device/ui/frmDebug.h"
#include "platform/EventPump.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialLine.h"
#include "platform/SettingsStore.h"
#include "project/Progetto.h"
#include "shell/IdComando.h"
#include "shell/StatoShell.h"
#include "shell/ui/Avvio.h"
#include "shell/ui/MDIMain.h"
#include "sim/SimTerminale.h"
#include "support/Attesa.h"
#include "support/BancoPrincipale.h"
#include "support/TempFolder.h"

using namespace parvela;
namespace fs = std::filesystem;

namespace {

class DebuggerPrincipale : public ::testing::Test {
protected:
    void SetUp() override {
        test::PreparaStatoProgramma(cartella.path(), 10000);
        platform::SaveSetting("Porte", "COM1", sim.percorso());
        fs::copy_file(fs::path(PARVELA_TEST_DATA) / "shell/Parvela.cfg", cartella / "Parvela.cfg");
        test::WriteFileBytes(cartella / "Parvela.ini", TestoSettaggi(ImpostazioniProgramma{}));
        ASSERT_NO_FATAL_FAILURE(test::ApriFinestraPrincipale(main, cartella.path()));
        Comune().Impostazioni.COM = 1;
        Comune().Impostazioni.BAUDRATE_ONLINE = 4;
        Terminale().ConfigurazioneTerminale.Data = "DATA_0..DATA_255";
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
        ResetTerminale();
        progetto::ResetProgetto();
        ResetComune();
    }
    bool PortaLibera() {
        SerialLine s;
        s.setPortNumber(1);
        return s.open() == SerialLine::Esito::Ok;
    }
    device::ui::frmDebug* Debug() { return main->findChild<device::ui::frmDebug*>("frmDebug"); }

    sim::SimTerminale sim;
    test::TempFolder cartella;
    platform::RecordingMessageSink messaggi;
    std::unique_ptr<shell::ui::MDIMain> main;
};

TEST_F(DebuggerPrincipale, MenuAndToolbarOpenThePollingDebugger) {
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

TEST_F(DebuggerPrincipale, SendingClosesTheDebuggerAndReopensIt) {
    main->Azione("mnuDebug")->setEnabled(true);
    main->Azione("mnuDebug")->trigger();
    ATTENDI_UGUALE(Debug()->msgDebug->item(0, 5)->text(), QString("4321"));
    std::vector<std::string> visti;
    // The transfer must find the line free and the debugger gone.
    for (const char* r : {"Compilazione.GestioneCompilazione", "Trasmissione.Invia_Progetto"}) {
        const std::string nome(r);
        const auto punto = nome.find('.');
        main->Routine().Registra(nome.substr(0, punto), nome.substr(punto + 1), [&visti, nome, this](int) {
            visti.push_back(nome + (PortaLibera() && !Debug()->isVisible() ? " free" : " held"));
            return 1;
        });
    }
    shell::Shell().CompilaPrimaDiInviare = true;
    auto* azione = main->Azione("mnuCompilaInvia");
    azione->setEnabled(true);
    azione->setVisible(true);
    azione->trigger();
    EXPECT_EQ(visti, (std::vector<std::string>{"Compilazione.GestioneCompilazione free", "Trasmissione.Invia_Progetto free"}));
    ASSERT_TRUE(Debug()->isVisible());
    EXPECT_TRUE(Debug()->Porta().isOpen());
    const int prima2 = sim.richiesteMemoria();
    ATTENDI_VERO(sim.richiesteMemoria() > prima2);
}

TEST_F(DebuggerPrincipale, WatchTableEditsAreProjectEdits) {
    main->Azione("mnuDebug")->setEnabled(true);
    main->Azione("mnuDebug")->trigger();
    ASSERT_NE(Debug(), nullptr);
    EXPECT_FALSE(progetto::Progetto().Flag.ProgettoModificato);
    QTest::mouseClick(Debug()->cmdAppendLine, Qt::LeftButton);
    EXPECT_FALSE(progetto::Progetto().Flag.ProgettoModificato);  // an empty line is not part of the table
    Debug()->msgDebug->setCurrentCell(1, 1);
    Debug()->EnterCell();
    QTest::keyClicks(Debug()->cboAddr->lineEdit(), "data_07");
    QTest::keyClick(Debug()->cboAddr->lineEdit(), Qt::Key_Return);
    const auto& t = progetto::Progetto().Plc.TabellaDebug;
    ASSERT_EQ(t.NumeroLinee, 2);
    EXPECT_EQ(t.Linee[1].Operando, "DATA_07");
    EXPECT_TRUE(progetto::Progetto().Flag.ProgettoModificato);
    Debug()->close();
}

}  // namespace
