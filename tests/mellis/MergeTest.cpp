#include "Merge.h"
#include "Record.h"
#include "support/GiriFuzz.h"
#include "support/Mutazioni.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <tuple>

using namespace mellis;
using parvela::test::ReadFileBytes;
using parvela::test::TempFolder;
using parvela::test::WriteFileBytes;

namespace {

const std::filesystem::path mellis_data = std::filesystem::path(PARVELA_TEST_DATA) / "mellis";

std::string fixture(const std::string& name) { return (mellis_data / name).string(); }

merge_options options_of(std::vector<std::string> arguments) {
    auto options = parse_merge_options(arguments);
    EXPECT_TRUE(options.has_value());
    return options.value_or(merge_options{});
}

std::string merge(std::string_view first, std::string_view second, std::vector<std::string> arguments,
                  std::string* console_text = nullptr) {
    std::ostringstream console_stream;
    MergeOutput out;
    {
        MergeConsole console(console_stream);
        merge_texts(first, second, options_of(std::move(arguments)), console, out);
    }
    if (console_text) *console_text = console_stream.str();
    return out.text();
}

// The files `a` and `b` of `folder` merged from disk into `o` through buffers of `size` bytes: the
// console's text, whether the output was finished, and whether a reader failed.
struct FileMerge {
    std::string console;
    bool finished = false, read_failed = true;
};

void merge_files(const std::filesystem::path& folder, std::size_t size, const std::vector<std::string>& arguments,
                 FileMerge& result) {
    std::FILE* a = std::fopen((folder / "a").c_str(), "rb");
    std::FILE* b = std::fopen((folder / "b").c_str(), "rb");
    std::FILE* o = std::fopen((folder / "o").c_str(), "wb");
    ASSERT_TRUE(a && b && o);
    std::ostringstream console_stream;
    {
        LineReader ra(a, size), rb(b, size);
        MergeConsole console(console_stream);
        MergeOutput out(o);
        merge_lines(ra, rb, options_of(arguments), console, out);
        result.finished = out.finish();
        result.read_failed = ra.failed() || rb.failed();
    }
    std::fclose(a);
    std::fclose(b);
    std::fclose(o);
    result.console = console_stream.str();
}

struct RunResult {
    int code;
    std::string console;
};

RunResult run(const std::vector<std::string>& arguments) {
    std::ostringstream console;
    const int code = merge_main(arguments, console);
    return {code, console.str()};
}

}  // namespace

TEST(MergeOptions, FirstTwoCharactersSelectTheOption) {
    struct Case {
        std::vector<std::string> arguments;
        bool filter, fill, plain;
        int length;
    } cases[] = {
        {{}, false, false, false, 0},
        {{"-7"}, true, false, false, 0},
        {{"-8"}, true, false, false, 0},
        {{"-9"}, true, false, false, 0},
        {{"-nx"}, false, false, true, 0},  // characters after the first two are ignored
        {{"-a", "-l16"}, false, true, false, 16},
        {{"-"}, true, true, true, 0},      // a prefix of every option
        {{""}, true, true, true, 0},
        {{"x", "-6", "--", "-N"}, false, false, false, 0},
        {{"-l16", "-l8"}, false, false, false, 8},
    };
    for (const auto& c : cases) {
        const merge_options o = options_of(c.arguments);
        const std::string where = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(o.termination_filter, c.filter) << where;
        EXPECT_EQ(o.append_fill, c.fill) << where;
        EXPECT_EQ(o.plain, c.plain) << where;
        EXPECT_EQ(o.record_length, c.length) << where;
    }
}

TEST(MergeOptions, RecordLengthNumber) {
    struct Case { const char* argument; int n; } cases[] = {
        {"-l16", 16}, {"-l 1+6", 16}, {"-l1.6", 16}, {"-lA", 10}, {"-l1A", 20}, {"-l", 0}, {"-", 0},
        // A character that is not part of a number ends it (lower-case letters too).
        {"-l12x", 12}, {"-l1a", 1}, {"-l16x3", 16}, {"-lx", 0}, {"-l16\r", 16},
        {"-l-16", -16},
        {"-l272", 272},  // whole: a length past 255 never wraps into a small one
        {"-l99999999999999999999999", 1000000},  // long texts stop growing instead of overflowing
    };
    for (const auto& c : cases) EXPECT_EQ(parse_option_number(c.argument), c.n) << c.argument;
}

TEST(MergeOptions, RecordLengthNeedingAThreeDigitCountIsRefused) {
    EXPECT_TRUE(parse_merge_options({"-l250"}).has_value());
    EXPECT_EQ(parse_merge_options({"-l12x"})->record_length, 12);
    // Past what a two-digit count can hold, a length is refused rather than taken modulo 256
    // ("-l272" would silently pad to 16 bytes), and so is a negative one.
    for (const char* refused : {"-l251", "-l256", "-l272", "-l300", "-l512", "-l-1", "-l-16"})
        EXPECT_FALSE(parse_merge_options({refused}).has_value()) << refused;
}

using Piece = std::tuple<std::string, bool, LinePiece::End>;

std::vector<Piece> pieces_of(LineReader& reader) {
    std::vector<Piece> got;
    LinePiece piece;
    while (reader.read_merge_line(piece)) got.emplace_back(std::string(piece.text), piece.starts_line, piece.end);
    return got;
}

TEST(ReadMergeLine, LineEndsAndTheLastPiece) {
    constexpr auto end = LinePiece::End::line_end, text_end = LinePiece::End::text_end;
    const std::string_view text = "a\r\nb\nc\rd\r\n\ne\r\rf";
    const std::vector<Piece> want = {{"a", true, end}, {"b", true, end}, {"c", true, end}, {"d", true, end},
                                     {"", true, end},  {"e", true, end}, {"", true, end},  {"f", true, text_end}};
    LineReader in_memory(text);
    EXPECT_EQ(pieces_of(in_memory), want);
    // From a file through a buffer of a few bytes: refills fall inside lines and between CR and LF.
    TempFolder tmp;
    WriteFileBytes(tmp / "t", std::string(text));
    for (std::size_t size : {2u, 3u, 4u, 5u}) {
        std::FILE* f = std::fopen((tmp / "t").c_str(), "rb");
        ASSERT_NE(f, nullptr);
        LineReader reader(f, size);
        std::vector<Piece> joined;  // pieces of one line put back together
        for (auto& [text_piece, starts, piece_end] : pieces_of(reader)) {
            if (starts) joined.emplace_back(text_piece, true, piece_end);
            else std::get<0>(joined.back()) += text_piece, std::get<2>(joined.back()) = piece_end;
        }
        std::fclose(f);
        EXPECT_EQ(joined, want) << size;
    }
}

TEST(ReadMergeLine, LongLinesComeInBufferSizedPieces) {
    TempFolder tmp;
    WriteFileBytes(tmp / "t", "abcdefg\r\nS1\n");
    std::FILE* f = std::fopen((tmp / "t").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    LineReader reader(f, 5);
    const std::vector<Piece> want = {{"abcde", true, LinePiece::End::more},   {"fg", false, LinePiece::End::line_end},
                                     {"S1", true, LinePiece::End::line_end}, {"", true, LinePiece::End::text_end}};
    EXPECT_EQ(pieces_of(reader), want);
    std::fclose(f);
}

// Lines taken a run at a time from a file's buffer come out as the same text read line by line from
// memory: every kind of line end, lines longer than the buffer and the end-of-file mark, wherever a
// buffer ends.
TEST(MergeLines, FileBuffersOfAnySizeGiveWhatTheTextInMemoryGives) {
    const std::string s3 = "S31500001000" + std::string(32, '1') + "ca";
    const std::string texts[] = {
        "S0030000FC\n" + s3 + "\n" + s3 + "\r\n" + s3 + "\r" + s3 + "\n\n\r\r\nS9030000FC",
        std::string(70, 'x') + "\r\n" + std::string(130, 'y') + "\n\r\nS5030001FB\r\n" + s3 + "\n\x1Atail\n",
        "a\rb\r\nc\n\r\n\n" + s3 + "\r",
        // Line ends on the last bytes of a block of 64 and across two: LF, CR LF, and CR then LF.
        std::string(63, 'a') + "\n" + std::string(62, 'b') + "\r\n" + std::string(63, 'c') + "\r\n" + s3 + "\n",
    };
    TempFolder tmp;
    const std::vector<std::vector<std::string>> option_sets = {{}, {"-8"}, {"-n"}, {"-a", "-l20"}};
    for (const auto& arguments : option_sets) {
        for (const std::string& first : texts) {
            for (const std::string& second : texts) {
                std::string want_console;
                const std::string want = merge(first, second, arguments, &want_console);
                WriteFileBytes(tmp / "a", first);
                WriteFileBytes(tmp / "b", second);
                // Each buffer holds every record whole (a piece of a longer line is never one), the
                // lines of x and y not always.
                for (const std::size_t size : {50u, 51u, 63u, 64u, 65u, 71u, 100u, 131u, 1000u}) {
                    SCOPED_TRACE(std::to_string(size) + " " + (arguments.empty() ? "" : arguments[0]));
                    FileMerge m;
                    ASSERT_NO_FATAL_FAILURE(merge_files(tmp.path(), size, arguments, m));
                    EXPECT_TRUE(m.finished);
                    EXPECT_FALSE(m.read_failed);
                    EXPECT_EQ(ReadFileBytes(tmp / "o"), want);
                    EXPECT_EQ(m.console, want_console);
                }
            }
        }
    }
}

// Seeded damage of every kind to the fixture images: read from files through buffers of any size,
// the merge writes what it writes from the texts in memory, and every record of the first file that
// was whole before a resize is whole after it.
TEST(MergeLines, DamagedInputsMergeAlikeFromFilesAndFromMemory) {
    const std::string first = ReadFileBytes(fixture("first.s20")), second = ReadFileBytes(fixture("second.s20"));
    const std::vector<std::vector<std::string>> option_sets = {{}, {"-8"}, {"-n", "-9"}, {"-a", "-l20"}, {"-l250"}};
    parvela::test::Mutatore m(2026);
    const parvela::test::GiriFuzz giri(30, std::chrono::seconds(20), 20);
    TempFolder tmp;
    for (int round = 0; giri.Ancora(round); ++round) {
        const std::string a = m.Muta(first), b = m.Muta(second);
        const auto& arguments = option_sets[m.Caso(static_cast<uint32_t>(option_sets.size()))];
        std::string want_console;
        const std::string want = merge(a, b, arguments, &want_console);
        WriteFileBytes(tmp / "a", a);
        WriteFileBytes(tmp / "b", b);
        const std::size_t size = 50 + m.Caso(2000);
        FileMerge fm;
        ASSERT_NO_FATAL_FAILURE(merge_files(tmp.path(), size, arguments, fm));
        EXPECT_TRUE(fm.finished);
        ASSERT_EQ(ReadFileBytes(tmp / "o"), want) << round << " buffer " << size;
        ASSERT_EQ(fm.console, want_console) << round;
        for (std::size_t p = 0, e; p < a.size(); p = e + 1) {
            e = std::min(a.find_first_of("\r\n", p), a.size());
            const std::string_view line = std::string_view(a).substr(p, e - p);
            if (is_well_formed_record(line)) { ASSERT_TRUE(is_well_formed_record(resize_record(line, 20))) << round << " " << line; }
        }
    }
}

// Small inline cases for what the fixture files do not show.
TEST(MergeTexts, InlineCases) {
    const std::string s1 = "S107004001020304AE";
    const std::string s3 = "S31500001000" + std::string(32, '1') + "ca";  // address 0x1000
    const std::string fill = fill_record(0x1000);
    const std::string longLine(2000, 'x');
    struct Case {
        const char* name;
        std::string first, second;
        std::vector<std::string> options;
        std::string want;
    } cases[] = {
        {"empty files", "", "", {}, ""},
        {"empty first file", "", "S0030000FC\nS9030000FC\n", {}, "S9030000FC\r\n"},
        {"plain, empty files", "", "", {"-n"}, "\r\n"},
        {"lines of any length", longLine + "\n", longLine, {}, longLine + "\r\n" + longLine + "\r\n"},
        {"end-of-file mark", s1 + "\r\n\x1A", "S9030000FC\r\n\x1Ajunk", {}, s1 + "\r\nS9030000FC\r\n"},
        {"second file's last line without a line end", "", "S9030000FC", {}, "S9030000FC\r\n"},
        // Kept, not dropped: the last record of an image saved without a final line end.
        {"first file's last line without a line end", s1, "", {}, s1 + "\r\n"},
        {"fill needs a data record", "S0030000FC\nS9030000FC\n", "", {"-a"}, "S0030000FC\r\nS9030000FC\r\n"},
        {"fill after a text line", s3 + "\n; end\n", "", {"-a"}, s3 + "\r\n; end\r\n" + fill + "\r\n"},
        {"plain ignores fill", s3 + "\n", "", {"-n", "-a"}, s3 + "\r\n\r\n"},
        {"resize only the first file", "S20800001001020304DD\n", "S20800001001020304DD\n", {"-l5"},
         resize_record("S20800001001020304DD", 5) + "\r\nS20800001001020304DD\r\n"},
        {"short lines are not termination records", "7\n\n8\n", "0\n", {"-8"}, "7\r\n\r\n8\r\n0\r\n"},
        // Files with CR alone as their line end.
        {"CR-only second file", "S0030000FC\r\n", "S0030000FC\rS107004001020304AE\rS9030000FC\r", {},
         "S0030000FC\r\nS107004001020304AE\r\nS9030000FC\r\n"},
        {"CR-only first file, filtered", "S0030000FC\rS107004001020304AE\rS9030000FC\r", "S9030000FC\r", {"-8"},
         "S0030000FC\r\nS107004001020304AE\r\nS9030000FC\r\n"},
        {"CR-only, plain", "a\rb\r", "S0\rc\rd", {"-n"}, "a\r\nb\r\n\r\ncd"},
    };
    for (const auto& c : cases) EXPECT_EQ(merge(c.first, c.second, c.options), c.want) << c.name;
}

// The counter is shown for every line: before it grows in normal mode, after it in plain mode
// (which counts the piece after the last line end too).
TEST(MergeTexts, ProgressShowsTheLineCounter) {
    std::string console;
    merge("a\nb\n", "S0\nc", {}, &console);
    EXPECT_EQ(console, "\r   0\r   1\r   2\r   3");
    merge("a\nb\n", "S0\nc", {"-n"}, &console);
    EXPECT_EQ(console, "\r   1\r   2\r   3\r   4\r   5");
    merge(std::string(20000, '\n'), "", {}, &console);
    std::string want;
    for (int i = 0; i < 20000; ++i) {
        char figure[16];
        std::snprintf(figure, sizeof figure, "\r%4d", i);
        want += figure;
    }
    EXPECT_EQ(console, want);
}

// The counter is carried on from the last figure: across a new digit, past eight digits, and after
// a figure repeated or skipped, each is written as "\r%4ld" would write it.
TEST(MergeConsole, FiguresCarriedOnMatchAFreshFormat) {
    const std::vector<long> counters = {0,        1,        9,        10,       99,       100,      101,
                                        9999,     10000,    10000,    10002,    10003,    99999999, 100000000,
                                        100000001, 5,       6,        123456789, 123456790, 999999999,
                                        1000000000};
    std::ostringstream stream;
    std::string want;
    {
        MergeConsole console(stream);
        for (const long c : counters) {
            console.progress(c);
            char figure[32];
            std::snprintf(figure, sizeof figure, "\r%4ld", c);
            want += figure;
        }
    }
    EXPECT_EQ(stream.str(), want);
}

// Record-count lines count one file's records: none survives a merge, while a line that only
// looks like one (not a well-formed record: assembler text) is kept.
TEST(MergeTexts, RecordCountLinesAreNotKept) {
    const std::string s1 = "S107004001020304AE";
    EXPECT_EQ(merge("S0030000FC\n" + s1 + "\nS5030001FB\nS9030000FC\n", "S0030000FC\n" + s1 + "\nS5030001FB\nS9030000FC\n",
                    {"-8"}),
              "S0030000FC\r\n" + s1 + "\r\n" + s1 + "\r\nS9030000FC\r\n");
    EXPECT_EQ(merge("S5 equ 1\n", "S5030001FB\n", {}), "S5 equ 1\r\n");
}

// Fixture files in, the exact merged bytes out, through the whole run.
TEST(MergeMain, FixtureCases) {
    struct Case {
        const char* first;
        const char* second;
        std::vector<std::string> options;
        const char* expected;
    } cases[] = {
        {"first.s20", "second.s20", {}, "first_second.s20"},
        {"first.s20", "second.s20", {"-8"}, "first_second_filter.s20"},
        {"first.s20", "second.s20", {"-n"}, "first_second_plain.s20"},
        {"first.s20", "second.s20", {"-nx"}, "first_second_plain.s20"},
        {"first.s20", "second.s20", {"-n", "-a"}, "first_second_plain.s20"},
        {"first.s20", "second.s20", {"-"}, "first_second_plain_filter.s20"},
        // The filter counts S7, S8 and S9 alike, whichever option turned it on.
        {"two_terms.s20", "empty.s20", {"-7"}, "two_terms_filter.s20"},
        {"two_terms.s20", "empty.s20", {"-8"}, "two_terms_filter.s20"},
        {"two_terms.s20", "empty.s20", {"-9"}, "two_terms_filter.s20"},
        {"s3_block.s20", "second.s20", {"-a"}, "s3_block_fill.s20"},
        {"s3_block.s20", "second.s20", {"-8", "-a"}, "s3_block_fill_filter.s20"},
        {"s3_block.s20", "second.s20", {"-a", "-l16", "-8"}, "s3_block_fill_filter.s20"},
        {"s3_unaligned.s20", "second.s20", {"-a"}, "s3_unaligned_fill.s20"},
        {"resize.s20", "resize.s20", {"-l16"}, "resize_16.s20"},
        {"resize.s20", "second.s20", {"-n", "-l16"}, "resize_16_plain.s20"},
        {"no_final_eol.s20", "second.s20", {}, "no_final_eol.s20"},
        {"no_final_eol.s20", "second.s20", {"-n"}, "no_final_eol_plain.s20"},
        {"setup.asm", "simul.asm", {}, "asm.asm"},
    };
    TempFolder tmp;
    for (const auto& c : cases) {
        const std::string out = (tmp / "out").string();
        std::vector<std::string> arguments = {fixture(c.first), fixture(c.second), out};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const RunResult r = run(arguments);
        const std::string what = std::string(c.first) + " " + c.second + " -> " + c.expected;
        EXPECT_EQ(r.code, 0) << what;
        EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(mellis_data / "expected" / c.expected)) << what;
        EXPECT_EQ(r.console.substr(0, banner.size()), banner) << what;
        EXPECT_EQ(r.console.substr(r.console.size() - done_text.size()), done_text) << what;
    }
}

TEST(MergeMain, TooFewFileArguments) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"a"}, {"a", "b"}}) {
        const RunResult r = run(arguments);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.console, std::string(banner) + "\ninvalid argument");
    }
    const RunResult r = run({fixture("first.s20"), fixture("second.s20"), "/nonexistent/out", "-l251"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.console, std::string(banner) + "\ninvalid argument");
}

TEST(MergeMain, UnreadableInputLeavesAnExistingOutputAlone) {
    TempFolder tmp;
    const auto out = tmp / "plc.s20";
    WriteFileBytes(out, "S9030000FC\r\n");
    const std::string missing = (tmp / "missing.s20").string();
    ASSERT_EQ(::mkfifo((tmp / "pipe").c_str(), 0644), 0);
    const std::string folder = tmp.path().string(), pipe = (tmp / "pipe").string();
    // Sparse: a file of zeros past any image costs no disk, but its copy would.
    const std::string large = (tmp / "large.s20").string();
    WriteFileBytes(large, "");
    std::filesystem::resize_file(large, max_input_size + 1);
    struct Case {
        std::string first, second, console;
    } cases[] = {
        {missing, fixture("second.s20"), "\nfile not found\n"},
        {fixture("first.s20"), missing, "\nfile not found\n"},
        // Endless or blocking inputs are refused before anything is written.
        {fixture("first.s20"), folder, "\nnot a regular file: " + folder + "\n"},
        {"/dev/zero", fixture("second.s20"), "\nnot a regular file: /dev/zero\n"},
        {fixture("first.s20"), pipe, "\nnot a regular file: " + pipe + "\n"},
        {large, fixture("second.s20"), "\nfile larger than 256 MiB: " + large + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + " " + c.second);
        const auto start = std::chrono::steady_clock::now();
        const RunResult r = run({c.first, c.second, out.string()});
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.console, std::string(banner) + c.console);
        EXPECT_EQ(ReadFileBytes(out), "S9030000FC\r\n");
    }
    // Nothing but what the test made is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), std::filesystem::directory_iterator()), 3);
}

// The message names the output and says why.
TEST(MergeMain, OutputThatCannotBeWritten) {
    TempFolder tmp;
    const struct {
        std::string out, why;
    } cases[] = {
        {(tmp / "no/such/folder/out.s20").string(), "No such file or directory"},
        {tmp.path().string(), "Is a directory"},
    };
    for (const auto& c : cases) {
        const RunResult r = run({fixture("first.s20"), fixture("second.s20"), c.out});
        EXPECT_EQ(r.code, 1) << c.out;
        EXPECT_TRUE(r.console.ends_with(std::string(cannot_write_text) + c.out + " (" + c.why + ")\n")) << r.console;
        EXPECT_EQ(r.console.find("Done"), std::string::npos);
    }
    // Every name for the temporary file is taken: the files of the same names are someone else's.
    auto taken = [&tmp](int n) { return tmp / (".out.s20.mellis" + std::to_string(n) + ".tmp"); };
    for (int n = 0; n < 100; ++n) WriteFileBytes(taken(n), "theirs");
    const RunResult r = run({fixture("first.s20"), fixture("second.s20"), (tmp / "out.s20").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.console.ends_with("out.s20 (File exists)\n")) << r.console;
    for (int n = 0; n < 100; ++n) EXPECT_EQ(ReadFileBytes(taken(n)), "theirs");
}

// What the output may replace follows the editor's writer: a read-only file is refused (for the
// administrator too, when no one may write it), also through a link; a link is followed and kept,
// and one that points nowhere names the file to create.
TEST(MergeMain, OutputReplacedByTheWritersRules) {
    TempFolder tmp;
    const auto old_output = "S9030000FC\r\n";
    const auto locked = tmp / "locked.s20";
    WriteFileBytes(locked, old_output);
    std::filesystem::permissions(locked, std::filesystem::perms(0444));
    std::filesystem::create_symlink(locked, tmp / "to_locked.s20");
    for (const auto& out : {locked, tmp / "to_locked.s20"}) {
        SCOPED_TRACE(out.string());
        const RunResult r = run({fixture("first.s20"), fixture("second.s20"), out.string()});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.console.ends_with(std::string(cannot_write_text) + out.string() + " (read-only)\n"))
            << r.console;
        EXPECT_EQ(r.console.find("Done"), std::string::npos);
        EXPECT_EQ(ReadFileBytes(locked), old_output);
        EXPECT_EQ(std::filesystem::status(locked).permissions(), std::filesystem::perms(0444));
    }
    const auto dangling = tmp / "dangling.s20";
    std::filesystem::create_symlink("made.s20", dangling);
    const RunResult r = run({fixture("first.s20"), fixture("second.s20"), dangling.string()});
    EXPECT_EQ(r.code, 0) << r.console;
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(dangling)));
    EXPECT_EQ(ReadFileBytes(tmp / "made.s20"), ReadFileBytes(mellis_data / "expected/first_second.s20"));
}

TEST(MergeMain, FailedWriteLeavesNoPartialFile) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // Every write fails on /dev/full; being a device, it must not be removed afterwards.
    const RunResult r = run({fixture("first.s20"), fixture("second.s20"), "/dev/full"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.console.ends_with(std::string(cannot_write_text) + "/dev/full (No space left on device)\n"))
        << r.console;
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

// A read that fails halfway is no missing file: the input is named, and the output stays as it was.
TEST(MergeMain, AnInputThatCannotBeReadIsNamed) {
    // Found and regular, but its first read fails (address 0 of the process is not mapped).
    const std::string unreadable = "/proc/self/mem";
    if (!std::filesystem::is_regular_file(unreadable)) GTEST_SKIP() << "no " << unreadable;
    TempFolder tmp;
    const auto out = tmp / "plc.s20";
    WriteFileBytes(out, "S9030000FC\r\n");
    for (const auto& [first, second] : {std::pair{unreadable, fixture("second.s20")},
                                        std::pair{fixture("first.s20"), unreadable}}) {
        const RunResult r = run({first, second, out.string()});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.console.ends_with("\ncannot read file: " + unreadable + "\n")) << r.console;
        EXPECT_EQ(ReadFileBytes(out), "S9030000FC\r\n");
    }
}

// A merge of several pieces of output is written beside the merge: the file gets what the merge in
// memory gives, with lines across pieces, a line longer than a piece, and more pieces than the ring
// between the merge and the writing thread holds. A write that fails part
// way, and a read that fails once the writing has begun, leave the old output and no temporary file.
TEST(MergeMain, MergeOfManyPieces) {
    TempFolder tmp;
    const std::string s3 = "S31500001000" + std::string(32, '1') + "ca";
    std::string first = "S0030000FC\n", second = "S0030000FC\r\n";
    for (int i = 0; first.size() < (MergeOutput::chunk_count + 1) * MergeOutput::chunk_size; ++i) {
        first += s3.substr(0, std::size_t(10 + i % 37)) + (i % 3 ? "\n" : "\r\n");
        if (i % 5000 == 0) first += "S9030000FC\r";
    }
    first += std::string(MergeOutput::chunk_size + 100, 'x') + "\n";
    for (int i = 0; second.size() < MergeOutput::chunk_size + 1000; ++i) second += s3 + "\n";
    second += "S9030000FC";
    const auto a = tmp / "a.s20", b = tmp / "b.s20", out = tmp / "out.s20";
    WriteFileBytes(a, first);
    WriteFileBytes(b, second);
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"-8"}, {"-n"}}) {
        SCOPED_TRACE(options.empty() ? "" : options[0]);
        std::string want_console;
        const std::string want = merge(first, second, options, &want_console);
        std::vector<std::string> arguments = {a.string(), b.string(), out.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const RunResult r = run(arguments);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.console, std::string(banner) + want_console + std::string(done_text));
        EXPECT_TRUE(ReadFileBytes(out) == want);
    }

    WriteFileBytes(out, "old");
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limit = before;
    limit.rlim_cur = 2 * MergeOutput::chunk_size + 12345;
    if (before.rlim_max != RLIM_INFINITY && before.rlim_max < limit.rlim_cur) GTEST_SKIP() << "file size limit";
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    RunResult r = run({a.string(), b.string(), out.string()});
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.console.ends_with(std::string(cannot_write_text) + out.string() + " (" + std::strerror(EFBIG) + ")\n"))
        << r.console.substr(r.console.size() - std::min<std::size_t>(r.console.size(), 200));
    EXPECT_EQ(ReadFileBytes(out), "old");

    const std::string unreadable = "/proc/self/mem";
    if (std::filesystem::is_regular_file(unreadable)) {
        r = run({a.string(), unreadable, out.string()});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.console.ends_with("\ncannot read file: " + unreadable + "\n"));
        EXPECT_EQ(ReadFileBytes(out), "old");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), std::filesystem::directory_iterator()), 3);
}

TEST(MergeOutput, ProcessorsSharedOutBetweenMergeAndWriter) {
    using List = std::vector<int>;
    const std::vector<std::tuple<List, int, List, List>> cases = {
        {{}, 0, {}, {}},
        {{3}, 3, {}, {}},  // one processor: nothing to share
        {{2, 7}, 7, {7}, {2}},
        {{0, 1, 2, 3, 4, 5}, 3, {1, 3, 5}, {0, 2, 4}},
        {{0, 1, 2, 3, 4}, 0, {0, 2, 4}, {1, 3}},
        {{4, 5, 9}, 1, {4, 9}, {5}},  // the merge somewhere else meanwhile: counted from the first
    };
    for (const auto& [allowed, current, merge, writer] : cases) {
        const ProcessorShare share = share_processors(allowed, current);
        EXPECT_EQ(share.merge, merge) << current;
        EXPECT_EQ(share.writer, writer) << current;
    }
}

// A merge of several pieces holds the merge to its share of the processors while the thread writes,
// and gives the caller's processors back when it ends, finished or not.
TEST(MergeOutput, TheCallerGetsItsProcessorsBack) {
    cpu_set_t before;
    ASSERT_EQ(::sched_getaffinity(0, sizeof before, &before), 0);
    if (CPU_COUNT(&before) < 2) GTEST_SKIP() << "one processor";
    TempFolder tmp;
    const std::string piece(MergeOutput::chunk_size, 'x');
    for (const bool finished : {true, false}) {
        std::FILE* f = std::fopen((tmp / "o").c_str(), "wb");
        ASSERT_TRUE(f);
        {
            MergeOutput out(f);
            for (int i = 0; i < 3; ++i) out.append(piece);
            cpu_set_t during;
            ASSERT_EQ(::sched_getaffinity(0, sizeof during, &during), 0);
            const int n = CPU_COUNT(&before), m = CPU_COUNT(&during);
            EXPECT_TRUE(m == n / 2 || m == (n + 1) / 2) << m << " of " << n;
            if (finished) { EXPECT_TRUE(out.finish()); }
        }
        std::fclose(f);
        if (finished) { EXPECT_EQ(std::filesystem::file_size(tmp / "o"), 3 * piece.size()); }
        cpu_set_t after;
        ASSERT_EQ(::sched_getaffinity(0, sizeof after, &after), 0);
        EXPECT_TRUE(CPU_EQUAL(&before, &after)) << finished;
    }
}

TEST(MergeMain, OutputNamedLikeAnInput) {
    // The batch rewrites files in place ("mellis plc.s20 trv_vers.s20 plc.s20" must not read an
    // already truncated plc.s20).
    TempFolder tmp;
    const auto first = tmp / "plc.s20";
    WriteFileBytes(first, ReadFileBytes(mellis_data / "first.s20"));
    const RunResult r = run({first.string(), fixture("second.s20"), first.string()});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(mellis_data / "expected/first_second.s20"));
}
