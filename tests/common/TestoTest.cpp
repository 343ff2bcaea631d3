#include "common/Testo.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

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

TEST(Testo, LineViewsTellAnOpenLastLine) {
    struct Caso {
        std::string_view testo;
        std::vector<std::string_view> righe;
        bool ultimaTerminata;
    };
    const Caso casi[] = {
        {"a\n\rb", {"a", "", "b"}, false},
        {"a\r", {"a"}, true},
        {"\r\n\r\n", {"", ""}, true},
        {"x\r\ny", {"x", "y"}, false},
    };
    for (const Caso& c : casi) {
        std::vector<std::string_view> viste;
        bool terminata = false;
        const RigheTesto righe(c.testo);
        for (auto it = righe.begin(); it != righe.end(); ++it) {
            viste.push_back(*it);
            terminata = it.Terminata();
        }
        EXPECT_EQ(viste, c.righe) << c.testo;
        EXPECT_EQ(terminata, c.ultimaTerminata) << c.testo;
    }
}

TEST(Testo, AtomicWriteKeepsPermissionsAndSaysWhyItFailed) {
    parvela::test::TempFolder home;
    const auto file = home / "f.txt";
    parvela::test::WriteFileBytes(file, "old");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::string errore;
    ASSERT_TRUE(ScriviFileAtomico(file, "new", &errore)) << errore;
    EXPECT_EQ(parvela::test::ReadFileBytes(file), "new");
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path()), std::filesystem::directory_iterator{}), 1);

    EXPECT_FALSE(ScriviFileAtomico(home / "missing" / "f.txt", "x", &errore));
    EXPECT_NE(errore.find("cannot create"), std::string::npos) << errore;
    EXPECT_FALSE(ScriviFileAtomico(home.path(), "x", &errore));
    EXPECT_NE(errore.find("is a folder"), std::string::npos) << errore;
}

TEST(Testo, StrictWholeNumbers) {
    const std::pair<std::string_view, std::optional<std::int64_t>> casi[] = {
        {" 42 ", 42},
        {"+7", 7},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"+-5", std::nullopt},
        {"1.0", std::nullopt},
        {"\t3", std::nullopt},
        {"-", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& [testo, atteso] : casi) EXPECT_EQ(InteroDecimale(testo), atteso) << testo;
}
