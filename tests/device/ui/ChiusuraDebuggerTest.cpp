// The debugger opened from the main window over a real ladder project, closed every way a user closes
// it: each way stops the poll and frees the port, the ladder editor then goes on line, and Ctrl+D in
// the ladder editor brings the debugger back.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <functional>

#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "compile/build/Compilazione.h"
#include "device/OperandiDebug.h"
#include "device/ui/frmDebug.h"
#include "ladder/StatoLadder.h"
#include "ladder/ui/GrigliaLadder.h"
#include "ladder/ui/frmPrincipale.h"
#include "platform/EventPump.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialLine.h"
#include "platform/SettingsStore.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"
#include "shell/StatoShell.h"
#include "app/ui/Composizione.h"
#include "shell/ui/MDIMain.h"
#include "sim/SimTerminale.h"
#include "LineaQuieta.h"
#include "support/Attesa.h"
#include "support/TempFolder.h"

using namespace parvela;
namespace fs = std::filesystem;
using parvela::platform::SerialLine;

namespace {

// Runs the real main window on a private copy of the program folder, with a simulated terminal
// behind COM 1. The debugger, the ladder monitor and the probe in PortaLibera all open that same
// port, so a debugger that fails to let go of it shows up in the next one to try. SetUp leaves a
// project loaded and nothing polling; a test starts the debugger with ApriDalMenu, waits on
// Polling and checks the stop with Fermo.
class DebuggerClosing : public ::testing::Test {
protected:
    void SetUp() override {
        // These states outlive a single test, so they are cleared before the window is built on
        // them.
        shell::ResetStatoShell();
        catalogo::ResetTerminale();
        progetto::ResetProgetto();
        comune::ResetComune();
        ladder::ResetLadder();
        comune::ImpostaOffsetLingua(10000);
        const fs::path bin = PARVELA_BIN_DIR;
        for (const char* f : {"Parvela.cfg", "Parvela.ini", "First.txt", "Sys_Trv.zip"}) fs::copy_file(bin / f, cartella / f);
        test::LinkPictures(bin / "Pictures", cartella.path());
        platform::SetProgramFolder(cartella.path());
        platform::SetSettingsFile(cartella / "cfg/settings.ini");
        platform::InstallEventPump([] { QApplication::processEvents(); });
        main = std::make_unique<shell::ui::MDIMain>();
        app::ui::Componi(*main);
        ASSERT_TRUE(main->CaricaMDIMain(cartella.path(), {}));
        main->show();
        compile::Compilazione().cartellaStrumenti = PARVELA_BIN_DIR;
        fs::copy_file(fs::path(PARVELA_TEST_DATA) / "real/plc_ladder_hov610.vrl", file);
        // An ASSERT inside a helper returns from that helper alone; the wrapper is what ends SetUp
        // when the project does not load.
        ASSERT_NO_FATAL_FAILURE(CaricaProgetto());
        sim.abilitaMemoria();
    }
    // Runs even when SetUp stopped half way, with main possibly still null. The window goes first,
    // while the settings, the folder and the event pump it was built with are still in place.
    void TearDown() override {
        main.reset();
        compile::ResetCompilazione();
        ladder::ResetLadder();
        platform::InstallEventPump({});
        platform::SetSettingsFile({});
        platform::SetProgramFolder({});
        comune::ImpostaOffsetLingua(0);
    }
    // The project, and the port and watch table the debugger uses: two data words of the model.
    void CaricaProgetto() {
        ASSERT_TRUE(main->caricaProgetto(file.string()));
        // Port number 1 is looked up under this setting, which leads it to the simulator.
        platform::SaveSetting("Porte", "COM1", sim.percorso());
        comune::Comune().Impostazioni.COM = 1;
        comune::Comune().Impostazioni.BAUDRATE_ONLINE = 4;
        device::debug::BuildOperandList(progetto::DocumentoAperto());
        auto& t = progetto::Progetto().Plc.TabellaDebug;
        // The count is also the index of the next free line, and this helper runs again in the
        // middle of a test, so it starts from zero: the first match fills Linee[0] and makes the
        // count 1, the second fills Linee[1] and makes it 2.
        t.NumeroLinee = 0;
        t.Speed = 1;
        for (const std::string& op : device::debug::ListaOperandi())
            if (op.find("DATA") != std::string::npos && t.NumeroLinee < 2) t.Linee[std::size_t(t.NumeroLinee++)] = {op, "WORD_WIDE", 0};
        ASSERT_EQ(t.NumeroLinee, 2);
    }
    device::ui::frmDebug* Debug() { return main->findChild<device::ui::frmDebug*>("frmDebug"); }
    bool Polling() { return Debug() != nullptr && Debug()->isVisible() && Debug()->InPolling(); }
    // Tries the port by opening it: any result but Ok counts as still held.
    static bool PortaLibera() {
        SerialLine s;
        s.setPortNumber(1);
        return s.open() == SerialLine::Esito::Ok;
    }
    void ApriDalMenu() {
        // Enabled by hand, so that the trigger does not depend on the state the menu left the
        // action in.
        QAction* a = main->Azione("mnuDebug");
        a->setEnabled(true);
        a->trigger();
    }
    // Stopped: hidden, no timer, no port, and nothing more reaches the terminal.
    void Fermo() {
        // A closed debugger is hidden, not destroyed: it must still be found under the main
        // window.
        ASSERT_NE(Debug(), nullptr);
        EXPECT_FALSE(Debug()->isVisible());
        EXPECT_FALSE(Debug()->InPolling());
        EXPECT_TRUE(PortaLibera());
        ::parvela::test::NessunaAltraRichiesta(sim);
    }
    ladder::ui::frmPrincipale* Ladder() {
        main->Azione("mnuLadder")->trigger();
        return ladder::ui::FinestraLadderAperta();
    }

    sim::SimTerminale sim;
    test::TempFolder cartella;
    // Initialised from cartella, which therefore has to be declared above it.
    fs::path file = cartella / "ladder.vrl";
    platform::RecordingMessageSink messaggi;
    std::unique_ptr<shell::ui::MDIMain> main;
};

TEST_F(DebuggerClosing, EveryWayOfClosingFreesThePortForTheLadderAndCtrlDReopens) {
    struct Caso {
        const char* come;
        std::function<void()> chiudi;
    };
    ApriDalMenu();
    // Each round needs a polling debugger at its start: the menu gives it to the first, Ctrl+D at
    // the end of a round to the next.
    for (const Caso& c : {Caso{"title bar", [&] { Debug()->windowHandle()->close(); }},
                          Caso{"Escape", [&] { QTest::keyClick(Debug()->msgDebug, Qt::Key_Escape); }},
                          Caso{"project opened", [&] { ASSERT_NO_FATAL_FAILURE(CaricaProgetto()); }}}) {
        SCOPED_TRACE(c.come);
        // Two cycles completed show that the port was really in use before the close.
        ATTENDI_VERO(Polling() && Debug()->Poll()->CicliCompiuti() > 1);
        c.chiudi();
        ASSERT_NO_FATAL_FAILURE(Fermo());

        // The ladder editor's on-line mode finds the port free.
        ladder::ui::frmPrincipale* l = Ladder();
        ASSERT_NE(l, nullptr);
        l->Azione("mnuOnline")->trigger();
        ASSERT_TRUE(l->Online());
        ATTENDI_VERO(l->Monitor() != nullptr && l->Monitor()->TestoLink() == "ONLINE OK!");
        // The same action toggles the mode: the monitor has to give the port back before the
        // debugger can poll again.
        l->Azione("mnuOnline")->trigger();
        EXPECT_FALSE(l->Online());

        // Ctrl+D in the ladder editor: the debugger is back and polls.
        QApplication::setActiveWindow(l);
        QTest::keyClick(l->Griglia(), Qt::Key_D, Qt::ControlModifier);
        ATTENDI_VERO(Polling());
        // The sink is not emptied between rounds, so a message from an earlier one fails here too.
        EXPECT_TRUE(messaggi.messaggi.empty());
    }
    // The last round leaves the debugger polling.
    Debug()->close();
}

TEST_F(DebuggerClosing, ClosingTheMainWindowStopsIt) {
    ApriDalMenu();
    ATTENDI_VERO(Polling() && Debug()->Poll()->CicliCompiuti() > 1);
    main->Azione("mnuEsci")->trigger();
    ASSERT_TRUE(main->Terminato());
    // The main window has ended but main still owns the object, so the debugger can still be
    // looked up.
    Fermo();
}

}  // namespace
