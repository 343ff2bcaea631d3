#include <gtest/gtest.h>

#include <cctype>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "AvvioSim.h"
#include "ProgrammaSim.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "device/Frame.h"
#include "device/Servizi.h"
#include "device/Tempo.h"
#include "device/ComandiTerminale.h"
#include "device/DownloadH8S.h"
#include "device/ModTx.h"
#include "platform/MessageSink.h"
#include "project/DocumentoProgetto.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialLine.h"
#include "platform/SettingsStore.h"
#include "sim/SimTerminale.h"
#include "support/TempFolder.h"
#include "../device/Srec.h"

using parvela::platform::SerialLine;
using namespace parvela::simterm;
namespace fs = std::filesystem;

namespace {

const std::string kImmagine = std::string(PARVELA_TEST_DATA) + "/simterm/pagine.s20";

TEST(SimCommandLine, OptionsAndTheirErrors) {
    std::string errore;
    const auto o = LeggiOpzioni({"--link", "/tmp/x", "--family", "36109", "--version", "\\x02QO_670 V1.0\\r\\x03",
                                 "--word", "12=0x1A2B", "--word", "0x10=7", "--baud", "115200", "--arm", "--image", kImmagine},
                                errore);
    ASSERT_TRUE(o) << errore;
    EXPECT_EQ(o->link, "/tmp/x");
    EXPECT_EQ(o->famiglia, "36109");
    EXPECT_EQ(o->versione, "\x02QO_670 V1.0\r\x03");
    EXPECT_EQ(o->parole, (std::map<uint16_t, uint16_t>{{12, 0x1A2B}, {16, 7}}));
    EXPECT_EQ(o->baud, 115200);
    EXPECT_TRUE(o->arm);
    EXPECT_EQ(o->record.size(), 3u);

    struct Caso {
        std::vector<std::string> args;
        std::string errore;
    };
    for (const Caso& c : {Caso{{"--port"}, "unknown option --port"},
                          Caso{{"--link"}, "--link needs a value"},
                          Caso{{"--family", "arm7"}, "unknown family arm7"},
                          Caso{{"--version", "\\x0"}, "broken escape in --version \\x0"},
                          Caso{{"--version", "a\\"}, "broken escape in --version a\\"},
                          Caso{{"--version", "\\q"}, "broken escape in --version \\q"},
                          Caso{{"--baud", "9600x"}, "bad baud rate 9600x"},
                          Caso{{"--baud", "0"}, "bad baud rate 0"},
                          Caso{{"--word", "65536=1"}, "bad word 65536=1 (ADDR=VALUE, each at most 0xFFFF)"},
                          Caso{{"--word", "12"}, "bad word 12 (ADDR=VALUE, each at most 0xFFFF)"},
                          Caso{{"--image", "/nonexistent/p.s20"},
                               "no file /nonexistent/p.s20: give the page image to send, such as the pages.s20 a "
                               "compile writes into Parvela's program folder"},
                          Caso{{"--image", std::string(PARVELA_SOURCE_DIR) + "/tests/simterm/CMakeLists.txt"},
                               std::string(PARVELA_SOURCE_DIR) + "/tests/simterm/CMakeLists.txt: line 1 is not an S-record"}}) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        errore.clear();
        EXPECT_FALSE(LeggiOpzioni(c.args, errore));
        EXPECT_EQ(errore, c.errore);
    }
}

// A program folder laid out as Parvela's after its first start: the shipped catalogue and model folders.
class CartellaProgramma {
public:
    CartellaProgramma() {
        const fs::path dati = fs::path(PARVELA_SOURCE_DIR) / "data";
        fs::copy_file(dati / "Parvela.cfg", cartella / "Parvela.cfg");
        for (const auto& m : fs::directory_iterator(dati / "models"))
            fs::create_directory_symlink(m.path(), cartella / m.path().filename());
    }
    ~CartellaProgramma() { parvela::platform::SetProgramFolder({}); }
    parvela::test::TempFolder cartella;
};

parvela::sim::SimTerminale::Famiglia FamigliaSim(const std::string& f) {
    using F = parvela::sim::SimTerminale::Famiglia;
    return f == "36109" ? F::H8_36109 : f == "fujitsu" ? F::Fujitsu : F::H8S;
}

// Every catalogue model with an operating-system image: the simulator started with --model answers
// the version query as the editor's own check of that model expects, so a send goes without an update;
// another text brings the update.
// In eighths of the catalogue, each its own process in the test run: every model waits out a whole
// try of its version query, and the catalogue in one process took longer than any other test.
constexpr int kParti = 8;
class SimModelVersions : public ::testing::TestWithParam<int> {};

TEST_P(SimModelVersions, EveryModelAnswersItsOwnVersion) {
    CartellaProgramma home;
    parvela::test::TempFolder conf;
    parvela::platform::SetSettingsFile(conf / "settings.ini");
    // A word model's reply has no end mark and is read for the whole try: at a tenth, then a quarter
    // of the time, a loaded machine cut it short, and the same version read as another.
    parvela::device::Tempo::ImpostaScala(0.5);
    parvela::platform::RecordingMessageSink avvisi;
    bool valido = false;
    parvela::platform::SetProgramFolder(home.cartella.path());
    const std::vector<std::string> modelli = parvela::catalogo::LeggiTerminaliDisponibiliFileConfigurazione(&valido);
    ASSERT_TRUE(valido);
    int provati = 0;
    for (std::size_t k = 0; k < modelli.size(); ++k) {
        if (int(k % kParti) != GetParam()) continue;
        const std::string& m = modelli[k];
        SCOPED_TRACE(m);
        std::string errore;
        const auto o = LeggiOpzioni({"--model", m, "--home", home.cartella.path().string()}, errore);
        // Every model starts; one without a version text in an image of its own says so.
        ASSERT_TRUE(o) << errore;
        if (o->versioneModello.empty()) {
            EXPECT_NE(o->senzaVersione.find("no version text"), std::string::npos) << o->senzaVersione;
            continue;
        }
        if (!parvela::catalogo::Terminale().ConfigurazioneTerminale.PlcPresente) continue;  // never asked
        ++provati;
        EXPECT_EQ(o->modello, m);
        for (const bool stessa : {true, false}) {
            parvela::sim::SimTerminale sim(parvela::sim::SimTerminale::Modo::Terminale, FamigliaSim(o->famiglia));
            std::string risposta = o->versione;
            // Another version: a letter's case changed (a blank would become a NUL, no text at all).
            if (!stessa) {
                size_t i = risposta.size() / 2;
                while (i < risposta.size() && !std::isalpha(static_cast<unsigned char>(risposta[i]))) ++i;
                if (i == risposta.size()) i = risposta.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
                ASSERT_NE(i, std::string::npos);
                risposta[i] ^= 0x20;
            }
            sim.impostaGuasti({.versione = risposta});
            parvela::platform::SaveSetting("Porte", "COM1", sim.percorso());
            SerialLine porta;
            parvela::device::VistaTrasferimento vista;
            const parvela::device::TerminaleTx t = parvela::device::TerminaleDa(parvela::progetto::DocumentoAperto().Terminale());
            parvela::device::OpzioniTx opz;
            opz.protoTx = 1;
            avvisi.messaggi.clear();
            EXPECT_EQ(parvela::device::Aggiornamento_Automatico({porta, vista, t, opz}), stessa ? 7 : 6) << o->versione;
            EXPECT_TRUE(avvisi.messaggi.empty());
        }
    }
    EXPECT_GT(provati, 20 / kParti);
    parvela::device::Tempo::ImpostaScala(1.0);
    parvela::platform::SetSettingsFile({});
}
INSTANTIATE_TEST_SUITE_P(Eighth, SimModelVersions, ::testing::Range(0, kParti));

// A model's version as the program prints it (framed on an H8/36109 terminal), and a wrong --home.
TEST(SimModel, CommandLine) {
    CartellaProgramma home;
    std::string errore;
    const auto o = LeggiOpzioni({"--model", "qo_670", "--home", home.cartella.path().string()}, errore);
    ASSERT_TRUE(o) << errore;
    EXPECT_EQ(o->modello, "QO_670");
    // An H8/36109 terminal: the text comes framed.
    EXPECT_EQ(o->famiglia, "36109");
    EXPECT_FALSE(o->versioneModello.empty());
    EXPECT_EQ(o->versione, parvela::device::Frame(o->versioneModello));
    // A terminal without a PLC, whose image holds no version text, is still that terminal.
    const auto senza = LeggiOpzioni({"--model", "NUE_780", "--home", home.cartella.path().string()}, errore);
    ASSERT_TRUE(senza) << errore;
    EXPECT_EQ(senza->modello, "NUE_780");
    EXPECT_EQ(senza->famiglia, "h8s");
    EXPECT_TRUE(senza->versioneModello.empty());
    EXPECT_NE(senza->senzaVersione.find("no version text in the operating-system image of NUE_780"), std::string::npos);
    // An explicit reply wins: a terminal that runs another system.
    const auto altra = LeggiOpzioni({"--model", "QO_670", "--home", home.cartella.path().string(), "--version", "x"}, errore);
    ASSERT_TRUE(altra) << errore;
    EXPECT_EQ(altra->versione, "x");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--model", "QO_000", "--home", home.cartella.path().string()},
          std::vector<std::string>{"--model", "QO_670", "--home", "/nonexistent"},
          std::vector<std::string>{"--home", home.cartella.path().string()}}) {
        errore.clear();
        EXPECT_FALSE(LeggiOpzioni(args, errore));
        EXPECT_FALSE(errore.empty());
    }
}

// The program as a user starts it: a link to its pty, commands on its standard input, signals.
class SimulatorProgram : public ::testing::Test {
protected:
    void SetUp() override {
        parvela::platform::SetSettingsFile(conf / "settings.ini");
        parvela::platform::SaveSetting("Porte", "COM1", link.string());
        // The program started reads its settings where Parvela would: under this folder.
        setenv("XDG_CONFIG_HOME", conf.path().c_str(), 1);
    }
    void TearDown() override {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (comandi >= 0) ::close(comandi);
        parvela::platform::SetSettingsFile({});
        unsetenv("XDG_CONFIG_HOME");
    }
    void Avvia(std::vector<std::string> args) {
        ASSERT_TRUE(parvela::test::AvviaSim(std::move(args), conf.path(), pid, comandi));
    }
    void Comando(const std::string& c) {
        const std::string r = c + "\n";
        ASSERT_EQ(::write(comandi, r.data(), r.size()), static_cast<ssize_t>(r.size()));
    }
    static fs::path Destinazione(const fs::path& l) {
        std::error_code ec;
        return fs::read_symlink(l, ec);
    }
    // Sends a frame and collects the reply up to its ETX (or 2 s).
    std::string Scambio(SerialLine& p, const std::string& frame) {
        p.write(frame);
        std::string r;
        const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (r.find(parvela::device::ETX) == std::string::npos && std::chrono::steady_clock::now() < fine)
            if (p.waitReadable(20)) r += p.readAll();
        return r;
    }
    // The exit code of the program once it ends; -1 when it has not ended within 5 s (it is killed).
    int Fine() {
        int stato = 0;
        pid_t r = 0;
        for (int i = 0; i < 500 && (r = ::waitpid(pid, &stato, WNOHANG)) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (r != pid) return -1;
        pid = -1;
        return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    }
    bool AttendiLink(const fs::path& diverso = {}) {
        for (int i = 0; i < 500; ++i) {
            const fs::path d = Destinazione(link);
            if (!d.empty() && d != diverso) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    parvela::test::TempFolder conf;
    fs::path link = conf / "COM1";
    pid_t pid = -1;
    int comandi = -1;
};

TEST_F(SimulatorProgram, AnswersDropsItsLineAndSendsTheImage) {
    Avvia({"--link", link.string(), "--version", "\\x02QO_670 V1.0\\x03", "--word", "12=0x1A2B", "--image", kImmagine});
    ASSERT_TRUE(AttendiLink());
    const fs::path primo = Destinazione(link);
    // It names the settings file Parvela reads, as the environment gives it.
    std::string riga;
    for (int i = 0; i < 200 && riga.empty(); ++i) {
        const std::string o = parvela::test::ReadFileBytes(conf / "out.txt");
        const size_t da = o.find("set [Porte]"), a = o.find('\n', da);
        if (da != std::string::npos && a != std::string::npos) riga = o.substr(da, a - da);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(riga,
              "set [Porte] COM1=" + link.string() + " in " + (conf / "Parvela" / "settings.ini").string());
    SerialLine p;
    p.setPortNumber(1);
    ASSERT_TRUE(p.setSettings("19200,N,8,1"));
    ASSERT_EQ(p.open(), SerialLine::Esito::Ok);
    EXPECT_EQ(Scambio(p, parvela::device::FrameTerminale("v")), "\x02QO_670 V1.0\x03");
    const std::string lettura = parvela::device::Frame("00d000C01");
    EXPECT_EQ(Scambio(p, lettura).substr(0, 5), "\x02" "1A2B");

    // The line goes away under the open port; the link moves to a new pty that keeps the memory.
    Comando("drop");
    ASSERT_TRUE(AttendiLink(primo));
    bool perso = false;
    for (int i = 0; i < 100 && !perso; ++i) {
        try {
            p.waitReadable(10);
            p.readAll();
        } catch (const parvela::platform::ErroreSeriale&) {
            perso = true;
        }
    }
    EXPECT_TRUE(perso);
    p.close();
    ASSERT_EQ(p.open(), SerialLine::Esito::Ok);
    EXPECT_EQ(Scambio(p, lettura).substr(0, 5), "\x02" "1A2B");

    // Read Pages: each record framed, the next one after the acknowledgement.
    Comando("send");
    for (const char* atteso : {"S00600004844521B", "S1130000000102030405060708090A0B0C0D0E0F74", "S9030000FC"}) {
        std::string r;
        const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (r.find(parvela::device::ETX) == std::string::npos && std::chrono::steady_clock::now() < fine)
            if (p.waitReadable(20)) r += p.readAll();
        EXPECT_EQ(r, std::string(1, parvela::device::STX) + atteso + parvela::device::ETX);
        p.write(std::string{parvela::device::STX, parvela::device::ACK, parvela::device::ETX});
    }
    // Then it answers frames again.
    bool risponde = false;
    for (int i = 0; i < 40 && !risponde; ++i) risponde = Scambio(p, lettura).substr(0, 5) == "\x02" "1A2B";
    EXPECT_TRUE(risponde);

    // A typed value it cannot take is named, with the form it wants; an unknown command is named too.
    Comando("word 12=0x10000");
    Comando("wrod 1=2");
    bool detto = false;
    for (int i = 0; i < 200 && !detto; ++i) {
        const std::string o = parvela::test::ReadFileBytes(conf / "out.txt");
        detto = o.find("bad word 12=0x10000 (ADDR=VALUE, each at most 0xFFFF)") != std::string::npos &&
                o.find("unknown command \"wrod 1=2\"") != std::string::npos;
        if (!detto) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(detto) << parvela::test::ReadFileBytes(conf / "out.txt");
    EXPECT_EQ(Scambio(p, lettura).substr(0, 5), "\x02" "1A2B");  // the word kept its value

    // SIGUSR1 drops the line as the command does; SIGTERM ends it and takes its link away.
    const fs::path secondo = Destinazione(link);
    ::kill(pid, SIGUSR1);
    EXPECT_TRUE(AttendiLink(secondo));
    p.close();
    ::kill(pid, SIGTERM);
    EXPECT_EQ(Fine(), 0);
    EXPECT_FALSE(fs::is_symlink(link));
}

// A model of the H8S family takes the blocks of its own size: an application download of a 128-byte
// model goes through whole, block by block.
TEST_F(SimulatorProgram, AModelTakesTheBlocksOfItsSize) {
    CartellaProgramma home;
    Avvia({"--link", link.string(), "--model", "HOV_610", "--home", home.cartella.path().string()});
    ASSERT_TRUE(AttendiLink());
    parvela::platform::RecordingMessageSink avvisi;
    parvela::device::AzzeraTrasmissione();
    parvela::device::Tempo::ImpostaScala(0.1);
    const fs::path file = conf / "plc.s20";
    parvela::test::WriteFileBytes(file, parvela::test::Righe({parvela::test::Srec('1', 0x2000, parvela::test::Byte(128, 1)),
                                                              parvela::test::Srec('1', 0x3000, parvela::test::Byte(128, 2)),
                                                              parvela::test::Srec('9', 0, {})}));
    parvela::device::Trasmissione().FileDaTrasmettere = file.string();
    SerialLine p;
    parvela::device::VistaTrasferimento vista;
    parvela::device::TerminaleTx t;
    t.lineaModello = "Model=HOV_610";
    parvela::device::OpzioniTx o;
    o.protoTx = 1;
    const parvela::device::ContestoTx c{p, vista, t, o};
    ASSERT_TRUE(parvela::device::ApriPortaSeriale(c, parvela::device::ParametriPorta{}));
    parvela::device::ProceduraInvioFile(c, "GOD");
    p.close();
    parvela::device::Tempo::ImpostaScala(1.0);
    EXPECT_TRUE(parvela::device::Trasmissione().EsitoTrasmissione) << parvela::test::ReadFileBytes(conf / "out.txt");
    bool finito = false;
    for (int i = 0; i < 300 && !finito; ++i) {
        finito = parvela::test::ReadFileBytes(conf / "out.txt").find("download ended: 2 blocks") != std::string::npos;
        if (!finito) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(finito) << parvela::test::ReadFileBytes(conf / "out.txt");
}

TEST_F(SimulatorProgram, WrongCommandLineAndAPathThatIsNoLinkEndIt) {
    struct Caso {
        std::vector<std::string> args;
        int codice;
    };
    parvela::test::WriteFileBytes(link, "mine");
    for (const Caso& c : {Caso{{"--baud", "fast"}, 2}, Caso{{"--link", link.string()}, 1}}) {
        SCOPED_TRACE(c.args[0]);
        Avvia(c.args);
        EXPECT_EQ(Fine(), c.codice);
        ::close(comandi);
        comandi = -1;
    }
    // A file that is not a link is never replaced.
    EXPECT_EQ(parvela::test::ReadFileBytes(link), "mine");
}

}  // namespace

namespace {

// A simulator left running under the debugger: what it keeps of its input stays bounded, and what
// follows it (the console's frame count, the receive clock's acknowledgements) still counts it all.
TEST(SimulatorMemory, KeepsOnlyTheLatestInputAndStillCountsIt) {
    using parvela::sim::SimTerminale;
    SimTerminale sim;
    SerialLine p;
    p.setPortNumber(1);
    parvela::test::TempFolder conf;
    parvela::platform::SetSettingsFile(conf / "settings.ini");
    parvela::platform::SaveSetting("Porte", "COM1", sim.percorso());
    ASSERT_EQ(p.open(), SerialLine::Esito::Ok);
    const auto clock = sim.orologioDopoAck(3);
    const std::size_t n = 2 * SimTerminale::FrameTenuti + 500;
    // Frames of no command (nothing answers them) long enough to run past the kept input.
    const std::string corpo(2 * SimTerminale::RicevutoTenuto / SimTerminale::FrameTenuti + 10, 'x');
    const std::string ack{parvela::device::STX, parvela::device::ACK, parvela::device::ETX};
    std::string tutto;
    for (std::size_t i = 0; i < n; ++i) {
        tutto += std::string(1, parvela::device::STX) + corpo + std::to_string(i) + parvela::device::ETX;
        if (i == 10 || i == n / 2) tutto += ack;  // two acknowledgements, the first long let go
    }
    p.write(tutto);
    // The acknowledgements are frames too.
    const std::size_t totali = n + 2;
    std::size_t seguiti = 0, visti = 0;
    std::string ultimo;
    const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (seguiti < totali && std::chrono::steady_clock::now() < fine) {
        const auto nuovi = sim.frameDa(seguiti);
        visti += nuovi.size();
        if (!nuovi.empty()) ultimo = nuovi.back();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(seguiti, totali);
    EXPECT_EQ(sim.frameTotali(), totali);
    EXPECT_LE(visti, totali);  // none seen twice
    EXPECT_EQ(ultimo, corpo + std::to_string(n - 1));
    EXPECT_LE(sim.frame().size(), 2 * SimTerminale::FrameTenuti);
    EXPECT_LT(sim.ricevuto().size(), 2 * SimTerminale::RicevutoTenuto);
    EXPECT_EQ(sim.ricevuto().substr(sim.ricevuto().size() - 6), std::to_string(n - 1) + parvela::device::ETX);
    EXPECT_EQ(clock(), 0);  // two acknowledgements seen, three awaited
    p.write(ack);
    ASSERT_TRUE(sim.attendi([&] { return clock() > 0; }, 2000));
    p.close();
    parvela::platform::SetSettingsFile({});
}

}  // namespace
