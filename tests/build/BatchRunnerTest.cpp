#include "build/Banco.h"
#include "platform/BatchRunner.h"
#include "platform/Processo.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;
using namespace parvela::platform;
using parvela::test::ReadFileBytes;
using parvela::test::TempFolder;
using parvela::test::WriteFileBytes;
using parvela::test::WriteScript;

namespace {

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
        "..\\fails\r\n"
        "if errorlevel 1 pause\r\n"
        "copy a.txt b.txt\r\n"
        "copy missing.txt c.txt\r\n"
        "set FOO=bar baz\r\n"
        "..\\env\r\n",
        c.Opzioni());
    ASSERT_TRUE(e.letto);
    EXPECT_FALSE(fs::exists(c.modello / "old.err"));
    EXPECT_FALSE(fs::exists(c.modello / "Tarnac.ERR"));
    EXPECT_TRUE(fs::exists(c.modello / "keep.s20"));
    // Arguments arrive one by one, with the batch's separators turned into ours, in the batch's folder.
    EXPECT_EQ(ReadFileBytes(c.modello / "args.out"), c.modello.string() + "\n[plc.plc]\n[obj/x.obj]\n[-8]\n");
    EXPECT_EQ(ReadFileBytes(c.modello / "b.txt"), "payload");
    EXPECT_FALSE(fs::exists(c.modello / "c.txt"));
    EXPECT_EQ(ReadFileBytes(c.modello / "env.out"), "bar baz\n");

    std::vector<int> codici;
    for (const PassoBatch& p : e.passi) codici.push_back(p.codice);
    // cd, del, args, fails, pause (keeps the code), copy, copy missing, set, env
    EXPECT_EQ(codici, (std::vector<int>{0, 0, 0, 3, 3, 0, 1, 0, 0}));
    EXPECT_TRUE(e.fallito);
    // The batch goes on after an ordinary failure; the first one is named.
    EXPECT_EQ(ReadFileBytes(c.modello / "go.end"), "failed\r\n");
    EXPECT_EQ(e.motivo, "[4] ..\\fails: exit 3");

    const std::string log = ReadFileBytes(c.modello / "go.log");
    for (const char* atteso : {"[3] ..\\args plc.plc obj\\x.obj -8", "said-plc.plc", "[4] exit 3", "failing",
                               "[5] exit 3", "(pause: not waiting)", "file not found: missing.txt", "[7] exit 1",
                               "end of batch"})
        EXPECT_NE(log.find(atteso), std::string::npos) << atteso << "\n" << log;
}

// A tool that ends with 0 but says it could not open a file, or leaves the output its line names
// unwritten, has failed: the batch stops there, so no later step takes the stale file for new.
TEST(BatchRunner, AToolThatFailsSilentlyStopsTheBatch) {
    struct Caso {
        const char* corpo;
        const char* riga;
        const char* motivo;
    } casi[] = {
        {"echo \"x.asm: Assembler messages:\"; echo \"Can't open x.asm for reading\"", "..\\as-like x.asm -o x.obj",
         "Can't open x.asm for reading"},
        {"exit 0", "..\\as-like x.asm -o x.obj", "x.obj was not written"},
        {"exit 0", "..\\mellis a.s20 b.s20 x.obj", "x.obj was not written anew"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.riga);
        Cartelle k;
        WriteScript(k.dir / "as-like", c.corpo);
        OpzioniBatch o = k.Opzioni();
        o.strumenti["mellis"] = (k.dir / "as-like").string();
        if (std::string(c.motivo).find("anew") != std::string::npos) WriteFileBytes(k.modello / "x.obj", "old");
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

TEST(BatchRunner, AMissingToolIsNamedAndGivesTheNotFoundCode) {
    Cartelle c;
    EsitoBatch e = c.Esegui("..\\vorsk plc.plc 0x2000 0 noend\r\n\\bin\\m91\\bin\\fasm911s obj\\g.asm\r\n", c.Opzioni());
    ASSERT_EQ(e.passi.size(), 3u);
    EXPECT_EQ(e.passi[1].codice, CodiceNonTrovato);
    EXPECT_EQ(e.passi[2].codice, CodiceNonTrovato);
    EXPECT_EQ(e.mancanti, (std::vector<std::string>{"vorsk", "fasm911s"}));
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
}

TEST(BatchRunner, NestedConditionsOfAnyDepthRunWithoutRecursion) {
    Cartelle c;
    std::string profondo;
    for (int i = 0; i < 2000; ++i) profondo += "if errorlevel 0 ";
    EsitoBatch e = c.Esegui(profondo + "..\\args deep\r\n..\\fails\r\n" + profondo + "if errorlevel 4 ..\\args no\r\n" +
                                profondo + "if errorlevel 3 ..\\args yes\r\n",
                            c.Opzioni());
    ASSERT_EQ(e.passi.size(), 5u);
    EXPECT_EQ(e.passi[1].codice, 0);
    EXPECT_EQ(e.passi[3].codice, 3);  // a condition not met keeps the code
    const std::string log = ReadFileBytes(c.modello / "go.log");
    EXPECT_NE(log.find("said-deep"), std::string::npos);
    EXPECT_NE(log.find("said-yes"), std::string::npos);
    EXPECT_EQ(log.find("said-no"), std::string::npos);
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
    // After a refused cd the batch is still in its folder.
    EsitoBatch e = c.Esegui("cd ..\r\ndel in.txt\r\n", c.Opzioni());
    EXPECT_FALSE(fs::exists(c.modello / "in.txt"));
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
