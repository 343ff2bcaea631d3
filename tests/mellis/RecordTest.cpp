/*
 * Pins down how S-record lines are parsed, verified, padded and created, by comparing results with
 * literal text. The format ties the functions together: a type, a two-digit count, an address,
 * data and a checksum, where the count covers every byte after itself. Padding a record therefore
 * changes its count and its checksum too. The tests share no state.
 */
#include "Record.h"

#include <gtest/gtest.h>

using namespace mellis;

namespace {
// Takes a number of hex digits, not bytes: zeros(32) stands for 16 zero data bytes.
const std::string zeros(std::size_t n) { return std::string(n, '0'); }
}  // namespace

TEST(RecordChecksum, OnesComplementOfTheByteSum) {
    // The text starts at the count, without the S and type digit: 08 + 10 + 01 + 02 + 03 + 04 =
    // 0x22, whose complement is 0xDD.
    EXPECT_EQ(record_checksum("0800001001020304"), 0xDD);
    EXPECT_EQ(record_checksum("1500001010" + zeros(32)), 0xCA);
    EXPECT_EQ(record_checksum("030000"), 0xFC);
    EXPECT_EQ(record_checksum("FFFFFF"), 0x02);  // only the low byte of the sum counts
    EXPECT_EQ(record_checksum("0G"), 0xFF);      // a non-hex digit counts as 0
}

TEST(RecordAddress, DigitsAfterTheCountByType) {
    struct Case { const char* line; std::uint32_t address; } cases[] = {
        {"S107004001020304AE", 0x0040},
        {"S20800001001020304DD", 0x000010},
        {"S31500001010", 0x00001010},
        {"S315abcdef01", 0xABCDEF01},
        {"S3151x2y3z4w", 0x10203040},  // other characters count as 0
        {"S3151234", 0x12340000},             // digits missing from a short line count as 0
        {"S9030000FC", 0},
        {"S1", 0},
        {"xx", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(record_address(c.line), c.address) << c.line;
}

TEST(WellFormedRecord, CountLengthHexAndChecksumMustAgree) {
    EXPECT_TRUE(is_well_formed_record("S20800001001020304DD"));
    EXPECT_TRUE(is_well_formed_record("S20800001001020304dd"));
    EXPECT_FALSE(is_well_formed_record("S20800001001020304DE"));  // checksum
    // Eight bytes follow the count, so 09 claims one too many.
    EXPECT_FALSE(is_well_formed_record("S20900001001020304DD"));  // count
    EXPECT_FALSE(is_well_formed_record("S20800001001020304DD0"));  // odd length
    EXPECT_FALSE(is_well_formed_record("S2080000100102030 DD"));  // not hex
    EXPECT_FALSE(is_well_formed_record("S30300FC"));               // no room for the address
}

TEST(ResizeRecord, PadsShortS2AndS3RecordsWithLowerCaseCountAndChecksum) {
    // The new count is 16 data + 3 address + 1 checksum bytes = 20, or 0x14. The sum 14 + 10 + 01
    // + 02 + 03 + 04 = 0x2E gives d1.
    EXPECT_EQ(resize_record("S20800001001020304DD", 16), "S21400001001020304" + zeros(24) + "d1");
    EXPECT_EQ(resize_record("S30700000050A1A265", 16), "S31500000050A1A2" + zeros(28) + "57");
    // A count above 9 shows the lower-case hex: 26 + 4 = 0x1e.
    const std::string wide = resize_record("S20800001001020304DD", 26);
    EXPECT_EQ(wide.substr(0, 4), "S21e");
    // Twelve characters of an S2 record are not data: type 2, count 2, address 6, checksum 2.
    EXPECT_EQ(wide.size(), 12u + 2 * 26);
    EXPECT_TRUE(is_well_formed_record(wide));
    // An S3 count also covers 4 address bytes and the checksum, so its two digits allow at most
    // 250 data bytes.
    EXPECT_TRUE(is_well_formed_record(resize_record("S30700000050A1A265", max_record_length)));
}

TEST(ResizeRecord, LeavesEverythingElseUnchanged) {
    const char* unchanged[] = {
        "S107004001020304AE",                                    // S1
        "S00800006669727374CF",                                  // header
        "S9030000FC",                                            // termination
        "S214000090000102030405060708090A0B0C0D0E0FE3",          // already 16 bytes
        "S218000060000102030405060708090A0B0C0D0E0F10111213C9",  // more than 16 bytes
        "S20800001001020304DE",                                  // damaged: a new checksum would hide it
        "S208000010010203",                                      // cut short
        "\t.byte 0x01",
        "",
    };
    for (const char* line : unchanged) EXPECT_EQ(resize_record(line, 16), line) << line;
    EXPECT_EQ(resize_record("S20800001001020304DD", 0), "S20800001001020304DD");
    // The record already holds 4 data bytes, so there is nothing to pad.
    EXPECT_EQ(resize_record("S20800001001020304DD", 4), "S20800001001020304DD");
}

TEST(FillRecord, SixteenZeroBytesAfterTheLastAddress) {
    EXPECT_EQ(fill_record(0x1000), "S31500001010" + zeros(32) + "ca");
    EXPECT_EQ(fill_record(0xABCDEF00).substr(0, 12), "S315ABCDEF10");  // upper-case address
    // The highest start at which 16 bytes still fit: they end at FFFFFFFF.
    EXPECT_EQ(fill_record(0xFFFFFFE0).substr(4, 8), "FFFFFFF0");
}
