/*
 * Checks the terminal's character codes as exact numbers: the keyboard map and the Cyrillic maps
 * with their inverses, the display codes and hexadecimal text, and the reader that splits 8-bit or
 * UTF-16 text into lines. The maps are held by samples and by round trips, so changing one
 * direction calls for the same change in the other. The line reader is fed from memory through two
 * small helpers.
 */
#include "common/CaratteriTerminale.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace parvela;

TEST(TerminalCharacters, KeyboardMapAndItsInverse) {
    EXPECT_EQ(comune::ConvertiCarattereSpeciale('A'), 160);
    EXPECT_EQ(comune::ConvertiCarattereSpeciale('a'), 179);
    EXPECT_EQ(comune::ConvertiCarattereSpeciale('1'), 240);
    EXPECT_EQ(comune::ConvertiCarattereSpeciale(' '), 32);
    EXPECT_EQ(comune::ConvertiCarattereSpeciale('~'), 233);
    // No key has the code 238, and such a code comes back unchanged.
    EXPECT_EQ(comune::RiconvertiCarattereSpeciale(238), 238);
    EXPECT_EQ(comune::RiconvertiCarattereSpeciale(160), 65);
    std::vector<int> codes;
    for (int k = 33; k <= 126; ++k) {
        EXPECT_EQ(comune::RiconvertiCarattereSpeciale(comune::ConvertiCarattereSpeciale(std::int16_t(k))), k);
        codes.push_back(comune::ConvertiCarattereSpeciale(std::int16_t(k)));
    }
    // Sorting brings equal codes together, as adjacent_find compares neighbours only. The 94 keys
    // from 33 to 126 then have 94 different codes within 160 to 254, which is 95 values; the one
    // left over is 238.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());  // one key per code
    EXPECT_EQ(codes.front(), 160);
    EXPECT_EQ(codes.back(), 254);
}

TEST(TerminalCharacters, CyrillicMaps) {
    EXPECT_EQ(comune::ConvertiCirillico(0x410), 65);
    EXPECT_EQ(comune::ConvertiCirillico(0x42C), 98);
    EXPECT_EQ(comune::ConvertiCirillico(0x42F), 177);
    EXPECT_EQ(comune::ConvertiCirillico(0x44F), 199);
    // A character the Cyrillic set lacks becomes a space.
    EXPECT_EQ(comune::ConvertiCirillico(0xE9), 32);
    EXPECT_EQ(comune::ConvertiCirillico(10), 10);
    EXPECT_EQ(comune::ConvertiCirillico(254), 254);
    EXPECT_EQ(comune::ConvertiCirillico(0x401), 162);
    EXPECT_EQ(comune::ConvertiCirillico(0x45E), 236);
    // Windows 1251 to terminal and back.
    EXPECT_EQ(comune::ConvertiSimileCirillico(218, 0), 173);  // Ъ
    EXPECT_EQ(comune::ConvertiSimileCirillico(220, 0), 98);   // Ь keeps its own letter, not Ъ's
    EXPECT_EQ(comune::ConvertiSimileCirillico(168, 0), 168);
    EXPECT_EQ(comune::ConvertiSimileCirillico(63, 0), 255);
    EXPECT_EQ(comune::ConvertiSimileCirillico(192, 0), 65);
    EXPECT_EQ(comune::ConvertiSimileCirillico(173, 1), 218);
    EXPECT_EQ(comune::ConvertiSimileCirillico(98, 1), 98);
    EXPECT_EQ(comune::ConvertiSimileCirillico(255, 1), 63);
    EXPECT_EQ(comune::ConvertiSimileCirillico(65, 1), 192);
    EXPECT_EQ(comune::ConvertiSimileCirillico(199, 1), 255);
    // The second argument is 0 towards the terminal and 1 back. 220 is left out because it becomes
    // 98, and 98 comes back as 98, as checked above.
    for (std::int16_t w = 192; w <= 255; ++w)
        if (w != 220) {
            EXPECT_EQ(comune::ConvertiSimileCirillico(comune::ConvertiSimileCirillico(w, 0), 1), w) << w;
        }
}

TEST(TerminalCharacters, DisplayCodesAndHexadecimal) {
    EXPECT_EQ(comune::ConvertiCarattereDisplay('\x07', true), "5");
    EXPECT_EQ(comune::ConvertiCarattereDisplay('\x07', false), "3");
    EXPECT_EQ(comune::ConvertiCarattereDisplay('\x00', true), "2");
    EXPECT_EQ(comune::ConvertiCarattereDisplay('\x00', false), "0");
    EXPECT_EQ(comune::ConvertiCarattereDisplay('A', false), "41");
    EXPECT_EQ(comune::ConvertiCarattereDisplay('\xe9', false), "E9");
    EXPECT_EQ(comune::ConvertiCarattereDisplay('\x0a', false), "A");  // callers pad to two digits
    EXPECT_EQ(comune::NumeroInEsadecimale("4294967295"), "FFFFFFFF");
    EXPECT_EQ(comune::NumeroInEsadecimale(0), "0");
    EXPECT_EQ(comune::NumeroInEsadecimale(255), "FF");
    // A negative number is written as its 32-bit two's complement: 4294967296 - 2 is FFFFFFFE.
    EXPECT_EQ(comune::NumeroInEsadecimale(-2), "FFFFFFFE");
}

namespace {
// Collects lines until the reader returns false. A final line end adds no empty line, so
// "AB\r\nCD\r\n" gives two.
std::vector<std::string> Lines(const std::string& bytes) {
    std::istringstream in(bytes);
    comune::LettoreRigheUnicode reader(in);
    std::vector<std::string> out;
    std::string line;
    while (reader.LeggiRigaUnicode(line)) out.push_back(line);
    return out;
}

std::string Utf16(const std::u16string& s) {
    // The byte-order mark for little-endian, so each unit follows with its low byte first: U+0410
    // is written as 10 04.
    std::string b = "\xff\xfe";
    for (char16_t c : s) b += char(c & 0xFF), b += char(c >> 8);
    return b;
}
}  // namespace

TEST(TerminalCharacters, LineReader) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Lines("AB\r\nCD\r\n"), (V{"AB", "CD"}));
    EXPECT_EQ(Lines("AB\r\n\r\nCD"), (V{"AB", "", "CD"}));
    EXPECT_EQ(Lines("A\xe9\nB"), (V{"A ", "B"}));  // 8-bit: what the set lacks becomes a space
    // UTF-16 with the byte-order mark as a leading space, Cyrillic converted, line ends at every
    // position, empty lines kept.
    EXPECT_EQ(Lines(Utf16(u"\u0410b\r\n\r\nxyz\r\nq")), (V{" Ab", "", "xyz", "q"}));
    EXPECT_EQ(Lines(Utf16(u"a\r\nbc\r\nd\r\n")), (V{" a", "bc", "d"}));
    EXPECT_EQ(Lines(std::string(300, 'x') + "\r\n").at(0).size(), 300u);  // long lines come back whole
    EXPECT_TRUE(Lines("").empty());
}
