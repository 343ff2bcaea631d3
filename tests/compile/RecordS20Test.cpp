/*
 * Pins the S-record text that the compiler's helpers and writer produce, down to the checksum and
 * the CR LF after each line. The writer is built for type 1 or 2, which sets two or three address
 * bytes; it is then given blocks and asked for its text, its line count and its last address.
 * Expected lines are spelled out, except where one way of writing is compared with another.
 */
#include <gtest/gtest.h>

#include "compile/RecordS20.h"

namespace cm = parvela::compile;

TEST(S20LineChecksum, StandardSumAndReceivedOddities) {
    // The checksum is the one's complement of the low byte of the sum after the type: 04 + 00 + 10
    // + AB = BF, giving 40.
    EXPECT_EQ(cm::ChecksumRigaS20("S1040010AB"), "40");
    EXPECT_EQ(cm::ChecksumRigaS20("S9030000"), "FC");
    EXPECT_EQ(cm::ChecksumRigaS20("S1130000" + std::string(32, '0')), "EC");
    // Received lines: blanks and NULs count as 00, lower case is read, short lines do not crash.
    EXPECT_EQ(cm::ChecksumRigaS20("S1040010  "), cm::ChecksumRigaS20("S104001000"));
    // The explicit length keeps the two NULs, at which a plain literal would end.
    EXPECT_EQ(cm::ChecksumRigaS20(std::string("S1040010\0\0", 10)), cm::ChecksumRigaS20("S104001000"));
    EXPECT_EQ(cm::ChecksumRigaS20("S1040010ab"), "40");
    EXPECT_EQ(cm::ChecksumRigaS20("S1"), "FE");
    EXPECT_EQ(cm::ChecksumRigaS20("S104zz10AB").size(), 2u);
}

// The width is four digits for type 1 and six for type 2: blanks are dropped, short text is
// zero-filled on the left and long text keeps its last digits.
TEST(FITC, FitsToRecordWidth) {
    EXPECT_EQ(cm::FITC(" 12 ", 2), "000012");
    EXPECT_EQ(cm::FITC("030080", 1), "0080");
    EXPECT_EQ(cm::FITC("12", 1), "0012");
}

TEST(S20Writer, CutsRunsIntoRecords) {
    {
        cm::ScrittoreS20 w(1);
        // Sixteen data bytes fill a record, whose count 13 is 2 address + 16 data + 1 checksum;
        // the seventeenth byte starts a second one at 0x10.
        w.ScriviBlocco(0, std::vector<std::uint8_t>(17, 0x11));
        EXPECT_EQ(w.Testo(), "S113000011111111111111111111111111111111DC\r\nS104001011DA\r\n");
        EXPECT_EQ(w.NumeroRigheS20(), 2);
        EXPECT_EQ(w.UltimoIndirizzoS20(), 0x10u);
    }
    {
        cm::ScrittoreS20 w(2);
        w.ScriviBlocco(0x20, std::vector<std::uint8_t>(16, 0));
        EXPECT_EQ(w.Testo().substr(0, 4), "S214");
        EXPECT_EQ(w.NumeroRigheS20(), 1);
        // A single full record leaves the last address at 0, although it was written at 0x20.
        EXPECT_EQ(w.UltimoIndirizzoS20(), 0u);
    }
    {
        // A block that is only an address.
        cm::ScrittoreS20 s1(1), s2(2);
        s1.ScriviBlocco(0x800, {});
        s2.ScriviBlocco(0x800, {});
        EXPECT_EQ(s1.Testo(), "S1030800F4\r\n");
        EXPECT_EQ(s2.Testo(), "S204000800F3\r\n");
    }
    {
        // S1 keeps the low 16 bits of a 24-bit origin.
        cm::ScrittoreS20 w(1);
        w.ScriviBlocco(0x30080, {0xAB});
        EXPECT_EQ(w.Testo().substr(0, 8), "S1040080");
    }
}

TEST(S20Writer, BlocksLaidEndToEndWriteAsOneRun) {
    std::vector<std::uint8_t> tutto(53);
    for (size_t i = 0; i < tutto.size(); ++i) tutto[i] = static_cast<std::uint8_t>(i * 37 + 5);
    cm::ScrittoreS20 intero(2);
    // The run passes the 24-bit limit after 8 bytes, so the cut blocks must match the whole run
    // there too.
    intero.ScriviBlocco(0xFFFFF8, tutto);
    // Cuts inside a record, on a record boundary, and empty blocks among them.
    for (const std::vector<size_t>& tagli : std::vector<std::vector<size_t>>{{0, 53}, {7, 16, 16, 32, 53}, {1, 2, 3, 40, 53, 53}}) {
        std::vector<std::span<const std::uint8_t>> parti;
        size_t da = 0;
        // Each cut is an end offset, so 7, 16, 16, 32, 53 makes blocks of 7, 9, 0, 16 and 21
        // bytes.
        for (size_t t : tagli) {
            parti.emplace_back(tutto.data() + da, t - da);
            da = t;
        }
        cm::ScrittoreS20 w(2);
        w.ScriviBlocchi(0xFFFFF8, parti);
        EXPECT_EQ(w.Testo(), intero.Testo());
        EXPECT_EQ(w.NumeroRigheS20(), 4);
        EXPECT_EQ(w.UltimoIndirizzoS20(), intero.UltimoIndirizzoS20());
    }
}
