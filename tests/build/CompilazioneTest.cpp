#include "build/BancoCompilazione.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/DimensioniTerminale.h"
#include "common/OffsetLingua.h"
#include "common/ServiziProgetto.h"
#include "common/StatoComune.h"
#include "compile/asm/SorgenteSetup.h"
#include "compile/build/Compilazione.h"
#include "compile/build/LadderProgetto.h"
#include "compile/build/ListaIstruzioni.h"
#include "ladder/FileLadder.h"
#include "ladder/StatoLadder.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/Progetto.h"
#include "support/DiscoPieno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
namespace pf = parvela::platform;
using namespace parvela::compile;
using parvela::test::ImmagineS2;
using parvela::test::ReadFileBytes;
using parvela::test::TempFolder;
using parvela::test::WriteFileBytes;
using parvela::test::WriteScript;
using parvela::test::costruzione::Banco;

namespace {

const fs::path kTestData = PARVELA_TEST_DATA;

TEST(Build, TheErrorFileIsJudgedByItsFirstNonEmptyLine) {
    const struct {
        const char* script;
        int risultato;
        const char* riga;  // in the box on failure
    } casi[] = {
        {"printf 'Errors: none' > tarnac.err", -1, nullptr},
        {"printf '\\r\\n\\r\\nERRORS: NONE\\r\\n' > Tarnac.err", -1, nullptr},
        {"printf ' Errors: none' > tarnac.err", 0, "  Errors: none"},
        {"printf 'Errors: none.' > tarnac.err", 0, " Errors: none."},
        {"printf 'line:    3 --> Fatal Error:  Invalid OP_CODE\\r\\n\\rSource line:     bad' > tarnac.err", 0,
         " line:    3 --> Fatal Error:  Invalid OP_CODE"},
        // both present: Vorsk.err is judged (written first, so no poll can find tarnac.err alone)
        {"printf 'Error 12' > Vorsk.err; printf 'Errors: none' > tarnac.err", 0, " Error 12"},
        // an empty file is polled again until it is written
        {": > tarnac.err; sleep 0.3; printf 'Errors: none' > tarnac.err", -1, nullptr},
    };
    for (const auto& c : casi) {
        Banco b("Model=WYL_31", "Wyl_31");
        b.Runner(std::string(c.script) + "; echo x > plc.s20; echo x > user.s20; echo ok > go.end");
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), c.risultato) << c.script;
        if (c.risultato == -1) {
            EXPECT_TRUE(b.sink.messaggi.empty()) << c.script << b.Testo();
            EXPECT_TRUE(fs::exists(b.cartella / "plc.s20"));
        } else {
            ASSERT_EQ(b.sink.messaggi.size(), 1u) << c.script;
            EXPECT_EQ(b.sink.messaggi[0].idTesto, 146);
            EXPECT_EQ(b.sink.messaggi[0].idTitolo, 945);
            EXPECT_EQ(b.Testo(), "ERROR" + std::string(c.riga)) << c.script;
            // a failed build leaves nothing a later send could take for current
            EXPECT_FALSE(fs::exists(b.cartella / "plc.s20")) << c.script;
            EXPECT_FALSE(fs::exists(b.cartella / "user.s20")) << c.script;
        }
    }
}

// The failed step is told in the interface language: the runner's fixed words in its detail and the
// reason a tool did not start, worded from the system's number; the names it gives stay as they are.
TEST(Build, AFailedStepIsToldInTheInterfaceLanguage) {
    using parvela::comune::TestoLingua;
    const struct {
        const char* fine;  // the marker's entries after the failed step's line
        std::vector<int> testi;
        std::vector<const char*> inglese;
        const char* nome;
    } casi[] = {
        {"fault=8\\r\\ndetail=pages.s20, line 4: checksum", {8609, 9721, 9722}, {"line", "checksum"}, "pages.s20"},
        {"fault=8\\r\\ndetail=plc.s20, cut short before the end of main.s20", {9725}, {"cut short"}, "main.s20"},
        {"fault=5\\r\\ndetail=the output named in plc.opt", {8606, 9718}, {"named in"}, "plc.opt"},
        {"fault=3\\r\\ndetail=/bin/h8300-hms-as: No such file or directory\\r\\nerrno=2", {8604, 9713}, {"No such"},
         "/bin/h8300-hms-as"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.fine);
        Banco b("Model=WYL_31", "Wyl_31");
        parvela::comune::ImpostaOffsetLingua(20000);
        b.Runner(std::string("printf 'failed\\r\\n[3] x\\r\\nstep=3\\r\\ncommand=..\\\\tool\\r\\ntool=tool\\r\\nexit=1\\r\\n") +
                 c.fine + "\\r\\n' > go.end");
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
        const std::string testo = b.Testo();
        for (const int id : c.testi) {
            ASSERT_FALSE(std::string(TestoLingua(id)).empty()) << id;
            EXPECT_NE(testo.find(TestoLingua(id)), std::string::npos) << id << ": " << testo;
        }
        for (const char* parola : c.inglese) EXPECT_EQ(testo.find(parola), std::string::npos) << parola << ": " << testo;
        EXPECT_NE(testo.find(c.nome), std::string::npos) << testo;
    }
}

TEST(Build, PreparationFillsTheModelFolder) {
    Banco b("Model=WYL_31", "Wyl_31");
    // plc.sym: the compiler would take its names for this project's operands.
    for (const char* vecchio : {"plc.plc", "user.s20", "tmp.s20", "plc.s20", "Tarnac.err", "PLC.SYM"})
        WriteFileBytes(b.cartella / vecchio, "old");
    WriteFileBytes(b.cartella / "simul.asm", "old");
    // The runner sees the prepared folder: record it, then finish.
    b.Runner("ls > seen.txt; printf 'Errors: none' > tarnac.err; echo ok > go.end");
    EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1);
    EXPECT_EQ(Compilazione().CartellaModello, b.cartella.string() + "/");
    EXPECT_EQ(Compilazione().CartellaUltimaCompilazione, Compilazione().CartellaModello);
    EXPECT_EQ(Compilazione().TipoRecordS20, 2);
    const std::string visti = ReadFileBytes(b.cartella / "seen.txt");
    for (const char* assente : {"user.s20", "tmp.s20", "plc.s20", "Tarnac.err", "PLC.SYM"})
        EXPECT_EQ(visti.find(std::string(assente) + "\n"), std::string::npos) << assente;
    EXPECT_EQ(ReadFileBytes(b.cartella / "plc.plc"), ReadFileBytes(b.dir / "progetto.plc"));
    // No page image in the program folder: an empty one in both places.
    EXPECT_TRUE(fs::exists(b.dir / "pages.s20"));
    EXPECT_EQ(ReadFileBytes(b.cartella / "pages.s20"), "");
    EXPECT_EQ(ReadFileBytes(b.cartella / "go.bat").substr(0, 3 + b.cartella.string().size() + 3),
              "cd " + b.cartella.string() + "/\r\n");
    // Not a simulation target: an older simul.asm stays as it was.
    EXPECT_EQ(ReadFileBytes(b.cartella / "simul.asm"), "old");
}

// The compiled program's head calls user_int, and the PLC compiler adds an empty one when no
// subroutine bears that name: a label user_int would be a second definition the assembler refuses
// after the batch has started. The build names the network it stands in, or its line.
TEST(Build, AUserIntLabelWithoutItsSubroutineStopsTheBuild) {
    const struct {
        const char* lista;
        const char* dove;
    } casi[] = {
        {"ld inp_1\nlbl user_int\nend\n", "line 2"},
        {";;;\r\n;;;;;; NET_0002 - PUMPS \r\n;;;  \r\n    LBL         USER_INT\r\n", "NET_0002 - PUMPS"},
        {"\r\rend\r\t#Lbl\tUser_Int ; unconditional\r", "line 4"},
        // A MOVT table of that name, after the last network, as the translation writes it.
        {";;;;;; NET_0000 - MAIN\r\n;;;  a comment\r\n    END\r\n;;;\r\n;;; USER_INT\r\n;;;\r\n    LBL         USER_INT\r\n    WORD        1\r\n",
         "MOVT USER_INT"},
        // With the subroutine the label is a second definition the PLC compiler names itself.
        {"lbl user_int\nsbr user_int\nendsbr\n", ""},
        {"lbl user_int2\n; lbl user_int\n#lbl user_int\nld user_int\n", ""},
        {"sbr USER_INT\nendsbr\nend\n", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.lista);
        EXPECT_EQ(EtichettaUserIntSenzaSbr(c.lista, "line"), c.dove);
    }

    Banco b("Model=WYL_31", "Wyl_31");
    WriteFileBytes(b.dir / "progetto.plc", ";;;;;; NET_0001 - START\r\n    LD   INP_1\r\n    LBL  user_int\r\n    END\r\n");
    b.Runner("echo started > started.txt");
    EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
    ASSERT_FALSE(b.sink.messaggi.empty());
    EXPECT_EQ(b.sink.messaggi[0].idTesto, kMsgUserIntSenzaSbr);
    EXPECT_NE(b.sink.messaggi[0].testo.find("\nNET_0001 - START"), std::string::npos) << b.sink.messaggi[0].testo;
    EXPECT_FALSE(fs::exists(b.cartella / "started.txt"));
    EXPECT_FALSE(fs::exists(b.cartella / "plc.plc"));
}

// The project's own instruction list may be the model folder's plc.plc (in any spelling): it is the
// source of the build, not an output of the last one, and must not be cleared away with them.
TEST(Build, AnInstructionListInTheModelFolderIsBuiltNotDeleted) {
    for (const char* nome : {"plc.plc", "PLC.PLC"}) {
        Banco b("Model=WYL_31", "Wyl_31");
        const std::string sorgente = "    ld inp_2\r\n    out out_2\r\n    end\r\n";
        WriteFileBytes(b.cartella / nome, sorgente);
        WriteFileBytes(b.cartella / "plc.sym", "inp_2=start\r\n");  // the list's own symbols
        parvela::progetto::Progetto().Dati.PLC_Dir = (b.cartella / nome).string();
        b.Runner("cat plc.plc > seen.txt; printf 'Errors: none' > tarnac.err; echo ok > go.end");
        b.TurniDopo("go.end");
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1) << nome << ": " << b.Testo();
        EXPECT_EQ(ReadFileBytes(b.cartella / nome), sorgente) << nome;
        EXPECT_EQ(ReadFileBytes(b.cartella / "seen.txt"), sorgente) << nome;
        EXPECT_EQ(ReadFileBytes(b.cartella / "plc.sym"), "inp_2=start\r\n") << nome;
    }
}

TEST(Build, SimulationTargetsGetTheSimulatorTables) {
    Banco b("Model=WYL_45", "WYL_45", true);
    parvela::catalogo::Terminale().ConfigurazioneTerminale.Can_Open = "YES";
    WriteFileBytes(b.dir / "pages.asm", "; pages\r\n");
    WriteFileBytes(b.dir / "pages.s20", ImmagineS2(0x140000, 32));
    WriteScript(b.dir / "vorsk-here", "true");
    ASSERT_TRUE(pf::SaveSetting(kSezioneStrumenti, "vorsk", (b.dir / "vorsk-here").string()));
    bool setup = false;
    Compilazione().servizi.creaSetupAsm = [&] { return setup = true; };
    b.Runner("echo \"$@\" > args.txt; printf 'Errors: none' > Vorsk.err; echo ok > go.end");
    EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1) << b.Testo();
    EXPECT_TRUE(setup);
    // The chosen tool reaches the runner on its command line.
    EXPECT_EQ(ReadFileBytes(b.cartella / "args.txt"),
              "--tool vorsk=" + (b.dir / "vorsk-here").string() + " " + (b.cartella / "go.bat").string() + "\n");
    EXPECT_EQ(Compilazione().TipoRecordS20, 1);
    EXPECT_EQ(ReadFileBytes(b.cartella / "simul.asm"), ReadFileBytes(kTestData / "build" / "simul.asm"));
    EXPECT_EQ(ReadFileBytes(b.cartella / "pages.asm"), "; pages\r\n");
    // Interpreted ladder: the page image stands in for a missing application image.
    EXPECT_EQ(ReadFileBytes(b.cartella / "user.s20"), ImmagineS2(0x140000, 32));

    // One that cannot stand in fails the build: the send would find no image to take.
    b.Runner("rm pages.s20; mkdir pages.s20; printf 'Errors: none' > Vorsk.err; echo ok > go.end");
    EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
    ASSERT_EQ(b.sink.messaggi.size(), 1u);
    EXPECT_EQ(b.sink.messaggi[0].idTesto, 146);
    EXPECT_NE(b.Testo().find((b.cartella / "user.s20").string() + ": "), std::string::npos) << b.Testo();
    EXPECT_FALSE(fs::exists(b.cartella / "user.s20"));
}

TEST(Build, NothingIsBuiltWithoutALoadedModel) {
    Banco b("", "Wyl_31");
    b.Runner("echo started > started.txt");
    EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
    EXPECT_TRUE(b.sink.messaggi.empty());
}

TEST(Build, ARefusedPageImageStopsTheBuild) {
    Banco b("Model=WYL_31", "Wyl_31");
    b.ImmaginiPrecedenti();
    Compilazione().servizi.compilaPagine = [] { return false; };
    b.Runner("echo started > started.txt");
    EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
    EXPECT_FALSE(fs::exists(b.cartella / "go.bat"));
    // The last build's images are not this project's: a send afterwards must not take them.
    EXPECT_EQ(b.ImmaginiRimaste(), std::vector<std::string>{});
}

TEST(Build, SetupSourceFailureStopsTheBuild) {
    Banco b("Model=WYL_45", "WYL_45", true);
    WriteScript(b.dir / "vorsk", "true");
    b.ImmaginiPrecedenti();
    Compilazione().servizi.creaSetupAsm = [] { return false; };
    b.Runner("echo started > started.txt");
    EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
    ASSERT_EQ(b.sink.Numeri(), std::vector<int>{946});
    EXPECT_EQ(b.sink.messaggi[0].idTitolo, 945);
    EXPECT_FALSE(fs::exists(b.cartella / "go.bat"));
    EXPECT_EQ(b.ImmaginiRimaste(), std::vector<std::string>{});
}

// The set-up source the real writer refuses (a value its field cannot carry, blocks the model's
// capabilities place over one another) stops the build with the writer's message before the batch,
// where the batch would have assembled the earlier build's source, or this one's cut or misplaced.
TEST(Build, ARefusedSetupSourceStopsTheBuildBeforeTheBatch) {
    const struct {
        const char* nome;
        void (*cambia)();
        int messaggio;
        const char* dettaglio;
    } casi[] = {
        {"a value past its field", [] { parvela::progetto::Progetto().Dati.Guard_Time = "70000"; }, 9210, "Guard_Time = 70000 (0 .. 65535)"},
        {"blocks over one another", [] { parvela::catalogo::Terminale().ConfigurazioneTerminale.Domotica = "YES"; }, 9576,
         "_INPUT_FILTERS at 0x000200 is below the end of _CAN_NETWORK"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Banco b("Model=QO_686", "QO_686", true);
        parvela::catalogo::Terminale().ConfigurazioneTerminale.Can_Open = "YES";
        parvela::catalogo::Terminale().ConfigurazioneTerminale.Display = "GRAPHIC";
        WriteScript(b.dir / "vorsk", "true");
        ASSERT_TRUE(pf::SaveSetting(kSezioneStrumenti, "vorsk", (b.dir / "vorsk").string()));
        Compilazione().servizi.creaSetupAsm = [] { return CreaSetupAsm(parvela::progetto::DocumentoAperto()); };
        b.Runner("echo started > started.txt");
        b.ImmaginiPrecedenti();
        WriteFileBytes(b.cartella / "setup.asm", "old");
        // The same project as it stands writes its source.
        ASSERT_TRUE(CreaSetupAsm(parvela::progetto::DocumentoAperto())) << b.Testo();
        WriteFileBytes(b.cartella / "setup.asm", "old");
        c.cambia();
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
        EXPECT_EQ(b.sink.Numeri(), (std::vector<int>{c.messaggio, 946}));
        ASSERT_FALSE(b.sink.messaggi.empty());
        EXPECT_NE(b.sink.messaggi[0].testo.find(c.dettaglio), std::string::npos) << b.sink.messaggi[0].testo;
        EXPECT_EQ(ReadFileBytes(b.cartella / "setup.asm"), "old");
        EXPECT_FALSE(fs::exists(b.cartella / "go.bat"));
        EXPECT_FALSE(fs::exists(b.cartella / "started.txt"));
        EXPECT_EQ(b.ImmaginiRimaste(), std::vector<std::string>{});
    }
}

TEST(Build, MissingOutsideProgramStopsWithItsName) {
    Banco b("Model=WYL_31D", "Wyl_31D");
    b.Runner("echo started > started.txt");
    parvela::comune::ImpostaOffsetLingua(0);  // an interface other than English
    EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
    ASSERT_EQ(b.sink.messaggi.size(), 1u);
    const std::string t = b.Testo();
    EXPECT_NE(t.find("vorsk"), std::string::npos) << t;
    EXPECT_NE(t.find("[Tools] vorsk"), std::string::npos) << t;
    // Every word of it in the interface language, the environment variable's too.
    EXPECT_NE(t.find(", " + std::string(parvela::comune::TestoLingua(9598)) + " PARVELA_TOOL_VORSK)"), std::string::npos) << t;
    EXPECT_EQ(t.find(", or "), std::string::npos) << t;
    EXPECT_EQ(t.find("h8300"), std::string::npos) << t;  // those are installed
    EXPECT_FALSE(fs::exists(b.cartella / "go.bat"));

    Banco g("Model=QO_686C", "QO_686C");
    g.Runner("true");
    EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
    for (const char* nome : {"fasm911s", "fcc911s", "flnk911s", "f2ms"})
        EXPECT_NE(g.Testo().find(nome), std::string::npos) << nome;
}

// The compiler may still be writing its error file when the wait first reads it: the verdict is the
// file as the batch left it.
TEST(Build, AnErrorFileReadWhileBeingWrittenIsJudgedAgainAtTheEnd) {
    Banco b("Model=WYL_31", "Wyl_31");
    b.Runner("printf 'Errors: n' > tarnac.err; sleep 0.5; printf 'Errors: none' > tarnac.err; echo ok > go.end");
    // The first turn holds until the cut line is there, the next ones until the batch has ended.
    int turno = 0;
    Compilazione().servizi.tempoAttesa = [&](const std::string&) {
        std::error_code ec;
        for (int i = 0; i < 2000; ++i) {
            if (turno == 0 ? fs::file_size(b.cartella / "tarnac.err", ec) > 0 && !ec : fs::exists(b.cartella / "go.end"))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ++turno;
    };
    EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1) << b.Testo();
    EXPECT_TRUE(b.sink.messaggi.empty());
}

TEST(Build, TheWaitLooksAtTheBatchFromTheStart) {
    Banco b("Model=WYL_31", "Wyl_31");
    b.Runner("printf 'Errors: none' > tarnac.err; echo ok > go.end");
    // The batch has ended before the wait begins; the clock moves 1 ms at each reading, so the
    // build's own clock time is the time it spent waiting.
    // Ended means its marker written, not only made by the shell's redirection.
    Compilazione().servizi.mostraAttesa = [&] {
        std::error_code ec;
        for (int i = 0; i < 1000 && !(fs::file_size(b.cartella / "go.end", ec) > 0 && !ec); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    std::int64_t ns = 0;
    pf::HiResTimer::Instance().SetCounterSource([&] { return ns += 1'000'000; });
    const double inizio = pf::NowMs();
    EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1) << b.Testo();
    EXPECT_LT(pf::NowMs() - inizio, 100);
}

TEST(Build, FailuresOfTheWait) {
    // A batch that never ends: the runner stays until the build stops it, and goes without a marker.
    const std::string senzaFine = "while [ ! -f go.stop ]; do sleep 0.005; done";
    {   // no error file within the limit
        Banco b("Model=WYL_31", "Wyl_31");
        Compilazione().turniAttesa = 200;
        std::vector<std::string> tempi;
        Compilazione().servizi.tempoAttesa = [&](const std::string& t) { tempi.push_back(t); };
        b.Runner(senzaFine);
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
        EXPECT_EQ(b.Testo(), "ERROR File '.err' Not Found! ");
        ASSERT_EQ(tempi.size(), 201u);
        EXPECT_EQ(tempi.back(), "0.2 sec.");
    }
    {   // a step that hangs: the wait runs out, naming the step the batch was held in
        Banco b("Model=WYL_31", "Wyl_31");
        Compilazione().turniAttesa = 200;
        b.Runner("printf 'batch go.bat\\n[1] cd x\\n[1] exit 0 (0 ms)\\n[3] ..\\\\tarnac plc.plc\\n' > log.tmp; "
                 "mv log.tmp go.log; " + senzaFine);
        b.TurniDopo("go.log");
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
        EXPECT_EQ(b.Testo(), "ERROR File '.err' Not Found! \rStep running when the wait ran out: [3] ..\\tarnac plc.plc");
    }
    {   // judged, but the batch never ends: its images cannot be trusted
        Banco b("Model=WYL_31", "Wyl_31");
        Compilazione().turniAttesa = 200;
        b.Runner("printf 'Errors: none' > tarnac.err; echo x > plc.s20; " + senzaFine);
        b.TurniDopo("plc.s20");
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
        EXPECT_EQ(b.Testo(), "ERROR Errors: none\rThe build batch did not end.");
        EXPECT_FALSE(fs::exists(b.cartella / "plc.s20"));
    }
    {   // the wait runs out: the batch is stopped and waited for, so that none runs beside the next build
        Banco b("Model=WYL_31", "Wyl_31");
        Compilazione().turniAttesa = 200;
        b.Runner("printf 'Errors: none' > tarnac.err; while [ ! -f go.stop ]; do sleep 0.005; done; echo failed > go.end");
        b.TurniDopo("tarnac.err");
        // The stopped batch's few seconds in real time: a loaded machine may let the shell see the
        // stop file only a good part of a second later.
        pf::HiResTimer::Instance().SetScale(1);
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
        EXPECT_TRUE(fs::exists(b.cartella / "go.end"));
        EXPECT_EQ(b.Testo(), "ERROR Errors: none\rThe build batch did not end.");
    }
    // the wait runs out and the runner does not answer the stop: it is ended, not left running, also
    // when it will not take the termination
    for (const char* runner : {"echo $$ > runner.pid; exec sleep 30",
                               "trap '' TERM; echo $$ > runner.pid; while :; do sleep 0.05; done"}) {
        SCOPED_TRACE(runner);
        Banco b("Model=WYL_31", "Wyl_31");
        Compilazione().turniAttesa = 200;
        b.Runner(runner);
        b.TurniDopo("runner.pid");
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
        EXPECT_TRUE(parvela::test::ProcessoFinito(b.cartella / "runner.pid"));
    }
    {   // a recipe without an error file whose batch never ends: said so, not a missing error file
        Banco b("Model=QO_686C", "QO_686C");
        for (const char* nome : {"fasm911s", "fcc911s", "flnk911s", "f2ms"}) {
            WriteScript(b.dir / nome, "true");
            ASSERT_TRUE(pf::SaveSetting(kSezioneStrumenti, nome, (b.dir / nome).string()));
        }
        Compilazione().turniAttesa = 200;
        b.Runner(senzaFine);
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
        EXPECT_EQ(b.Testo(), "ERROR The build batch did not end.");
    }
    {   // interpreted ladder without a page image in the model folder
        Banco b("Model=WYL_45", "WYL_45", true);
        WriteScript(b.dir / "vorsk", "true");
        WriteFileBytes(b.dir / "pages.asm", "");
        b.Runner("rm pages.s20; printf 'Errors: none' > Vorsk.err; echo ok > go.end");
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
        EXPECT_NE(b.Testo().find("File not found! " + (b.cartella / "pages.s20").string()), std::string::npos)
            << b.Testo();
    }
    {   // cancel: no box, and the images go
        Banco b("Model=WYL_31", "Wyl_31");
        b.annullaDopo = 5;
        b.Runner("echo x > plc.s20; " + senzaFine);
        b.TurniDopo("plc.s20");
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
        EXPECT_TRUE(b.sink.messaggi.empty());
        EXPECT_FALSE(fs::exists(b.cartella / "plc.s20"));
        EXPECT_EQ(ReadFileBytes(b.cartella / "go.stop"), "plc.s20\r\nuser.s20\r\npages.s20\r\n");
    }
    // a runner gone without its marker (killed, out of memory): the wait ends at once, not at the
    // limit, naming the step it was on when the log names one
    const struct {
        const char* log;
        const char* errori;
        const char* testo;
    } morti[] = {
        {"batch go.bat\n[1] cd \\\\Wyl_31\n[1] exit 0 (0 ms)\n[2] ..\\\\tarnac plc.plc\n", nullptr,
         "ERROR The build batch ended without writing its end marker (go.end).\rStep running when it ended: [2] "
         "..\\tarnac plc.plc"},
        {"batch go.bat\n[1] cd \\\\Wyl_31\n[1] exit 0 (0 ms)\n", "Errors: none",
         "ERROR Errors: none\rThe build batch ended without writing its end marker (go.end)."},
        {nullptr, nullptr, "ERROR The build batch ended without writing its end marker (go.end)."},
    };
    for (const auto& m : morti) {
        SCOPED_TRACE(m.testo);
        Banco b("Model=WYL_31", "Wyl_31");
        b.ImmaginiPrecedenti();
        Compilazione().turniAttesa = 120000;
        std::string corpo;
        if (m.log) corpo += std::string("printf '") + m.log + "' > go.log; ";
        if (m.errori) corpo += std::string("printf '") + m.errori + "' > tarnac.err; ";
        b.Runner(corpo + "echo $$ > runner.pid; kill -9 $$");
        int turni = 0;
        Compilazione().servizi.tempoAttesa = [&](const std::string&) {
            if (++turni > 1) return;
            for (int i = 0; i < 2000 && ReadFileBytes(b.cartella / "runner.pid").empty(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            EXPECT_TRUE(parvela::test::ProcessoFinito(b.cartella / "runner.pid"));
        };
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
        EXPECT_LT(turni, 10);
        EXPECT_EQ(b.Testo(), m.testo);
        EXPECT_EQ(b.ImmaginiRimaste(), std::vector<std::string>{});
    }
}

TEST(Build, PreparationErrors) {
    {   // instruction list file missing: Er06, no batch
        Banco b("Model=WYL_31", "Wyl_31");
        parvela::progetto::Progetto().Dati.PLC_Dir = (b.dir / "none.plc").string();
        WriteFileBytes(b.cartella / "plc.plc", "old");
        b.Runner("echo started > started.txt");
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
        ASSERT_EQ(b.sink.Numeri(), std::vector<int>{115});
        EXPECT_EQ(b.sink.messaggi[0].idTitolo, 203);
        EXPECT_NE(b.Testo().find(" Er06: " + (b.dir / "none.plc").string()), std::string::npos);
        EXPECT_FALSE(fs::exists(b.cartella / "plc.plc"));
        EXPECT_FALSE(fs::exists(b.cartella / "started.txt"));
    }
    // ladder in a file that does not exist: Er04; any programming kind but 0 is the ladder, as the
    // project file's reader, the menus and the cross references take it
    for (int programmazione : {1, 2}) {
        Banco b("Model=WYL_31", "Wyl_31");
        parvela::progetto::Progetto().Dati.Programmazione = static_cast<int16_t>(programmazione);
        parvela::progetto::Progetto().Dati.Ladder_Dir = (b.dir / "none.lad").string();
        b.Runner("true");
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
        EXPECT_NE(b.Testo().find(" Er04: "), std::string::npos) << programmazione;
    }
    {   // no batch runner anywhere: the box names it, and nothing is left to be taken for a result
        Banco b("Model=WYL_31", "Wyl_31");
        Compilazione().runner.clear();
        Compilazione().cartellaStrumenti = b.dir.path();
        for (const char* strumento : {"tarnac", "mellis"}) WriteScript(b.dir / strumento, "true");
        const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", "/usr/bin:/bin", 1);
        WriteFileBytes(b.cartella / "plc.s20", "S9030000FC\r\n");
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
        ::setenv("PATH", path.c_str(), 1);
        ASSERT_EQ(b.sink.messaggi.size(), 1u);
        EXPECT_NE(b.Testo().find("gobat: not found"), std::string::npos) << b.Testo();
        EXPECT_FALSE(fs::exists(b.cartella / "plc.s20"));
    }
    {   // a model folder with no file: Er01
        Banco b("Model=WYL_31", "Wyl_31");
        fs::remove(b.cartella / "plc.lnk");
        b.Runner("true");
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
        EXPECT_NE(b.Testo().find(" Er01: "), std::string::npos);
    }
    {   // a catalogue model the program has no folder for: Er01 names the model, not an empty path
        Banco b("Model=HO_610", "Ho_610");
        b.Runner("echo started > started.txt");
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
        ASSERT_EQ(b.sink.Numeri(), std::vector<int>{115}) << b.Testo();
        EXPECT_NE(b.Testo().find(" Er01: no model folder in the program folder for Model=HO_610"), std::string::npos) << b.Testo();
        EXPECT_FALSE(fs::exists(b.cartella / "started.txt"));
    }
}

// A full disk while the batch files are written: the build stops with a box, and each file is the
// one before or absent, never cut short (a batch cut short would run part of its recipe by hand).
TEST(Build, TheBatchFilesAreWrittenWholeOrNotAtAll) {
    const struct {
        const char* arm;
        const char* rifiutato;  // the file the box names
    } casi[] = {{"YES", "simul.asm"}, {"NO", "go.bat"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.arm);
        Banco b("Model=WYL_31", "Wyl_31");
        parvela::catalogo::Terminale().ConfigurazioneTerminale.CpuARM = c.arm;
        WriteFileBytes(b.dir / "pages.s20", "");
        WriteFileBytes(b.cartella / "go.bat", "old go.bat\r\n");
        WriteFileBytes(b.cartella / "simul.asm", "; old simul\r\n");
        b.Runner("echo started > started.txt");
        {
            parvela::test::DiscoPieno pieno(24);
            if (!pieno.Attivo()) GTEST_SKIP() << "no full disk here";
            EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
        }
        ASSERT_FALSE(b.sink.messaggi.empty());
        EXPECT_NE(b.sink.messaggi.front().testo.find(c.rifiutato), std::string::npos) << b.Testo();
        EXPECT_EQ(ReadFileBytes(b.cartella / "go.bat"), "old go.bat\r\n");
        EXPECT_EQ(ReadFileBytes(b.cartella / "simul.asm"), "; old simul\r\n");
        EXPECT_FALSE(fs::exists(b.cartella / "started.txt"));
    }
}

// A model folder that refuses deletions (read-only; for root, which writes anywhere, immutable): the
// failed build cannot take the earlier images away, and says so, naming them.
TEST(Build, AFailedBuildNamesTheEarlierImagesItCouldNotDelete) {
    Banco b("Model=WYL_31", "Wyl_31");
    b.ImmaginiPrecedenti();
    b.Runner("true");
    const bool radice = ::geteuid() == 0;
    const std::string cartella = "'" + b.cartella.string() + "'";
    std::string out;
    struct Sblocca {
        std::string comando;
        ~Sblocca() {
            std::string o;
            parvela::test::Shell("/", comando, o);
        }
    } sblocca{radice ? "chattr -i " + cartella : "chmod 0755 " + cartella};
    parvela::test::Shell("/", radice ? "chattr +i " + cartella : "chmod 0555 " + cartella, out);
    std::error_code ec;
    fs::remove(b.cartella / "plc.s20", ec);
    if (fs::exists(b.cartella / "plc.s20") == false)
        GTEST_SKIP() << "the model folder cannot be made to refuse deletions here: " << out;
    EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
    ASSERT_FALSE(b.sink.messaggi.empty());
    EXPECT_EQ(b.sink.messaggi.back().idTesto, 9731) << b.Testo();
    for (const char* f : {"plc.s20", "user.s20", "pages.s20"})
        EXPECT_NE(b.Testo().find((b.cartella / f).string()), std::string::npos) << f << ": " << b.Testo();
}

// A ladder project: the program comes from the project's ladder source and the MOVT tables from the
// project, both reach the instruction list the build hands on, and a save carries the edited tables back.
TEST(Build, ALadderProjectBuildsItsOwnProgramAndTables) {
    namespace ld = parvela::ladder;
    Banco b("Model=WYL_31", "Wyl_31", true);
    struct Ripristino {
        ~Ripristino() { ld::ResetLadder(); parvela::comune::ResetComune(); }
    } ripristino;
    auto& d = parvela::comune::Comune().Dimensioni;
    d.NumData = 100;
    d.NumIngressi = 8;
    d.NumUscite = 8;
    d.NumTimer = 4;
    WriteFileBytes(b.dir / "pages.asm", "");  // an interpreted-ladder build takes the page tables along
    // Two programs on disk: the work file's and a separate ladder file's.
    const fs::path lavoro = b.dir / "Temp0.lad", separato = b.dir / "impianto.lad";
    for (const auto& [file, titolo] : {std::pair{lavoro, "FromWork"}, std::pair{separato, "FromFile"}}) {
        ld::NuovoProgettoLadder(parvela::progetto::DocumentoAperto(), "Plant", true);
        ld::Ladder().ProgettoCorrente.Networks[0].Titolo = titolo;
        ASSERT_TRUE(ld::SalvaProgettoLadder(ld::Ladder(), file));
    }
    auto& p = parvela::progetto::Progetto();
    p.Flag.FileLadderLavoro = lavoro.string();
    p.Plc.TabelleMOVT.resize(3);
    p.Plc.TabelleMOVT[1] = {"Speeds", {"", "100", "-5"}};
    p.Plc.TabelleMOVT[2] = {"Empty", {""}};

    const struct {
        int programmazione;
        std::string ladderDir;
        bool caricato;
        const char* atteso;
    } casi[] = {
        {1, "none", true, "NET_0000 - FROMWORK\r\n"},
        {1, separato.string(), true, "NET_0000 - FROMFILE\r\n"},
        {0, "None", false, nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.ladderDir);
        ld::ResetLadder();
        ld::InizializzaMemoriaLadder(parvela::progetto::DocumentoAperto(), true);
        p.Dati.Programmazione = static_cast<int16_t>(c.programmazione);
        p.Dati.Ladder_Dir = c.ladderDir;
        EXPECT_EQ(CaricaLadderProgetto(parvela::progetto::DocumentoAperto()), c.caricato);
        if (!c.atteso) continue;
        b.Runner("printf 'Errors: none' > tarnac.err; echo ok > go.end");
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1) << b.Testo();
        const std::string plc = ReadFileBytes(b.cartella / "plc.plc");
        EXPECT_NE(plc.find(c.atteso), std::string::npos) << plc;
        EXPECT_NE(plc.find(";;; SPEEDS\r\n;;;\r\n    LBL         SPEEDS\r\n    WORD        100\r\n"
                           "    WORD        -5\r\n;;;\r\n;;; EMPTY\r\n;;;\r\n    LBL         EMPTY\r\n"),
                  std::string::npos)
            << plc;
    }

    // The tables window edits the ladder's list: the opened project's tables are there, the build
    // translates them as edited, and a save carries them into the project's file.
    ld::ResetLadder();
    p.Dati.Programmazione = 1;
    p.Dati.Ladder_Dir = "none";
    ASSERT_TRUE(CaricaLadderProgetto(parvela::progetto::DocumentoAperto()));
    ASSERT_EQ(ld::Ladder().TabelleMOVT,
              (std::vector<ld::TabellaMOVT>{{"Speeds", {"100", "-5"}}, {"Empty", {}}}));
    ld::Ladder().TabelleMOVT[0].Valori[1] = "7";
    ld::Ladder().TabelleMOVT.erase(ld::Ladder().TabelleMOVT.begin() + 1);
    ld::Ladder().TabelleMOVT.push_back({"Ramp", {"0"}});
    b.Runner("printf 'Errors: none' > tarnac.err; echo ok > go.end");
    EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1) << b.Testo();
    const std::string plc = ReadFileBytes(b.cartella / "plc.plc");
    EXPECT_NE(plc.find("    LBL         SPEEDS\r\n    WORD        100\r\n    WORD        7\r\n;;;\r\n;;; RAMP\r\n;;;\r\n"
                       "    LBL         RAMP\r\n    WORD        0\r\n"),
              std::string::npos)
        << plc;
    EXPECT_EQ(plc.find("EMPTY"), std::string::npos);
    parvela::progetto::DocumentoProgetto& documento = parvela::progetto::DocumentoAperto();
    EXPECT_TRUE(AggiornaLadderProgetto(documento));
    EXPECT_EQ(p.Plc.TabelleMOVT, (std::vector<parvela::progetto::TabellaMOVT>{
                                     {}, {"Speeds", {"", "100", "7"}}, {"Ramp", {"", "0"}}}));
    EXPECT_TRUE(documento.Modificato());
    // Every table deleted in the window leaves the project none.
    ld::Ladder().TabelleMOVT.clear();
    EXPECT_TRUE(AggiornaLadderProgetto(documento));
    EXPECT_EQ(parvela::progetto::Ub(p.Plc.TabelleMOVT), 0);
}

// A new project with a PLC gets the terminal's fixed names whichever way it is programmed: the
// instruction-list project's file then carries them.
TEST(Build, ANewInstructionListProjectGetsTheFixedSymbols) {
    namespace ld = parvela::ladder;
    namespace pg = parvela::progetto;
    Banco b("Model=WYL_31", "Wyl_31");
    struct Ripristino {
        ~Ripristino() { ld::ResetLadder(); parvela::comune::ResetComune(); }
    } ripristino;
    auto& ct = parvela::catalogo::Terminale().ConfigurazioneTerminale;
    ct.Data = "0..99";
    ct.Sys = "0..63";
    parvela::comune::Comune().Dimensioni = parvela::catalogo::CalcolaDimensioni(ct, {});
    parvela::comune::Comune().Dimensioni.NumTastiFunzione = 16;
    parvela::comune::Comune().Dimensioni.NumTastiSistema = 5;
    pg::DocumentoProgetto& documento = pg::DocumentoAperto();
    auto simbolo = [&](const char* indirizzo) {
        for (const ld::RecordSimbolo& r : ld::LadderDi(documento).TabellaSimboli)
            if (r.Indirizzo == indirizzo) return r.Simbolico;
        return std::string("<no entry>");
    };
    NuovoLadderProgetto(documento);
    EXPECT_EQ(simbolo("SYS_03"), "");
    NuovoProgettoCreato(documento);
    EXPECT_EQ(simbolo("DATA_00"), "Page Number");
    EXPECT_EQ(simbolo("SYS_03"), "1^ = 2^");
    EXPECT_EQ(simbolo("DATA_06"), "ALRM 000-015");
    ASSERT_TRUE(AggiornaLadderProgetto(documento));
    const auto& lista = pg::Progetto().Plc.TabellaSimboli;
    EXPECT_NE(std::find(lista.begin(), lista.end(), pg::RecordSimbolo{"SYS_03", "1^ = 2^", ""}), lista.end());

    // KEY_16 is the sixteenth function key and the first other one: the project's list holds an
    // entry for each place, and a reopening gives each place its own texts back.
    auto tasti16 = [&] {
        std::vector<ld::RecordSimbolo*> v;
        for (ld::RecordSimbolo& r : ld::LadderDi(documento).TabellaSimboli)
            if (r.Indirizzo == "KEY_16") v.push_back(&r);
        return v;
    };
    ASSERT_EQ(tasti16().size(), 2u);
    tasti16()[0]->Commento = "function";
    tasti16()[1]->Simbolico = "OK";
    ASSERT_TRUE(AggiornaLadderProgetto(documento));
    EXPECT_EQ(std::count_if(lista.begin(), lista.end(), [](const pg::RecordSimbolo& r) { return r.Indirizzo == "KEY_16"; }), 2);
    const auto salvata = lista;
    pg::Progetto().Dati.Programmazione = 0;
    CaricaLadderProgetto(documento);
    ASSERT_EQ(tasti16().size(), 2u);
    EXPECT_EQ(tasti16()[0]->Simbolico, "ENTER");
    EXPECT_EQ(tasti16()[0]->Commento, "function");
    EXPECT_EQ(tasti16()[1]->Simbolico, "OK");
    ASSERT_TRUE(AggiornaLadderProgetto(documento));
    EXPECT_EQ(lista, salvata);

    // Without a PLC there is no table to name.
    ld::ResetLadder();
    ct.PlcPresente = false;
    NuovoProgettoCreato(documento);
    EXPECT_TRUE(ld::LadderDi(documento).TabellaSimboli.empty());
}

// A ladder that fails to load leaves the previous project's program in the ladder state, and one not
// loaded at all leaves it emptied: a save must keep the lines the project was opened with instead of
// writing that program into it.
TEST(Build, ASaveKeepsTheEmbeddedLadderWhenItsLoadFailed) {
    namespace ld = parvela::ladder;
    Banco b("Model=WYL_31", "Wyl_31", true);
    struct Ripristino {
        ~Ripristino() { ld::ResetLadder(); parvela::comune::ResetComune(); }
    } ripristino;
    ld::NuovoProgettoLadder(parvela::progetto::DocumentoAperto(), "Previous", true);
    ld::Ladder().ProgettoCorrente.Networks[0].Titolo = "PreviousProject";
    auto& p = parvela::progetto::Progetto();
    p.Dati.Programmazione = 1;
    p.Dati.Ladder_Dir = "None";
    p.Flag.FileLadderLavoro = (b.dir / "Temp0.lad").string();
    p.Plc.RigheLadder = {"Kept=1"};
    EXPECT_FALSE(CaricaLadderProgetto(parvela::progetto::DocumentoAperto()));  // no work file: the load fails
    parvela::progetto::DocumentoProgetto& documento = parvela::progetto::DocumentoAperto();
    EXPECT_TRUE(AggiornaLadderProgetto(documento));
    EXPECT_EQ(p.Plc.RigheLadder, std::vector<std::string>{"Kept=1"});

    NuovoLadderProgetto(parvela::progetto::DocumentoAperto());  // a new ladder project owns the ladder state again
    EXPECT_TRUE(AggiornaLadderProgetto(documento));
    EXPECT_NE(p.Plc.RigheLadder, std::vector<std::string>{"Kept=1"});

    // Another project in its place whose ladder was not loaded (a terminal without a PLC): the
    // emptied state is not its program either.
    parvela::progetto::ModelloProgetto altro = p;
    altro.Plc.RigheLadder = {"Other=1"};
    ASSERT_TRUE(parvela::progetto::DocumentoAperto().Sostituisci(std::move(altro)));
    EXPECT_TRUE(AggiornaLadderProgetto(documento));
    EXPECT_EQ(p.Plc.RigheLadder, std::vector<std::string>{"Other=1"});
}

// The project's copy of its program keeps the program's notes and blank lines, which the project's
// file holds as the program's own; not a line opening with "[", which that file would read as its
// next section's header, the program's lines after it going with it.
TEST(Build, TheProjectsCopyOfItsProgramKeepsWhatItsFileCanHold) {
    namespace ld = parvela::ladder;
    Banco b("Model=WYL_31", "Wyl_31", true);
    struct Ripristino {
        ~Ripristino() { ld::ResetLadder(); parvela::comune::ResetComune(); }
    } ripristino;
    parvela::progetto::DocumentoProgetto& documento = parvela::progetto::DocumentoAperto();
    auto& p = parvela::progetto::Progetto();
    p.Dati.Programmazione = 1;
    p.Dati.Ladder_Dir = "None";
    p.Flag.FileLadderLavoro = (b.dir / "Temp0.lad").string();
    ld::NuovoProgettoLadder(documento, "P", true);
    std::vector<ld::RecordSimbolo> simboli;
    std::string testo = ld::TestoLad(ld::Ladder().ProgettoCorrente, simboli, "20240101 000000");
    const std::size_t rete = testo.find("N_Name=");
    ASSERT_NE(rete, std::string::npos);
    testo.insert(rete, "[x]=1\r\n\r\nnote\r\n[y]\r\n");
    WriteFileBytes(b.dir / "Temp0.lad", testo);
    ASSERT_TRUE(CaricaLadderProgetto(documento));
    ASSERT_TRUE(AggiornaLadderProgetto(documento));
    const auto& righe = p.Plc.RigheLadder;
    const auto nota = std::find(righe.begin(), righe.end(), "note");
    ASSERT_NE(nota, righe.end());
    ASSERT_NE(nota, righe.begin());
    EXPECT_EQ(*(nota - 1), "");
    for (const std::string& r : righe) EXPECT_FALSE(r.starts_with("[")) << r;
}

// A ladder project whose program did not load holds an empty program in its place: built, it would
// give the terminal an empty PLC program. The build stops naming the file, and nothing is translated.
TEST(Build, AProgramThatDidNotLoadIsNotBuilt) {
    namespace ld = parvela::ladder;
    Banco b("Model=WYL_31", "Wyl_31", true);
    struct Ripristino {
        ~Ripristino() { ld::ResetLadder(); parvela::comune::ResetComune(); }
    } ripristino;
    WriteFileBytes(b.dir / "pages.asm", "");
    auto& p = parvela::progetto::Progetto();
    p.Dati.Programmazione = 1;
    p.Dati.Ladder_Dir = "None";
    p.Flag.FileLadderLavoro = (b.dir / "Temp0.lad").string();
    WriteFileBytes(p.Flag.FileLadderLavoro, "Project_Nome=damaged\r\n");
    ASSERT_FALSE(CaricaLadderProgetto(parvela::progetto::DocumentoAperto()));
    b.sink.messaggi.clear();
    b.Runner("printf 'Errors: none' > tarnac.err; echo ok > go.end");
    EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
    ASSERT_EQ(b.sink.Numeri(), std::vector<int>{kMsgLadderNonCaricato}) << b.Testo();
    EXPECT_NE(b.sink.messaggi[0].testo.find(p.Flag.FileLadderLavoro), std::string::npos) << b.sink.messaggi[0].testo;
    EXPECT_FALSE(fs::exists(b.dir / "Plc.plc"));
    EXPECT_FALSE(fs::exists(b.cartella / "plc.plc"));
}

// The build's ladder routines work on the document they are handed: another project's document,
// with its own model and terminal beside the open one, loads, saves and makes its own program and
// tables; the open project's ladder state and embedded program stay as they were.
TEST(Build, TheLadderRoutinesWorkOnTheDocumentTheyAreHanded) {
    namespace ld = parvela::ladder;
    namespace pg = parvela::progetto;
    Banco b("Model=WYL_31", "Wyl_31", true);
    struct Ripristino {
        ~Ripristino() { ld::ResetLadder(); parvela::comune::ResetComune(); }
    } ripristino;
    ld::NuovoProgettoLadder(parvela::progetto::DocumentoAperto(), "Open", true);
    ld::Ladder().TabelleMOVT = {{"Open", {"1"}}};
    const ld::CProgetto programmaAperto = ld::Ladder().ProgettoCorrente;
    pg::Progetto().Plc.RigheLadder = {"Open=1"};
    pg::ModelloProgetto modello = pg::Progetto();
    modello.Dati.Programmazione = 1;
    modello.Dati.Ladder_Dir = "None";
    modello.Dati.NomeProgetto = "Other";
    modello.Flag.FileLadderLavoro = (b.dir / "Temp1.lad").string();
    modello.Plc.TabelleMOVT = {{}, {"Speeds", {"", "100"}}};
    parvela::catalogo::StatoTerminale terminale = parvela::catalogo::Terminale();
    pg::DocumentoProgetto altro(modello, terminale);
    {
        pg::ModelloProgetto scritto;
        pg::DocumentoProgetto suoFile(scritto, terminale);
        ld::NuovoProgettoLadder(suoFile, "Other", true);
        ld::StatoLadder& suo = ld::LadderDi(suoFile);
        suo.ProgettoCorrente.Networks[0].Titolo = "OtherProgram";
        ASSERT_TRUE(ld::SalvaProgettoLadder(suo, modello.Flag.FileLadderLavoro));
    }

    ASSERT_TRUE(CaricaLadderProgetto(altro));
    ld::StatoLadder& suo = ld::LadderDi(altro);
    EXPECT_EQ(suo.ProgettoCorrente.Networks.at(0).Titolo, "OtherProgram");
    EXPECT_EQ(suo.TabelleMOVT, (std::vector<ld::TabellaMOVT>{{"Speeds", {"100"}}}));
    suo.TabelleMOVT.push_back({"Ramp", {"0"}});
    ASSERT_TRUE(AggiornaLadderProgetto(altro));
    EXPECT_TRUE(altro.Modificato());
    EXPECT_EQ(modello.Plc.TabelleMOVT, (std::vector<pg::TabellaMOVT>{{}, {"Speeds", {"", "100"}}, {"Ramp", {"", "0"}}}));
    EXPECT_NE(std::find(modello.Plc.RigheLadder.begin(), modello.Plc.RigheLadder.end(), "N_Title=OtherProgram"),
              modello.Plc.RigheLadder.end());
    ASSERT_TRUE(TraduciLadderProgetto(altro));
    EXPECT_FALSE(suo.ListaIstruzioniPLC.empty());
    NuovoLadderProgetto(altro);
    EXPECT_EQ(suo.ProgettoCorrente.Nome, "Other");
    modello.Flag.ProgrammaPlcAssente = true;
    EXPECT_TRUE(ProgrammaPlcNonRiletto(altro));

    EXPECT_TRUE(ld::Ladder().ProgettoCorrente == programmaAperto);
    EXPECT_TRUE(ld::Ladder().ListaIstruzioniPLC.empty());
    EXPECT_EQ(ld::Ladder().TabelleMOVT, (std::vector<ld::TabellaMOVT>{{"Open", {"1"}}}));
    EXPECT_EQ(pg::Progetto().Plc.RigheLadder, std::vector<std::string>{"Open=1"});
    EXPECT_FALSE(ProgrammaPlcNonRiletto(pg::DocumentoAperto()));
}

// A program that runs into the pages: the joined image would keep the pages' bytes over the
// program's tail. The build stops naming the image, both runs and the bytes they share; a program
// that ends right below the version block in front of the pages builds.
TEST(Build, AProgramRunningIntoThePagesStopsTheBuild) {
    const struct {
        unsigned programma;  // bytes from 0x10000
        const char* testo;   // the named runs, or nullptr for a build that succeeds
    } casi[] = {
        {0x9000, "010000-018FFF\rPages: 018000-0180FF\rBytes in common: 017FF0-0180FF"},
        // Over the version block in front of the pages only.
        {0x8000, "010000-017FFF\rPages: 018000-0180FF\rBytes in common: 017FF0-017FFF"},
        {0x7FF0, nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.programma);
        Banco b("Model=NUA_780", "Nua_780");
        parvela::catalogo::Terminale().ConfigurazioneTerminale.Page_Addr = "0x18200";
        // Program, version block below the pages, pages: as the batch joins them.
        WriteFileBytes(b.dir / "unito.s20", "S00600004844521B\r\n" + ImmagineS2(0x10000, c.programma) +
                                               ImmagineS2(0x17FF0, 16, 0x56) + ImmagineS2(0x18000, 0x100, 0x5A));
        b.Runner("printf 'Errors: none' > tarnac.err; cp ../unito.s20 plc.s20; echo ok > go.end");
        if (!c.testo) {
            EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1) << b.Testo();
            EXPECT_TRUE(b.sink.messaggi.empty());
            continue;
        }
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
        ASSERT_EQ(b.sink.messaggi.size(), 1u);
        EXPECT_EQ(b.sink.messaggi[0].idTesto, 146);
        EXPECT_EQ(b.Testo(), "ERROR The PLC program and the pages take the same memory: " +
                                 (b.cartella / "plc.s20").string() + "\rPLC program: " + c.testo);
        EXPECT_FALSE(fs::exists(b.cartella / "plc.s20"));
    }
}

TEST(Build, WithoutPlcOnlyThePagesAreBuilt) {
    Banco b("Model=WYL_31", "Wyl_31");
    parvela::catalogo::Terminale().ConfigurazioneTerminale.PlcPresente = false;
    int pagine = 0;
    std::vector<bool> pulsanti;
    Compilazione().servizi.compilaPagine = [&] { return ++pagine > 0; };
    Compilazione().servizi.abilitaCompila = [&](bool on) { pulsanti.push_back(on); };
    bool attesa = false;
    Compilazione().servizi.mostraAttesa = [&] { attesa = true; };
    b.Runner("echo started > started.txt");
    EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1);
    EXPECT_EQ(pagine, 1);
    EXPECT_EQ(pulsanti, (std::vector<bool>{false, true}));
    EXPECT_FALSE(attesa);
    EXPECT_FALSE(fs::exists(b.cartella / "go.bat"));
}

}  // namespace
