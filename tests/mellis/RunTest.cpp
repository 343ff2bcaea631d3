// The program as the build batch runs it, and its output read back by srecord's tools.
#include "Merge.h"
#include "Record.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using parvela::test::ReadFileBytes;
using parvela::test::TempFolder;
using parvela::test::WriteFileBytes;

namespace {

const std::filesystem::path data_dir = std::filesystem::path(PARVELA_TEST_DATA) / "mellis";

std::string quoted(const std::filesystem::path& p) {
    std::string q(1, '\'');
    q += p.string();
    q += '\'';
    return q;
}

struct Result {
    int code;
    std::string output;  // standard output and error together
};

Result shell(const std::string& command) {
    Result r{-1, {}};
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return r;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, got);
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string program() { return quoted(std::filesystem::path(PARVELA_BIN_DIR) / "mellis"); }

bool have_srecord() { return shell("srec_cat -version").code == 0; }

// The peak memory of a running process in KiB (its own, from its last exec on); 0 once it has
// ended.
long peak_kib(pid_t pid) {
    std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (f == nullptr) return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, f) != nullptr)
        if (std::sscanf(line, "VmHWM: %ld", &kib) == 1) break;
    std::fclose(f);
    return kib;
}

// Runs the program with its console thrown away; the exit code and the peak memory in KiB. The
// peak is watched while it runs: the rusage of a spawned child also counts the parent's memory.
std::pair<int, long> run_measured(const std::vector<std::string>& arguments) {
    const std::string path = (std::filesystem::path(PARVELA_BIN_DIR) / "mellis").string();
    std::vector<char*> argv = {const_cast<char*>(path.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return {-1, 0};
    long peak = 0;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        peak = std::max(peak, peak_kib(pid));
        usleep(2000);
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, peak};
}

}  // namespace

TEST(MellisProgram, ExitCodesAndConsole) {
    TempFolder tmp;
    const auto out = tmp / "out.s20";
    Result r = shell(program() + " " + quoted(data_dir / "first.s20") + " " + quoted(data_dir / "second.s20") + " " +
                     quoted(out) + " -8");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.output, "\nFiles Merge Utility - Version 1.2\nParvela engineering workstation tools\n"
                        "All rights reserved.\n\r   0\r   1\r   2\r   3\r   4\r   5\r   6\r   7\nDone\n");
    EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(data_dir / "expected/first_second_filter.s20"));

    r = shell(program() + " a b");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.output.ends_with("reserved.\n\ninvalid argument")) << r.output;

    r = shell(program() + " " + quoted(data_dir / "first.s20") + " " + quoted(tmp / "none") + " " + quoted(out));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.output.ends_with("\nfile not found\n")) << r.output;
    EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(data_dir / "expected/first_second_filter.s20"));

    // A record length past 250 is refused whole, not taken modulo 256.
    for (const char* length : {"-l256", "-l300"}) {
        r = shell(program() + " " + quoted(data_dir / "first.s20") + " " + quoted(data_dir / "second.s20") + " " +
                  quoted(out) + " " + length);
        EXPECT_EQ(r.code, 1) << length;
        EXPECT_TRUE(r.output.ends_with("\ninvalid argument")) << r.output;
    }
    EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(data_dir / "expected/first_second_filter.s20"));
}

// A large merge's line counter is megabytes of console text: a console pipe is made to hold a
// megabyte of it, so the run does not wait on the pipe's reader every 64 KiB; the text is the same.
TEST(MellisProgram, ConsolePipeIsWidened) {
    long most = 0;
    if (std::FILE* f = std::fopen("/proc/sys/fs/pipe-max-size", "r")) {
        if (std::fscanf(f, "%ld", &most) != 1) most = 0;
        std::fclose(f);
    }
    if (most < mellis::console_pipe_size) GTEST_SKIP() << "pipes here hold at most " << most << " bytes";
    TempFolder tmp;
    const std::string path = (std::filesystem::path(PARVELA_BIN_DIR) / "mellis").string();
    const std::string first = (data_dir / "first.s20").string(), second = (data_dir / "second.s20").string(),
                      out = (tmp / "out.s20").string();
    std::vector<char*> argv = {const_cast<char*>(path.c_str()), const_cast<char*>(first.c_str()),
                               const_cast<char*>(second.c_str()), const_cast<char*>(out.c_str()),
                               const_cast<char*>("-8"), nullptr};
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_LT(::fcntl(ends[0], F_GETPIPE_SZ), mellis::console_pipe_size);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    std::string console;
    char buffer[4096];
    for (ssize_t got; started == 0 && (got = ::read(ends[0], buffer, sizeof buffer)) > 0;) console.append(buffer, std::size_t(got));
    const int size = ::fcntl(ends[0], F_GETPIPE_SZ);
    ::close(ends[0]);
    ASSERT_EQ(started, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(console, "\nFiles Merge Utility - Version 1.2\nParvela engineering workstation tools\n"
                       "All rights reserved.\n\r   0\r   1\r   2\r   3\r   4\r   5\r   6\r   7\nDone\n");
    EXPECT_EQ(size, mellis::console_pipe_size);
}

// Files whose lines end in CR alone, as the build's tools may leave them, through the program.
TEST(MellisProgram, CarriageReturnOnlyFiles) {
    TempFolder tmp;
    WriteFileBytes(tmp / "a.s20", "S0030000FC\rS107004001020304AE\rS9030000FC\r");
    WriteFileBytes(tmp / "b.s20", "S0030000FC\rS107008001020304AA\rS9030000FC\r");
    const Result r = shell(program() + " " + quoted(tmp / "a.s20") + " " + quoted(tmp / "b.s20") + " " +
                           quoted(tmp / "c.s20") + " -8");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(ReadFileBytes(tmp / "c.s20"), "S0030000FC\r\nS107004001020304AE\r\nS107008001020304AA\r\nS9030000FC\r\n");
}

// The inputs are streamed: merging files of tens of megabytes takes no more memory than merging
// small ones, and an output named like the first input still gets the whole merge.
TEST(MellisProgram, MemoryDoesNotGrowWithTheFiles) {
    TempFolder tmp;
    const std::string record = "S325" + std::string(8, '0') + std::string(64, 'A') + "00\r\n";
    const int records = 300000;  // 24 MB a file
    for (const char* name : {"a.s20", "b.s20"}) {
        std::FILE* f = std::fopen((tmp / name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        for (int i = 0; i < records; ++i) std::fwrite(record.data(), 1, record.size(), f);
        std::fclose(f);
    }
    WriteFileBytes(tmp / "s.s20", record);
    const auto small = run_measured({(tmp / "s.s20").string(), (tmp / "s.s20").string(), (tmp / "o.s20").string()});
    const auto large = run_measured({(tmp / "a.s20").string(), (tmp / "b.s20").string(), (tmp / "a.s20").string()});
    ASSERT_EQ(small.first, 0);
    ASSERT_EQ(large.first, 0);
    EXPECT_LT(large.second - small.second, 16 * 1024) << small.second << " KiB, then " << large.second << " KiB";
    EXPECT_EQ(std::filesystem::file_size(tmp / "a.s20"), 2 * records * record.size());
}

// Where no second thread may be started (a process limit), or it would have no processor of its own,
// a large merge is written as it is merged, to the same bytes and console.
TEST(MellisProgram, LargeMergeWithoutASecondThread) {
    if (::geteuid() != 0 || shell("command -v prlimit && command -v setpriv && command -v taskset").code != 0)
        GTEST_SKIP() << "needs the administrator, prlimit, setpriv and taskset";
    TempFolder tmp;
    std::filesystem::permissions(tmp.path(), std::filesystem::perms::all);
    const std::string record = "S325" + std::string(8, '0') + std::string(64, 'A') + "00\n";
    std::string text;
    while (text.size() < (std::size_t(3) << 20)) text += record;
    WriteFileBytes(tmp / "a.s20", text);
    WriteFileBytes(tmp / "b.s20", text + "S70500000000FA\n");
    const std::string files = quoted(tmp / "a.s20") + " " + quoted(tmp / "b.s20") + " ";
    const Result two = shell(program() + " " + files + quoted(tmp / "two.s20") + " -8");
    // (The leak check of a sanitized build needs a thread of its own.)
    const Result one = shell("ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" prlimit --nproc=1:1 setpriv --reuid=65534 --regid=65534 --clear-groups " + program() +
                             " " + files + quoted(tmp / "one.s20") + " -8");
    EXPECT_EQ(two.code, 0);
    EXPECT_EQ(one.code, 0) << one.output.substr(one.output.size() - std::min<std::size_t>(one.output.size(), 300));
    EXPECT_TRUE(one.output == two.output);
    EXPECT_TRUE(ReadFileBytes(tmp / "one.s20") == ReadFileBytes(tmp / "two.s20"));
    // Held to one processor, it writes as it merges too.
    const Result pinned = shell("taskset -c 0 " + program() + " " + files + quoted(tmp / "pinned.s20") + " -8");
    EXPECT_EQ(pinned.code, 0);
    EXPECT_TRUE(pinned.output == two.output);
    EXPECT_TRUE(ReadFileBytes(tmp / "pinned.s20") == ReadFileBytes(tmp / "two.s20"));
    EXPECT_EQ(ReadFileBytes(tmp / "two.s20").size(), 2 * text.size() + text.size() / record.size() * 2 + 16);
}

// Interrupted while it writes, the program removes its temporary output and ends by the signal;
// the output it was replacing is left as it was.
TEST(MellisProgram, InterruptRemovesTheTemporaryOutput) {
    const std::string path = (std::filesystem::path(PARVELA_BIN_DIR) / "mellis").string();
    for (const int signal_number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal_number);
        TempFolder tmp;
        // Sparse, so the inputs cost no disk, and as large as an input may be, so the merge runs
        // long enough to be interrupted.
        const auto big = tmp / "big.s20";
        {
            std::FILE* f = std::fopen(big.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(::ftruncate(fileno(f), off_t(mellis::max_input_size)), 0);
            std::fclose(f);
        }
        WriteFileBytes(tmp / "out.s20", "old");
        const std::string first = big.string(), second = big.string(),
                          out = (tmp / "out.s20").string();
        std::vector<char*> argv = {const_cast<char*>(path.c_str()), const_cast<char*>(first.c_str()),
                                   const_cast<char*>(second.c_str()), const_cast<char*>(out.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        auto files = [&] {
            return std::distance(std::filesystem::directory_iterator(tmp.path()), std::filesystem::directory_iterator());
        };
        for (int i = 0; i < 2000 && files() < 3; ++i) ::usleep(1000);
        EXPECT_EQ(files(), 3) << "no temporary output appeared";
        ::kill(pid, signal_number);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
        EXPECT_EQ(files(), 2);
        EXPECT_EQ(ReadFileBytes(tmp / "out.s20"), "old");
    }
}

// Every merged S-record file, and every record the merger rewrites or adds, is read by srec_cat
// without an error (checksums, counts and lengths).
TEST(MellisWithSrecord, SrecCatAcceptsTheOutputs) {
    if (!have_srecord()) GTEST_SKIP() << "srec_cat is not installed";
    for (const char* name : {"first_second.s20", "first_second_filter.s20", "two_terms_filter.s20",
                             "s3_block_fill.s20", "s3_block_fill_filter.s20", "s3_unaligned_fill.s20",
                             "resize_16.s20", "no_final_eol.s20"}) {
        const Result r = shell("srec_cat " + quoted(data_dir / "expected" / name) + " -motorola -o /dev/null");
        EXPECT_EQ(r.code, 0) << name << "\n" << r.output;
    }

    // Records of every data length padded to a range of lengths, and fill records across the
    // address space, each on its own address so that srec_cat sees no overlap.
    std::string records;
    std::uint32_t address = 0;
    for (int n : {1, 2, 15, 16, 17, 32, 100, 200, 249, 250}) {
        for (int have = 0; have < n; have += 3) {
            for (const char* type : {"2", "3"}) {
                const int digits = type[0] == '2' ? 6 : 8;
                char fields[16];
                std::snprintf(fields, sizeof fields, "%02X%0*X", have + digits / 2 + 1, digits, address);
                std::string body = std::string(fields) + std::string(2 * static_cast<std::size_t>(have), 'A');
                const unsigned cs = mellis::record_checksum(body);
                char tail[3];
                std::snprintf(tail, sizeof tail, "%02X", cs);
                const std::string rec = std::string("S") + type + body + tail;
                ASSERT_TRUE(mellis::is_well_formed_record(rec)) << rec;
                const std::string resized = mellis::resize_record(rec, n);
                ASSERT_NE(resized, rec);
                records += resized + "\r\n";
                address += 0x100;
            }
        }
    }
    for (std::uint32_t last : {0x0u, 0x1000u, 0x7FFFFFE0u, 0xFFFFFFE0u}) records += mellis::fill_record(last) + "\r\n";
    TempFolder tmp;
    WriteFileBytes(tmp / "records.s20", records);
    const Result r = shell("srec_cat " + quoted(tmp / "records.s20") + " -motorola -o /dev/null");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.find("checksum"), std::string::npos) << r.output;
}

// The merge keeps every data byte: srec_cmp finds the merged file equal to srec_cat's own join.
TEST(MellisWithSrecord, MergedDataEqualsSrecCatJoin) {
    if (!have_srecord()) GTEST_SKIP() << "srec_cat is not installed";
    TempFolder tmp;
    const auto merged = tmp / "merged.s20";
    const auto joined = tmp / "joined.s20";
    ASSERT_EQ(shell(program() + " " + quoted(data_dir / "first.s20") + " " + quoted(data_dir / "second.s20") + " " +
                    quoted(merged) + " -8").code, 0);
    ASSERT_EQ(shell("srec_cat " + quoted(data_dir / "first.s20") + " " + quoted(data_dir / "second.s20") +
                    " -o " + quoted(joined)).code, 0);
    const Result r = shell("srec_cmp " + quoted(merged) + " " + quoted(joined));
    EXPECT_EQ(r.code, 0) << r.output;
}

// Inputs that each carry a record-count line: the merge keeps none, srec_cat reads it without a word,
// and its data equals srec_cat's own join.
TEST(MellisWithSrecord, RecordCountLinesOfBothInputsAreDropped) {
    if (!have_srecord()) GTEST_SKIP() << "srec_cat is not installed";
    TempFolder tmp;
    const auto first = tmp / "first.s20", second = tmp / "second.s20";
    const auto merged = tmp / "merged.s20", joined = tmp / "joined.s20";
    parvela::test::WriteFileBytes(first, "S0030000FC\r\nS107004001020304AE\r\nS5030001FB\r\nS9030000FC\r\n");
    parvela::test::WriteFileBytes(second, "S0030000FC\r\nS10700800A0B0C0D4A\r\nS5030001FB\r\nS9030000FC\r\n");
    ASSERT_EQ(shell(program() + " " + quoted(first) + " " + quoted(second) + " " + quoted(merged) + " -8").code, 0);
    const std::string bytes = ReadFileBytes(merged);
    EXPECT_EQ(bytes.find("S5"), std::string::npos) << bytes;
    const Result read = shell("srec_cat " + quoted(merged) + " -motorola -o /dev/null");
    EXPECT_EQ(read.code, 0);
    EXPECT_EQ(read.output, "");
    ASSERT_EQ(shell("srec_cat " + quoted(first) + " " + quoted(second) + " -o " + quoted(joined)).code, 0);
    const Result r = shell("srec_cmp " + quoted(merged) + " " + quoted(joined));
    EXPECT_EQ(r.code, 0) << r.output;
}
