#include "build/Banco.h"
#include "platform/BatchRunner.h"
#include "platform/Processo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;
using namespace parvela::platform;
using parvela::test::ReadFileBytes;
using parvela::test::TempFolder;
using parvela::test::WriteFileBytes;
using parvela::test::WriteScript;

namespace {

// Waits for a file a tool writes once it runs, with a bound only a wedged machine reaches.
bool Apparso(const fs::path& file) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(file)) {
        if (std::chrono::steady_clock::now() > limite) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

struct Cartelle {
    TempFolder dir;
    fs::path modello = dir / "Model Folder";
    Cartelle() {
        fs::create_directories(modello);
        // Stand-ins for tools: one that records its arguments and folder, one that fails.
        WriteScript(dir / "args", "pwd > args.out; for a in \"$@\"; do echo \"[$a]\" >> args.out; done; echo said-$1");
        WriteScript(dir / "fails", "echo failing >&2; exit 3");
        WriteScript(dir / "env", "echo \"$FOO\" > env.out");
    }
    OpzioniBatch Opzioni() const {
        OpzioniBatch o;
        o.log = modello / "go.log";
        o.marker = modello / "go.end";
        o.arresto = modello / "go.stop";
        return o;
    }
    EsitoBatch Esegui(const std::string& righe, const OpzioniBatch& o) {
        WriteFileBytes(modello / "go.bat", "cd " + modello.string() + "/\r\n" + righe);
        return EseguiBatch(modello / "go.bat", o);
    }
};

TEST(BatchRunner, RunsTheRecipeCommandsAndLogsEveryStep) {
    Cartelle c;
    WriteFileBytes(c.modello / "old.err", "x");
    WriteFileBytes(c.modello / "Tarnac.ERR", "x");
    WriteFileBytes(c.modello / "keep.s20", "x");
    WriteFileBytes(c.modello / "A.TXT", "payload");
    EsitoBatch e = c.Esegui(
        "del *.err\r\n"
        "..\\args plc.plc obj\\x.obj -8\r\n"
        "if errorlevel 1 pause\r\n"
        "copy a.txt b.txt\r\n"
        "set FOO=bar baz\r\n"
        "..\\env\r\n"
        "..\\fails\r\n"
        "copy a.txt c.txt\r\n",
        c.Opzioni());
    ASSERT_TRUE(e.letto);
    EXPECT_FALSE(fs::exists(c.modello / "old.err"));
    EXPECT_FALSE(fs::exists(c.modello / "Tarnac.ERR"));
    EXPECT_TRUE(fs::exists(c.modello / "keep.s20"));
    // Arguments arrive one by one, with the batch's separators turned into ours, in the batch's folder.
    EXPECT_EQ(ReadFileBytes(c.modello / "args.out"), c.modello.string() + "\n[plc.plc]\n[obj/x.obj]\n[-8]\n");
    EXPECT_EQ(ReadFileBytes(c.modello / "b.txt"), "payload");
    EXPECT_EQ(ReadFileBytes(c.modello / "env.out"), "bar baz\n");

    std::vector<int> codici;
    for (const PassoBatch& p : e.passi) codici.push_back(p.codice);
    // cd, del, args, pause (not met), copy, set, env, fails; the failure ends the batch
    EXPECT_EQ(codici, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 3}));
    EXPECT_FALSE(fs::exists(c.modello / "c.txt"));
    EXPECT_TRUE(e.fallito);
    EXPECT_TRUE(e.interrotto);
    EXPECT_EQ(e.motivo, "[8] ..\\fails: exit 3");
    EXPECT_EQ(e.fallimento.riga, 8);
    EXPECT_EQ(e.fallimento.strumento, (c.dir / "fails").string());
    EXPECT_EQ(e.fallimento.codice, 3);
    EXPECT_EQ(e.fallimento.guasto, Guasto::Uscita);
    EXPECT_EQ(e.fallimento.ultimeRighe, std::vector<std::string>{"failing"});
    // The end marker names the step for whoever waits for the build.
    const FineBatch fine = LeggiFineBatch(ReadFileBytes(c.modello / "go.end"));
    EXPECT_FALSE(fine.ok);
    EXPECT_EQ(fine.motivo, e.motivo);
    EXPECT_EQ(fine.fallimento, e.fallimento);

    const std::string log = ReadFileBytes(c.modello / "go.log");
    for (const char* atteso : {"[3] ..\\args plc.plc obj\\x.obj -8", "said-plc.plc", "[8] exit 3", "failing",
                               "[4] exit 0", "end of batch"})
        EXPECT_NE(log.find(atteso), std::string::npos) << atteso << "\n" << log;
}

// A tool that ends with 0 but says it could not open a file, or leaves the output its line names
// unwritten, has failed: the batch stops there, so no later step takes the stale file for new.
TEST(BatchRunner, AToolThatFailsSilentlyStopsTheBatch) {
    struct Caso {
        const char* corpo;
        const char* riga;
        const char* motivo;
        const char* vecchio;  // a file left by an earlier build, or nullptr
    } casi[] = {
        {"echo \"x.asm: Assembler messages:\"; echo \"Can't open x.asm for reading\"", "..\\as-like x.asm -o x.obj",
         "Can't open x.asm for reading", nullptr},
        {"exit 0", "..\\as-like x.asm -o x.obj", "x.obj was not written", nullptr},
        {"exit 0", "..\\mellis a.s20 b.s20 x.obj", "x.obj was not written anew", "x.obj"},
        // A PLC compiler's verdict is not its source: an earlier build's would be assembled as this one's.
        {"printf 'Errors: none' > tarnac.err", "..\\tarnac plc.plc", "plc.asm was not written anew", "plc.asm"},
        {"printf 'Errors: none' > Vorsk.err", "..\\vorsk plc.plc 0x2000 0 noend", "plc.asm was not written", nullptr},
        // A compiler that lists many errors: its first line is the verdict, whatever the file's length.
        {"yes 'line:    1 --> Fatal Error:  Invalid OP_CODE' | head -c 200000 > tarnac.err", "..\\tarnac plc.plc",
         "error file says: line:    1 --> Fatal Error:  Invalid OP_CODE", nullptr},
        // A merge ends with its second file's last line, or in plain mode with its lines joined,
        // whatever its output is named.
        {"printf 'a\\r\\nol' > x.obj", "..\\mellis a.s20 plc.asm x.obj -n", "x.obj, before the end of plc.asm", "plc.asm"},
        {"printf 'a\\r\\nold' > x.obj", "..\\mellis a.s20 plc.asm x.obj", "x.obj, before the end of plc.asm", "plc.asm"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.riga);
        Cartelle k;
        WriteScript(k.dir / "as-like", c.corpo);
        OpzioniBatch o = k.Opzioni();
        for (const char* nome : {"mellis", "tarnac", "vorsk"}) o.strumenti[nome] = (k.dir / "as-like").string();
        if (c.vecchio) WriteFileBytes(k.modello / c.vecchio, "old");
        for (bool senzaLog : {false, true}) {
            if (senzaLog) o.log.clear();
            EsitoBatch e = k.Esegui(std::string(c.riga) + "\r\ncopy x.obj y.obj\r\n", o);
            EXPECT_TRUE(e.fallito);
            EXPECT_TRUE(e.interrotto);
            ASSERT_EQ(e.passi.size(), 2u) << "the batch went on after the failed step";
            EXPECT_EQ(e.passi[1].codice, 1);
            EXPECT_NE(e.motivo.find(c.motivo), std::string::npos) << e.motivo;
            EXPECT_NE(ReadFileBytes(k.modello / "go.end").find(c.motivo), std::string::npos);
            EXPECT_FALSE(fs::exists(k.modello / "y.obj"));
        }
    }
}

// A tool that prints a lot: its last lines are its last, and an error line after the first
// megabyte still fails the step.
TEST(BatchRunner, TheLastLinesOfALongOutputAreItsLast) {
    Cartelle c;
    const std::string molte = "yes 'progress line of a long output' | head -n 40000; ";
    WriteScript(c.dir / "lungo", molte + "echo 'the real last line'; exit 3");
    WriteScript(c.dir / "tace", molte + "echo 'x.asm:9: Error: bad operand'; echo done");
    for (bool senzaLog : {false, true}) {
        SCOPED_TRACE(senzaLog ? "without a log" : "with a log");
        OpzioniBatch o = c.Opzioni();
        if (senzaLog) o.log.clear();
        EsitoBatch e = c.Esegui("..\\lungo\r\n", o);
        ASSERT_FALSE(e.fallimento.ultimeRighe.empty());
        EXPECT_EQ(e.fallimento.ultimeRighe.back(), "the real last line");
        EXPECT_EQ(e.fallimento.ultimeRighe.front(), "progress line of a long output");
        e = c.Esegui("..\\tace\r\n", o);
        EXPECT_EQ(e.fallimento.guasto, Guasto::RigaErrore) << e.motivo;
        EXPECT_EQ(e.fallimento.dettaglio, "x.asm:9: Error: bad operand");
        ASSERT_FALSE(e.fallimento.ultimeRighe.empty());
        EXPECT_EQ(e.fallimento.ultimeRighe.back(), "done");
    }
}

// A tool that prints on and on is stopped once past the bound, and its step fails: the log would
// otherwise fill the disk until the build's wait ran out.
TEST(BatchRunner, AToolThatPrintsPastTheBoundIsStoppedAndFails) {
    Cartelle c;
    WriteScript(c.dir / "chiacchiera", "yes 'the same line again' | head -c 64000000; echo done");
    for (bool senzaLog : {false, true}) {
        SCOPED_TRACE(senzaLog ? "without a log" : "with a log");
        WriteFileBytes(c.modello / "plc.s20", "S9");
        OpzioniBatch o = c.Opzioni();
        o.limiteStampa = std::uintmax_t(1) << 20;
        o.immaginiDaEliminare = {"plc.s20"};
        if (senzaLog) o.log.clear();
        const EsitoBatch e = c.Esegui("..\\chiacchiera\r\n..\\args after\r\n", o);
        EXPECT_TRUE(e.fallito);
        EXPECT_EQ(e.passi.size(), 2u);
        EXPECT_EQ(e.fallimento.riga, 2);
        EXPECT_EQ(e.fallimento.guasto, Guasto::TroppaStampa) << e.motivo;
        EXPECT_EQ(e.fallimento.dettaglio, "1048576");
        EXPECT_FALSE(fs::exists(c.modello / "args.out"));
        EXPECT_FALSE(fs::exists(c.modello / "plc.s20"));
        if (!senzaLog) {
            EXPECT_LT(fs::file_size(c.modello / "go.log"), std::uintmax_t(32) << 20);
        }
    }
}

TEST(BatchRunner, AMissingToolIsNamedAndGivesTheNotFoundCode) {
    Cartelle c;
    EsitoBatch e = c.Esegui("..\\vorsk plc.plc 0x2000 0 noend\r\n\\bin\\m91\\bin\\fasm911s obj\\g.asm\r\n", c.Opzioni());
    ASSERT_EQ(e.passi.size(), 2u);
    EXPECT_EQ(e.passi[1].codice, CodiceNonTrovato);
    EXPECT_EQ(e.mancanti, (std::vector<std::string>{"vorsk"}));
    EXPECT_EQ(e.fallimento.guasto, Guasto::NonDisponibile);
    EXPECT_EQ(e.fallimento.dettaglio, "vorsk");
    e = c.Esegui("\\bin\\m91\\bin\\fasm911s obj\\g.asm\r\n", c.Opzioni());
    EXPECT_EQ(e.mancanti, (std::vector<std::string>{"fasm911s"}));
    const std::string log = ReadFileBytes(c.modello / "go.log");
    EXPECT_NE(log.find("not available: vorsk (give its path in the setting PARVELA_TOOL_VORSK)"), std::string::npos)
        << log;

    // A path chosen by the user makes it available.
    OpzioniBatch o = c.Opzioni();
    WriteScript(c.dir / "bin" / "my-vorsk", "echo \"$@\" > vorsk.out");
    o.strumenti["vorsk"] = (c.dir / "bin" / "my-vorsk").string();
    e = c.Esegui("..\\vorsk plc.plc 0x2000 0 LITTLE noend\r\n", o);
    EXPECT_TRUE(e.mancanti.empty());
    EXPECT_EQ(ReadFileBytes(c.modello / "vorsk.out"), "plc.plc 0x2000 0 LITTLE noend\n");
}

TEST(BatchRunner, ToolNamesMapToTheInstalledTools) {
    OpzioniBatch o;
    EXPECT_EQ(RisolviStrumento("h8300-as", o), TrovaEseguibile("h8300-hms-as"));
    EXPECT_EQ(RisolviStrumento("H8300-LD", o), TrovaEseguibile("h8300-hms-ld"));
    EXPECT_FALSE(RisolviStrumento("h8300-as", o).empty());
    EXPECT_TRUE(RisolviStrumento("vorsk", o).empty());
    EXPECT_TRUE(RisolviStrumento("f2ms", o).empty());
    o.cartelleStrumenti.push_back(PARVELA_BIN_DIR);
    EXPECT_EQ(RisolviStrumento("tarnac", o), fs::path(PARVELA_BIN_DIR) / "tarnac");
    // The environment names a tool too; a chosen path that is not a program is not taken.
    TempFolder dir;
    WriteScript(dir / "v", "true");
    ::setenv("PARVELA_TOOL_VORSK", (dir / "v").c_str(), 1);
    EXPECT_EQ(RisolviStrumento("vorsk", o), dir / "v");
    ::unsetenv("PARVELA_TOOL_VORSK");
    o.strumenti["vorsk"] = (dir / "absent").string();
    EXPECT_TRUE(RisolviStrumento("vorsk", o).empty());

    // "..\" tools are looked for in the program folder; rooted ones only where the user says.
    WriteScript(dir / "vorsk", "true");
    WriteScript(dir / "f2ms", "true");
    OpzioniBatch programma;
    programma.cartellaProgramma = dir.path();
    EXPECT_EQ(StrumentiMancanti("..\\vorsk plc.plc\r\n\\bin\\m91\\bin\\f2ms -f x\r\n", programma),
              std::vector<std::string>{"f2ms"});

    EXPECT_EQ(StrumentiBatch("cd x\r\n..\\tarnac plc.plc\r\nif errorlevel 1 pause\r\n..\\h8300-as a\r\n"
                             "if errorlevel 1 ..\\vorsk\r\n..\\tarnac b\r\ncopy a b\r\n"),
              (std::vector<std::string>{"tarnac", "h8300-as", "vorsk"}));
}

TEST(BatchRunner, AStopFileEndsTheBatchAndDeletesTheImagesItNames) {
    Cartelle c;
    WriteFileBytes(c.modello / "PLC.s20", "S9");
    WriteFileBytes(c.modello / "pages.s20", "S9");
    WriteFileBytes(c.modello / "go.stop", "plc.s20\r\n../escape\r\n..\\escape\r\n" + (c.dir / "escape").string() + "\r\n");
    WriteFileBytes(c.dir / "escape", "x");
    EsitoBatch e = c.Esegui("..\\args one\r\n", c.Opzioni());
    EXPECT_TRUE(e.arrestato);
    EXPECT_TRUE(e.passi.empty());
    EXPECT_FALSE(fs::exists(c.modello / "PLC.s20"));
    EXPECT_TRUE(fs::exists(c.modello / "pages.s20"));
    EXPECT_TRUE(fs::exists(c.dir / "escape"));  // only names in the batch's folder
    EXPECT_FALSE(fs::exists(c.modello / "args.out"));

    // A stop that comes as the last step ends takes the images all the same: the batch that made
    // them is no build, and says so to whoever reads its end.
    fs::remove(c.modello / "go.stop");
    WriteFileBytes(c.modello / "plc.s20", "S9");
    // Whole at once, as the build writes it: the runner may see it before the tool has ended.
    WriteScript(c.dir / "last", "printf 'plc.s20\\r\\n' > stop.tmp; mv stop.tmp go.stop");
    e = c.Esegui("..\\last\r\n", c.Opzioni());
    EXPECT_TRUE(e.arrestato);
    EXPECT_TRUE(e.fallito);
    EXPECT_FALSE(fs::exists(c.modello / "plc.s20"));
    EXPECT_FALSE(LeggiFineBatch(ReadFileBytes(c.modello / "go.end")).ok);
}

// A tool that does not end is stopped by the stop file too: a build given up (or timed out) must
// not leave it running, to go on with the batch once it ends.
TEST(BatchRunner, AStopFileEndsAToolThatIsStillRunning) {
    Cartelle c;
    WriteScript(c.dir / "slow", "sleep 20 & echo $! > child.pid; echo started > started.txt; wait; echo finished > finished.txt");
    WriteFileBytes(c.modello / "plc.s20", "S9");
    bool avviato = false;
    std::thread ferma([&c, &avviato] {
        avviato = Apparso(c.modello / "started.txt");
        // Whole at once, as the build writes it.
        WriteFileBytes(c.modello / "stop.tmp", "plc.s20\r\n");
        fs::rename(c.modello / "stop.tmp", c.modello / "go.stop");
    });
    const EsitoBatch e = c.Esegui("..\\slow\r\n..\\args after\r\n", c.Opzioni());
    ferma.join();
    ASSERT_TRUE(avviato) << "the tool never ran";
    EXPECT_TRUE(e.arrestato);
    EXPECT_TRUE(e.fallito);
    ASSERT_EQ(e.passi.size(), 2u);
    EXPECT_NE(e.passi[1].codice, 0);
    EXPECT_FALSE(fs::exists(c.modello / "finished.txt"));
    EXPECT_FALSE(fs::exists(c.modello / "args.out"));
    EXPECT_FALSE(fs::exists(c.modello / "plc.s20"));
    EXPECT_FALSE(LeggiFineBatch(ReadFileBytes(c.modello / "go.end")).ok);
    const std::string log = ReadFileBytes(c.modello / "go.log");
    EXPECT_NE(log.find("stopped while running"), std::string::npos) << log;
    // What the tool started went with it (gone, or a zombie waiting for its new parent to reap it).
    EXPECT_TRUE(parvela::test::ProcessoFinito(c.modello / "child.pid"));
}

// Ctrl-C at the console, a closed console or a termination end the runner's tool as a stop file
// does: the tool leads a group of its own, and would go on writing into the folder without it.
TEST(BatchRunner, ASignalToTheConsoleRunnerEndsTheToolItRuns) {
    const std::string gobat = std::string(PARVELA_BIN_DIR) + "/gobat";
    for (int segnale : {SIGINT, SIGHUP, SIGTERM}) {
        SCOPED_TRACE(segnale);
        Cartelle c;
        WriteScript(c.dir / "slow", "sleep 20 & echo $! > child.pid; echo $$ > tool.pid; echo started > started.txt; wait; "
                                    "echo finished > finished.txt");
        WriteFileBytes(c.modello / "plc.s20", "S9");
        WriteFileBytes(c.modello / "go.bat", "cd " + c.modello.string() + "/\r\n..\\slow\r\n..\\args after\r\n");
        const std::string batch = (c.modello / "go.bat").string();
        char* argv[] = {const_cast<char*>(gobat.c_str()), const_cast<char*>(batch.c_str()), nullptr};
        // The signal at its default, as at a console: a runner started with it ignored (Ctrl-C of
        // a background job) rightly keeps ignoring it, and these tests may have been started so.
        posix_spawnattr_t attributi;
        posix_spawnattr_init(&attributi);
        sigset_t predefiniti;
        sigemptyset(&predefiniti);
        sigaddset(&predefiniti, segnale);
        posix_spawnattr_setsigdefault(&attributi, &predefiniti);
        posix_spawnattr_setflags(&attributi, POSIX_SPAWN_SETSIGDEF);
        pid_t pid = 0;
        const int avvio = ::posix_spawn(&pid, gobat.c_str(), nullptr, &attributi, argv, environ);
        posix_spawnattr_destroy(&attributi);
        ASSERT_EQ(avvio, 0);
        const bool avviato = Apparso(c.modello / "started.txt");
        ::kill(pid, segnale);
        int stato = 0;
        ASSERT_EQ(::waitpid(pid, &stato, 0), pid);
        ASSERT_TRUE(avviato) << "the tool never ran";
        EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 1) << stato;
        EXPECT_TRUE(parvela::test::ProcessoFinito(c.modello / "tool.pid"));
        EXPECT_TRUE(parvela::test::ProcessoFinito(c.modello / "child.pid"));
        EXPECT_FALSE(fs::exists(c.modello / "finished.txt"));
        EXPECT_FALSE(fs::exists(c.modello / "args.out"));
        EXPECT_FALSE(fs::exists(c.modello / "plc.s20"));
        EXPECT_FALSE(LeggiFineBatch(ReadFileBytes(c.modello / "go.end")).ok);
        EXPECT_NE(ReadFileBytes(c.modello / "go.log").find("stopped by signal"), std::string::npos);
    }
}

TEST(BatchRunner, NestedConditionsOfAnyDepthRunWithoutRecursion) {
    Cartelle c;
    std::string profondo;
    for (int i = 0; i < 2000; ++i) profondo += "if errorlevel 0 ";
    EsitoBatch e = c.Esegui(profondo + "..\\args deep\r\n" + profondo + "if errorlevel 1 ..\\args no\r\n" +
                                profondo + "if errorlevel 0 ..\\fails\r\n..\\args after\r\n",
                            c.Opzioni());
    ASSERT_EQ(e.passi.size(), 4u);
    EXPECT_EQ(e.passi[1].codice, 0);
    EXPECT_EQ(e.passi[2].codice, 0);  // a condition not met keeps the code
    EXPECT_EQ(e.passi[3].codice, 3);
    const std::string log = ReadFileBytes(c.modello / "go.log");
    EXPECT_NE(log.find("said-deep"), std::string::npos);
    EXPECT_EQ(log.find("said-no"), std::string::npos);
    EXPECT_EQ(log.find("said-after"), std::string::npos);
    EXPECT_EQ(StrumentiBatch(profondo + "..\\tarnac x\r\n"), std::vector<std::string>{"tarnac"});
}

TEST(BatchRunner, QuotesAndRelativeFoldersWorkAsInABatchFile) {
    Cartelle c;
    fs::create_directories(c.modello / "a" / "b c");
    WriteFileBytes(c.modello / "a" / "b c" / "my file.txt", "payload");
    OpzioniBatch o = c.Opzioni();
    o.cartellaProgramma = c.dir.path();
    EsitoBatch e = c.Esegui(
        "cd a\r\n"
        "cd \"b c\"\r\n"
        "..\\args \"two words\" plain \"\" x\" \"y\r\n"
        "copy \"my file.txt\" \"your file.txt\"\r\n"
        "del \"my file.txt\"\r\n"
        "set \"FOO=one two\"\r\n"
        "..\\env\r\n"
        "cd ..\r\n"
        "cd b c\r\n",
        o);
    const fs::path dentro = c.modello / "a" / "b c";
    for (const PassoBatch& p : e.passi) EXPECT_EQ(p.codice, 0) << p.comando;
    EXPECT_EQ(ReadFileBytes(dentro / "args.out"), dentro.string() + "\n[two words]\n[plain]\n[]\n[x y]\n");
    EXPECT_EQ(ReadFileBytes(dentro / "your file.txt"), "payload");
    EXPECT_FALSE(fs::exists(dentro / "my file.txt"));
    EXPECT_EQ(ReadFileBytes(dentro / "env.out"), "one two\n");
}

// The build writes "cd" and its folder as it stands: a folder whose name holds a quote or a backslash
// (letters of a name here, where the batch's platform has none) is that folder, and the tools run in it.
TEST(BatchRunner, CdTakesAFolderNamedWithQuotesOrBackslashes) {
    for (const char* nome : {"Prog \"1\"", "a\\b", "x\"y\\z \""}) {
        SCOPED_TRACE(nome);
        TempFolder dir;
        const fs::path cartella = dir / nome / "Model";
        fs::create_directories(cartella);
        WriteScript(dir / nome / "args", "pwd > args.out");
        WriteFileBytes(cartella / "go.bat", "cd " + cartella.string() + "/\r\n..\\args\r\n");
        const EsitoBatch e = EseguiBatch(cartella / "go.bat", OpzioniBatch{});
        EXPECT_FALSE(e.fallito) << e.motivo;
        EXPECT_EQ(ReadFileBytes(cartella / "args.out"), cartella.string() + "\n");
    }
}

// "cd /d" selects the drive too and is followed by the folder; a folder at the root whose own name
// begins "d " is that folder, not the switch and a folder named by the rest.
TEST(BatchRunner, CdTakesTheDriveSwitchAndFoldersNamedLikeIt) {
    char modello[] = "/d parvela-XXXXXX";
    if (::mkdtemp(modello) == nullptr) GTEST_SKIP() << "cannot make a folder at the root: " << std::strerror(errno);
    const fs::path radice = modello;
    struct Via {
        fs::path p;
        ~Via() {
            std::error_code ec;
            fs::remove_all(p, ec);
        }
    } via{radice};
    const fs::path cartella = radice / "Model";
    fs::create_directories(cartella / "sub");
    WriteScript(radice / "args", "pwd > args.out");
    for (const std::string& cd : {"cd " + cartella.string() + "/", "cd /d " + cartella.string() + "/", std::string("cd /D sub")}) {
        SCOPED_TRACE(cd);
        WriteFileBytes(cartella / "go.bat", cd + "\r\n..\\args\r\n");
        const EsitoBatch e = EseguiBatch(cartella / "go.bat", OpzioniBatch{.cartellaProgramma = radice});
        EXPECT_FALSE(e.fallito) << e.motivo;
        const fs::path dove = cd == "cd /D sub" ? cartella / "sub" : cartella;
        EXPECT_EQ(ReadFileBytes(dove / "args.out"), dove.string() + "\n");
    }
}

TEST(BatchRunner, NothingReachesOutsideTheBatchFolder) {
    Cartelle c;
    WriteFileBytes(c.dir / "victim.s20", "keep");
    WriteFileBytes(c.modello / "in.txt", "x");
    fs::create_directory_symlink(c.dir.path(), c.modello / "link");
    const std::string fuori = c.dir.path().string();
    for (const std::string& riga : std::vector<std::string>{"cd ..", "cd \\", "cd " + fuori, "cd link", "del ..\\victim.s20", "del ..\\*.s20",
                                   "del " + fuori + "/victim.s20", "del link\\victim.s20", "del a\\..\\..\\*.s20",
                                   "copy in.txt ..\\victim.s20", "copy in.txt link\\victim.s20",
                                   "copy ..\\victim.s20 stolen.s20"}) {
        SCOPED_TRACE(riga);
        EsitoBatch e = c.Esegui(riga + "\r\n", c.Opzioni());
        ASSERT_EQ(e.passi.size(), 2u);
        EXPECT_EQ(e.passi[1].codice, 1);
        EXPECT_EQ(ReadFileBytes(c.dir / "victim.s20"), "keep");
        EXPECT_FALSE(fs::exists(c.modello / "stolen.s20"));
    }
    // A refused cd ends the batch, naming why.
    EsitoBatch e = c.Esegui("cd ..\r\ndel in.txt\r\n", c.Opzioni());
    EXPECT_TRUE(fs::exists(c.modello / "in.txt"));
    EXPECT_EQ(e.fallimento.guasto, Guasto::Comando);
    EXPECT_EQ(e.fallimento.dettaglio, "outside the batch folder: ..");
}

TEST(BatchRunner, TheConsoleRunnerSaysWhyItDidNotRun) {
    Cartelle c;
    const std::string gobat = std::string(PARVELA_BIN_DIR) + "/gobat";
    std::string out;
    EXPECT_EQ(parvela::test::Shell(c.modello, "'" + gobat + "' none.bat", out), 1);
    EXPECT_NE(out.find("gobat: cannot read the batch " + (c.modello / "none.bat").string() + ": no such file"),
              std::string::npos)
        << out;

    WriteFileBytes(c.modello / "go.bat", "..\\args ran\r\n");
    fs::remove(c.modello / "go.log");
    fs::create_directories(c.modello / "go.log" / "taken");  // the log's name is a folder
    EXPECT_EQ(parvela::test::Shell(c.modello, "'" + gobat + "' go.bat", out), 1);
    EXPECT_NE(out.find("gobat: cannot write the log " + (c.modello / "go.log").string()), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(c.modello / "args.out"));
    // The first failure is named for whoever waits for the build.
    EXPECT_EQ(ReadFileBytes(c.modello / "go.end"), "failed\r\n");
}

TEST(BatchRunner, AnUnreadableBatchIsAFailureWithAMarker) {
    Cartelle c;
    EsitoBatch e = EseguiBatch(c.modello / "none.bat", c.Opzioni());
    EXPECT_FALSE(e.letto);
    EXPECT_TRUE(e.fallito);
    // The first failure is named for whoever waits for the build.
    EXPECT_EQ(ReadFileBytes(c.modello / "go.end"), "failed\r\n");
}

}  // namespace

namespace {

// One line of a step's fault, as the table below writes it.
struct CasoPasso {
    const char* nome;
    const char* passi;    // batch lines after the "cd"
    const char* as;       // stand-in for the assembler; nullptr: the real one
    const char* ld;       // stand-in for the linker; nullptr: the real one
    int riga;             // the failed line of go.bat
    Guasto guasto;
    const char* dettaglio;  // contained in the fault's detail
    int codice;
    const char* mellis = nullptr;  // stand-in for the merge; nullptr: ours
};

}  // namespace

// Every step is judged by its exit status, the outputs it must write and its own error lines; the
// first failure ends the batch, names the step in the end marker and takes the images with it.
TEST(BatchRunner, EveryStepIsJudgedAndTheFirstFailureEndsTheBatch) {
    const char* const sorgente = "\t.h8300s\n\t.text\n_X:\t.word 0x1234\n\t.end\n";
    const CasoPasso casi[] = {
        {"assembler killed by a signal", "..\\h8300-as pages.asm -o pages.obj\r\n", "kill -9 $$", nullptr, 2,
         Guasto::Segnale, "9", 137},
        {"assembler that writes an empty object", "..\\h8300-as pages.asm -o pages.obj\r\n", ": > \"$3\"", nullptr, 2,
         Guasto::Vuoto, "pages.obj", 1},
        {"assembler that says error and ends with 0", "..\\h8300-as pages.asm -o pages.obj\r\n",
         "echo x > \"$3\"; echo \"pages.asm:2: Error: unknown opcode\"", nullptr, 2, Guasto::RigaErrore,
         "pages.asm:2: Error: unknown opcode", 1},
        {"assembler that cuts a value too wide for its field with a warning and ends with 0",
         "..\\h8300-as pages.asm -o pages.obj\r\n",
         "echo x > \"$3\"; echo \"pages.asm:3: Warning: value 0x12c truncated to 0x2c\"", nullptr, 2, Guasto::RigaErrore,
         "pages.asm:3: Warning: value 0x12c truncated to 0x2c", 1},
        {"linker that writes only S0 and S9", "..\\h8300-as pages.asm -o pages.obj\r\n..\\h8300-ld pages.obj -o pages.s20\r\n",
         nullptr, "printf 'S0030000FC\\nS9030000FC\\n' > \"$3\"", 3, Guasto::SenzaDati, "pages.s20", 1},
        {"linker that writes a record with a wrong checksum",
         "..\\h8300-as pages.asm -o pages.obj\r\n..\\h8300-ld pages.obj -o pages.s20\r\n", nullptr,
         "printf 'S1050000123400\\nS9030000FC\\n' > \"$3\"", 3, Guasto::NonRecordS, "pages.s20, line 1: checksum", 1},
        {"linker that writes an image cut after a whole record",
         "..\\h8300-as pages.asm -o pages.obj\r\n..\\h8300-ld pages.obj -o pages.s20\r\n", nullptr,
         "printf 'S0030000FC\\nS10500001234B4\\n' > \"$3\"", 3, Guasto::NonRecordS, "pages.s20, no end record", 1},
        {"linker that writes text", "..\\h8300-as pages.asm -o pages.obj\r\n..\\h8300-ld pages.obj -o pages.s20\r\n",
         nullptr, "echo hello > \"$3\"", 3, Guasto::NonRecordS, "pages.s20, line 1", 1},
        {"a merge that writes an image without data", "..\\mellis a.s20 b.s20 tmp.s20\r\n", nullptr, nullptr, 2,
         Guasto::SenzaDati, "tmp.s20", 1},
        {"a merge cut after a whole record, before the second file's records", "..\\mellis a.s20 data.s20 tmp.s20\r\n",
         nullptr, nullptr, 2, Guasto::NonRecordS, "tmp.s20, cut short before the last record of data.s20", 1,
         "printf 'S10500001234B4\\r\\n' > \"$3\""},
        {"a merge cut after the second file's last data record, before its end record",
         "..\\mellis a.s20 data.s20 tmp.s20\r\n", nullptr, nullptr, 2, Guasto::NonRecordS,
         "tmp.s20, cut short before the end of data.s20", 1, "printf 'S0030000FC\\r\\nS10500101234A4\\r\\n' > \"$3\""},
        {"a source cut short before its .end", "copy short.asm plc.asm\r\n..\\h8300-as plc.asm -o plc.obj\r\n", nullptr,
         nullptr, 3, Guasto::SenzaFine, "plc.asm", 1},
        {"a comment-only page source", "copy comment.asm pages.asm\r\n..\\h8300-as pages.asm -o pages.obj\r\n"
                                       "..\\h8300-ld pages.obj -o pages.s20 --oformat srec\r\n",
         nullptr, nullptr, 4, Guasto::SenzaDati, "pages.s20", 1},
        {"a compiler whose error file names an error", "..\\vorsk plc.plc\r\n", nullptr, nullptr, 2, Guasto::FileErrori,
         "Error 12 line 3", 1},
        {"a compiler that leaves no error file", "..\\tarnac none.plc\r\n", nullptr, nullptr, 2, Guasto::Uscita, "", 1},
        {"a copy of a missing file", "copy none.asm plc.asm\r\n", nullptr, nullptr, 2, Guasto::Comando,
         "file not found: none.asm", 1},
    };
    const bool strumenti = !TrovaEseguibile("h8300-hms-as").empty() && !TrovaEseguibile("h8300-hms-ld").empty();
    // The cases that need the real assembler or linker are not run without them, and the test says
    // so: a batch of cases none of which ran is no pass.
    std::vector<std::string> nonEseguiti;
    for (const CasoPasso& c : casi) {
        SCOPED_TRACE(c.nome);
        if ((!c.as || !c.ld) && !strumenti) {
            nonEseguiti.push_back(c.nome);
            continue;
        }
        Cartelle k;
        WriteFileBytes(k.modello / "pages.asm", sorgente);
        WriteFileBytes(k.modello / "short.asm", "\t.h8300s\n\t.text\n_X:\t.word 0x1234\n");
        WriteFileBytes(k.modello / "comment.asm", "; nothing here\n\t.end\n");
        WriteFileBytes(k.modello / "a.s20", "S0030000FC\r\n");
        WriteFileBytes(k.modello / "b.s20", "S9030000FC\r\n");
        WriteFileBytes(k.modello / "data.s20", "S0030000FC\r\nS10500101234A4\r\nS9030000FC\r\n");
        for (const char* immagine : {"plc.s20", "user.s20"}) WriteFileBytes(k.modello / immagine, "S0030000FC\r\n");
        OpzioniBatch o = k.Opzioni();
        o.immaginiDaEliminare = {"plc.s20", "user.s20", "pages.s20"};
        o.cartelleStrumenti.push_back(PARVELA_BIN_DIR);
        if (c.as) {
            WriteScript(k.dir / "as", c.as);
            o.strumenti["h8300-as"] = (k.dir / "as").string();
        }
        if (c.ld) {
            WriteScript(k.dir / "ld", c.ld);
            o.strumenti["h8300-ld"] = (k.dir / "ld").string();
        }
        if (c.mellis) {
            WriteScript(k.dir / "mellis", c.mellis);
            o.strumenti["mellis"] = (k.dir / "mellis").string();
        }
        WriteScript(k.dir / "vorsk", "printf 'Error 12 line 3\\r\\n' > Vorsk.err");
        o.strumenti["vorsk"] = (k.dir / "vorsk").string();
        const EsitoBatch e = k.Esegui(std::string(c.passi) + "copy pages.asm after.asm\r\n", o);
        EXPECT_TRUE(e.fallito);
        EXPECT_EQ(e.passi.size(), static_cast<std::size_t>(c.riga)) << ReadFileBytes(k.modello / "go.log");
        EXPECT_EQ(e.fallimento.riga, c.riga);
        EXPECT_EQ(e.fallimento.guasto, c.guasto) << e.motivo;
        EXPECT_NE(e.fallimento.dettaglio.find(c.dettaglio), std::string::npos) << e.fallimento.dettaglio;
        EXPECT_EQ(e.fallimento.codice, c.codice);
        EXPECT_FALSE(fs::exists(k.modello / "after.asm"));
        for (const char* immagine : {"plc.s20", "user.s20", "pages.s20"})
            EXPECT_FALSE(fs::exists(k.modello / immagine)) << immagine;
        EXPECT_EQ(LeggiFineBatch(ReadFileBytes(k.modello / "go.end")).fallimento, e.fallimento);
    }
    if (!nonEseguiti.empty()) {
        std::string elenco;
        for (const std::string& n : nonEseguiti) elenco += "\n  " + n;
        GTEST_SKIP() << nonEseguiti.size() << " of " << std::size(casi)
                     << " cases need h8300-hms-as and h8300-hms-ld on PATH and did not run:" << elenco;
    }
}

// The real tools on a sound source: every step passes and the image is kept.
TEST(BatchRunner, SoundStepsPass) {
    if (TrovaEseguibile("h8300-hms-as").empty() || TrovaEseguibile("h8300-hms-ld").empty()) GTEST_SKIP();
    Cartelle k;
    WriteFileBytes(k.modello / "pages.asm", "\t.h8300s\n\t.text\n_X:\t.word 0x1234\n\t.end\n");
    OpzioniBatch o = k.Opzioni();
    o.immaginiDaEliminare = {"pages.s20"};
    const EsitoBatch e = k.Esegui("..\\h8300-as pages.asm -o pages.obj\r\n"
                                  "..\\h8300-ld pages.obj -o pages.s20 --oformat srec\r\n"
                                  "if errorlevel 1 pause\r\n",
                                  o);
    EXPECT_FALSE(e.fallito) << e.motivo << ReadFileBytes(k.modello / "go.log");
    EXPECT_EQ(e.fallimento.riga, 0);
    EXPECT_TRUE(fs::exists(k.modello / "pages.s20"));
    EXPECT_EQ(ReadFileBytes(k.modello / "go.end"), "ok\r\n");
}
