// Read Pages against the user's simulator: a project compiled, its pages.s20 given to parvela-sim
// as the terminal's image, received, decoded and compiled again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "AvvioSim.h"
#include "catalogue/CaricamentoModello.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/ListaIntervalli.h"
#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
#include "common/Testo.h"
#include "compile/CompilatoreS20.h"
#include "compile/TabelleS20.h"
#include "device/DecodificaS20.h"
#include "device/Ricezione.h"
#include "device/Tempo.h"
#include "device/Trasmissione.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialLine.h"
#include "platform/SettingsStore.h"
#include "project/FileProgetto.h"
#include "project/ProfiloCatalogo.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
namespace pg = parvela::progetto;
namespace cm = parvela::compile;
namespace dc = parvela::device::decodifica;

namespace {

// A program folder as Parvela's after its first start, with the simulator's link and the files of
// one round trip.
class Rilettura : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path dati = fs::path(PARVELA_SOURCE_DIR) / "data";
        fs::copy_file(dati / "Parvela.cfg", home / "Parvela.cfg");
        for (const auto& m : fs::directory_iterator(dati / "models")) fs::create_directory_symlink(m.path(), home / m.path().filename());
        parvela::platform::SetProgramFolder(home.path());
        parvela::platform::SetSettingsFile(conf / "settings.ini");
        parvela::platform::SaveSetting("Porte", "COM1", link.string());
        parvela::comune::ResetComune();
        parvela::catalogo::ResetTerminale();
        parvela::comune::CaricaValoriCostantiVestrel();
        // The second of silence that ends a receive, left at its length: the simulator is a process
        // of its own, which a loaded machine can hold back between two records for a fifth of it.
        parvela::device::Tempo::ImpostaScala(1.0);
    }
    void TearDown() override {
        Ferma();
        parvela::device::Tempo::ImpostaScala(1.0);
        cm::ResetCompilato();
        parvela::catalogo::ResetTerminale();
        parvela::platform::SetSettingsFile({});
        parvela::platform::SetProgramFolder({});
    }
    void Avvia(std::vector<std::string> args) {
        ASSERT_TRUE(parvela::test::AvviaSim(std::move(args), conf.path(), pid, comandi));
        for (int i = 0; i < 500 && !fs::is_symlink(link); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(fs::is_symlink(link)) << parvela::test::ReadFileBytes(conf / "err.txt");
    }
    void Ferma() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
        if (comandi >= 0) ::close(comandi);
        comandi = -1;
    }
    std::string Compila(const pg::ModelloProgetto& p) {
        cm::ResetCompilato();
        cm::ContestoS20 c = cm::ContestoTerminale(parvela::catalogo::Terminale());
        c.fileUscita.clear();
        EXPECT_TRUE(cm::CompilaPagine(p, c)) << (sink.messaggi.empty() ? "" : sink.messaggi.back().testo);
        return cm::Compilato().righe;
    }
    // Receive as Project > Receive does, while the simulator is told to send.
    parvela::device::EsitoRicezione Ricevi() {
        parvela::platform::SerialLine porta;
        parvela::device::VistaTrasferimento vista;
        const parvela::device::TerminaleTx term{};
        const parvela::device::OpzioniTx opz{};
        parvela::device::EsitoRicezione esito = parvela::device::EsitoRicezione::Errore;
        std::thread ricezione([&] { esito = parvela::device::RiceviProgramma({porta, vista, term, opz}, rx, {}); });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const std::string send = "send\n";
        EXPECT_EQ(::write(comandi, send.data(), send.size()), ssize_t(send.size()));
        ricezione.join();
        return esito;
    }

    parvela::test::TempFolder home, conf;
    fs::path link = conf / "COM1", rx = conf / "rx.s20", pagine = conf / "pages.s20";
    parvela::platform::RecordingMessageSink sink;
    pid_t pid = -1;
    int comandi = -1;
};

// The first key of page 1 that a mask bit stands for, with a press macro on the main port.
std::string MacroSulPortoPrincipale(pg::ModelloProgetto& p) {
    auto& tasti = p.Lingue[1].Pagine[1].Pulsanti;
    for (std::size_t k = 1; k < tasti.size(); ++k) {
        const std::string& nome = tasti[k].NomeTasto;
        if (cm::BitTastoSistema(nome, p.Dati.Modello) < 0 && cm::BitTastoFunzione(nome) < 0) continue;
        tasti[k].MacroP = "MAC_PAGE";
        tasti[k].ParametriP[1] = "2";
        tasti[k].ParametriP[3].clear();
        return nome;
    }
    return {};
}

// A monochrome picture of 5 x 3 pixels on page 1: its height is no whole cell row, and its bitmap
// holds more rows than its header.
void FiguraRighePartiali(pg::ModelloProgetto& p) {
    p.RegistroImmagini.push_back("0000500003AAAA");
    pg::FunzioneGrafica o;
    o.Tipo = "IMAGE", o.X = "0", o.Y = "0", o.Modo = "DRAW";
    o.Attr3 = std::to_string(pg::Ub(p.RegistroImmagini));
    for (int l = 1; l <= pg::Ub(p.Lingue); ++l) p.Lingue[std::size_t(l)].Pagine[1].FunzioniGrafiche.push_back(l == 1 ? o : pg::FunzioneGrafica{});
}

}  // namespace

using ReadPagesThroughTheSimulator = Rilettura;

// Text, graphic and touch, with and without a PLC, ladder and instruction list, the main port the
// terminal itself or a serial one: the image received decodes into a project with the same main
// port and key macro, which compiles to the image sent byte for byte (on a monochrome display with a
// picture whose height is no whole cell row).
TEST_F(ReadPagesThroughTheSimulator, GiveBackTheImageSent) {
    struct Caso {
        const char* file;
        const char* modello;  // empty: the project's own
    };
    int interni = 0;
    for (const Caso& caso : {Caso{"text_nue780.vrl", "Model=NUA_780"}, Caso{"text_nue780.vrl", ""}, Caso{"graphic_mono_ho610.vrl", ""},
                             Caso{"touch_hor610.vrl", ""}, Caso{"graphic_colour_qo721.vrl", ""}, Caso{"plc_ladder_hov610.vrl", ""},
                             Caso{"plc_il_wyl31.vrl", ""}}) {
        auto letto = pg::LeggiProgetto(parvela::test::ReadFileBytes(fs::path(PARVELA_TEST_DATA) / "real" / caso.file), pg::ProfiloDaCatalogo);
        ASSERT_TRUE(letto.ok) << caso.file;
        if (*caso.modello) letto.modello.Dati.Modello = caso.modello;
        const std::string modello = letto.modello.Dati.Modello;
        parvela::catalogo::Terminale().ConfigurazioneTerminale.LineaModello = modello;
        parvela::catalogo::LeggiConfigurazioneTerminale(parvela::catalogo::Terminale(), modello);
        const auto cfg = parvela::catalogo::Terminale().ConfigurazioneTerminale;
        // The main ports the project options offer: the terminal itself with a PLC, else its serial ports.
        std::vector<std::string> porte{"INTERNAL"};
        if (!cfg.PlcPresente) porte = parvela::comune::EspandiLista(cfg.Serial);
        for (const std::string& porta : porte) {
            SCOPED_TRACE(std::string(caso.file) + " " + modello + " " + porta);
            if (porta.empty()) continue;
            interni += porta == "INTERNAL";
            pg::ModelloProgetto p = letto.modello;
            p.Dati.MainCom = porta;
            const std::string tasto = MacroSulPortoPrincipale(p);
            if (cfg.Display == "GRAPHIC" && parvela::comune::Maiuscolo(cfg.DisplayColori) != "YES") FiguraRighePartiali(p);
            const std::string inviata = Compila(p);
            ASSERT_FALSE(inviata.empty());
            parvela::test::WriteFileBytes(pagine, inviata);
            const std::string nome = modello.substr(modello.find('=') + 1);
            Avvia({"--link", link.string(), "--model", nome, "--home", home.path().string(), "--image", pagine.string()});
            ASSERT_EQ(Ricevi(), parvela::device::EsitoRicezione::Completa) << (sink.messaggi.empty() ? "" : sink.messaggi.back().testo);
            Ferma();
            const std::string ricevuta = parvela::test::ReadFileBytes(rx);
            EXPECT_EQ(ricevuta, inviata);
            const auto e = dc::DecodificaS20(ricevuta, dc::ContestoProgramma());
            ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
            EXPECT_EQ(e.progetto.Dati.MainCom, porta);
            if (!tasto.empty()) {
                bool trovato = false;
                for (const auto& t : e.progetto.Lingue[1].Pagine[1].Pulsanti)
                    if (t.NomeTasto == tasto) {
                        trovato = true;
                        EXPECT_EQ(t.MacroP, "MAC_PAGE");
                        EXPECT_EQ(t.ParametriP[1], "2");
                    }
                EXPECT_TRUE(trovato) << tasto;
            }
            // A terminal with a PLC comes back as a ladder project, its program not in the image.
            EXPECT_EQ(e.progetto.Dati.Programmazione, cfg.PlcPresente ? 1 : 0);
            EXPECT_EQ(e.progetto.Flag.ProgrammaPlcAssente, cfg.PlcPresente);
            parvela::catalogo::Terminale().ConfigurazioneTerminale.LineaModello = modello;
            parvela::catalogo::LeggiConfigurazioneTerminale(parvela::catalogo::Terminale(), modello);
            EXPECT_EQ(Compila(e.progetto), inviata);
        }
    }
    EXPECT_GT(interni, 0);
}
