// The program's run: command line, files, console output, the error file and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sstream>

#include "Driver.h"
#include "platform/FileAtomicoInScrittura.h"
#include "support/GiriFuzz.h"
#include "support/Mutazioni.h"
#include "support/TempFolder.h"

using namespace tarnac;
using parvela::test::ReadFileBytes;
using parvela::test::TempFolder;
using parvela::test::WriteFileBytes;

namespace {

const std::string kBanner = "\nPLC Compiler - Version 5.1 (26.06.2000)\nParvela engineering workstation\nAll rights reserved.\n";

struct Outcome {
    int exitCode;
    std::string console;
};

Outcome run(const std::vector<std::string>& args, const std::filesystem::path& errorFolder) {
    std::ostringstream console;
    int code = runTarnac(args, console, errorFolder);
    return {code, console.str()};
}

}  // namespace

TEST(TarnacDriver, SuccessfulRunWritesOutputAndErrorFile) {
    TempFolder dir;
    const std::string source = (dir / "plc.plc").string();
    WriteFileBytes(source, "    end\n");
    Outcome r = run({"tarnac", source}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.console, kBanner + "\nCompiling the file: " + source + "\n\r   0\r   1\n\rDone - Lines: 2 ");
    EXPECT_EQ(ReadFileBytes(dir / "tarnac.err"), "Errors: none");
    EXPECT_EQ(ReadFileBytes(dir / "plc.asm"), compileText("    end\n").assembly);
}

TEST(TarnacDriver, FailedRunReportsLineMessageAndSource) {
    TempFolder dir;
    const std::string source = (dir / "plc.plc").string();
    WriteFileBytes(source, "; 100% sure\nld inp_1\nout out_1\nset out_2\nres out_3\n  bogus %s here\nend\n");
    Outcome r = run({"tarnac", source}, dir.path());
    EXPECT_EQ(r.exitCode, 0);  // the build reads the error file, not the exit code
    EXPECT_TRUE(r.console.ends_with("\n\n\r Fatal ERROR: Invalid OP_CODE\n\rSource line:   bogus %s here\n")) << r.console;
    EXPECT_EQ(ReadFileBytes(dir / "tarnac.err"),
              "line:    5 --> Fatal Error:  Invalid OP_CODE\r\n\rSource line:   bogus %s here");
    const std::string out = ReadFileBytes(dir / "plc.asm");
    EXPECT_NE(out.find("bclr.b"), std::string::npos);
    EXPECT_TRUE(out.ends_with("\r\n\r\nuser_int:\r\n\trts\r\n\r\n\t.end\r\n"));
}

// The console shows the count before every counted line (comment and symbol lines are not counted),
// up to the line in error.
TEST(TarnacDriver, LineCounterIsShownForEveryCountedLine) {
    TempFolder dir;
    const std::string source = (dir / "plc.plc").string();
    std::string body;
    for (int i = 0; i < 1500; ++i) body += "    ld inp_1\n; note\n    out out_1\n";
    // Past 9999 the figure is wider than four, and the counts are passed on in several pieces.
    std::string longBody;
    for (int i = 0; i < 5500; ++i) longBody += "    ld inp_1\n    out out_1\n";
    struct Case {
        std::string text;
        int counts;
        std::string after;
    };
    const Case cases[] = {
        {"#inp_2=pump\n" + body + "    end\n", 3002, "\n\rDone - Lines: 3002 "},
        {body + "    bogus\n" + body + "    end\n", 3001, "\n\n\r Fatal ERROR: Invalid OP_CODE"},
        {longBody + "    end\n", 11002, "\n\rDone - Lines: 11002 "},
    };
    for (const Case& c : cases) {
        WriteFileBytes(source, c.text);
        const std::string console = run({"tarnac", source}, dir.path()).console;
        const std::string head = "\nCompiling the file: " + source + "\n";
        const std::size_t from = console.find(head) + head.size();
        const std::size_t to = console.find(c.after);
        ASSERT_NE(to, std::string::npos) << console;
        const std::string counts = console.substr(from, to - from);
        std::string want;
        for (int i = 0; i < c.counts; ++i) {
            char figure[16];
            std::snprintf(figure, sizeof figure, "\r%4d", i);
            want += figure;
        }
        EXPECT_EQ(counts, want);
    }
}

// A file saved with CR-only line ends compiles as the same file with CR LF: an error is reported on
// its own line, not as line 1 holding the whole file.
TEST(TarnacDriver, CarriageReturnOnlySource) {
    TempFolder dir;
    const std::string source = (dir / "plc.plc").string();
    WriteFileBytes(source, "ld inp_1\r\nout out_1\r\n  bogus here\r\nend\r\n");
    EXPECT_EQ(run({"tarnac", source}, dir.path()).exitCode, 0);
    const std::string withCrLf = ReadFileBytes(dir / "tarnac.err");
    EXPECT_NE(withCrLf.find("Source line:   bogus here"), std::string::npos) << withCrLf;
    WriteFileBytes(source, "ld inp_1\rout out_1\r  bogus here\rend\r");
    EXPECT_EQ(run({"tarnac", source}, dir.path()).exitCode, 0);
    EXPECT_EQ(ReadFileBytes(dir / "tarnac.err"), withCrLf);
    WriteFileBytes(source, "ld inp_1\rout out_1\rend\r");
    EXPECT_EQ(run({"tarnac", source}, dir.path()).exitCode, 0);
    EXPECT_EQ(ReadFileBytes(dir / "tarnac.err"), "Errors: none");
    EXPECT_EQ(ReadFileBytes(dir / "plc.asm"), compileText("ld inp_1\r\nout out_1\r\nend\r\n").assembly);
}

// A damaged or hostile file ends the run with its line and reason in the error file, which the build
// reads (the exit code stays 0 as for every compile error), an output closed by its tail, and no
// other file left behind.
TEST(TarnacDriver, HostileSourcesAreReportedAtTheirLine) {
    using namespace std::string_literals;
    struct Case {
        std::string source;
        std::string errors;
    };
    const std::string operand = " --> Fatal Error:  Invalid operand\r\n\rSource line: ";
    const Case cases[] = {
        {"ld inp_1\n  ld\0 inp_2\nend\n"s, "line:    2" + operand + "  ld"},
        {"ld inp_1\nmov data_5\nend\n", "line:    2" + operand + "mov data_5"},
        {"inc data_8388608\nend\n", "line:    1" + operand + "inc data_8388608"},
        {"ld inp_1\njmp nowhere\nout out_1\nend\n", "line:    2" + operand + "jmp nowhere"},
        {"lbl a\nlbl a\nend\n", "line:    2" + operand + "lbl a"},
        {"end\nld inp_1\nout ou", "line:    3" + operand + "out ou"},
        {std::string(70, ' ') + "ld inp_123\nend\n", "line:    1" + operand + std::string(70, ' ') + "ld inp_1"},
        {"ld inp_1\r\n\rbogus\rend", "line:    3 --> Fatal Error:  Invalid OP_CODE\r\n\rSource line: bogus"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const std::string source = (dir / "plc.plc").string();
        WriteFileBytes(source, c.source);
        const Outcome r = run({"tarnac", source}, dir.path());
        EXPECT_EQ(r.exitCode, 0) << c.errors;
        EXPECT_EQ(ReadFileBytes(dir / "tarnac.err"), c.errors);
        EXPECT_TRUE(ReadFileBytes(dir / "plc.asm").ends_with("\r\n\r\n\t.end\r\n")) << c.errors;
        EXPECT_EQ(ReadFileBytes(dir / "plc.asm").find('\0'), std::string::npos) << c.errors;
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) files.push_back(e.path().filename().string());
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, (std::vector<std::string>{"plc.asm", "plc.plc", "tarnac.err"})) << c.errors;
    }
}

TEST(TarnacDriver, EmptySourceIsOneLineWithoutEnd) {
    TempFolder dir;
    WriteFileBytes(dir / "plc.plc", "");
    EXPECT_EQ(run({"tarnac", (dir / "plc.plc").string()}, dir.path()).exitCode, 0);
    EXPECT_EQ(ReadFileBytes(dir / "tarnac.err"),
              "line:    1 --> Fatal Error:  Wrong END number or END missing\r\n\rSource line: ");
}

TEST(TarnacDriver, ArgumentsAndMissingSourceEndWithExitOne) {
    TempFolder dir;
    Outcome none = run({"tarnac"}, dir.path());
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.console, kBanner + "\ninvalid argument");
    EXPECT_EQ(run({"tarnac", "a", "b"}, dir.path()).exitCode, 1);

    Outcome missing = run({"tarnac", (dir / "nothing.plc").string()}, dir.path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.console, kBanner + "\nfile not found\n");
    std::filesystem::create_directory(dir / "folder.plc");
    EXPECT_EQ(run({"tarnac", (dir / "folder.plc").string()}, dir.path()).console,
              kBanner + "\nfile not found\n" + (dir / "folder.plc").string() + " is a folder, not a file\n");
    // A device is no source: reading /dev/null must not write /dev/null.asm.
    std::filesystem::create_symlink("/dev/null", dir / "null.plc");
    Outcome device = run({"tarnac", (dir / "null.plc").string()}, dir.path());
    EXPECT_EQ(device.exitCode, 1);
    EXPECT_EQ(device.console, kBanner + "\nfile not found\n" + (dir / "null.plc").string() +
                                  " is not a regular file (a device or a pipe) and is not read\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "null.asm"));
    EXPECT_FALSE(std::filesystem::exists(dir / "tarnac.err"));
    EXPECT_FALSE(std::filesystem::exists(dir / "nothing.asm"));
}

TEST(TarnacDriver, BaseNameEndsAtTheFileNamesFirstDot) {
    EXPECT_EQ(baseName("plc.plc"), "plc");
    EXPECT_EQ(baseName("plc"), "plc");
    EXPECT_EQ(baseName("plc.old.plc"), "plc");
    EXPECT_EQ(baseName("work.old/plc.plc"), "work.old/plc");
    EXPECT_EQ(baseName("/home/u/.parvela/x/plc.plc"), "/home/u/.parvela/x/plc");

    TempFolder dir;
    WriteFileBytes(dir / "prog", "end");
    WriteFileBytes(dir / "prog.sym", "out_1=lamp\n");
    WriteFileBytes(dir / "more.plc", "out lamp\nend");
    EXPECT_EQ(run({"tarnac", (dir / "prog").string()}, dir.path()).exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "prog.asm"));
    // the symbol file belongs to the base name
    std::filesystem::copy_file(dir / "prog.sym", dir / "more.sym");
    run({"tarnac", (dir / "more.plc").string()}, dir.path());
    EXPECT_EQ(ReadFileBytes(dir / "tarnac.err"), "Errors: none");
}

TEST(TarnacDriver, TooManySymbolsCreatesNoOutput) {
    TempFolder dir;
    std::string sym;
    for (int i = 0; i < 1000; ++i) sym += "v=name" + std::to_string(i) + "\n";
    WriteFileBytes(dir / "plc.sym", sym);
    WriteFileBytes(dir / "plc.plc", "end");
    Outcome r = run({"tarnac", (dir / "plc.plc").string()}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(ReadFileBytes(dir / "tarnac.err"), "line:    0 --> Fatal Error:  Too Many Symbols\r\n\rSource line: ");
    EXPECT_FALSE(std::filesystem::exists(dir / "plc.asm"));
}

// A symbol file that is there but cannot be read fails the run as such, not as a full table.
TEST(TarnacDriver, AnUnreadableSymbolFileIsNoFullTable) {
    // Regular, but its first read fails (address 0 of the process is not mapped).
    if (!std::filesystem::is_regular_file("/proc/self/mem")) GTEST_SKIP() << "no /proc/self/mem";
    TempFolder dir;
    WriteFileBytes(dir / "plc.plc", "    end\n");
    std::filesystem::create_symlink("/proc/self/mem", dir / "plc.sym");
    const Outcome r = run({"tarnac", (dir / "plc.plc").string()}, dir.path());
    EXPECT_EQ(r.exitCode, 0);  // a failed compile, told by the error file
    EXPECT_NE(r.console.find("cannot be read"), std::string::npos) << r.console;
    EXPECT_EQ(ReadFileBytes(dir / "tarnac.err"),
              "line:    0 --> Fatal Error:  Cannot read the symbol file\r\n\rSource line: ");
    EXPECT_FALSE(std::filesystem::exists(dir / "plc.asm"));
}

TEST(TarnacDriver, UnwritableOutputOrErrorFileIsReported) {
    TempFolder dir;
    WriteFileBytes(dir / "plc.plc", "end");
    std::filesystem::create_directory(dir / "plc.asm");  // the output name is taken by a folder
    Outcome r = run({"tarnac", (dir / "plc.plc").string()}, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.console.find("cannot create the file: " + (dir / "plc.asm").string()), std::string::npos);
    EXPECT_EQ(ReadFileBytes(dir / "tarnac.err"),
              "line:    0 --> Fatal Error:  Cannot write the output file\r\n\rSource line: ");

    WriteFileBytes(dir / "prog.asm", "end\n");  // the output name is the source itself
    EXPECT_EQ(run({"tarnac", (dir / "prog.asm").string()}, dir.path()).exitCode, 1);
    EXPECT_EQ(ReadFileBytes(dir / "prog.asm"), "end\n");

    TempFolder other;
    WriteFileBytes(other / "plc.plc", "end");
    Outcome noErr = run({"tarnac", (other / "plc.plc").string()}, other / "missing-folder");
    EXPECT_EQ(noErr.exitCode, 1);
    EXPECT_NE(noErr.console.find("cannot write the file:"), std::string::npos);
}

// A pipe or a device in place of a file (or at the end of its link) is no file to replace: renaming
// over it would swap the device node for a plain file. A pipe stands in for the device here.
TEST(TarnacDriver, APipeOrDeviceInPlaceOfAnOutputIsLeftAlone) {
    struct Case {
        const char* taken;  // the name that is a pipe, or a link to one
        bool link;
        const char* console;
    } cases[] = {
        {"plc.asm", false, "cannot create the file: "},
        {"plc.asm", true, "cannot create the file: "},
        {"tarnac.err", false, "cannot write the file: "},
        {"tarnac.err", true, "cannot write the file: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.taken) + (c.link ? " (link)" : ""));
        TempFolder dir;
        WriteFileBytes(dir / "plc.plc", "    end\n");
        const auto pipe = c.link ? dir / "pipe" : dir / c.taken;
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
        if (c.link) std::filesystem::create_symlink(pipe, dir / c.taken);
        const Outcome r = run({"tarnac", (dir / "plc.plc").string()}, dir.path());
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.console.find(c.console + (dir / c.taken).string()), std::string::npos) << r.console;
        EXPECT_NE(r.console.find("is not a regular file"), std::string::npos) << r.console;
        EXPECT_TRUE(std::filesystem::is_fifo(pipe));
        EXPECT_EQ(std::filesystem::is_symlink(dir / c.taken), c.link);
    }
}

TEST(TarnacDriver, TheErrorFileNeverReplacesTheSource) {
    TempFolder dir;
    WriteFileBytes(dir / "tarnac.err", "    end\n");
    Outcome r = run({"tarnac", (dir / "tarnac.err").string()}, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.console.find("the error file would replace the source"), std::string::npos) << r.console;
    EXPECT_EQ(ReadFileBytes(dir / "tarnac.err"), "    end\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "tarnac.asm"));
}

TEST(TarnacDriver, AFullDiskLeavesThePreviousOutputWhole) {
    // The program itself, with files limited to 512 bytes: its output cannot be written whole.
    TempFolder dir;
    std::string source;
    for (int i = 0; i < 100; ++i) source += "    ld inp_" + std::to_string(i % 32) + "\n    out out_1\n";
    WriteFileBytes(dir / "plc.plc", source + "    end\n");
    WriteFileBytes(dir / "plc.asm", "previous\r\n");
    const std::string program = std::string(PARVELA_BIN_DIR) + "/tarnac";
    const std::string line = "cd '" + dir.path().string() + "' && trap '' XFSZ && ulimit -f 1 && exec '" + program +
                             "' plc.plc > /dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(line.c_str())), 1);
    EXPECT_EQ(ReadFileBytes(dir / "plc.asm"), "previous\r\n");
    EXPECT_TRUE(ReadFileBytes(dir / "tarnac.err").find("Cannot write the output file") != std::string::npos);
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"plc.asm", "plc.plc", "tarnac.err"}));
}

TEST(TarnacDriver, GarbageAndLongLinesNeverCrash) {
    TempFolder dir;
    std::mt19937 rng(1234);
    for (int round = 0; round < 20; ++round) {
        std::string bytes(4096, '\0');
        for (char& c : bytes) c = static_cast<char>(rng());
        WriteFileBytes(dir / "plc.plc", bytes);
        Outcome r = run({"tarnac", (dir / "plc.plc").string()}, dir.path());
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(ReadFileBytes(dir / "tarnac.err").starts_with("line: "));
    }
    WriteFileBytes(dir / "plc.plc", "    ldx " + std::string(200000, 'y') + "\nend\n");
    run({"tarnac", (dir / "plc.plc").string()}, dir.path());
    EXPECT_EQ(ReadFileBytes(dir / "tarnac.err"),
              "line:    1 --> Fatal Error:  Invalid OP_CODE\r\n\rSource line:     ldx " + std::string(70, 'y'));
}

// Seeded damage of every kind to a program using every instruction, and to a symbol file: each run
// ends with a known result, an output with its tail, and a source line cut to its place in the
// error file.
TEST(TarnacDriver, DamagedProgramsAndSymbolsEndWithAKnownResult) {
    const std::string program = ReadFileBytes(std::string(PARVELA_TEST_DATA) + "/tarnac/every_opcode.plc");
    const std::string symbols = "inp_1=start\r\ninp_2=stop\r\nout_1=lamp\r\ndata_1=speed\r\n";
    parvela::test::Mutatore m(2026);
    const parvela::test::GiriFuzz giri(30, std::chrono::seconds(20), 20);
    for (int round = 0; giri.Ancora(round); ++round) {
        const std::string source = m.Muta(program);
        const std::string table = m.Muta(symbols);
        const CompileResult r = compileText(source, round % 2 ? &table : nullptr);
        ASSERT_GE(r.result, 0) << round;
        ASSERT_LE(r.result, kTooManySymbols) << round;
        if (r.result != kTooManySymbols) { ASSERT_TRUE(r.assembly.ends_with("\r\n\r\n\t.end\r\n")) << round; }
        ASSERT_LE(r.sourceCopy.size(), 79u) << round;
    }
}

TEST(TarnacDriver, ProgramWritesTheErrorFileInTheCurrentFolder) {
    TempFolder dir;
    WriteFileBytes(dir / "work" / "plc.plc", "    ld inp_1\n    out out_1\n    end\n");
    const std::string program = std::string(PARVELA_BIN_DIR) + "/tarnac";
    const std::string cd = "cd '" + dir.path().string() + "' && '" + program + "'";
    EXPECT_EQ(WEXITSTATUS(std::system((cd + " work/plc.plc > out.txt").c_str())), 0);
    EXPECT_EQ(ReadFileBytes(dir / "tarnac.err"), "Errors: none");
    EXPECT_EQ(ReadFileBytes(dir / "work" / "plc.asm"), compileText("    ld inp_1\n    out out_1\n    end\n").assembly);
    EXPECT_TRUE(ReadFileBytes(dir / "out.txt").ends_with("\n\rDone - Lines: 4 "));
    EXPECT_EQ(WEXITSTATUS(std::system((cd + " > out.txt").c_str())), 1);
}

namespace {

std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// Both files are made beside their targets and closed before either replaces its old copy; an
// error file that cannot be replaced still leaves the new output, says why, and leaves no
// temporary file behind.
TEST(TarnacDriver, OutputAndErrorFileReplaceTheirOldCopiesAndLeaveNothingElse) {
    TempFolder dir;
    const std::string text = "    ld inp_1\n    out out_1\n    end\n";
    WriteFileBytes(dir / "plc.plc", text);
    WriteFileBytes(dir / "plc.asm", "old output");
    WriteFileBytes(dir / "tarnac.err", "old errors");
    const std::vector<std::string> expected{"plc.asm", "plc.plc", "tarnac.err"};

    Outcome r = run({"tarnac", (dir / "plc.plc").string()}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(ReadFileBytes(dir / "plc.asm"), compileText(text).assembly);
    EXPECT_EQ(ReadFileBytes(dir / "tarnac.err"), "Errors: none");
    EXPECT_EQ(filesIn(dir.path()), expected);

    WriteFileBytes(dir / "plc.asm", "old output");
    std::filesystem::permissions(dir / "tarnac.err", std::filesystem::perms::owner_read);
    r = run({"tarnac", (dir / "plc.plc").string()}, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    const std::string errorFile = (dir / "tarnac.err").string();
    EXPECT_TRUE(r.console.ends_with("\n\rDone - Lines: 4 \ncannot write the file: " + errorFile + " (" + errorFile +
                                    " is read-only)\n"))
        << r.console;
    EXPECT_EQ(ReadFileBytes(dir / "plc.asm"), compileText(text).assembly);
    EXPECT_EQ(filesIn(dir.path()), expected);
}

// The output is synced in one step and renamed in another: dropped in between, the old file stays
// and the synced temporary file goes.
TEST(TarnacDriver, AnOutputSyncedButNotConfirmedLeavesTheOldFile) {
    TempFolder dir;
    const auto file = dir / "plc.asm";
    WriteFileBytes(file, "old");
    {
        parvela::platform::FileAtomicoInScrittura out(file, parvela::platform::Sincronia::SoloDati);
        ASSERT_TRUE(out.Scrivi("new"));
        out.Avvia();
        ASSERT_TRUE(out.Sincronizza());
    }
    EXPECT_EQ(ReadFileBytes(file), "old");
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"plc.asm"});

    parvela::platform::FileAtomicoInScrittura out(file, parvela::platform::Sincronia::SoloDati);
    ASSERT_TRUE(out.Scrivi("new"));
    ASSERT_TRUE(out.Sincronizza());
    EXPECT_TRUE(out.Sincronizza());
    EXPECT_TRUE(out.Conferma()) << out.Errore();
    EXPECT_FALSE(out.Conferma());
    EXPECT_EQ(ReadFileBytes(file), "new");
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"plc.asm"});
}
