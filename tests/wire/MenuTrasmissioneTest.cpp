// The transfer commands from the real main window's menus, against the simulated terminal.
#include <gtest/gtest.h>

#include <algorithm>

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
#include <optional>
#include <QProgressBar>

#include "Srec.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "compile/build/Compilazione.h"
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
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"
#include "shell/StatoShell.h"
#include "app/ui/Composizione.h"
#include "shell/ui/MDIMain.h"
#include "sim/OrologioDelSimulatore.h"
#include "sim/SimTerminale.h"
#include "support/BancoPrincipale.h"
#include "support/TempFolder.h"
#include "support/Modali.h"

using namespace parvela;
using namespace parvela::test;
namespace fs = std::filesystem;

namespace {

class MenuTrasmissione : public ::testing::Test {
protected:
    void SetUp() override {
        test::PreparaStatoProgramma(cartella.path(), 0);
        device::AzzeraTrasmissione();
        device::AzzeraStatoModem();
        // A fifth of the terminal's times, on the simulator's clock: a loaded machine that holds the
        // simulator back lets no wait for its reply run out, so the sends these tests follow take no
        // other road (the version query, whose reply has no end mark, compares its last try's).
        device::Tempo::ImpostaScala(0.2);
        orologio.emplace(sim, 5);
        platform::SaveSetting("Porte", "COM1", sim.percorso());
        fs::copy_file(fs::path(PARVELA_TEST_DATA) / "shell/Parvela.cfg", cartella / "Parvela.cfg");
        if (!modelliAggiunti.empty()) WriteFileBytes(cartella / "Parvela.cfg", ReadFileBytes(cartella / "Parvela.cfg") + modelliAggiunti);
        WriteFileBytes(cartella / "Parvela.ini", comune::TestoSettaggi(comune::ImpostazioniProgramma{}));
        ASSERT_NO_FATAL_FAILURE(test::ApriFinestraPrincipale(main, cartella.path()));
        fs::create_directories(cartella / "QO_670");
    }
    void TearDown() override {
        test::RipristinaStatoProgramma(main);
        orologio.reset();
        device::Tempo::ImpostaScala(1.0);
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
        comune::Comune().Impostazioni.COM = 1;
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
    std::optional<OrologioDelSimulatore> orologio;
    std::unique_ptr<shell::ui::MDIMain> main;
    std::string modelliAggiunti;  // catalogue sections a test adds to the fixture's
};

using TransferMenu = MenuTrasmissione;

// A model whose application is followed by its pages line by line.
class MenuPagineDopoApplicazione : public MenuTrasmissione {
protected:
    MenuPagineDopoApplicazione() {
        modelliAggiunti = "\r\n[Model=HOV_610]\r\nDisplay=TEXT\r\nPlc=H8S\r\nData=DATA_0..DATA_1023\r\n"
                          "Inputs=INP_0..INP_15\r\nOutputs=OUT_0..OUT_7\r\nKeys=F_1..F_8\r\nSerial=COM_0\r\n"
                          "N_cols=20\r\nN_rows=2\r\nX_max=120\r\nY_max=16\r\nPage_Addr=0x7C00\r\n"
                          "Can_Open=NO\r\nCpuARM=NO\r\n";
    }
};

using TransferMenuPages = MenuPagineDopoApplicazione;

TEST_F(TransferMenu, SendApplicationDownloadsThePlcImageThroughTheTransferWindow) {
    NuovoProgetto("QO_670");
    sim.impostaDimBlocco(128);
    WriteFileBytes(cartella / "QO_670" / "plc.s20", Righe({Srec('1', 0x100, Byte(64, 1)), Srec('9', 0, {})}));
    comune::Comune().Impostazioni.PROTO_TX = 2;
    Menu("mnuInvia");
    EXPECT_EQ(sim.blocchi(), 1);
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{105});
    const device::StatoTrasmissione& t = device::Trasmissione();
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
    comune::Comune().Impostazioni.PROTO_TX = 1;
    // The terminal runs the same system: no update, the application goes out after the query.
    const std::string versione = device::FindVersion(device::TerminaleDa(parvela::progetto::DocumentoAperto().Terminale()));
    ASSERT_FALSE(versione.empty());
    sim.impostaGuasti({.versione = versione});
    Menu("mnuInvia");
    ASSERT_FALSE(sim.frame().empty());
    EXPECT_EQ(sim.frame()[0], "00vD6");
    EXPECT_GT(sim.blocchi(), 0);
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{105});
    EXPECT_FALSE(device::Trasmissione().AggiornamentoInCorso);

    // Another system on the terminal, automatic updates ticked: the system goes out with neither the
    // question nor its own success message, then the application.
    comune::Comune().Utente.AutoUpdate = true;
    sim.impostaGuasti({.versione = std::string(versione.size(), 'x')});
    avvisi.messaggi.clear();
    const int blocchi = sim.blocchi();
    Menu("mnuInvia");
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{105});
    EXPECT_GT(sim.blocchi(), blocchi + 1);
    EXPECT_TRUE(device::Trasmissione().EsitoTrasmissione);
}

// An operating-system image of QO_670 whose version text the terminal may answer or not.
std::string ImmagineSistemaQO670(const fs::path& cartella) {
    const std::vector<uint8_t> comp = {'C', 'o', 'm', 'p', 'a', 'g', 'n', 'o', '-', '1', '2', '3', '4', '5', '6', '7'};
    const std::vector<uint8_t> ver = {'V', 'e', 'r', ' ', '1', '.', '2', ' ', '2', '0', '2', '4', '-', '0', '3', '!'};
    WriteFileBytes(cartella / "QO_670" / "QO_670.s20",
                   Righe({Srec('0', 0, {}), Srec('1', 0x1140, comp), Srec('1', 0x1130, ver), Srec('9', 0, {})}));
    return device::FindVersion(device::TerminaleDa(parvela::progetto::DocumentoAperto().Terminale()));
}

// A send the terminal would take an operating system for, with no sound application to follow it:
// refused before the version query, so the terminal is never left with a new system and no program.
TEST_F(TransferMenu, SendWithoutASoundImageSendsNoByte) {
    NuovoProgetto("QO_670");
    const std::string versione = ImmagineSistemaQO670(cartella.path());
    ASSERT_FALSE(versione.empty());
    comune::Comune().Impostazioni.PROTO_TX = 1;
    comune::Comune().Utente.AutoUpdate = true;
    sim.impostaGuasti({.versione = std::string(versione.size(), 'x')});
    const fs::path plc = cartella / "QO_670" / "plc.s20";
    const std::string sana = Righe({Srec('1', 0x100, Byte(64, 1)), Srec('9', 0, {})});
    std::string rotta = sana;
    rotta[rotta.find('\r') - 1] ^= 1;  // the first record's checksum
    const fs::path sistema = cartella / "QO_670" / "QO_670.s20";
    const std::string sistemaSano = ReadFileBytes(sistema);
    struct Caso {
        const char* nome;
        std::optional<std::string> applicazione;
        std::string sistema;
        int avviso;
    };
    const Caso casi[] = {
        {"no application image", std::nullopt, sistemaSano, 156},
        {"a damaged application image", rotta, sistemaSano, 9471},
        {"a damaged operating-system image", sana, "S1130000" + std::string(32, '0') + "00\r\n", 9471},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        fs::remove(plc);
        if (c.applicazione) WriteFileBytes(plc, *c.applicazione);
        WriteFileBytes(sistema, c.sistema);
        avvisi.messaggi.clear();
        Menu("mnuInvia");
        EXPECT_TRUE(sim.ricevuto().empty());
        ASSERT_EQ(avvisi.messaggi.size(), 1u);
        EXPECT_EQ(avvisi.messaggi[0].idTesto, c.avviso);
        // Nothing built yet: the box names the file and says to build first.
        if (c.avviso == 156) {
            EXPECT_NE(avvisi.messaggi[0].testo.find(plc.string() + device::Testo(157) + "\r\n" + device::Testo(8508)),
                      std::string::npos)
                << avvisi.messaggi[0].testo;
        }
        EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
        auto* finestra = main->findChild<device::ui::frmTrasmetti*>();
        EXPECT_TRUE(finestra == nullptr || !finestra->isVisible());
    }
}

// The version query shows its wait in the transfer window; a terminal that never answers ends in
// its message, with nothing but the query sent and the window gone.
TEST_F(TransferMenu, TheVersionQueryShowsItsWait) {
    NuovoProgetto("QO_670");
    ASSERT_FALSE(ImmagineSistemaQO670(cartella.path()).empty());
    WriteFileBytes(cartella / "QO_670" / "plc.s20", Righe({Srec('1', 0x100, Byte(64, 1)), Srec('9', 0, {})}));
    comune::Comune().Impostazioni.PROTO_TX = 1;
    sim::SimTerminale::Guasti muto;
    muto.silenzio = true;
    sim.impostaGuasti(muto);
    // Looked at while the send runs, until the wait shows: the window may first show the query's own
    // caption for a moment on a loaded machine.
    const QString attesa = QString::fromStdString(device::Testo(8501) + "1" + device::Testo(8502));
    QString stato;
    bool barraSenzaFine = false, visibile = false, vistaAttesa = false;
    QTimer sguardo;
    QObject::connect(&sguardo, &QTimer::timeout, [&] {
        auto* f = main->findChild<device::ui::frmTrasmetti*>();
        if (!f || !f->isVisible() || vistaAttesa) return;
        visibile = true;
        stato = f->StBarPanel[0]->text();
        if (!stato.startsWith(attesa)) return;
        vistaAttesa = true;
        barraSenzaFine = f->PBar1->maximum() == 0;
    });
    sguardo.start(20);
    // When the failure is told the wait has stopped: no window counting on behind the box.
    struct AlMessaggio : platform::RecordingMessageSink {
        std::function<void()> guarda;
        int Mostra(const platform::Messaggio& m) override {
            if (guarda) guarda();
            return RecordingMessageSink::Mostra(m);
        }
    } alMessaggio;
    bool contavaAlMessaggio = false;
    alMessaggio.guarda = [&] {
        auto* f = main->findChild<device::ui::frmTrasmetti*>();
        auto* orologio = f ? f->findChild<QTimer*>("OrologioAttesa") : nullptr;
        contavaAlMessaggio = f && f->isVisible() && orologio && orologio->isActive();
    };
    Menu("mnuInvia");
    sguardo.stop();
    EXPECT_TRUE(visibile);
    EXPECT_TRUE(vistaAttesa) << stato.toStdString();
    EXPECT_TRUE(barraSenzaFine);
    EXPECT_FALSE(contavaAlMessaggio);
    avvisi.messaggi = alMessaggio.messaggi;
    ASSERT_EQ(avvisi.messaggi.size(), 1u);
    EXPECT_NE(avvisi.messaggi[0].testo.find(device::Testo(9483)), std::string::npos) << avvisi.messaggi[0].testo;
    for (const std::string& f : sim.frame()) EXPECT_EQ(f, "00vD6");
    EXPECT_EQ(sim.blocchi(), 0);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    auto* finestra = main->findChild<device::ui::frmTrasmetti*>();
    ASSERT_NE(finestra, nullptr);
    EXPECT_FALSE(finestra->isVisible());
}

// A new user's first send, with no terminal on the cable or no adapter plugged in: the box says what
// went wrong and what to check, and nothing is reported sent.
TEST_F(TransferMenu, ASendThatReachesNoTerminalSaysWhatToCheck) {
    NuovoProgetto("QO_670");
    ASSERT_FALSE(ImmagineSistemaQO670(cartella.path()).empty());
    WriteFileBytes(cartella / "QO_670" / "plc.s20", Righe({Srec('1', 0x100, Byte(64, 1)), Srec('9', 0, {})}));
    sim::SimTerminale::Guasti muto;
    muto.silenzio = true;
    sim.impostaGuasti(muto);
    const std::string nessuno = device::Testo(9482) + "1" + device::Testo(9483) + "\r\n" + device::Testo(9596);
    struct Caso {
        const char* nome;
        int protocollo;
        const char* porta;  // nullptr: the silent terminal
        int avviso;
        std::string testo;
    };
    const Caso casi[] = {
        {"the version query unanswered", 1, nullptr, 0, nessuno},
        {"the download request unanswered", 2, nullptr, 104, device::Testo(104) + "\r\n" + nessuno},
        {"no device on the port", 2, "/nonexistent/ttyX1",  152,
         // One space before the number, whether the language's text ends with its own or not.
         device::Testo(152) + (device::Testo(152).ends_with(' ') ? "" : " ") + "1 !!\r\nCOM 1 (/nonexistent/ttyX1): " + device::Testo(8510) + "\r\n" +
             device::Testo(9597)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.porta) platform::SaveSetting("Porte", "COM1", c.porta);
        comune::Comune().Impostazioni.PROTO_TX = c.protocollo;
        avvisi.messaggi.clear();
        Menu("mnuInvia");
        ASSERT_FALSE(avvisi.messaggi.empty());
        EXPECT_EQ(avvisi.messaggi[0].idTesto, c.avviso);
        EXPECT_EQ(avvisi.messaggi[0].testo, c.testo);
        EXPECT_EQ(sim.blocchi(), 0);
        EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    }
}

// With automatic updates not ticked, the update asks first and says why, with the version text the
// model expects; declined, the application still goes out.
TEST_F(TransferMenu, TheUpdateQuestionNamesTheExpectedVersion) {
    NuovoProgetto("QO_670");
    sim.impostaDimBlocco(128);
    const std::string versione = ImmagineSistemaQO670(cartella.path());
    ASSERT_FALSE(versione.empty());
    WriteFileBytes(cartella / "QO_670" / "plc.s20", Righe({Srec('1', 0x100, Byte(64, 1)), Srec('9', 0, {})}));
    comune::Comune().Impostazioni.PROTO_TX = 1;
    comune::Comune().Utente.AutoUpdate = false;
    sim.impostaGuasti({.versione = std::string(versione.size(), 'x')});
    avvisi.risposte = {7};  // No
    Menu("mnuInvia");
    ASSERT_EQ(avvisi.messaggi.size(), 2u);
    const std::string& domanda = avvisi.messaggi[0].testo;
    EXPECT_NE(domanda.find("QO_670"), std::string::npos) << domanda;
    EXPECT_NE(domanda.find("\"" + versione + "\""), std::string::npos) << domanda;
    EXPECT_NE(domanda.find(device::Testo(141)), std::string::npos) << domanda;
    // Unticked, the question says so and what each answer sends, never that the update runs by itself.
    EXPECT_NE(domanda.find(device::Testo(8506)), std::string::npos) << domanda;
    EXPECT_EQ(domanda.find(device::Testo(8505)), std::string::npos) << domanda;
    EXPECT_EQ(avvisi.messaggi[1].idTesto, 105);
    EXPECT_EQ(sim.blocchi(), 1);

    // Ticked: no question; the transfer window says why while the system goes out, taller by the note.
    comune::Comune().Utente.AutoUpdate = true;
    avvisi.messaggi.clear();
    auto* finestra = main->findChild<device::ui::frmTrasmetti*>();
    ASSERT_NE(finestra, nullptr);
    const int altezza = finestra->height();
    QString nota;
    int altezzaConNota = 0;
    QTimer sguardo;
    QObject::connect(&sguardo, &QTimer::timeout, [&] {
        if (finestra->isVisible() && finestra->LblNota->isVisible() && nota.isEmpty()) {
            nota = finestra->LblNota->text();
            altezzaConNota = finestra->height();
        }
    });
    sguardo.start(5);
    Menu("mnuInvia");
    sguardo.stop();
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{105});
    EXPECT_TRUE(nota.contains(QString::fromStdString("\"" + versione + "\""))) << nota.toStdString();
    EXPECT_TRUE(nota.contains(QString::fromStdString(device::Testo(8505)))) << nota.toStdString();
    EXPECT_GT(altezzaConNota, altezza);
    EXPECT_FALSE(finestra->LblNota->isVisible());
    EXPECT_EQ(finestra->height(), altezza);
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

// The pages go with the application of the same model folder: a build of another project, for another
// model, left its own pages in its own folder, and they are not this terminal's.
TEST_F(TransferMenuPages, PagesOfTheTerminalsModelFolderAfterABuildForAnotherModel) {
    NuovoProgetto("HOV_610");
    sim.impostaDimBlocco(128);
    comune::Comune().Impostazioni.PROTO_TX = 2;
    const fs::path propria = cartella / "Hov_610";
    fs::create_directories(propria);
    WriteFileBytes(propria / "plc.s20", Righe({Srec('1', 0x100, Byte(64, 1)), Srec('9', 0, {})}));
    const std::vector<std::string> pagine = {Srec('1', 0x200, Byte(16, 2)), Srec('9', 0, {})};
    WriteFileBytes(propria / "pages.s20", Righe(pagine));
    WriteFileBytes(cartella / "QO_670" / "pages.s20", Righe({Srec('1', 0x300, Byte(16, 3)), Srec('9', 0, {})}));
    compile::Compilazione().CartellaUltimaCompilazione = (cartella / "QO_670").string() + "/";
    Menu("mnuInvia");
    EXPECT_EQ(sim.blocchi(), 1);
    const auto f = sim.frame();
    const auto sc = std::find(f.begin(), f.end(), "SC");
    compile::ResetCompilazione();
    ASSERT_NE(sc, f.end()) << "no line-by-line download";
    EXPECT_EQ(std::vector<std::string>(sc + 1, f.end()), pagine);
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
