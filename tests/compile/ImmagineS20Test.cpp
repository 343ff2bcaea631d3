#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "common/Testo.h"
#include "compile/ImmagineS20.h"
#include "graphic/FacciaTasto.h"
#include "project/Tavolozza.h"

namespace cm = parvela::compile;

namespace {

std::vector<std::uint8_t> Mono(int w, int h, const std::string& dati, bool verticale = false) {
    char testa[11];
    std::snprintf(testa, sizeof testa, "%05d%05d", w, h);
    auto s = cm::LeggiStringaImmagine(testa + dati, false);
    EXPECT_TRUE(s.has_value());
    cm::FormatoImmagine f;
    f.verticale = verticale;
    return s ? cm::CompilaImmagine(*s, f) : std::vector<std::uint8_t>{};
}

}  // namespace

TEST(ImageCompiler, MonochromePacking) {
    // 10 x 8: two columns (6 + 4 padded by 2), one row, two bytes per pixel row.
    auto b = Mono(10, 8, "FFC0" + std::string(16, '0'));
    ASSERT_EQ(b.size(), 2u + 16u);
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(b[1], 1);
    EXPECT_EQ(b[2], 0x3F);  // pixels 0-5
    EXPECT_EQ(b[3], 0x3C);  // pixels 6-9 then the 2 padding bits
    // 10 x 3: 30 pixels + 2 fill bits, pieces of 10 padded to 12: 40 bits = 7 groups; rows round to 0.
    b = Mono(10, 3, "00000000");
    EXPECT_EQ(b.size(), 2u + 7u);
    EXPECT_EQ(b[1], 0);
    // 12 wide: no padding.
    EXPECT_EQ(Mono(12, 8, std::string(24, 'F'))[0], 2);
    // Heights: 20 / 8 = 2.5 -> 2 (bitmap kept whole); 12 / 8 = 1.5 -> 2, filled with zeros.
    b = Mono(6, 20, std::string(30, '0'));
    EXPECT_EQ(b[1], 2);
    EXPECT_EQ(b.size(), 2u + 20u);
    b = Mono(6, 12, std::string(18, 'F'));
    EXPECT_EQ(b[1], 2);
    EXPECT_EQ(b.size(), 2u + 16u);
    EXPECT_EQ(b[2 + 11], 0x3F);
    EXPECT_EQ(b[2 + 12], 0);
    // Vertical packing: a 6 x 8 picture with its top row dark gives six bytes with bit 0 set.
    b = Mono(6, 8, "FC0000000000", true);
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 2, b.end()), std::vector<std::uint8_t>(6, 0x01));
}

TEST(ImageCompiler, ColourPaletteIndexes) {
    auto s = cm::LeggiStringaImmagine("0000300002" "0000FF" "FFFFFF" "000000" "000000" "000000" "000000", true);
    ASSERT_TRUE(s);
    cm::FormatoImmagine f;
    f.colori = true;
    const auto b = cm::CompilaImmagine(*s, f);
    ASSERT_EQ(b.size(), 4u + 6u);
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + 6), (std::vector<std::uint8_t>{0, 3, 0, 2, 0xB4, 0xD7}));
}

namespace {

// Nearest palette entry by trying all 256, lowest index on ties.
int RicercaCompleta(std::int32_t rgb) {
    namespace gr = parvela::grafico;
    const parvela::progetto::Rgb c = parvela::progetto::Canali(rgb);
    int migliore = 0, distanza = 1 << 30;
    for (int k = 0; k < 256; ++k) {
        const parvela::progetto::Rgb e = parvela::progetto::TavolozzaTerminale(k);
        const int d = parvela::progetto::DistanzaColore(c.r, c.g, c.b, e.r, e.g, e.b);
        if (d < distanza) distanza = d, migliore = k;
    }
    return migliore;
}

}  // namespace

TEST(ImageCompiler, QuickPaletteSearchMatchesTheFullSearch) {
    // Every level of each channel against a spread of the other two, which crosses every boundary
    // between cube levels and ramp entries, and the ties between them.
    std::vector<int> altri;
    for (int v = 0; v < 256; v += 17) altri.push_back(v);
    for (int v : {25, 26, 47, 48, 72, 73, 76, 77, 127, 128, 230, 231, 254}) altri.push_back(v);
    for (int canale = 0; canale < 3; ++canale)
        for (int v = 0; v < 256; ++v)
            for (int a : altri)
                for (int b : altri) {
                    int ch[3] = {a, b, a};
                    ch[canale] = v;
                    if (canale != 2) ch[2] = (a + b) % 256;
                    const std::int32_t rgb = parvela::progetto::RgbValore(ch[0], ch[1], ch[2]);
                    ASSERT_EQ(cm::IndiceColore(rgb), RicercaCompleta(rgb)) << std::hex << rgb;
                }
    // Colour fields hold any number: negative values and values past 24 bits give channels out of 0..255.
    for (std::int32_t rgb : {-1, -26, -255, -65536 * 40 - 256 * 3 - 200, 0x7FFFFFFF, -0x7FFFFFFF - 1, 0x1FF00FF})
        EXPECT_EQ(parvela::progetto::IndiceTavolozza(rgb), RicercaCompleta(rgb)) << rgb;
}

TEST(ImageCompiler, QuickPaletteSearchMatchesTheFullSearchOnMixedColours) {
    // Colours with all three channels apart, as pictures hold them; the grey ramp's nearest entry
    // goes by the middle channel, whichever of the three it is.
    std::uint32_t x = 12345;
    for (int i = 0; i < 100000; ++i) {
        x = x * 1664525u + 1013904223u;
        const auto rgb = static_cast<std::int32_t>(x >> 8);
        ASSERT_EQ(cm::IndiceColore(rgb), RicercaCompleta(rgb)) << std::hex << rgb;
    }
}

TEST(ImageCompiler, ColourFieldTextsReadAsNumbers) {
    // Plain digits and every other spelling the number reader takes give the entry of the value read.
    for (const char* t : {"0", "255", "16777215", "999999999", "1234567890", "-1", "-0", " 255", "255.6",
                          "&HFF", "&HFF00", "1E3", "", "abc", "0065280"}) {
        const auto rgb = static_cast<std::int32_t>(static_cast<std::int64_t>(parvela::comune::Val(t)));
        EXPECT_EQ(parvela::progetto::IndiceTavolozzaTesto(t), parvela::progetto::ColoreTavolozza(rgb, 0)) << t;
    }
    EXPECT_EQ(parvela::progetto::ColoreTavolozza(0xFFFFFF, 0), "D7");
    EXPECT_EQ(parvela::progetto::ColoreTavolozza(0xFFFFFF, 1), "16777215");
}

TEST(ImageCompiler, ColourFieldTextsPastThirtyTwoBitsTakeTheLowColourBits) {
    // As the editor draws them: the low 24 bits, negatives in two's complement, even past 64 bits.
    const std::pair<const char*, std::int32_t> casi[] = {
        {"4294967295", 0xFFFFFF},   {"2147483648", 0},          {"2147483903", 0xFF},
        {"-2147483649", 0xFFFFFF},  {"12345678901", 0xDC1C35},  {"100000000000000000000", 0x100000},
        {"2147483648.9", 0},        {"1e400", 0},
    };
    for (const auto& [t, rgb] : casi) {
        EXPECT_EQ(parvela::progetto::IndiceTavolozzaTesto(t), parvela::progetto::ColoreTavolozza(rgb, 0)) << t;
        // The key face the editor draws takes the same colour.
        parvela::progetto::FunzioneGrafica f;
        f.ForeColor = f.BackColor = t;
        const auto colori = parvela::grafico::ColoriOggetto(f);
        EXPECT_EQ(colori.fore, rgb) << t;
        EXPECT_EQ(colori.back, rgb) << t;
    }
    EXPECT_EQ(parvela::progetto::NumeroColore("-1"), -1);
    EXPECT_EQ(parvela::progetto::NumeroColore("2147483647"), 2147483647);
}

TEST(ImageStringReader, RefusesCutOrDamagedStrings) {
    EXPECT_FALSE(cm::LeggiStringaImmagine("00006", false));
    EXPECT_FALSE(cm::LeggiStringaImmagine("0000600008FC00", false));       // 6 x 8 needs 12 digits
    EXPECT_FALSE(cm::LeggiStringaImmagine("0000600008FC00000000zz", false));
    EXPECT_FALSE(cm::LeggiStringaImmagine("00002000010000FF", true));       // 2 pixels need 12 digits
    // Pixels are upper-case hexadecimal digits only: the characters next to their ranges are refused.
    for (char c : {'/', ':', '@', 'G', 'a', 'f', '\0', '\xB0'}) {
        std::string s = "0000100001" "00A0F9";
        s[12] = c;
        EXPECT_FALSE(cm::LeggiStringaImmagine(s, true)) << int(c);
    }
    EXPECT_TRUE(cm::LeggiStringaImmagine("0000100001" "09AF00", true));
    EXPECT_TRUE(cm::LeggiStringaImmagine("0000000000", false));
}

TEST(ObjMapLookup, RepacksSixBitGroups) {
    EXPECT_EQ(cm::TrovaMappaObj("3F00", 6), "FC00");
    EXPECT_EQ(cm::TrovaMappaObj("3FZZ", 6), "FC00");  // damaged bytes read as 0, never a crash
    // Round trip of a packed 12 x 2 picture.
    char testa[] = "0001200002";
    auto s = cm::LeggiStringaImmagine(std::string(testa) + "A5C3F0", false);
    ASSERT_TRUE(s);
    const auto b = cm::CompilaImmagine(*s, {});
    std::string hex;
    for (size_t i = 2; i < b.size(); ++i) {
        char x[3];
        std::snprintf(x, sizeof x, "%02X", b[i]);
        hex += x;
    }
    EXPECT_EQ(cm::TrovaMappaObj(hex, 6).substr(0, 6), "A5C3F0");
}
