// The program as the build batch runs it, and its output read back by srecord's tools.
#include "Record.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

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
