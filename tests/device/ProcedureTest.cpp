// Every download procedure of every processor family against the simulated terminal.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "Banco.h"
#include "Srec.h"
#include "device/BootH8.h"
#include "device/Download.h"
#include "device/DownloadArm.h"
#include "device/FirmwareFujitsu.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/PaginePerRiga.h"
#include "device/PortaTerminale.h"
#include "sim/Lontani.h"
#include "sim/OrologioLontano.h"
#include "sim/Pty.h"
#include "support/TempFolder.h"

using namespace parvela;
using namespace parvela::test;
using Modo = sim::SimTerminale::Modo;
using Famiglia = sim::SimTerminale::Famiglia;

namespace {

class Procedura : public Banco {
protected:
    explicit Procedura(Modo m = Modo::Terminale, Famiglia f = Famiglia::H8S) : Banco(m, f) {
        modello = cartella / "QO_670";
        std::filesystem::create_directories(modello);
        term.cartellaModello = modello.string();
        term.lineaModello = "Model=QO_670";
        opz.protoTx = 1;
    }
    void Scrivi(const std::string& nome, const std::vector<std::string>& righe) { WriteFileBytes(modello / nome, Righe(righe)); }
    // What a terminal holds over [da, a), 0xFF where nothing is written.
    static std::vector<uint8_t> Memoria(const sim::SimTerminale& t, uint32_t da, uint32_t a) {
        return MemoriaTerminale(t, da, a);
    }
    std::vector<uint8_t> Memoria(uint32_t da, uint32_t a) { return Memoria(sim, da, a); }
    // A seeded misbehaving terminal for a download: late by up to 50 ms, and on odd seeds one of the
    // first `blocchi` blocks refused.
    static sim::SimTerminale::Guasti DispettiDiInvio(unsigned seme, unsigned blocchi) {
        sim::SimTerminale::Guasti g = sim::Dispetti(seme, ~0u, 8);
        g.dispettiTardaMs = 50;
        if (seme % 2) g.bloccoRifiutato = 1 + int(seme / 2 % blocchi);
        return g;
    }
    // srec_cat's view of a file over [da, a), 0xFF where nothing is written.
    std::vector<uint8_t> SrecCat(const std::string& nome, uint32_t da, uint32_t a) {
        const std::string bin = (cartella / "atteso.bin").string();
        std::ostringstream cmd;
        cmd << std::hex << "srec_cat " << (modello / nome).string() << " -fill 0xFF 0x" << da << " 0x" << a
            << " -crop 0x" << da << " 0x" << a << " -offset -0x" << da << " -o " << bin << " -binary 2>/dev/null";
        EXPECT_EQ(std::system(cmd.str().c_str()), 0);
        std::string s = ReadFileBytes(bin);
        return std::vector<uint8_t>(s.begin(), s.end());
    }
    // The application sent through the dispatcher to another simulated terminal: the port is closed
    // after it whatever came of it; true when the send says it is done.
    bool InviaA(const sim::SimTerminale& lontano) {
        platform::SaveSetting("Porte", "COM1", lontano.percorso());
        avvisi.messaggi.clear();
        device::AzzeraTrasmissione();
        device::Tx_Applicazione_SYS(Ctx(), 0);
        EXPECT_FALSE(porta.isOpen());
        return device::Trasmissione().EsitoTrasmissione;
    }
    bool Stato(const std::string& s) {
        for (auto& x : vista.stati)
            if (x == s) return true;
        return false;
    }
    TempFolder cartella;
    std::filesystem::path modello;
};

// --- H8S family through the dispatcher -------------------------------------------------------

using Procedure = Procedura;

TEST_F(Procedure, ApplicationOfAnH8STerminalThroughTheDispatcher) {
    sim.impostaDimBlocco(128);
    Scrivi("plc.s20", {Srec('1', 0x2000, Byte(32, 1)), Srec('9', 0, {})});
    device::Tx_Applicazione_SYS(Ctx(), 0);
    EXPECT_TRUE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{105});
    EXPECT_EQ(Memoria(0x2000, 0x2020), Byte(32, 1));
    EXPECT_FALSE(porta.isOpen());
    EXPECT_EQ(vista.porta, "COM 1  19200,N,8,1");
    EXPECT_EQ(vista.info[0], "QO_670");
}

// A download started straight after a debugger session left a write waiting for its late
// acknowledgement: that acknowledgement is no acceptance of the download's command, which the
// terminal refuses here, and nothing goes on to the memory clear.
TEST_F(Procedure, ADownloadTakesNoLateAcknowledgementOfTheSessionBefore) {
    Scrivi("plc.s20", {Srec('1', 0x2000, Byte(32, 1)), Srec('9', 0, {})});
    ASSERT_NO_FATAL_FAILURE(LasciaSessione(TipoScambio::Scrittura));
    sim.impostaGuasti({.nakComandi = true});
    device::Tx_Applicazione_SYS(Ctx(), 0);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_FALSE(Stato("Plc OK!"));
    EXPECT_EQ(sim.frame().back().substr(0, 5), "00GOD");
    EXPECT_FALSE(porta.isOpen());
}

// Blank lines after the termination record pass the image check and hold no record: neither the block
// image nor the line-by-line download stops at them once the terminal's memory is erased.
TEST_F(Procedure, BlankLinesAfterTheTerminationRecordAreNoRecords) {
    sim.impostaDimBlocco(128);
    const std::vector<std::string> righe = {Srec('1', 0x2000, Byte(32, 1)), Srec('9', 0, {})};
    WriteFileBytes(modello / "plc.s20", Righe(righe) + "\r\n\r\n");
    device::Tx_Applicazione_SYS(Ctx(), 0);
    EXPECT_TRUE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{105});
    EXPECT_EQ(Memoria(0x2000, 0x2020), Byte(32, 1));

    avvisi.messaggi.clear();
    sim.reset();
    const std::size_t prima = sim.frame().size();
    EXPECT_TRUE(device::Invia_Progetto(Ctx(), (modello / "plc.s20").string(), 2));
    const auto f = sim.frame();
    EXPECT_EQ(std::vector<std::string>(f.begin() + std::ptrdiff_t(prima), f.end()),
              (std::vector<std::string>{"SC", righe[0], righe[1]}));
    EXPECT_EQ(vista.stati.back(), device::Testo(105));
}

TEST_F(Procedure, DispatcherRefusalsAndPortErrors) {
    // No model folder: the application file cannot be named.
    term.cartellaModello.clear();
    device::Tx_Applicazione_SYS(Ctx(), 0);
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{228});
    // Operating-system update declined: nothing goes out.
    avvisi.messaggi.clear();
    term.fileSistema = (modello / "os.s20").string();
    avvisi.risposte = {7};
    device::Tx_Applicazione_SYS(Ctx(), 1);
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{141});
    EXPECT_TRUE(sim.ricevuto().empty());
    // A port held by another program: its own box, then the failure box; nothing reported sent.
    avvisi.messaggi.clear();
    term.cartellaModello = modello.string();
    Scrivi("plc.s20", {Srec('1', 0x2000, {1}), Srec('9', 0, {})});
    SerialLine altro;
    ASSERT_EQ(altro.open(), SerialLine::Esito::Ok);
    device::Tx_Applicazione_SYS(Ctx(), 0);
    ASSERT_EQ(avvisi.messaggi.size(), 2u);
    EXPECT_EQ(avvisi.messaggi[0].testo, "COM 1" + device::Testo(153) + " !!\r\nCOM 1 (" + percorso + "): " + device::Testo(8513));
    EXPECT_EQ(avvisi.messaggi[1].idTesto, 104);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
}

TEST_F(Procedure, CutLineEndsWithABoxNamingThePortAndNothingReportedSent) {
    sim.impostaDimBlocco(128);
    Scrivi("plc.s20", {Srec('1', 0x2000, Byte(32, 1)), Srec('1', 0x3000, Byte(32, 2)), Srec('9', 0, {})});
    sim.impostaGuasti({.tagliaDopoByte = 20});  // after the frame, the clear request and a few block bytes
    device::Tx_Applicazione_SYS(Ctx(), 0);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_FALSE(porta.isOpen());
    ASSERT_EQ(avvisi.messaggi.size(), 1u);
    EXPECT_EQ(avvisi.messaggi[0].testo.rfind(device::Testo(9481) + "1: ", 0), 0u) << avvisi.messaggi[0].testo;
    // The line went inside the first block, the terminal's memory already erased: the box says so.
    EXPECT_NE(avvisi.messaggi[0].testo.find(device::Trasmissione().FileDaTrasmettere + ": 0 / 4224" + device::Testo(9693)),
              std::string::npos)
        << avvisi.messaggi[0].testo;
    ASSERT_FALSE(vista.stati.empty());
    EXPECT_EQ(vista.stati.back().rfind("Error ", 0), 0u) << vista.stati.back();
    // The error stays on the window a second and a half before it goes.
    EXPECT_GE(vista.tempoChiusura - vista.tempiStati.back(), 1500) << vista.tempoChiusura;
}

TEST_F(Procedure, HomeAutomationSendsPagesThenProgram) {
    term.domotica = true;
    sim.impostaDimBlocco(128);
    Scrivi("pages.s20", {Srec('1', 0x4000, Byte(16, 3)), Srec('9', 0, {})});
    Scrivi("user.s20", {Srec('1', 0x6000, Byte(16, 4)), Srec('9', 0, {})});
    term.ladderInterpretato = "YES";
    device::Trasmissione().InviaSezionePagine = true;
    device::Trasmissione().InviaSezioneProgramma = true;
    device::Tx_Applicazione_SYS(Ctx(), 0);
    EXPECT_TRUE(device::Trasmissione().EsitoTrasmissione);
    auto f = sim.frame();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0], "00PAG38");
    EXPECT_EQ(f[1], "00GOD3A");
    sim.azzeraContatori();
    EXPECT_EQ(Memoria(0x6000, 0x6010), Byte(16, 4));
    // user.s20 missing: pages go, then the missing-file box, no GOD, the failure box.
    std::filesystem::remove(modello / "user.s20");
    avvisi.messaggi.clear();
    device::Tx_Applicazione_SYS(Ctx(), 0);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{156, 104}));
    EXPECT_EQ(sim.frame().size(), 3u) << ::testing::PrintToString(sim.frame());
}

// A terminal whose replies misbehave at random, a fresh one each run, reproducibly by its seed; in
// every other run it also refuses one block. A download said done left the whole image in the
// terminal, its end marker in, and a refused block sent again; every other ends with its message.
// Each way out, the port closed.
TEST_F(Procedure, H8SDownloadAgainstAMisbehavingTerminalIsWholeOrFailed) {
    const std::vector<std::string> righe = {Srec('1', 0x2000, Byte(200, 1)), Srec('1', 0x2100, Byte(250, 2)),
                                            Srec('9', 0, {})};
    Scrivi("plc.s20", righe);
    // The clock twenty times fast: a run that fails waits out the handshake's retries.
    device::Tempo::ImpostaScala(0.05);
    for (const unsigned seme : sim::Semi(6)) {
        SCOPED_TRACE("seed " + std::to_string(seme));
        sim::SimTerminale lontano;
        lontano.impostaDimBlocco(128);
        const sim::SimTerminale::Guasti g = DispettiDiInvio(seme, 4);
        lontano.impostaGuasti(g);
        if (InviaA(lontano)) {
            const std::vector<uint8_t> tenuti = Memoria(lontano, 0x2000, 0x2200);
            std::vector<uint8_t> attesi(0x200, 0xFF);
            std::copy_n(Byte(200, 1).begin(), 200, attesi.begin());
            std::copy_n(Byte(250, 2).begin(), 250, attesi.begin() + 0x100);
            EXPECT_EQ(tenuti, attesi) << sim::Fatti(lontano);
            EXPECT_TRUE(lontano.fineRicevuta()) << sim::Fatti(lontano);
            if (g.bloccoRifiutato > 0) { EXPECT_GT(lontano.blocchi(), 4) << sim::Fatti(lontano); }
            EXPECT_EQ(avvisi.Numeri(), std::vector<int>{105});
        } else {
            EXPECT_FALSE(avvisi.messaggi.empty()) << sim::Fatti(lontano);
            for (const auto& a : avvisi.messaggi) EXPECT_NE(a.idTesto, 105) << sim::Fatti(lontano);
        }
    }
}

// A download that stops once the terminal began erasing says in its failure box that what the
// terminal held is gone and how much of the file it acknowledged; one refused before the erase, or
// done, says nothing of it.
TEST_F(Procedure, AStopAfterTheEraseSaysWhatTheTerminalNowHolds) {
    sim.impostaDimBlocco(128);
    Scrivi("plc.s20", {Srec('1', 0x2000, Byte(32, 1)), Srec('1', 0x2080, Byte(32, 2)), Srec('1', 0x2100, Byte(32, 3)),
                       Srec('9', 0, {})});
    device::Tempo::ImpostaScala(0.05);
    // Image 0x2000-0x2180 in 128-byte blocks: 384 bytes.
    const struct {
        const char* nome;
        sim::SimTerminale::Guasti g;
        const char* tenuti;  // nullptr: the box says nothing of an erase
    } casi[] = {
        {"first block refused", {.bloccoRifiutato = 1}, "0 / 384"},
        {"third block refused", {.bloccoRifiutato = 3}, "256 / 384"},
        {"end marker never acknowledged", {.fineMai = true}, "384 / 384"},
        {"erase never ends", {.eraseMai = true}, "0"},
        {"download refused", {.nakComandi = true}, nullptr},
        {"done", {}, nullptr},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        NuovoCaso(k.g);
        device::Tx_Applicazione_SYS(Ctx(), 0);
        const std::string file = device::Trasmissione().FileDaTrasmettere;
        ASSERT_FALSE(avvisi.messaggi.empty());
        const auto& ultimo = avvisi.messaggi.back();
        EXPECT_EQ(ultimo.idTesto, k.g.bloccoRifiutato || k.g.fineMai || k.g.eraseMai || k.g.nakComandi ? 104 : 105);
        for (std::size_t i = 0; i + 1 < avvisi.messaggi.size(); ++i)
            EXPECT_EQ(avvisi.messaggi[i].testo.find(device::Testo(9692)), std::string::npos) << avvisi.messaggi[i].testo;
        if (k.tenuti) {
            EXPECT_NE(ultimo.testo.find("\r\n" + device::Testo(9692) + "\r\n" + file + ": " + k.tenuti + device::Testo(9693)),
                      std::string::npos)
                << ultimo.testo;
        } else {
            EXPECT_EQ(ultimo.testo.find(device::Testo(9692)), std::string::npos) << ultimo.testo;
        }
        EXPECT_FALSE(porta.isOpen());
    }
    // The 36109's own download: the blocks in front of the refused one are in, of its fixed 64 KiB.
    term.micro36109 = true;
    sim::SimTerminale s36109(Modo::Terminale, Famiglia::H8_36109);
    Scrivi("plc.s20", {Srec('2', 0x018000, {'P', 'a', 'g', 'e', 's'}), Srec('2', 0x018080, Byte(40, 7)),
                       Srec('2', 0x018100, Byte(16, 8)), Srec('8', 0, {})});
    s36109.impostaGuasti({.bloccoRifiutato = 3});
    EXPECT_FALSE(InviaA(s36109));
    ASSERT_EQ(avvisi.Numeri(), (std::vector<int>{111, 104}));
    EXPECT_NE(avvisi.messaggi[1].testo.find(device::Trasmissione().FileDaTrasmettere + ": 33024 / 65536"), std::string::npos)
        << avvisi.messaggi[1].testo;
}

// --- H8/36109 -------------------------------------------------------------------------------

TEST_F(Procedure, H836109ImageEqualsSrecCatOverTheFixedRange) {
    FermaOrologio();  // every block answered: a loaded machine's late answer must not bring a resend
    term.micro36109 = true;
    auto sim36109 = std::make_unique<sim::SimTerminale>(Modo::Terminale, Famiglia::H8_36109);
    platform::SaveSetting("Porte", "COM1", sim36109->percorso());
    // Marker record first: data before any section are not stored.
    std::vector<uint8_t> marca = {'P', 'a', 'g', 'e', 's'};
    Scrivi("plc.s20", {Srec('2', 0x010000, Byte(8, 99)), Srec('2', 0x010100, marca), Srec('2', 0x018080, Byte(40, 7)),
                       Srec('2', 0x01FFF0, Byte(16, 8)), Srec('8', 0, {})});
    device::Tx_Applicazione_SYS(Ctx(), 0);
    EXPECT_TRUE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_TRUE(sim36109->fineRicevuta());
    EXPECT_EQ(sim36109->blocchi(), 3);
    auto m = sim36109->memoria();
    auto atteso = SrecCat("plc.s20", 0x10000, 0x20000);
    for (int i = 0; i < 8; ++i) atteso[i] = 0xFF;  // before the marker: not stored
    std::vector<uint8_t> ricevuto;
    for (uint32_t x = 0x10000; x < 0x20000; ++x) ricevuto.push_back(m.count(x) ? m[x] : 0xFF);
    EXPECT_EQ(ricevuto, atteso);
    // Silent terminal: the MENU failure box, the port closed.
    OrologioReale();
    avvisi.messaggi.clear();
    sim36109->impostaGuasti({.silenzio = true});
    device::Tx_Applicazione_SYS(Ctx(), 0);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{147, 104}));
    EXPECT_FALSE(porta.isOpen());
}

// The 36109's own download against a terminal whose replies misbehave at random, a fresh one each
// run, in every other run also refusing one block: said done, the terminal holds the whole image
// and its end block, a refused block sent again; else its message. Each way out, the port closed.
TEST_F(Procedure, H836109DownloadAgainstAMisbehavingTerminalIsWholeOrFailed) {
    term.micro36109 = true;
    Scrivi("plc.s20", {Srec('2', 0x018000, {'P', 'a', 'g', 'e', 's'}), Srec('2', 0x018080, Byte(200, 7)),
                       Srec('2', 0x01FF00, Byte(16, 8)), Srec('8', 0, {})});
    const auto atteso = SrecCat("plc.s20", 0x10000, 0x20000);
    device::Tempo::ImpostaScala(0.05);
    for (const unsigned seme : sim::Semi(6)) {
        SCOPED_TRACE("seed " + std::to_string(seme));
        sim::SimTerminale lontano(Modo::Terminale, Famiglia::H8_36109);
        const sim::SimTerminale::Guasti g = DispettiDiInvio(seme, 3);
        lontano.impostaGuasti(g);
        if (InviaA(lontano)) {
            const std::vector<uint8_t> tenuti = Memoria(lontano, 0x10000, 0x20000);
            EXPECT_EQ(tenuti, atteso) << sim::Fatti(lontano);
            EXPECT_TRUE(lontano.fineRicevuta()) << sim::Fatti(lontano);
            if (g.bloccoRifiutato > 0) { EXPECT_GT(lontano.blocchi(), 4) << sim::Fatti(lontano); }
            EXPECT_EQ(avvisi.Numeri(), std::vector<int>{105}) << sim::Fatti(lontano);
        } else {
            EXPECT_FALSE(avvisi.messaggi.empty()) << sim::Fatti(lontano);
            for (const auto& a : avvisi.messaggi) EXPECT_NE(a.idTesto, 105) << sim::Fatti(lontano);
        }
    }
}

// A block refused behind the block before's second ACK, the middle one or the last: that ACK was
// taken for its answer, and the refusal, read with the next block or before the end marker, still
// answered a block. Three blocks ending at the image's last (0x1FF80) have no empty blocks after
// them to give the refusal time: it comes in only behind the end block.
TEST_F(Procedure, H836109BlockRefusedBehindARepeatedAckFailsTheDownload) {
    term.micro36109 = true;
    auto sim36109 = std::make_unique<sim::SimTerminale>(Modo::Terminale, Famiglia::H8_36109);
    // A loaded machine's late answer to GOD must not bring a second GOD, which the terminal takes for
    // the erase request's STX; the repeated ACK and the refusal keep their delays.
    OrologioDelSimulatore orologio(*sim36109, 10);
    platform::SaveSetting("Porte", "COM1", sim36109->percorso());
    std::vector<uint8_t> marca = {'P', 'a', 'g', 'e', 's'};
    const std::pair<uint32_t, int> casi[] = {{0x018000, 2}, {0x018000, 3}, {0x01FE80, 2}, {0x01FE80, 3}};
    for (const auto& [base, rifiutato] : casi) {
        SCOPED_TRACE(std::to_string(base) + " block " + std::to_string(rifiutato));
        Scrivi("plc.s20", {Srec('2', base, marca), Srec('2', base + 0x80, Byte(40, 7)), Srec('2', base + 0x100, Byte(16, 8)),
                           Srec('8', 0, {})});
        avvisi.messaggi.clear();
        sim36109->reset();
        sim36109->azzeraContatori();
        sim36109->impostaGuasti({.bloccoDueAck = rifiutato - 1, .bloccoRifiutato = rifiutato});
        device::Tx_Applicazione_SYS(Ctx(), 0);
        EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
        EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{111, 104}));
        EXPECT_FALSE(porta.isOpen());
    }
}

// --- Fujitsu / ARM application --------------------------------------------------------------

class ProceduraFujitsu : public Procedura {
protected:
    ProceduraFujitsu() : Procedura(Modo::Terminale, Famiglia::Fujitsu) {}
};

using FujitsuProcedure = ProceduraFujitsu;

TEST_F(FujitsuProcedure, PageAndSetUpSectionsWithTheirHandshakes) {
    FermaOrologio();  // the simulator answers every command: a loaded machine's late reply must not bring a retry
    term.canOpen = true;
    term.lineaModello = "Model=QO_711R";
    const std::vector<uint8_t> pagine = {'P', 'a', 'g', 'e', 's'}, setup = {'S', 'e', 't', '_', 'U', 'p'};
    // S2 records: an S1 record with a count below 16 would end the page section by itself.
    const std::vector<std::string> righe = {Srec('0', 0, {'x'}), Srec('2', 0x100, pagine), Srec('2', 0x110, {1, 2}),
                                            Srec('9', 0, {}), Srec('2', 0x200, setup), Srec('2', 0x210, {3}),
                                            Srec('9', 0, {})};
    Scrivi("plc.s20", righe);
    device::Tx_Applicazione_SYS(Ctx(), 0);
    EXPECT_TRUE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{249});
    EXPECT_EQ(sim.righe(), (std::vector<std::string>{righe[1], righe[2], righe[3], righe[4], righe[5], righe[6]}));
    auto f = sim.frame();
    std::vector<std::string> comandi;
    for (auto& x : f)
        if (x.rfind("00S", 0) != 0 && x.rfind("S", 0) != 0) comandi.push_back(x);
    EXPECT_EQ(comandi, (std::vector<std::string>{"00MENU95", "00menu15", "00CLF35", "00clf95", "00MENU95", "00menu15",
                                                 "00GOD3A", "00RESETE3"}));
    EXPECT_FALSE(porta.isOpen());
}

// The page and set-up sections against a terminal whose replies misbehave at random, a fresh one
// each run, in most runs also refusing one record: a download said done has every record in
// the terminal, none refused for good; every other ends with its message, the port closed.
TEST_F(FujitsuProcedure, DownloadAgainstAMisbehavingTerminalIsWholeOrFailed) {
    term.canOpen = true;
    term.lineaModello = "Model=QO_711R";
    const std::vector<uint8_t> pagine = {'P', 'a', 'g', 'e', 's'}, setup = {'S', 'e', 't', '_', 'U', 'p'};
    const std::vector<std::string> righe = {Srec('2', 0x100, pagine), Srec('2', 0x110, {1, 2}), Srec('9', 0, {}),
                                            Srec('2', 0x200, setup), Srec('2', 0x210, {3}), Srec('9', 0, {})};
    Scrivi("plc.s20", righe);
    for (const unsigned seme : sim::Semi(6)) {
        SCOPED_TRACE("seed " + std::to_string(seme));
        sim::SimTerminale lontano(Modo::Terminale, Famiglia::Fujitsu);
        sim::SimTerminale::Guasti g = sim::Dispetti(seme, ~0u, 6);
        g.dispettiTardaMs = 100;
        g.rigaRifiutata = int(seme % 7);  // 0: none
        lontano.impostaGuasti(g);
        if (InviaA(lontano)) {
            // Every record in, in order; a refused one sent again after its refusal.
            const auto avute = lontano.righe();
            std::vector<std::string> senzaRifiuto = avute;
            if (g.rigaRifiutata > 0 && std::size_t(g.rigaRifiutata) <= avute.size())
                senzaRifiuto.erase(senzaRifiuto.begin() + (g.rigaRifiutata - 1));
            EXPECT_EQ(senzaRifiuto, righe) << sim::Fatti(lontano);
            EXPECT_EQ(avvisi.Numeri(), std::vector<int>{249});
        } else {
            EXPECT_FALSE(avvisi.messaggi.empty()) << sim::Fatti(lontano);
            for (const auto& a : avvisi.messaggi) EXPECT_NE(a.idTesto, 249) << sim::Fatti(lontano);
        }
    }
}

// A terminal that answers nothing to the first request: the box says so and what to check.
TEST_F(FujitsuProcedure, SilentTerminalSaysWhatToCheck) {
    term.canOpen = true;
    term.lineaModello = "Model=QO_711R";
    Scrivi("plc.s20", {Srec('2', 0x100, {'P', 'a', 'g', 'e', 's'}), Srec('9', 0, {})});
    sim.impostaGuasti({.silenzio = true});
    device::Tx_Applicazione_SYS(Ctx(), 0);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    ASSERT_EQ(avvisi.Numeri(), std::vector<int>{108});
    EXPECT_NE(avvisi.messaggi[0].testo.find("[Err.1]\r\n" + device::TestoNessunaRisposta(1)), std::string::npos)
        << avvisi.messaggi[0].testo;
    EXPECT_FALSE(porta.isOpen());
}

// The end of the set-up erase read together with the synchronisation's answer, and with a second SYN
// a resent request earned: the erase is seen done and the records go.
TEST_F(FujitsuProcedure, EraseAckInTheSynchronisationsReadIsSeen) {
    term.canOpen = true;
    term.lineaModello = "Model=QO_711R";
    const std::vector<std::string> righe = {Srec('2', 0x200, {'S', 'e', 't', '_', 'U', 'p'}), Srec('2', 0x210, {3}),
                                            Srec('9', 0, {})};
    Scrivi("plc.s20", righe);
    for (const int syn : {1, 2}) {
        SCOPED_TRACE(syn);
        sim::SimTerminale lontano(Modo::Terminale, Famiglia::Fujitsu);
        lontano.impostaGuasti({.synEAckInsieme = syn});
        EXPECT_TRUE(InviaA(lontano));
        EXPECT_EQ(avvisi.Numeri(), std::vector<int>{249});
        EXPECT_EQ(lontano.righe(), righe);
    }
}

// The set-up erase refused among other bytes, or beside an ACK: the download ends at the refusal with
// the flash fault, not at the erase's time-out; an ACK among other bytes is still no end of it.
TEST_F(FujitsuProcedure, SetUpEraseRefusedAmongOtherBytesEndsAtTheRefusal) {
    OrologioDelSimulatore orologio(sim, 10);
    term.canOpen = true;
    term.lineaModello = "Model=QO_711R";
    Scrivi("plc.s20", {Srec('2', 0x200, {'S', 'e', 't', '_', 'U', 'p'}), Srec('2', 0x210, {3}), Srec('9', 0, {})});
    struct Caso {
        const char* nome;
        std::string fine;
        int stato;
    };
    const Caso casi[] = {
        {"NAK behind noise", "\x7F" "A\x15", 114},
        {"NAK beside ACK", "\x06\x15", 114},
        {"ACK behind noise", "\x7F" "A\x06", 149},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        NuovoCaso({.fineErase = caso.fine});
        vista = VistaRegistrata{};
        device::Tx_Applicazione_SYS(Ctx(), 0);
        EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
        EXPECT_EQ(avvisi.Numeri(), std::vector<int>{104});
        const auto& st = vista.stati;
        EXPECT_NE(std::find(st.begin(), st.end(), device::Testo(caso.stato)), st.end());
        EXPECT_EQ(std::find(st.begin(), st.end(), device::Testo(caso.stato == 114 ? 149 : 114)), st.end());
        EXPECT_TRUE(sim.righe().empty());  // no set-up record after a failed erase
        EXPECT_FALSE(porta.isOpen());
    }
}

// A set-up record refused behind the record before's second acknowledgement, which was taken for
// its answer: the refusal, read with the next record or before it, still answered a record.
TEST_F(FujitsuProcedure, SetUpRecordRefusedBehindARepeatedAckFailsTheDownload) {
    // A late answer on a loaded machine must not bring a retry, which shifts the terminal's count.
    OrologioDelSimulatore orologio(sim, 10);
    term.canOpen = true;
    term.lineaModello = "Model=QO_711R";
    const std::vector<uint8_t> setup = {'S', 'e', 't', '_', 'U', 'p'};
    Scrivi("plc.s20", {Srec('2', 0x200, setup), Srec('2', 0x210, {3}), Srec('2', 0x220, {4}), Srec('9', 0, {})});
    sim.impostaGuasti({.rigaDueAck = 1, .rigaRifiutata = 2});
    device::Tx_Applicazione_SYS(Ctx(), 0);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    ASSERT_EQ(avvisi.Numeri(), std::vector<int>{108});
    EXPECT_NE(avvisi.messaggi[0].testo.find("[Err.3]"), std::string::npos);
    EXPECT_FALSE(porta.isOpen());
}

// The same for the framed records of the page section: the refusal of the record that took the
// repeated ACK comes while the window is drawn before the next record (a drawing long enough for the
// simulator's answer on a loaded machine), and is no stale reply that record's send may drop.
TEST_F(FujitsuProcedure, PageRecordRefusedBehindARepeatedAckFailsTheDownload) {
    // The protocol's own waits, not a tenth of them: on a loaded machine a first ACK read late must not
    // bring a resend, which the terminal would count as the next record. The far end's clock does not
    // fit here: it would hand the refusal over with the repeated ACK, before the drawing.
    device::Tempo::ImpostaScala(1.0);
    term.canOpen = true;
    term.lineaModello = "Model=QO_711R";
    const std::vector<uint8_t> pagine = {'P', 'a', 'g', 'e', 's'};
    Scrivi("plc.s20", {Srec('2', 0x100, pagine), Srec('2', 0x110, {1, 2}), Srec('2', 0x120, {3}), Srec('9', 0, {})});
    // The drawing before the third record lasts until the second one's refusal has reached the line: a
    // simulator held back on a loaded machine would otherwise send it after the third record went out,
    // where no program could tell it from the third one's answer.
    struct VistaLenta : VistaRegistrata {
        platform::SerialLine* linea = nullptr;
        void Barra(int mn, int mx, int v) override {
            VistaRegistrata::Barra(mn, mx, v);
            if (v != 3) return;
            const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (linea->isOpen() && linea->bytesWaiting() == 0 && std::chrono::steady_clock::now() < fine)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the rest of its frame
        }
    } lenta;
    lenta.linea = &porta;
    sim.impostaGuasti({.rigaDueAck = 1, .rigaRifiutata = 2});
    device::Tx_Applicazione_SYS(device::ContestoTx{porta, lenta, term, opz}, 0);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{111});
    EXPECT_FALSE(porta.isOpen());
}

// The repeated ACK of the record before and this record's refusal read at once: the record's command
// has one answer, and the refusal beside the acknowledgement is it.
TEST_F(FujitsuProcedure, PageRecordRefusalReadWithARepeatedAckFailsTheDownload) {
    term.canOpen = true;
    term.lineaModello = "Model=QO_711R";
    const std::vector<uint8_t> pagine = {'P', 'a', 'g', 'e', 's'};
    Scrivi("plc.s20", {Srec('2', 0x100, pagine), Srec('2', 0x110, {1, 2}), Srec('2', 0x120, {3}), Srec('9', 0, {})});
    sim.impostaGuasti({.rigaAckENak = 2});
    device::Tx_Applicazione_SYS(Ctx(), 0);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{111});
    EXPECT_FALSE(porta.isOpen());
}

// A stop once the terminal began erasing a section says, in its failure box, how many records of it
// the terminal acknowledged; a section the terminal finished is whole and not spoken of.
TEST_F(FujitsuProcedure, AStopAfterASectionsEraseSaysWhatTheTerminalNowHolds) {
    term.canOpen = true;
    term.lineaModello = "Model=QO_711R";
    const std::vector<uint8_t> pagine = {'P', 'a', 'g', 'e', 's'}, setup = {'S', 'e', 't', '_', 'U', 'p'};
    Scrivi("plc.s20", {Srec('2', 0x100, pagine), Srec('2', 0x110, {1, 2}), Srec('9', 0, {}), Srec('2', 0x200, setup),
                       Srec('2', 0x210, {3}), Srec('9', 0, {})});
    // Records are counted over both sections: 1-3 the pages, 4-6 the set-up.
    const struct {
        const char* nome;
        sim::SimTerminale::Guasti g;
        int box;
        const char* tenute;  // nullptr: nothing erased is spoken of
    } casi[] = {
        {"second page record refused", {.rigaRifiutata = 2}, 111, "1"},
        {"second set-up record refused", {.rigaRifiutata = 5}, 108, "1"},
        {"set-up erase never ends", {.eraseMai = true}, 104, "0"},
        {"download menu refused", {.nakComandi = true}, 108, nullptr},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        NuovoCaso(k.g);
        device::Tx_Applicazione_SYS(Ctx(), 0);
        EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
        ASSERT_EQ(avvisi.Numeri(), std::vector<int>{k.box});
        const std::string& testo = avvisi.messaggi[0].testo;
        if (k.tenute) {
            EXPECT_NE(testo.find("\r\n" + device::Testo(9692) + "\r\n" + device::Trasmissione().FileDaTrasmettere + ": " +
                                 k.tenute + device::Testo(9694)),
                      std::string::npos)
                << testo;
        } else {
            EXPECT_EQ(testo.find(device::Testo(9692)), std::string::npos) << testo;
        }
        EXPECT_FALSE(porta.isOpen());
    }
}

TEST_F(FujitsuProcedure, ColourEraseGivesUpAfterFiftyPolls) {
    term.canOpen = true;
    term.displayColori = true;
    sim.impostaGuasti({.clfOccupato = 1000});
    // Each busy poll waits out its reply's time-out and a second's pause, fifty times over; the
    // outcome is the same whenever a reply comes, so the clock runs fast.
    device::Tempo::ImpostaScala(0.02);
    Scrivi("plc.s20", {Srec('1', 0x100, {'P', 'a', 'g', 'e', 's'}), Srec('9', 0, {})});
    device::Tx_Applicazione_SYS(Ctx(), 0);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{114});
    // The simulator reads the last poll on its own thread, on a loaded machine after the flow gave up.
    const auto polls = [&] {
        const auto f = sim.frame();
        return std::count(f.begin(), f.end(), std::string("00clf95"));
    };
    sim.attendi([&] { return polls() >= 50; }, 2000);
    EXPECT_EQ(polls(), 50);
}

TEST_F(FujitsuProcedure, ArmRemoteDownloadWithSectionChecks) {
    term.cpuArm = "YES";
    term.lineaModello = "Model=DUX";
    Scrivi("plc.s20", {Srec('0', 0, {}), Srec('3', 0x08004000, {1, 2, 3}), Srec('3', 0x08004010, {4}), Srec('7', 0, {}),
                       Srec('7', 0, {})});
    device::Tx_Applicazione_SYS(Ctx(), 2);
    EXPECT_TRUE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{105});
    std::vector<std::string> controlli;
    for (auto& r : sim.righe())
        if (r.rfind("SB", 0) == 0 || r.rfind("SE", 0) == 0 || r.rfind("SC", 0) == 0) controlli.push_back(r.substr(0, 10));
    EXPECT_EQ(controlli, (std::vector<std::string>{"SB08004000", "SE08004011", "SC0000000A", "SB7FFFFFFF", "SE00000000",
                                                   "SC00000000"}));
    auto f = sim.frame();
    EXPECT_NE(std::find(f.begin(), f.end(), "00D00015A00\x04" "3F"), f.end());
    EXPECT_NE(std::find(f.begin(), f.end(), "00D0001A500\x04" "3F"), f.end());
}

// A far end that answers each frame by its text, each answer at its own delay after the frame came:
// for the ordering of late answers that no terminal's timing alone brings. The delays are real time,
// or, given the protocol's pace (`velocita`, the inverse of Tempo's scale), on a program clock that
// stands still while this far end has a frame or a due answer in hand.
class PariCopione {
public:
    struct Risposta {
        std::string dati;
        int ritardoMs = 0;
    };
    explicit PariCopione(std::function<std::vector<Risposta>(const std::string&)> copione, double velocita = 0)
        : copione_(std::move(copione)), coppia_(sim::ApriCoppiaPty()) {
        if (velocita > 0)
            orologio_ = std::make_unique<sim::OrologioLontano>([this](int64_t ora) { return InLavoro(ora); },
                                                               [this] { return Prossimo(); }, velocita);
        filo_ = std::thread([this] { Ciclo(); });
    }
    ~PariCopione() {
        fine_ = true;
        filo_.join();
        orologio_.reset();
        ::close(coppia_.master);
        if (coppia_.slaveTenuto >= 0) ::close(coppia_.slaveTenuto);
    }
    const std::string& percorso() const { return coppia_.percorso; }

private:
    int64_t Ora() const {
        if (orologio_) return orologio_->Ora();
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    bool InLavoro(int64_t ora) {
        std::lock_guard<std::mutex> l(m_);
        return occupato_ || sim::DaLeggere(coppia_.master) || (!coda_.empty() && coda_.front().first <= ora);
    }
    int64_t Prossimo() {
        std::lock_guard<std::mutex> l(m_);
        return coda_.empty() ? std::numeric_limits<int64_t>::max() : coda_.front().first;
    }
    void Ciclo() {
        std::string buf;
        while (!fine_) {
            char b[512];
            {
                std::lock_guard<std::mutex> l(m_);
                occupato_ = true;
            }
            const ssize_t n = ::read(coppia_.master, b, sizeof b);
            const int64_t ora = Ora();
            if (n > 0) buf.append(b, std::size_t(n));
            bool scritto = false;
            {
                std::lock_guard<std::mutex> l(m_);
                for (std::size_t s, e; (s = buf.find('\x02')) != std::string::npos && (e = buf.find('\x03', s)) != std::string::npos;) {
                    for (const Risposta& r : copione_(buf.substr(s + 1, e - s - 1)))
                        coda_.emplace_back(ora + int64_t(r.ritardoMs) * 1000000, r.dati);
                    buf.erase(0, e + 1);
                }
                std::stable_sort(coda_.begin(), coda_.end(), [](auto& x, auto& y) { return x.first < y.first; });
                while (!coda_.empty() && coda_.front().first <= ora) {
                    (void)!::write(coppia_.master, coda_.front().second.data(), coda_.front().second.size());
                    coda_.erase(coda_.begin());
                    scritto = true;
                }
            }
            if (scritto && orologio_) sim::AttendiConsegna(coppia_.slaveTenuto);
            {
                std::lock_guard<std::mutex> l(m_);
                occupato_ = false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::function<std::vector<Risposta>(const std::string&)> copione_;
    sim::CoppiaPty coppia_;
    std::unique_ptr<sim::OrologioLontano> orologio_;
    std::mutex m_;
    bool occupato_ = false;  // a read and its answers in hand
    std::vector<std::pair<int64_t, std::string>> coda_;
    std::atomic<bool> fine_{false};
    std::thread filo_;
};

const std::string kAckFrame{'\x02', '\x06', '0', '6', '\x03'}, kNakFrame{'\x02', '\x15', '1', '5', '\x03'};

// The end record's acknowledgement comes twice and each section check is answered late, so each
// check takes the answer of the one before: the refusal of the last check comes after the file was
// sent, and fails the download instead of going with the closing request's flush.
TEST_F(FujitsuProcedure, ArmRemoteSectionCheckRefusedBehindARepeatedAckFailsTheDownload) {
    term.cpuArm = "YES";
    term.lineaModello = "Model=DUX";
    Scrivi("plc.s20", {Srec('3', 0x08004000, {1}), Srec('7', 0, {})});
    // The protocol's own times: the wait after the file is one a late refusal comes in. The delays
    // are on the program's clock, which a loaded machine's late far end holds back with it.
    device::Tempo::ImpostaScala(1.0);
    PariCopione lontano(
        [&](const std::string& t) -> std::vector<PariCopione::Risposta> {
            if (t == "00menu15") return {{"OK"}};
            if (t.rfind("00d0001", 0) == 0) return {{std::string("\x02" "0000C0" "\x03")}};
            if (t.rfind("00S7", 0) == 0) return {{kAckFrame}, {kAckFrame, 20}};
            if (t.rfind("00SB", 0) == 0 || t.rfind("00SE", 0) == 0) return {{kAckFrame, 50}};
            if (t.rfind("00SC", 0) == 0) return {{kNakFrame, 50}};
            return {{kAckFrame}};
        },
        1.0);
    platform::SaveSetting("Porte", "COM1", lontano.percorso());
    device::Tx_Applicazione_SYS(Ctx(), 2);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{121, 108}));
    EXPECT_FALSE(porta.isOpen());
}

// A data line's and a section check's first acknowledgement comes past its try's wait: it answers
// that try, the only text out, and the text is not sent again. Sent again at once, the terminal took
// it twice and each try after read the one before's answer.
TEST_F(FujitsuProcedure, ArmRemoteLateAcknowledgementAnswersItsOwnTry) {
    term.cpuArm = "YES";
    term.lineaModello = "Model=DUX";
    Scrivi("plc.s20", {Srec('3', 0x08004000, {1}), Srec('3', 0x08004010, {2}), Srec('7', 0, {})});
    device::Tempo::ImpostaScala(1.0);
    std::map<std::string, int> visti;
    PariCopione lontano(
        [&](const std::string& t) -> std::vector<PariCopione::Risposta> {
            if (t == "00menu15") return {{"OK"}};
            if (t.rfind("00d0001", 0) == 0) return {{std::string("\x02" "0000C0" "\x03")}};
            const int volta = ++visti[t];
            // Past the one-second wait, well before a late answer can no longer come.
            const bool tardi = volta == 1 && (t.rfind("00S3", 0) == 0 || t.rfind("00SE", 0) == 0);
            return {{kAckFrame, tardi ? 2500 : 0}};
        },
        1.0);
    platform::SaveSetting("Porte", "COM1", lontano.percorso());
    device::Tx_Applicazione_SYS(Ctx(), 2);
    EXPECT_TRUE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{105});
    int righe = 0;
    for (const auto& [testo, volte] : visti) {
        if (testo.rfind("00S3", 0) == 0 || testo.rfind("00SB", 0) == 0 || testo.rfind("00SE", 0) == 0 ||
            testo.rfind("00SC", 0) == 0) {
            ++righe;
            EXPECT_EQ(volte, 1) << testo;
        }
    }
    EXPECT_EQ(righe, 5);
    EXPECT_FALSE(porta.isOpen());
}

// The last record of a download takes the repeated acknowledgement of the one before, and its
// refusal comes behind the closing RESET's answer: the download is not done. (Should the repeated
// acknowledgement come before the last record goes, that record waits in vain for its own answer
// and fails as well.)
TEST_F(FujitsuProcedure, LastRecordRefusedBehindARepeatedAckFailsTheDownload) {
    term.canOpen = true;
    term.lineaModello = "Model=QO_711R";
    Scrivi("plc.s20", {Srec('2', 0x100, {'P', 'a', 'g', 'e', 's'}), Srec('9', 0, {})});
    // Protocol times three times long: the pause after the RESET, in which the refusal comes, stays
    // longer than a loaded machine's delays; the refusal comes well after the RESET's own answer.
    device::Tempo::ImpostaScala(3.0);
    PariCopione lontano([&](const std::string& t) -> std::vector<PariCopione::Risposta> {
        if (t == "00menu15" || t == "00clf95") return {{"OK"}};
        if (t.rfind("00S2", 0) == 0) return {{kAckFrame}, {kAckFrame, 20}};
        if (t.rfind("00S9", 0) == 0) return {};
        if (t.rfind("00RESET", 0) == 0) return {{kAckFrame}, {kNakFrame, 100}};
        return {{kAckFrame}};
    });
    platform::SaveSetting("Porte", "COM1", lontano.percorso());
    device::Tx_Applicazione_SYS(Ctx(), 0);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{111});
    EXPECT_FALSE(porta.isOpen());
}

TEST_F(FujitsuProcedure, ArmSystemDownloadSendsOnlyRecordsAboveTheBootArea) {
    term.cpuArm = "YES";
    term.fileSistema = (modello / "os.s20").string();
    const std::string alto = Srec('3', 0x08004000, {5});
    // Records after the first termination are not sent.
    Scrivi("os.s20", {Srec('0', 0, {}), Srec('3', 0x08003FF0, {1}), alto, Srec('7', 0x08004000, {}), Srec('3', 0x08005000, {2}),
                      Srec('7', 0x08005000, {})});
    device::Tx_Applicazione_SYS(Ctx(), 1);
    EXPECT_TRUE(device::Trasmissione().EsitoTrasmissione);
    std::vector<std::string> record;
    for (auto& r : sim.righe()) record.push_back(r);
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[0], alto);  // framed with its checksum on the line
    EXPECT_EQ(record[1].substr(0, 2), "S7");
}

// The ARM operating system against a terminal whose replies misbehave at random, a fresh one each
// run: said done, the terminal holds every record above the boot area, in order (one sent again
// after a lost acknowledgement lands where it did); else a message and no success. Each way out,
// the port closed.
TEST_F(FujitsuProcedure, ArmSystemDownloadAgainstAMisbehavingTerminalIsWholeOrFailed) {
    term.cpuArm = "YES";
    term.fileSistema = (modello / "os.s20").string();
    const std::vector<std::string> righe = {Srec('3', 0x08004000, Byte(16, 5)), Srec('3', 0x08004010, Byte(16, 6)),
                                            Srec('3', 0x08004020, {7}), Srec('7', 0x08004000, {})};
    Scrivi("os.s20", righe);
    device::Tempo::ImpostaScala(0.05);
    for (const unsigned seme : sim::Semi(6)) {
        SCOPED_TRACE("seed " + std::to_string(seme));
        sim::SimTerminale lontano(Modo::Terminale, Famiglia::Fujitsu);
        sim::SimTerminale::Guasti g = sim::Dispetti(seme, ~0u, 6);
        g.dispettiTardaMs = 100;
        lontano.impostaGuasti(g);
        platform::SaveSetting("Porte", "COM1", lontano.percorso());
        avvisi.messaggi.clear();
        avvisi.risposte = {6};
        device::AzzeraTrasmissione();
        device::Tx_Applicazione_SYS(Ctx(), 1);
        EXPECT_FALSE(porta.isOpen());
        if (device::Trasmissione().EsitoTrasmissione) {
            std::vector<std::string> avute = lontano.righe();
            avute.erase(std::unique(avute.begin(), avute.end()), avute.end());
            EXPECT_EQ(avute, righe) << sim::Fatti(lontano);
            EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{141, 105})) << sim::Fatti(lontano);
        } else {
            EXPECT_GE(avvisi.messaggi.size(), 2u) << sim::Fatti(lontano);
            for (const auto& a : avvisi.messaggi) EXPECT_NE(a.idTesto, 105) << sim::Fatti(lontano);
        }
    }
}

// The same for the records of the system form: the terminal's operating system.
TEST_F(FujitsuProcedure, ArmSystemRecordRefusedBehindARepeatedAckFailsTheDownload) {
    OrologioDelSimulatore orologio(sim, 10);  // no retry for a late answer, as above
    term.cpuArm = "YES";
    term.fileSistema = (modello / "os.s20").string();
    Scrivi("os.s20", {Srec('3', 0x08004000, {5}), Srec('3', 0x08004010, {6}), Srec('3', 0x08004020, {7}),
                      Srec('7', 0x08004000, {})});
    sim.impostaGuasti({.rigaDueAck = 1, .rigaRifiutata = 2});
    device::Tx_Applicazione_SYS(Ctx(), 1);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{141, 108, 109}));
    EXPECT_FALSE(porta.isOpen());
    // A record refused as its own answer: the system was cleared, the last box says so and how many
    // records the terminal acknowledged before it.
    NuovoCaso({.rigaRifiutata = 3});
    device::Tx_Applicazione_SYS(Ctx(), 1);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    ASSERT_EQ(avvisi.Numeri(), (std::vector<int>{141, 108, 109}));
    EXPECT_NE(avvisi.messaggi[2].testo.find("\r\n" + device::Testo(9692) + "\r\n" + term.fileSistema + ": 2" + device::Testo(9694)),
              std::string::npos)
        << avvisi.messaggi[2].testo;
    EXPECT_FALSE(porta.isOpen());
}

// And for the remote download's records, each tried up to three times.
TEST_F(FujitsuProcedure, ArmRemoteRecordRefusedBehindARepeatedAckFailsTheDownload) {
    // A loaded machine's late answer to MENU or to the first record must not bring a retry, which
    // shifts the terminal's count of records; the repeated ACK and the refusal keep their order.
    OrologioDelSimulatore orologio(sim, 10);
    term.cpuArm = "YES";
    term.lineaModello = "Model=DUX";
    Scrivi("plc.s20", {Srec('3', 0x08004000, {1}), Srec('3', 0x08004010, {2}), Srec('3', 0x08004020, {3}), Srec('7', 0, {})});
    sim.impostaGuasti({.rigaDueAck = 1, .rigaRifiutata = 2});
    device::Tx_Applicazione_SYS(Ctx(), 2);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_FALSE(avvisi.Numeri().empty());
    EXPECT_EQ(avvisi.Numeri().front(), 147) << ::testing::PrintToString(avvisi.Numeri());
    EXPECT_FALSE(porta.isOpen());
}

TEST_F(FujitsuProcedure, ArmFailuresCloseTheLinkWithTheirMessage) {
    term.cpuArm = "YES";
    term.fileSistema = (modello / "os.s20").string();
    Scrivi("plc.s20", {Srec('3', 0x08004000, {1}), Srec('7', 0, {})});
    Scrivi("os.s20", {Srec('3', 0x08004000, {1}), Srec('7', 0, {})});
    // Remote download to a silent terminal: no ACK to MENU in 3 tries.
    sim.impostaGuasti({.silenzio = true});
    device::Tx_Applicazione_SYS(Ctx(), 2);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    ASSERT_EQ(avvisi.Numeri(), std::vector<int>{108});
    EXPECT_NE(avvisi.messaggi[0].testo.find(" Er16: "), std::string::npos);
    EXPECT_NE(avvisi.messaggi[0].testo.find("\r\n" + device::TestoNessunaRisposta(1)), std::string::npos) << avvisi.messaggi[0].testo;
    EXPECT_FALSE(porta.isOpen());
    // System download whose erase never ends: 50 clock seconds, then 114.
    sim.impostaGuasti({.eraseMai = true});
    avvisi.messaggi.clear();
    device::Tx_Applicazione_SYS(Ctx(), 1);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{141, 114}));
    EXPECT_FALSE(porta.isOpen());
}

// --- Fujitsu firmware through the boot ROM ---------------------------------------------------

class FirmwareFujitsu : public Procedura {
protected:
    FirmwareFujitsu() : Procedura(Modo::BootFujitsu) {
        term.canOpen = true;
        term.fileSistema = (modello / "os.s20").string();
        std::string riga;
        for (int i = 0; i < 615; ++i) {
            char b[48];
            for (int k = 0; k < 20; ++k) std::snprintf(b + 2 * k, 3, "%02X", (i * 20 + k) & 0xFF);
            loader += std::string(b) + "\r\n";
        }
        WriteFileBytes(modello / device::FileLoaderRam, loader);
    }
    std::string loader;
};

using FujitsuFirmware = FirmwareFujitsu;

TEST_F(FujitsuFirmware, RomFramesLoaderDialogueAndBinaryRecords) {
    const std::string s2 = "S20800001001020304DD";
    EXPECT_EQ(device::BinaryS2Record(s2), std::string("S2\x08\x00\x00\x10\x01\x02\x03\x04\xDD", 11));
    Scrivi("os.s20", {Srec('0', 0, {}), s2, Srec('2', 0x001100, Byte(20, 6)), Srec('8', 0, {})});
    device::Tx_Applicazione_SYS(Ctx(), 1);
    EXPECT_TRUE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{141, 105}));
    EXPECT_EQ(sim.frameRom(), 7);
    std::string atteso;
    for (std::size_t i = 0; i < 11008; ++i) atteso += static_cast<char>(i & 0xFF);
    EXPECT_EQ(sim.loader(), atteso);
    // The upload shows its percentage before every byte, then 100%.
    ASSERT_GT(vista.percentuali.size(), 11008u);
    for (std::size_t i : {std::size_t(0), std::size_t(55), std::size_t(5504), std::size_t(11007)})
        EXPECT_EQ(vista.percentuali[i], std::to_string(std::lround(double(i) * 100 / 11008)) + "%") << i;
    EXPECT_EQ(vista.percentuali[11008], "100%");
    EXPECT_EQ(sim.comandiLoader(), (std::vector<std::string>{"V", "V", "R\r", "i\r", "b", "c", "n", "HEXDWL\r"}));
    EXPECT_EQ(Memoria(0x10, 0x14), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(Memoria(0x1100, 0x1114), Byte(20, 6));
    EXPECT_EQ(porta.settings(), "19200,N,8,1");
}

TEST_F(FujitsuFirmware, WrongCaseAndMissingLoader) {
    Scrivi("os.s20", {Srec('2', 0x001000, {1}), Srec('8', 0, {})});
    sim.impostaGuasti({.loaderMinuscolo = true});
    device::Tx_Applicazione_SYS(Ctx(), 1);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{141, 101}));  // "f" is no answer to the sync
    EXPECT_FALSE(porta.isOpen());
    // An image path that names a folder is no image: nothing goes out, where the flash was erased
    // and an update of no record reported done.
    sim.impostaGuasti({});
    term.fileSistema = (modello / "cartella.s20").string();
    std::filesystem::create_directory(term.fileSistema);
    avvisi.messaggi.clear();
    const int frame = sim.frameRom();
    device::Tx_Applicazione_SYS(Ctx(), 1);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    ASSERT_EQ(avvisi.Numeri(), (std::vector<int>{141, 115}));
    EXPECT_NE(avvisi.messaggi[1].testo.find(" Er11: " + term.fileSistema), std::string::npos);
    EXPECT_EQ(sim.frameRom(), frame);
    term.fileSistema = (modello / "os.s20").string();

    std::filesystem::remove(modello / device::FileLoaderRam);
    avvisi.messaggi.clear();
    device::Tx_Applicazione_SYS(Ctx(), 1);
    ASSERT_EQ(avvisi.Numeri(), (std::vector<int>{141, 115}));
    EXPECT_NE(avvisi.messaggi[1].testo.find(device::FileLoaderRam), std::string::npos);
}

// --- H8 boot mode ----------------------------------------------------------------------------

class BootH8 : public Procedura {
protected:
    BootH8() : Procedura(Modo::BootH8) {
        opz.cartellaProgramma = cartella.path().string();
        // Our own loader: three S2 records of the chip's RAM, then S9.
        loader = {Srec('2', 0xFFE080, Byte(16, 0x40)), Srec('2', 0xFFE090, Byte(16, 0x50)),
                  Srec('2', 0xFFE0A0, Byte(4, 0x60)), "S9030000FC"};
        Scrivi(device::FileLoaderBoot, loader);
    }
    std::vector<std::string> loader;
};

TEST_F(BootH8, LoaderThenBootImageInChipBlocks) {
    // QO_670 is a 36109: loader at 9600, image at 19200 in 128-byte blocks.
    sim.impostaDimBlocco(128);
    Scrivi("Boot_670.s20", {Srec('1', 0x0010, Byte(32, 1)), Srec('1', 0x0400, Byte(8, 2)), Srec('9', 0, {})});
    device::AggiornaBoot(Ctx());
    EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{306, 105}));
    std::string atteso;
    for (int s : {0x40, 0x50})
        for (auto b : Byte(16, static_cast<uint8_t>(s))) atteso += static_cast<char>(b);
    for (auto b : Byte(4, 0x60)) atteso += static_cast<char>(b);
    EXPECT_EQ(sim.loader(), atteso);
    EXPECT_EQ(Memoria(0, 0x480), SrecCat("Boot_670.s20", 0, 0x480));
    EXPECT_EQ(sim.blocchi(), 2);
    bool a19200 = false;
    for (auto& e : porta.eventi()) a19200 |= e.tipo == SerialLine::EventoLinea::Tipo::Impostazioni && e.impostazioni == "19200,N,8,1";
    EXPECT_TRUE(a19200);
    EXPECT_FALSE(porta.isOpen());
}

// The last boot block refused behind the block before's second acknowledgement, which was taken for
// its answer: the refusal, come before the chip is left, fails the update.
TEST_F(BootH8, LastBlockRefusedBehindARepeatedAckFailsTheUpdate) {
    OrologioDelSimulatore orologio(sim, 10);
    sim.impostaDimBlocco(128);
    Scrivi("Boot_670.s20", {Srec('1', 0x0010, Byte(32, 1)), Srec('1', 0x0400, Byte(8, 2)), Srec('9', 0, {})});
    sim.impostaGuasti({.bloccoDueAck = 1, .bloccoRifiutato = 2});
    device::AggiornaBoot(Ctx());
    EXPECT_EQ(sim.blocchi(), 2);
    EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{306, 108, 146, 104}));
    EXPECT_FALSE(porta.isOpen());
}

// The boot dialogue against a chip whose replies (bit-rate answer, echoes, acknowledgements)
// misbehave at random, a fresh one each run: an update said done left the whole loader and the
// whole boot image in the chip; every other ends with its message. Each way out, the port closed.
TEST_F(BootH8, UpdateAgainstAMisbehavingChipIsWholeOrFailed) {
    Scrivi("Boot_670.s20", {Srec('1', 0x0010, Byte(32, 1)), Srec('1', 0x0400, Byte(8, 2)), Srec('9', 0, {})});
    std::string atteso;
    for (int s : {0x40, 0x50})
        for (auto b : Byte(16, static_cast<uint8_t>(s))) atteso += static_cast<char>(b);
    for (auto b : Byte(4, 0x60)) atteso += static_cast<char>(b);
    for (const unsigned seme : sim::Semi(6)) {
        SCOPED_TRACE("seed " + std::to_string(seme));
        sim::SimTerminale chip(Modo::BootH8);
        chip.impostaDimBlocco(128);
        sim::SimTerminale::Guasti g = sim::Dispetti(seme, ~0u, 2);
        g.dispettiTardaMs = 100;
        chip.impostaGuasti(g);
        CollegaChip(chip);
        device::AggiornaBoot(Ctx());
        porta.setOsservatore({});
        EXPECT_FALSE(porta.isOpen());
        ASSERT_FALSE(avvisi.messaggi.empty());
        if (avvisi.messaggi.back().idTesto == 105) {
            EXPECT_EQ(chip.loader(), atteso) << sim::Fatti(chip);
            const std::vector<uint8_t> tenuti = Memoria(chip, 0, 0x480);
            EXPECT_EQ(tenuti, SrecCat("Boot_670.s20", 0, 0x480)) << sim::Fatti(chip);
        }
        for (std::size_t i = 0; i + 1 < avvisi.messaggi.size(); ++i) EXPECT_NE(avvisi.messaggi[i].idTesto, 105);
    }
}

// A DUX whose catalogue entry does not say ARM goes the chip's boot dialogue, which has no boot image
// to send for that chip: the update says it failed rather than that it programmed the terminal.
TEST_F(BootH8, AChipWithoutABootImageStepIsNoSuccess) {
    // The protocol's own times: the chip answers every step within them, however loaded the machine,
    // so only the missing image step may fail the update.
    device::Tempo::ImpostaScala(1.0);
    term.lineaModello = "Model=DUX";
    const auto f = cartella / "DUX";
    std::filesystem::create_directories(f);
    WriteFileBytes(f / "BOOT_DUX.s20", Righe({Srec('1', 0, {1}), Srec('9', 0, {})}));
    term.cartellaModello = f.string();
    WriteFileBytes(f / device::FileLoaderBoot, Righe(loader));
    device::AggiornaBoot(Ctx());
    EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{306, 103}));
    EXPECT_EQ(sim.blocchi(), 0);
    EXPECT_FALSE(porta.isOpen());
}

TEST_F(BootH8, FailuresOfTheBootDialogue) {
    term.lineaModello = "Model=WYL_31";  // 2145B
    const auto f = cartella / "Wyl_31";
    std::filesystem::create_directories(f);
    WriteFileBytes(f / "Boot_31.s20", Righe({Srec('1', 0, {1}), Srec('9', 0, {})}));
    term.cartellaModello = f.string();
    WriteFileBytes(f / device::FileLoaderBoot, Righe(loader));
    sim.impostaDimBlocco(128);
    struct Caso {
        const char* nome;
        sim::SimTerminale::Guasti g;
        std::vector<int> avvisi;
    };
    const Caso casi[] = {
        {"silent chip", {.silenzio = true}, {306, 101}},
        {"wrong echo", {.echoSbagliato = true}, {306, 109, 110, 103}},
        {"block not acknowledged", {.bloccoSbagliato = 1}, {306, 108, 146, 104}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        sim.reset();
        sim.azzeraContatori();
        sim.impostaGuasti(c.g);
        avvisi.messaggi.clear();
        device::AggiornaBoot(Ctx());
        EXPECT_EQ(avvisi.Numeri(), c.avvisi);
        EXPECT_FALSE(porta.isOpen());
    }
    // A boot image the system cannot look at (a link that leads to itself) is a missing one, told as
    // such, where the look threw out of the update.
    std::filesystem::remove(f / "Boot_31.s20");
    std::filesystem::create_symlink(f / "Boot_31.s20", f / "Boot_31.s20");
    avvisi.messaggi.clear();
    EXPECT_NO_THROW(device::AggiornaBoot(Ctx()));
    EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{306, 156, 308}));
    std::filesystem::remove(f / "Boot_31.s20");
    WriteFileBytes(f / "Boot_31.s20", Righe({Srec('1', 0, {1}), Srec('9', 0, {})}));
    // No loader data: a message naming the file, nothing sent.
    std::filesystem::remove(f / device::FileLoaderBoot);
    avvisi.messaggi.clear();
    device::AggiornaBoot(Ctx());
    ASSERT_EQ(avvisi.Numeri(), (std::vector<int>{306, 115}));
    EXPECT_NE(avvisi.messaggi[1].testo.find(device::FileLoaderBoot), std::string::npos);
    // A model without a boot image: no question.
    term.lineaModello = "Model=QO_671";
    avvisi.messaggi.clear();
    device::AggiornaBoot(Ctx());
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{308});
}

// The chip erases its flash once it has the whole loader: a stop after that says, in the update's
// failure box, that the earlier boot program is gone and how many bytes of the new one the chip
// acknowledged; one before it, or an update done, says nothing of it.
TEST_F(BootH8, AStopAfterTheChipBeganErasingSaysWhatItNowHolds) {
    sim.impostaDimBlocco(128);
    // Image 0x0000-0x0480 in 128-byte blocks: 1152 bytes, the second block sent from 0x0400.
    Scrivi("Boot_670.s20", {Srec('1', 0x0010, Byte(32, 1)), Srec('1', 0x0400, Byte(8, 2)), Srec('9', 0, {})});
    const struct {
        const char* nome;
        sim::SimTerminale::Guasti g;
        int box;
        const char* tenuti;  // nullptr: nothing erased is spoken of
    } casi[] = {
        {"loader echoed wrong", {.echoSbagliato = true}, 103, nullptr},
        {"first block refused", {.bloccoSbagliato = 1}, 104, "0 / 1152"},
        {"second block refused", {.bloccoRifiutato = 2}, 104, "1024 / 1152"},
        {"done", {}, 105, nullptr},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        sim.reset();
        sim.azzeraContatori();
        sim.impostaGuasti(k.g);
        avvisi.messaggi.clear();
        device::AggiornaBoot(Ctx());
        EXPECT_FALSE(porta.isOpen());
        ASSERT_FALSE(avvisi.messaggi.empty());
        const auto& ultimo = avvisi.messaggi.back();
        EXPECT_EQ(ultimo.idTesto, k.box);
        for (std::size_t i = 0; i + 1 < avvisi.messaggi.size(); ++i)
            EXPECT_EQ(avvisi.messaggi[i].testo.find(device::Testo(9692)), std::string::npos) << avvisi.messaggi[i].testo;
        if (k.tenuti) {
            EXPECT_NE(ultimo.testo.find("\r\n" + device::Testo(9692) + "\r\n" + device::Trasmissione().FileDaTrasmettere +
                                        ": " + k.tenuti + device::Testo(9693)),
                      std::string::npos)
                << ultimo.testo;
        } else {
            EXPECT_EQ(ultimo.testo.find(device::Testo(9692)), std::string::npos) << ultimo.testo;
        }
    }
}

TEST(BootTables, ChipAndImageByExactModelLine) {
    EXPECT_EQ(device::ChipBoot("Model=HOV_52"), "2148A");
    EXPECT_EQ(device::ChipBoot("Model=QO_719"), "36109");
    EXPECT_EQ(device::ChipBoot("Model=WYL_41R"), "2145B");
    EXPECT_EQ(device::ChipBoot("Model=DUX"), "ARM");
    EXPECT_EQ(device::ChipBoot("MODEL=HOV_52"), "2134");
    EXPECT_EQ(device::PercorsoBoot("Model=WYL_41"), device::PercorsoBoot("Model=WYL_41R"));
    EXPECT_EQ(device::PercorsoBoot("Model=QO_671"), "");
}

}  // namespace
