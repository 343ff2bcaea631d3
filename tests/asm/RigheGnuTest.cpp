#include <gtest/gtest.h>

#include "compile/asm/PagineGnu.h"

namespace gnu = parvela::compile::gnu;

TEST(GnuLines, QuotedTextsAssembleToTheirOwnBytes) {
    struct Caso {
        std::string testo, atteso;
    } casi[] = {
        {"", ""},
        {"Temp \"A\"", "Temp \\\"A\\\""},
        {"C:\\x41", "C:\\\\x41"},    // a backslash would start an escape
        {"fine\\", "fine\\\\"},       // ... or swallow the closing quote
        {"a\r\nb", "a\\015\\012b"},  // a line end would cut the source line
        {std::string("z\x7f\x01", 3), "z\\177\\001"},
        {"\xe0\xb0", "\xe0\xb0"},  // terminal codes above 127 stand as they are
    };
    for (const auto& c : casi) EXPECT_EQ(gnu::ProteggiVirgolette(c.testo), c.atteso) << c.testo;
}

TEST(GnuLines, LabelNumbersHaveAtLeastThreeDigits) {
    EXPECT_EQ(gnu::Nnn(0), "000");
    EXPECT_EQ(gnu::Nnn(7), "007");
    EXPECT_EQ(gnu::Nnn(123), "123");
    EXPECT_EQ(gnu::Nnn(1000), "1000");
}
