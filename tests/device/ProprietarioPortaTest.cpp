// Every path that opens the terminal's port, driven to each way out against the simulator: the
// port is closed afterwards (nothing of the program holds the pseudo-terminal), the next transfer
// opens it, and a failure shows a message and never reports success.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "Banco.h"
#include "Srec.h"
#include "common/OffsetLingua.h"
#include "compile/RecordS20.h"
#include "device/BlockImage.h"
#include "device/BootH8.h"
#include "device/Download.h"
#include "device/DownloadArm.h"
#include "device/EEprom.h"
#include "device/FirmwareFujitsu.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/Modem.h"
#include "device/PaginePerRiga.h"
#include "device/PortaTerminale.h"
#include "device/Ricezione.h"
#include "device/Servizi.h"
#include "device/Tempo.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/SerialLine.h"
#include "platform/SettingsStore.h"
#include "sim/PariOstile.h"
#include "sim/SimTerminale.h"
#include "support/TempFolder.h"

using namespace parvela;
using namespace parvela::test;
using Modo = sim::SimTerminale::Modo;
using Famiglia = sim::SimTerminale::Famiglia;
using Guasti = sim::SimTerminale::Guasti;

namespace {

class VistaMuta : public device::VistaTrasferimento {
public:
    std::vector<std::string> stati;
    void Stato(const std::string& s) override { stati.push_back(s); }
};

// How many descriptors of this process refer to the device (a vanished one reads "(deleted)").
int Descrittori(const std::string& percorso) {
    int n = 0;
    DIR* d = ::opendir("/proc/self/fd");
    if (d == nullptr) return -1;
    while (dirent* e = ::readdir(d)) {
        char buf[512];
        const std::string link = std::string("/proc/self/fd/") + e->d_name;
        const ssize_t k = ::readlink(link.c_str(), buf, sizeof buf - 1);
        if (k <= 0) continue;
        const std::string dove(buf, static_cast<std::size_t>(k));
        if (dove == percorso || dove.rfind(percorso + " ", 0) == 0) ++n;
    }
    ::closedir(d);
    return n;
}

// One way out of a path: the simulator's faults, or the device gone before the start.
struct Uscita {
    const char* nome;
    Guasti guasti;
    bool riuscita = false;
    bool scollegato = false;
    bool annullata = false;
    // A far end that is no terminal in place of the simulator.
    std::optional<sim::PariOstile::Modo> ostile = {};
    std::string risposta = std::string(1, device::NAK);
};

class PortOwner : public ::testing::Test {
protected:
    PortOwner() {
        platform::SetSettingsFile(conf / "settings.ini");
        device::Tempo::ImpostaScala(0.1);
        porta.setOsservatore([this](const platform::SerialLine::EventoLinea& e) {
            if (!sim) return;
            // The reset wire: a rising DTR or RTS edge restarts the chip's boot loader.
            if ((e.tipo == platform::SerialLine::EventoLinea::Tipo::Dtr || e.tipo == platform::SerialLine::EventoLinea::Tipo::Rts) && e.valore)
                sim->reset();
            if (e.tipo == platform::SerialLine::EventoLinea::Tipo::Rts) sim->rts(e.valore);
        });
        modello = cartella / "QO_670";
        std::filesystem::create_directories(modello);
        opz.protoTx = 1;
        opz.cartellaProgramma = cartella.path().string();
    }
    ~PortOwner() override {
        pari.reset();
        sim.reset();
        platform::SetSettingsFile({});
        platform::HiResTimer::Instance().SetCounterSource({});
        device::Tempo::ImpostaScala(1.0);
    }

    device::ContestoTx Ctx() { return device::ContestoTx{porta, vista, term, opz}; }
    void Scrivi(const std::string& nome, const std::vector<std::string>& righe) { WriteFileBytes(modello / nome, Righe(righe)); }
    int Conta(int id) const {
        const auto n = avvisi.Numeri();
        return static_cast<int>(std::count(n.begin(), n.end(), id));
    }
    std::string Testi() const {
        std::string t;
        for (const auto& m : avvisi.messaggi) t += m.testo + " | ";
        return t;
    }

    struct Percorso {
        Modo modo = Modo::Terminale;
        Famiglia famiglia = Famiglia::H8S;
        std::function<void()> prepara;
        // True when the path reported success.
        std::function<bool(const std::function<bool()>& annullato)> esegui;
        std::vector<int> successo;  // the messages that say it is done
        bool nelloStato = false;    // a terminal's failure is told in the window's status line
        // A far end that answers nothing is told with the port and what to check; one that refuses
        // was reached, and is not.
        bool consiglio = false;
    };

    // Each way out on a fresh simulator, then the checks every path shares.
    void Prova(const Percorso& p, const std::vector<Uscita>& uscite) {
        for (const Uscita& u : uscite) {
            SCOPED_TRACE(u.nome);
            sim.reset();
            sim = std::make_unique<sim::SimTerminale>(p.modo, p.famiglia);
            const std::string percorso = sim->percorso();
            // The port is named by a link of this test's own: a pty freed here may go to a test running
            // beside this one, whose port must never be opened by a transfer of this test.
            const std::filesystem::path link = conf / "com1";
            std::filesystem::remove(link);
            pari.reset();
            if (u.ostile) pari = std::make_unique<sim::PariOstile>(*u.ostile, u.risposta);
            std::filesystem::create_symlink(pari ? pari->percorso() : percorso, link);
            platform::SaveSetting("Porte", "COM1", link.string());
            avvisi.messaggi.clear();
            avvisi.risposte.clear();
            vista = VistaMuta{};
            if (azzera) device::AzzeraTrasmissione();
            term = device::TerminaleTx{};
            term.lineaModello = "Model=QO_670";
            term.cartellaModello = modello.string();
            // A silent simulator answers nothing however long it is given, and nothing a far end that is
            // no terminal (or is too late) sends is an answer: their time-outs may be short.
            const double scala = u.guasti.silenzio || u.ostile || u.guasti.ritardoMs > 0 ? 0.01 : 0.1;
            // The simulator answers, refuses or hangs up on its own thread once it has read the bytes:
            // until then the program's clock stands still, so a loaded machine that holds that thread
            // back brings no time-out (nor an end of the image by silence) in place of what it does.
            // On that clock before anything is given the simulator to send.
            std::optional<OrologioDelSimulatore> orologio;
            if (!u.ostile) orologio.emplace(*sim, 1.0 / scala);
            if (p.prepara) p.prepara();
            sim->impostaGuasti(u.guasti);
            device::Tempo::ImpostaScala(scala);
            // A far end that is no terminal answers on its own thread: while it has a burst in hand the
            // clock stands still, so its answer is never taken for silence however late it runs.
            if (pari) pari->FermaTempoSulLavoro(1.0 / scala);
            if (u.scollegato) {
                sim->scollega();
                std::filesystem::remove(link);  // the device's node goes with it
            }
            int giri = 0;
            const bool fatto = p.esegui([&] { return u.annullata && ++giri > 3; });

            EXPECT_EQ(fatto, u.riuscita) << Testi();
            EXPECT_FALSE(porta.isOpen());
            // Only the simulator's own hold of the slave may be left. A device that goes in the middle
            // drops the line on the simulator's own thread, on a loaded machine after the transfer
            // gave up: its hold goes with it, while a descriptor of the transfer's would stay.
            if (!pari) {
                const auto tenuti = [&] { return sim->collegato() ? 1 : 0; };
                for (int i = 0; i < 200 && Descrittori(percorso) != tenuti(); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                EXPECT_EQ(Descrittori(percorso), tenuti());
            }
            if (!u.riuscita) {
                if (p.nelloStato && avvisi.messaggi.empty()) { EXPECT_FALSE(vista.stati.empty()) << "a failure must say something"; }
                else { EXPECT_FALSE(avvisi.messaggi.empty()) << "a failure must say something"; }
                for (int id : p.successo) EXPECT_EQ(Conta(id), 0) << "success message " << id << " after a failure";
                EXPECT_TRUE(std::find(vista.stati.begin(), vista.stati.end(), device::Testo(272)) == vista.stati.end());
            }
            if (p.consiglio) {
                const bool trovato = Testi().find(device::TestoNessunaRisposta(1)) != std::string::npos;
                const bool rifiuta = u.guasti.nakComandi || u.guasti.stm32Nack || u.ostile == sim::PariOstile::Modo::Risposta;
                if (u.guasti.silenzio) { EXPECT_TRUE(trovato) << "what to check: " << Testi(); }
                if (u.riuscita || rifiuta) { EXPECT_FALSE(trovato) << "the terminal answered: " << Testi(); }
            }
            if (u.scollegato || u.guasti.tagliaDopoByte >= 0) {
                EXPECT_TRUE(Testi().find("COM 1") != std::string::npos || Testi().find(" 1 !!") != std::string::npos)
                    << "the port is named: " << Testi();
            }
            if (sim->collegato() || pari) {
                // The next transfer, with a port object of its own, finds the port free.
                platform::SerialLine prossima;
                prossima.setPortNumber(1);
                EXPECT_EQ(prossima.open(), platform::SerialLine::Esito::Ok);
            }
        }
    }

    bool azzera = true;  // each way out starts from a fresh transfer state
    TempFolder conf, cartella;
    platform::RecordingMessageSink avvisi;
    std::unique_ptr<sim::SimTerminale> sim;
    std::unique_ptr<sim::PariOstile> pari;
    std::filesystem::path modello;
    platform::SerialLine porta;
    VistaMuta vista;
    device::TerminaleTx term;
    device::OpzioniTx opz;
};

const Uscita Silenzio{"silence", {.silenzio = true}};
const Uscita Rifiuto{"refusal", {.nakComandi = true}};
const Uscita Scollegato{"device gone before the start", {}, false, true};
Uscita Tagliata(int byte) { return {"device gone in the middle", {.tagliaDopoByte = byte}}; }
const Uscita Riuscita{"success", {}, true};
// Far ends that are no terminal: each ends the path with a message, no success, the port free.
const Uscita Eco{"an echoing line", {}, false, false, false, sim::PariOstile::Modo::Eco};
const Uscita Chiacchiera{"a babbling line", {}, false, false, false, sim::PariOstile::Modo::Chiacchiera};
const Uscita TempestaNak{"a NAK storm", {}, false, false, false, sim::PariOstile::Modo::Risposta};
const Uscita TempestaNakFrame{"a storm of NAK frames", {}, false, false, false, sim::PariOstile::Modo::Risposta,
                              std::string{device::STX, device::NAK, '1', '5', device::ETX}};
// A terminal whose every reply comes after the longest wait of the fast clock.
const Uscita Tardivo{"a late terminal", {.ritardoMs = 2500}};
const std::vector<Uscita> Ostili{Eco, Chiacchiera, TempestaNak, TempestaNakFrame, Tardivo};

bool Esito() { return device::Trasmissione().EsitoTrasmissione; }

TEST_F(PortOwner, H8SApplicationDownload) {
    Percorso p;
    p.prepara = [&] {
        sim->impostaDimBlocco(128);
        Scrivi("plc.s20", {Srec('1', 0x2000, Byte(128, 1)), Srec('1', 0x3000, Byte(128, 2)), Srec('9', 0, {})});
    };
    p.esegui = [&](auto&) {
        device::Tx_Applicazione_SYS(Ctx(), 0);
        return Esito();
    };
    p.successo = {105};
    p.consiglio = true;
    Prova(p, {Riuscita, Silenzio, Rifiuto, Scollegato, Tagliata(40), {"end marker never acknowledged", {.fineMai = true}}});
    Prova(p, Ostili);
}

TEST_F(PortOwner, H836109ApplicationDownload) {
    Percorso p;
    p.famiglia = Famiglia::H8_36109;
    p.prepara = [&] {
        term.micro36109 = true;
        Scrivi("plc.s20", {Srec('2', 0x010100, {'P', 'a', 'g', 'e', 's'}), Srec('2', 0x018080, Byte(40, 7)), Srec('8', 0, {})});
    };
    p.esegui = [&](auto&) {
        device::Tx_Applicazione_SYS(Ctx(), 0);
        return Esito();
    };
    p.successo = {105};
    p.consiglio = true;
    Prova(p, {Riuscita, Silenzio, Rifiuto, Scollegato, Tagliata(60)});
    Prova(p, Ostili);
}

TEST_F(PortOwner, FujitsuApplicationDownload) {
    Percorso p;
    p.famiglia = Famiglia::Fujitsu;
    p.prepara = [&] {
        term.canOpen = true;
        term.lineaModello = "Model=QO_711R";
        Scrivi("plc.s20", {Srec('2', 0x100, {'P', 'a', 'g', 'e', 's'}), Srec('2', 0x110, {1, 2}), Srec('9', 0, {}),
                           Srec('2', 0x200, {'S', 'e', 't', '_', 'U', 'p'}), Srec('2', 0x210, {3}), Srec('9', 0, {})});
    };
    p.esegui = [&](auto&) {
        device::Tx_Applicazione_SYS(Ctx(), 0);
        return Esito();
    };
    p.successo = {249};
    p.consiglio = true;
    Prova(p, {Riuscita, Silenzio, Rifiuto, Scollegato, Tagliata(60)});
    Prova(p, Ostili);
}

// A file with no section the terminal takes sends nothing, so nothing is done.
TEST_F(PortOwner, FujitsuFileWithoutSectionsIsNoSuccess) {
    Percorso p;
    p.famiglia = Famiglia::Fujitsu;
    p.prepara = [&] {
        term.canOpen = true;
        term.lineaModello = "Model=QO_711R";
        Scrivi("plc.s20", {Srec('2', 0x100, {1, 2, 3}), Srec('9', 0, {})});
    };
    p.esegui = [&](auto&) {
        device::Tx_Applicazione_SYS(Ctx(), 0);
        return Esito();
    };
    p.successo = {249};
    Prova(p, {{"no section", {}}});
    EXPECT_EQ(Conta(104), 1) << Testi();
}

TEST_F(PortOwner, ArmRemoteDownload) {
    Percorso p;
    p.famiglia = Famiglia::Fujitsu;
    p.prepara = [&] {
        term.cpuArm = "YES";
        term.lineaModello = "Model=DUX";
        Scrivi("plc.s20", {Srec('3', 0x08004000, {1, 2, 3}), Srec('7', 0, {})});
    };
    p.esegui = [&](auto&) {
        device::Tx_Applicazione_SYS(Ctx(), 2);
        return Esito();
    };
    p.successo = {105};
    p.consiglio = true;
    Prova(p, {Riuscita, Silenzio, Rifiuto, Scollegato, Tagliata(40)});
    Prova(p, Ostili);
}

TEST_F(PortOwner, ArmSystemDownload) {
    Percorso p;
    p.famiglia = Famiglia::Fujitsu;
    p.prepara = [&] {
        term.cpuArm = "YES";
        term.fileSistema = (modello / "os.s20").string();
        Scrivi("os.s20", {Srec('3', 0x08004000, {5}), Srec('7', 0x08004000, {})});
        avvisi.risposte = {6};
    };
    p.esegui = [&](auto&) {
        device::Tx_Applicazione_SYS(Ctx(), 1);
        return Esito();
    };
    p.successo = {105};
    p.consiglio = true;
    Prova(p, {Riuscita, Silenzio, Rifiuto, Scollegato, Tagliata(12)});
    Prova(p, Ostili);
}

// The operating system of an H8S terminal, and the page section alone of a home-automation one.
TEST_F(PortOwner, H8SSystemAndHomePagesDownloads) {
    Percorso sistema;
    sistema.prepara = [&] {
        sim->impostaDimBlocco(128);
        term.fileSistema = (modello / "os.s20").string();
        Scrivi("os.s20", {Srec('1', 0x2000, Byte(128, 3)), Srec('9', 0, {})});
        avvisi.risposte = {6};
    };
    sistema.esegui = [&](auto&) {
        device::Tx_Applicazione_SYS(Ctx(), 1);
        return Esito();
    };
    sistema.successo = {105};
    Prova(sistema, {Riuscita});
    Prova(sistema, Ostili);

    Percorso pagine;
    pagine.prepara = [&] {
        sim->impostaDimBlocco(128);
        term.domotica = true;
        term.ladderInterpretato = "YES";
        device::Trasmissione().InviaSezionePagine = true;
        device::Trasmissione().InviaSezioneProgramma = false;
        Scrivi("pages.s20", {Srec('1', 0x2000, Byte(128, 4)), Srec('9', 0, {})});
    };
    pagine.esegui = [&](auto&) {
        device::Tx_Applicazione_SYS(Ctx(), 0);
        return Esito();
    };
    pagine.successo = {105};
    Prova(pagine, {Riuscita});
    Prova(pagine, Ostili);
}

TEST_F(PortOwner, FujitsuFirmwareThroughTheBootRom) {
    Percorso p;
    p.modo = Modo::BootFujitsu;
    p.prepara = [&] {
        term.canOpen = true;
        term.fileSistema = (modello / "os.s20").string();
        std::string loader;
        for (int i = 0; i < 615; ++i) loader += std::string(40, 'A') + "\r\n";
        WriteFileBytes(modello / device::FileLoaderRam, loader);
        Scrivi("os.s20", {Srec('2', 0x001000, {1, 2}), Srec('8', 0, {})});
        avvisi.risposte = {6};
    };
    p.esegui = [&](auto&) {
        device::Tx_Applicazione_SYS(Ctx(), 1);
        return Esito();
    };
    p.successo = {105};
    p.consiglio = true;
    Prova(p, {Riuscita, Silenzio, Scollegato, Tagliata(3000)});
    Prova(p, Ostili);
}

TEST_F(PortOwner, H8BootMode) {
    Percorso p;
    p.modo = Modo::BootH8;
    p.prepara = [&] {
        sim->impostaDimBlocco(128);
        Scrivi(device::FileLoaderBoot, {Srec('2', 0xFFE080, Byte(16, 0x40)), "S9030000FC"});
        Scrivi("Boot_670.s20", {Srec('1', 0x0010, Byte(32, 1)), Srec('9', 0, {})});
        avvisi.risposte = {6};
    };
    p.esegui = [&](auto&) {
        device::AggiornaBoot(Ctx());
        return Conta(105) == 1;
    };
    p.successo = {105};
    p.consiglio = true;
    Prova(p, {Riuscita, Silenzio, {"wrong echo", {.echoSbagliato = true}}, Scollegato, Tagliata(10)});
    Prova(p, Ostili);
}

TEST_F(PortOwner, Stm32BootLoader) {
    Percorso p;
    p.modo = Modo::Stm32;
    p.prepara = [&] {
        term.cpuArm = "YES";
        term.lineaModello = "Model=DUX";
        std::filesystem::create_directories(cartella / "DUX");
        WriteFileBytes(cartella / "DUX" / "BOOT_DUX.s20", Righe({Srec('3', 0x08000000, Byte(16, 3)), Srec('7', 0x08000000, {})}));
        avvisi.risposte = {6};
    };
    p.esegui = [&](auto&) {
        device::AggiornaBoot(Ctx());
        return Conta(105) == 1;
    };
    p.successo = {105};
    p.consiglio = true;
    Prova(p, {Riuscita, Silenzio, {"refusal", {.stm32Nack = true}}, Scollegato, Tagliata(8)});
    Prova(p, Ostili);
}

TEST_F(PortOwner, LineByLinePages) {
    Percorso p;
    p.prepara = [&] { Scrivi("pages.s20", {Srec('1', 0x100, Byte(16, 1)), Srec('9', 0, {})}); };
    p.esegui = [&](auto&) { return device::Invia_Progetto(Ctx(), (modello / "pages.s20").string(), 2); };
    p.nelloStato = true;
    Prova(p, {Riuscita, Silenzio, Scollegato, Tagliata(8), {"extra byte after the acknowledgement", {.ackLineaDoppio = true}}});
    Prova(p, Ostili);
}

TEST_F(PortOwner, ServiceCommands) {
    Percorso orologio;
    orologio.esegui = [&](auto&) {
        device::InviaDataOra(Ctx());
        return Conta(703) == 1;
    };
    orologio.successo = {703};
    Prova(orologio, {Riuscita, Silenzio, Rifiuto, Scollegato, Tagliata(5)});

    Percorso azzera;
    azzera.esegui = [&](auto&) {
        device::SetDefaultRemoto(Ctx());
        return Conta(249) == 1;
    };
    azzera.successo = {249};
    Prova(azzera, {Riuscita, Silenzio, Rifiuto, Scollegato, Tagliata(30)});
    Prova(orologio, Ostili);
    Prova(azzera, Ostili);
}

TEST_F(PortOwner, ReadPages) {
    Percorso p;
    p.modo = Modo::Mittente;
    // Records only count with their checksum.
    auto riga = [](std::string corpo) { return corpo + compile::ChecksumRigaS20(corpo); };
    p.prepara = [&] {
        sim->inviaRecord({riga("S1130100000102030405060708090A0B0C0D0E0F"), riga("S1130110000102030405060708090A0B0C0D0E0F")}, {});
    };
    p.esegui = [&](const std::function<bool()>& annullato) {
        return device::RiceviProgramma(Ctx(), cartella / "rx.s20", annullato) == device::EsitoRicezione::Completa;
    };
    Prova(p, {Riuscita, Scollegato, Tagliata(3)});
    // A sender that is only slow is no hostile end: its records are taken when they come.
    Prova(p, {Chiacchiera});
    // Far ends that only answer what is sent stay silent, as a terminal not yet on Read Pages does:
    // the receive waits on them until the user cancels, which says nothing and frees the port.
    for (const Uscita& u : {Eco, TempestaNak, TempestaNakFrame}) {
        SCOPED_TRACE(u.nome);
        const std::filesystem::path link = conf / "com1";
        std::filesystem::remove(link);
        pari = std::make_unique<sim::PariOstile>(*u.ostile, u.risposta);
        std::filesystem::create_symlink(pari->percorso(), link);
        platform::SaveSetting("Porte", "COM1", link.string());
        avvisi.messaggi.clear();
        device::Tempo::ImpostaScala(0.01);
        int turni = 0;
        EXPECT_EQ(device::RiceviProgramma(Ctx(), cartella / "rx.s20", [&] { return ++turni > 50; }),
                  device::EsitoRicezione::Annullata);
        EXPECT_TRUE(avvisi.messaggi.empty()) << Testi();
        EXPECT_FALSE(porta.isOpen());
        EXPECT_EQ(pari->ricevuto(), "");
        platform::SerialLine prossima;
        prossima.setPortNumber(1);
        EXPECT_EQ(prossima.open(), platform::SerialLine::Esito::Ok);
    }
    pari.reset();
    // A cancel is the user's own: it says nothing, and the port is free again.
    sim = std::make_unique<sim::SimTerminale>(Modo::Mittente);
    platform::SaveSetting("Porte", "COM1", sim->percorso());
    {
        platform::SerialLine tenuta;
        ASSERT_EQ(tenuta.open(), platform::SerialLine::Esito::Ok);
        EXPECT_EQ(Descrittori(sim->percorso()), 2);  // the count sees an open port
    }
    int giri = 0;
    EXPECT_EQ(device::RiceviProgramma(Ctx(), cartella / "rx.s20", [&] { return ++giri > 3; }), device::EsitoRicezione::Annullata);
    EXPECT_FALSE(porta.isOpen());
    EXPECT_EQ(Descrittori(sim->percorso()), 1);
}

TEST_F(PortOwner, EEpromReadAndWrite) {
    const auto dump = cartella / "dump.txt";
    Percorso leggi;
    leggi.esegui = [&](const std::function<bool()>& annullato) {
        return device::LeggiEEprom(Ctx(), device::UnitaEEprom::Byte, 0, 64, {"Model=QO_670", "", "1.1.2027", "16K"}, dump, annullato);
    };
    leggi.successo = {249};
    Uscita annullata{"cancel", {.silenzio = true}};
    annullata.annullata = true;
    Prova(leggi, {Riuscita, Silenzio, {"refusal", {.nakEEprom = 2}}, annullata, Scollegato, Tagliata(30)});

    Percorso scrivi;
    scrivi.prepara = [&] {
        std::string t = "MODEL=QO_670\r\n\r\nDate: 1.1.2027\r\nEEprom: 16K\r\nBYTE\r\n\r\n";
        for (int i = 0; i < 32; ++i) t += "BYTE " + std::string(i < 10 ? "0000" : "000") + std::to_string(i) + "[dec]= 00 h\r\n";
        WriteFileBytes(dump, t + "\r\nEND\r\n");
    };
    scrivi.esegui = [&](const std::function<bool()>& annullato) {
        return device::ScriviEEprom(Ctx(), device::UnitaEEprom::Byte, 0, 32, dump, annullato);
    };
    scrivi.successo = {249};
    Prova(scrivi, {Riuscita, Silenzio, {"refusal", {.nakEEprom = 2}}, annullata, Scollegato, Tagliata(30)});
    Prova(leggi, Ostili);
    Prova(scrivi, Ostili);
}

TEST_F(PortOwner, ModemCall) {
    Percorso p;
    p.modo = Modo::Modem;
    device::FinestreModem f;
    f.chiediNumero = [] { device::StatoModem().NumeroTelefono = "0123456"; };
    p.prepara = [&] { device::AzzeraStatoModem(); };
    p.esegui = [&](auto&) {
        device::ConnettiModemGSM(Ctx(), f);
        return device::StatoModem().ModemGsmConnesso;
    };
    Prova(p, {Riuscita, Silenzio, {"busy", {.modemOccupato = true}}, Scollegato, Tagliata(5)});
    Prova(p, Ostili);

    // The analog call: the debugger runs over the line once the modem says CONNECT.
    bool collegato = false;
    f.debugger = [&](platform::SerialLine&) { collegato = true; };
    Percorso analogico = p;
    analogico.prepara = [&] {
        device::AzzeraStatoModem();
        collegato = false;
    };
    analogico.esegui = [&](auto&) {
        device::ConnettiModemAnalogico(Ctx(), f);
        return collegato;
    };
    Prova(analogico, {Riuscita});
    Prova(analogico, Ostili);
}

// A 31000/31010 image and the version text the terminal answers for it.
std::string ScriviImmagineOs(const std::filesystem::path& f, device::TerminaleTx& t) {
    const std::vector<uint8_t> comp{'C', 'o', 'm', 'p', 'a', 'g', 'n', 'o', '-', '1', '2', '3', '4', '5', '6', '7'};
    const std::vector<uint8_t> ver{'V', 'e', 'r', ' ', '1', '.', '2', ' ', '2', '0', '2', '4', '-', '0', '3', '!'};
    WriteFileBytes(f, Righe({Srec('0', 0, {}), Srec('2', 0x031000, comp), Srec('2', 0x031010, ver)}));
    t.fileSistema = f.string();
    t.lineaModello = "Model=QO_999";
    t.ladderInterpretato = "NO";
    return device::FindVersion(t);
}

// The version query before an application: a terminal that gives no whole answer is told, the port
// closed, and nothing goes out; the next attempt asks what a clean one asks.
TEST_F(PortOwner, VersionQueryOfTheApplicationSend) {
    device::TerminaleTx t;
    const std::string versione = ScriviImmagineOs(modello / "os.s20", t);
    ASSERT_EQ(versione.size(), 31u);
    Percorso p;
    p.prepara = [&] {
        ScriviImmagineOs(modello / "os.s20", term);
        sim->impostaDimBlocco(device::DimensioneBlocco(term.lineaModello));
        Scrivi("plc.s20", {Srec('1', 0x2000, Byte(128, 1)), Srec('9', 0, {})});
    };
    // The steps the send command runs.
    p.esegui = [&](auto&) {
        device::StatoTrasmissione& st = device::Trasmissione();
        st.EsitoTrasmissione = true;
        st.AggiornamentoInCorso = true;
        if (device::Aggiornamento_Automatico(Ctx()) == 6) device::Tx_Applicazione_SYS(Ctx(), 1);
        st.AggiornamentoInCorso = false;
        if (st.EsitoTrasmissione) device::Tx_Applicazione_SYS(Ctx(), 0);
        return st.EsitoTrasmissione;
    };
    p.successo = {105};
    const Uscita risposta{"equal version", {.versione = versione}, true};
    const Uscita nessuna{"no answer", {}};  // the simulator answers the query with nothing
    Prova(p, {risposta});
    const std::vector<int> pulita = avvisi.Numeri();
    EXPECT_EQ(pulita, std::vector<int>{105});
    Prova(p, {nessuna, Scollegato, Tagliata(3)});
    EXPECT_EQ(avvisi.messaggi.size(), 1u) << Testi();

    // Unanswered, then answered, on the same program state: the second asks what a clean run asks.
    azzera = false;
    Prova(p, {nessuna});
    EXPECT_EQ(avvisi.messaggi.at(0).testo, device::Testo(9482) + "1" + device::Testo(9483) + "\r\n" + device::Testo(9596));
    Prova(p, {risposta});
    EXPECT_EQ(avvisi.Numeri(), pulita);
}

TEST_F(PortOwner, UnansweredVersionQuerySaysWhichPort) {
    sim = std::make_unique<sim::SimTerminale>();
    platform::SaveSetting("Porte", "COM1", sim->percorso());
    ScriviImmagineOs(modello / "os.s20", term);
    device::Trasmissione().EsitoTrasmissione = true;
    EXPECT_EQ(device::Aggiornamento_Automatico(Ctx()), 7);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    ASSERT_EQ(avvisi.messaggi.size(), 1u);
    EXPECT_EQ(avvisi.messaggi[0].testo, device::Testo(9482) + "1" + device::Testo(9483) + "\r\n" + device::Testo(9596));
    EXPECT_FALSE(porta.isOpen());
}

}  // namespace

namespace {

// What each flow says when the port does not open: one table for every flow.
TEST_F(PortOwner, OpenFailuresByFlow) {
    sim = std::make_unique<sim::SimTerminale>();
    platform::SaveSetting("Porte", "COM1", sim->percorso());
    platform::SaveSetting("Porte", "COM2", "/nonexistent/tty2");
    platform::SerialLine altra;
    altra.setPortNumber(1);
    ASSERT_EQ(altra.open(), platform::SerialLine::Esito::Ok);
    const std::string inUso = "COM 1" + device::Testo(153) + " !!";
    std::string apertura = device::Testo(152);
    if (!apertura.ends_with(' ')) apertura += ' ';
    struct Caso {
        const char* nome;
        device::FlussoPorta flusso;
        int com;
        bool cavo;
        int id;             // string-table text, 0 for a composed one
        std::string testo;  // how the text starts
        std::string motivo = {};  // the device and the reason, last
    };
    // After the text the Parts give, the port's device and why it did not open.
    // A port with no device says what to do about it on a line of its own.
    const std::string assente = "COM 2 (/nonexistent/tty2): " + device::Testo(8510) + "\r\n" + device::Testo(9597);
    const std::string bloccata = "COM 1 (" + sim->percorso() + "): " + device::Testo(8513);
    const Caso casi[] = {
        {"transfer, no such port", device::FlussoPorta::Trasferimento, 2, false, 152, apertura + "2 !!\r\n", assente},
        {"transfer, in use", device::FlussoPorta::Trasferimento, 1, true, 0, inUso + "\r\n", bloccata},
        {"boot, no such port", device::FlussoPorta::Boot, 2, false, 112, device::Testo(112) + "\r\n", assente},
        {"boot, in use", device::FlussoPorta::Boot, 1, false, 0, "Error 8005\r\n", bloccata},
        {"boot, in use with the cable prompt", device::FlussoPorta::Boot, 1, true, 260, device::Testo(260)},
        {"receive, in use", device::FlussoPorta::Ricezione, 1, false, 0, inUso + "\r\n", bloccata},
        {"receive, in use with the cable prompt", device::FlussoPorta::Ricezione, 1, true, 260, device::Testo(260)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        avvisi.messaggi.clear();
        porta.setPortNumber(c.com);
        EXPECT_FALSE(device::ApriConAvviso(porta, c.flusso, c.cavo));
        EXPECT_FALSE(porta.isOpen());
        ASSERT_EQ(avvisi.messaggi.size(), 1u);
        EXPECT_EQ(avvisi.messaggi[0].idTesto, c.id);
        EXPECT_EQ(avvisi.messaggi[0].testo.rfind(c.testo, 0), 0u) << avvisi.messaggi[0].testo;
        if (!c.motivo.empty()) {
            EXPECT_EQ(avvisi.messaggi[0].testo, c.testo + c.motivo);
        }
    }
    const int lingua = comune::OffsetLingua();
    // "COM" and the number, one space between, whether the language's text ends with its space or not.
    for (const auto& [offset, atteso] : {std::pair{0, "Impossibile aprire la COM 2 !!\r\n"}, std::pair{10000, "Impossible to open COM Port 2 !!\r\n"},
                                         std::pair{20000, "Nie można otworzyć portu COM 2 !!\r\n"}}) {
        SCOPED_TRACE(offset);
        comune::ImpostaOffsetLingua(offset);
        avvisi.messaggi.clear();
        porta.setPortNumber(2);
        EXPECT_FALSE(device::ApriConAvviso(porta, device::FlussoPorta::Trasferimento, false));
        ASSERT_EQ(avvisi.messaggi.size(), 1u);
        EXPECT_EQ(avvisi.messaggi[0].testo.rfind(atteso, 0), 0u) << avvisi.messaggi[0].testo;
    }
    comune::ImpostaOffsetLingua(lingua);
    // The owner closes what it opened, also when its flow leaves by an exception.
    altra.close();
    try {
        device::PortaTerminale proprietario(porta);
        ASSERT_TRUE(proprietario.Apri(1, "19200,N,8,1"));
        throw platform::ErroreSeriale(platform::SerialLine::ErrLinea, "gone");
    } catch (const platform::ErroreSeriale&) {
    }
    EXPECT_FALSE(porta.isOpen());
    EXPECT_EQ(Descrittori(sim->percorso()), 1);
}

}  // namespace
