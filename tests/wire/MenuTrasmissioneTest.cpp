// The transfer commands from the real main window's menus, against the simulated terminal.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "Srec.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/ImpostazioniProgramma.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "device/ComandiTerminale.h"
#include "device/Modem.h"
#include "device/Servizi.h"
#include "device/Tempo.h"
#include "device/Trasmissione.h"
#include "device/ui/frmTrasmetti.h"
#include "platform/EventPump.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/Progetto.h"
#include "shell/StatoShell.h"
#include "app/ui/Composizione.h"
#include "shell/ui/MDIMain.h"
#include "sim/SimTerminale.h"
#include "support/BancoPrincipale.h"
#include "support/TempFolder.h"
#include "shell/Modali.h"

using namespace parvela;
using namespace parvela::test;
namespace fs = std::filesystem;

namespace {

class MenuTrasmissione : public ::testing::Test {
protected:
    void SetUp() override {
        test::PreparaStatoProgramma(cartella.path(), 0);
        tx::AzzeraTrasmissione();
        tx::AzzeraStatoModem();
        tx::Tempo::ImpostaScala(0.1);
        platform::SaveSetting("Porte", "COM1", sim.percorso());
        fs::copy_file(fs::path(PARVELA_TEST_DATA) / "shell/Parvela.cfg", cartella / "Parvela.cfg");
        WriteFileBytes(cartella / "Parvela.ini", TestoSettaggi(ImpostazioniProgramma{}));
        ASSERT_NO_FATAL_FAILURE(test::ApriFinestraPrincipale(main, cartella.path()));
        fs::create_directories(cartella / "QO_670");
    }
    void TearDown() override {
        test::RipristinaStatoProgramma(main);
        tx::Tempo::ImpostaScala(1.0);
    }

    void NuovoProgetto(const QString& modello) {
        AllaProssimaModale([=](QWidget* w) {
            auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
            ASSERT_NE(cmb, nullptr);
            cmb->setCurrentIndex(cmb->findText(modello));
            w->findChild<QLineEdit*>("txtProgetto")->setText("linea");
            test::ConfermaOpzioniNuovoProgetto();
            w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
        });
        main->Azione("mnuNuovo")->trigger();
        // The port and the transfer protocol the tests use, after the start-up settings were read.
        Comune().Impostazioni.COM = 1;
        avvisi.messaggi.clear();
    }

    // Triggers a menu item that must be there and enabled.
    void Menu(const char* nome) {
        QAction* a = main->Azione(nome);
        ASSERT_NE(a, nullptr) << nome;
        ASSERT_TRUE(a->isEnabled() && a->isVisible()) << nome;
        a->trigger();
    }

    TempFolder cartella;
    platform::RecordingMessageSink avvisi;
    sim::SimTerminale sim;
    std::unique_ptr<shell::ui::MDIMain> main;
};

using TransferMenu = MenuTrasmissione;

TEST_F(TransferMenu, SendApplicationDownloadsThePlcImageThroughTheTransferWindow) {
    NuovoProgetto("QO_670");
    sim.impostaDimBlocco(128);
    WriteFileBytes(cartella / "QO_670" / "plc.s20", Righe({Srec('1', 0x100, Byte(64, 1)), Srec('9', 0, {})}));
    Comune().Impostazioni.PROTO_TX = 2;
    Menu("mnuInvia");
    EXPECT_EQ(sim.blocchi(), 1);
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{105});
    const tx::StatoTrasmissione& t = tx::Trasmissione();
    EXPECT_TRUE(t.EsitoTrasmissione);
    EXPECT_FALSE(t.AggiornamentoInCorso);
    auto* finestra = main->findChild<device::ui::frmTrasmetti*>();
    ASSERT_NE(finestra, nullptr);
    EXPECT_FALSE(finestra->isVisible());
    EXPECT_EQ(finestra->LblInfo[0]->text(), "QO_670");

    // Without the image nothing reaches the terminal and the send reports the failure.
    fs::remove(cartella / "QO_670" / "plc.s20");
    const std::size_t ricevuti = sim.ricevuto().size();
    avvisi.messaggi.clear();
    Menu("mnuInvia");
    EXPECT_EQ(sim.ricevuto().size(), ricevuti);
    EXPECT_FALSE(avvisi.messaggi.empty());
    EXPECT_FALSE(t.EsitoTrasmissione);
}

TEST_F(TransferMenu, VersionQueryGoesOutBeforeTheSend) {
    NuovoProgetto("QO_670");
    sim.impostaDimBlocco(128);
    WriteFileBytes(cartella / "QO_670" / "plc.s20", Righe({Srec('1', 0x100, Byte(64, 1)), Srec('9', 0, {})}));
    const std::vector<uint8_t> comp = {'C', 'o', 'm', 'p', 'a', 'g', 'n', 'o', '-', '1', '2', '3', '4', '5', '6', '7'};
    const std::vector<uint8_t> ver = {'V', 'e', 'r', ' ', '1', '.', '2', ' ', '2', '0', '2', '4', '-', '0', '3', '!'};
    WriteFileBytes(cartella / "QO_670" / "QO_670.s20",
                   Righe({Srec('0', 0, {}), Srec('1', 0x1140, comp), Srec('1', 0x1130, ver), Srec('9', 0, {})}));
    Comune().Impostazioni.PROTO_TX = 1;
    // The terminal runs the same system: no update, the application goes out after the query.
    const std::string versione = tx::FindVersion(tx::TerminaleCorrente());
    ASSERT_FALSE(versione.empty());
    sim.impostaGuasti({.versione = versione});
    Menu("mnuInvia");
    ASSERT_FALSE(sim.frame().empty());
    EXPECT_EQ(sim.frame()[0], "00vD6");
    EXPECT_GT(sim.blocchi(), 0);
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{105});
    EXPECT_FALSE(tx::Trasmissione().AggiornamentoInCorso);

    // Another system on the terminal, automatic updates ticked: the system goes out with neither the
    // question nor its own success message, then the application.
    Comune().Utente.AutoUpdate = true;
    sim.impostaGuasti({.versione = std::string(versione.size(), 'x')});
    avvisi.messaggi.clear();
    const int blocchi = sim.blocchi();
    Menu("mnuInvia");
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{105});
    EXPECT_GT(sim.blocchi(), blocchi + 1);
    EXPECT_TRUE(tx::Trasmissione().EsitoTrasmissione);
}

TEST_F(TransferMenu, ClockFromTheMenu) {
    NuovoProgetto("QO_670");
    Menu("mnuDataOra");
    ASSERT_EQ(sim.frame().size(), 1u);
    EXPECT_EQ(sim.frame()[0].substr(0, 3), "00O");
    EXPECT_EQ(sim.frame()[0].size(), 20u);
    EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{705, 703}));
    // Declined: nothing is sent.
    avvisi.risposte = {7};  // No
    Menu("mnuDataOra");
    EXPECT_EQ(sim.frame().size(), 1u);
}

TEST_F(TransferMenu, PagesLineByLineForATerminalWithoutPlc) {
    NuovoProgetto("WYL_31");
    const std::vector<std::string> righe = {Srec('1', 0x100, Byte(16, 1)), Srec('9', 0, {})};
    WriteFileBytes(cartella / "pages.s20", Righe(righe));
    Menu("mnuInvia");
    EXPECT_EQ(sim.frame(), (std::vector<std::string>{"SC", righe[0], righe[1]}));
    EXPECT_EQ(main->findChild<QWidget*>("frmProgress") != nullptr, true);
}

}  // namespace
