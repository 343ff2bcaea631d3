#include "common/Testo.h"

#include <gtest/gtest.h>

using namespace parvela;

TEST(Testo, ValReadsTheLeadingNumber) {
    const std::pair<const char*, double> cases[] = {
        {"", 0}, {"abc", 0}, {"  12 3x", 123}, {"-7", -7}, {"1.5e2", 150}, {"3.25", 3.25},
        {"&H1F", 31}, {"&hFFFF", 65535}, {"&HFFFFFFFF", -1}, {"&O17", 15}, {"12abc", 12}, {".5", 0.5}};
    for (auto [text, expected] : cases) EXPECT_EQ(Val(text), expected) << text;
}

TEST(Testo, RoundingAndNarrowing) {
    EXPECT_EQ(AInt16(2.5), 2);
    EXPECT_EQ(AInt16(3.5), 4);
    EXPECT_EQ(AInt16(-2.5), -2);
    EXPECT_EQ(AInt16(40000), 32767);
    EXPECT_EQ(AInt16(-40000), -32768);
    EXPECT_EQ(AInt32(1e12), 2147483647);
}

TEST(Testo, HexadecimalValues) {
    const std::pair<const char*, const char*> cases[] = {
        {"0x1F", "31"}, {"0x7C00", "31744"}, {"0x100", "256"}, {"0X10", "0X10"}, {"12", "12"},
        {"0xFFFF", "65535"}, {"0xFFFFFFFF", "4294967295"},
        {"0x10 ; note", "0x10 ; note"},  // not a number once 0x is gone: kept as written
        {"0x123456789", "0x123456789"}, {"0x", "0x"}};
    for (auto [in, out] : cases) EXPECT_EQ(ValoreDaEsadecimale(in), out) << in;
    EXPECT_EQ(Esadecimale(0), "0");
    EXPECT_EQ(Esadecimale(31744), "7C00");
    EXPECT_EQ(Esadecimale(4294967295LL), "FFFFFFFF");
    EXPECT_EQ(Esadecimale(-1), "FFFFFFFF");
}

TEST(Testo, LinesEndAtCrLfCrOrLf) {
    EXPECT_EQ(DividiRighe("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(DividiRighe("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(DividiRighe("").empty());
}
