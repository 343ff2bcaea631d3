#include "common/ListaIntervalli.h"
#include "common/StatoComune.h"

#include <gtest/gtest.h>

using namespace parvela;
using V = std::vector<std::string>;

TEST(RangeList, Expansion) {
    const std::pair<const char*, V> cases[] = {
        {"", {""}},
        {"COM_0,COM_1,INTERNAL", {"", "COM_0", "COM_1", "INTERNAL"}},
        {"INP_0..INP_3", {"", "INP_0", "INP_1", "INP_2", "INP_3"}},
        {"F_01..F_03", {"", "F_1", "F_2", "F_3"}},
        {"a, b", {"", "a", "b"}},          // the last item is trimmed
        {"a ,b", {"", "a ", "b"}},         // others are not
        {"a,,b,", {"", "a", "", "b"}},     // an empty item between commas; a trailing comma adds none
        {"X_5..X_3,Y", {"", "Y"}},         // a reversed range adds nothing
        {"KEY..KEY", {"", "KEY0"}},        // bounds without digits read 0, the whole bound being the prefix
        {" P_1..Q_2 ", {"", "P_1", "P_2"}},  // the last bound's own prefix is not compared
    };
    for (const auto& [list, expected] : cases) {
        std::string text = list;
        std::vector<std::string> out{"stale"};
        comune::EspandiListaIntervalli(out, text);
        EXPECT_EQ(out, expected) << list;
        EXPECT_TRUE(text.empty());
    }
}

TEST(RangeList, Counting) {
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"COM_0,COM_1,INTERNAL", 3}, {"INP_0..INP_7", 8}, {"a,,b,", 3},
        {"F_1..F_28,KEY_1..KEY_10,Up,Down", 40}, {"X_5..X_3", 0}, {"DATA_0..DATA_1023", 1024}};
    for (auto [list, expected] : cases) EXPECT_EQ(comune::ContaElementi(list), expected) << list;
}

TEST(RangeList, Bounds) {
    comune::EstremiIntervallo("DATA_0..DATA_1023", 6);
    EXPECT_EQ(comune::Comune().EstremoInferiore, 0);
    EXPECT_EQ(comune::Comune().EstremoSuperiore, 1023);
    comune::EstremiIntervallo("INP_5", 5);
    EXPECT_EQ(comune::Comune().EstremoInferiore, 5);
    EXPECT_EQ(comune::Comune().EstremoSuperiore, 5);
    comune::EstremiIntervallo("AB", 5);  // shorter than the position: 0
    EXPECT_EQ(comune::Comune().EstremoSuperiore, 0);
    EXPECT_EQ(comune::LeggiEstremi("INP_0..INP_99999", 5).superiore, 32767);  // beyond 16 bits: the limit
}

// A configuration line may repeat ranges, or name one past 16 bits: the expansion stops at its cap,
// items in order up to it.
TEST(RangeList, ExpansionHasACap) {
    std::string huge = "0..2000000000";
    for (int i = 0; i < 40; ++i) huge += ",N_0..N_32767";
    std::vector<std::string> out;
    comune::EspandiListaIntervalli(out, huge);
    EXPECT_TRUE(huge.empty());
    ASSERT_EQ(out.size(), comune::kMaxVociLista + 1);
    EXPECT_EQ(out[1], "0");
    EXPECT_EQ(out[32768], "32767");  // the first range stops at the 16-bit limit
    EXPECT_EQ(out[32769], "N_0");
    EXPECT_EQ(out.back(), "N_" + std::to_string((comune::kMaxVociLista - 32768 - 1) % 32768));
    // Counting such a line stops at the 16-bit limit, with no overflow on the way.
    std::string molti;
    for (int i = 0; i < 32769; ++i) molti += "A_-32768..A_32767,";
    EXPECT_EQ(comune::ContaElementi(molti), 32767);
}
