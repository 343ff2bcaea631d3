/*
 * Measures text in the nine terminal fonts from fixed glyph tables. Loading a font copies its
 * widths into one table shared by the whole program, and measuring then reads whatever that table
 * holds, so the font must be loaded before its texts are measured. LarghezzaTestoDisplay does both
 * steps in that order. Font 0 counts in whole pixels, while fonts 1 to 8 count in half pixels and
 * add a fixed gap after a glyph.
 */
#include "graphic/FontTerminale.h"

#include <algorithm>
#include <array>

#include "common/Testo.h"

namespace parvela::grafico {

namespace {

// Two runs of codes, stored apart because the proportional fonts have no widths for 11..31 between
// them; the loader fills that hole.
struct GlifiFont {
    std::array<int16_t, 11> bassi;     // codes 0..10
    std::array<int16_t, 96> stampabili;  // codes 32..127
};

// Glyph widths of the proportional fonts 1..8 in half display pixels.
const GlifiFont kFont[8] = {
    {{10, 10, 14, 12, 9, 9, 6, 12, 10, 10, 10},
     {12, 2, 6, 12, 9, 17, 12, 2, 5, 5, 10, 10, 2, 6, 2, 6, 10, 6, 10, 10, 10, 10, 10, 10, 10, 10, 2, 2, 11, 10, 10, 10, 19, 13, 11, 13, 12, 11, 11, 14, 12, 2, 8, 12, 9, 15, 12, 14, 11, 15, 12, 12, 12, 12, 13, 21, 14, 14, 12, 4, 6, 4, 8, 12, 3, 10, 9, 9, 9, 10, 7, 9, 9, 2, 4, 9, 2, 14, 9, 10, 9, 9, 6, 9, 5, 9, 11, 15, 10, 9, 9, 6, 2, 6, 10, 10}},
    {{10, 10, 14, 12, 9, 9, 8, 12, 10, 10, 10},
     {10, 3, 8, 12, 10, 15, 14, 3, 5, 5, 10, 11, 3, 8, 2, 6, 10, 6, 10, 10, 10, 10, 10, 10, 10, 10, 3, 3, 10, 10, 10, 11, 19, 15, 12, 13, 12, 11, 10, 14, 12, 3, 10, 12, 10, 15, 12, 14, 11, 15, 12, 12, 11, 12, 13, 21, 12, 13, 12, 5, 6, 5, 10, 12, 3, 10, 11, 10, 11, 10, 8, 11, 11, 3, 5, 10, 2, 17, 11, 11, 11, 11, 7, 10, 11, 11, 11, 15, 10, 11, 9, 6, 2, 6, 10, 10}},
    {{12, 12, 14, 12, 9, 9, 6, 12, 12, 12, 12},
     {12, 2, 6, 17, 11, 16, 12, 2, 6, 6, 10, 10, 2, 6, 2, 6, 11, 6, 9, 10, 11, 11, 11, 12, 10, 11, 2, 2, 11, 10, 10, 9, 17, 13, 10, 11, 12, 11, 11, 13, 13, 10, 12, 10, 10, 17, 14, 15, 9, 18, 11, 12, 13, 12, 12, 20, 14, 12, 13, 4, 6, 4, 8, 12, 3, 10, 10, 9, 10, 9, 9, 9, 9, 2, 7, 9, 2, 14, 9, 9, 9, 9, 8, 9, 8, 9, 11, 12, 11, 11, 9, 6, 2, 6, 10, 10}},
    {{12, 12, 14, 12, 9, 9, 6, 12, 12, 12, 12},
     {12, 2, 6, 17, 11, 16, 12, 2, 6, 6, 10, 10, 2, 6, 2, 6, 11, 9, 10, 10, 12, 11, 11, 12, 11, 11, 2, 2, 11, 10, 10, 9, 17, 13, 11, 12, 13, 11, 11, 14, 13, 11, 13, 11, 11, 17, 15, 15, 10, 18, 12, 13, 15, 13, 12, 20, 14, 13, 14, 4, 6, 4, 8, 12, 3, 10, 10, 10, 10, 11, 10, 10, 10, 3, 8, 10, 3, 15, 9, 10, 10, 10, 9, 9, 9, 9, 11, 13, 10, 11, 10, 6, 2, 6, 10, 10}},
    {{11, 11, 14, 12, 9, 9, 6, 12, 11, 11, 11},
     {12, 3, 11, 11, 10, 11, 11, 2, 6, 6, 10, 10, 2, 6, 2, 6, 11, 10, 11, 10, 9, 11, 11, 10, 11, 11, 2, 2, 11, 10, 10, 9, 11, 11, 10, 10, 10, 10, 10, 11, 11, 10, 8, 10, 11, 10, 11, 11, 11, 11, 11, 11, 10, 11, 11, 10, 11, 10, 11, 4, 6, 4, 8, 12, 3, 11, 11, 10, 11, 11, 9, 11, 11, 8, 8, 11, 8, 10, 11, 11, 11, 11, 10, 11, 10, 11, 11, 10, 11, 11, 11, 6, 2, 6, 10, 10}},
    {{12, 12, 14, 12, 9, 9, 6, 12, 12, 12, 12},
     {11, 4, 12, 12, 11, 12, 12, 2, 6, 6, 10, 10, 2, 6, 2, 6, 12, 11, 12, 11, 10, 12, 12, 11, 12, 12, 2, 2, 11, 10, 10, 12, 12, 12, 11, 11, 11, 11, 11, 12, 12, 10, 9, 11, 12, 11, 12, 12, 12, 12, 12, 12, 11, 12, 12, 11, 12, 11, 12, 4, 6, 4, 8, 12, 3, 12, 12, 11, 12, 12, 10, 12, 12, 9, 9, 12, 9, 11, 12, 12, 12, 12, 11, 12, 11, 12, 12, 11, 12, 12, 12, 6, 2, 6, 10, 10}},
    {{9, 9, 14, 12, 9, 9, 6, 12, 9, 9, 9},
     {12, 4, 5, 21, 11, 14, 12, 2, 6, 6, 10, 10, 2, 6, 2, 6, 9, 4, 8, 8, 10, 9, 9, 8, 9, 9, 2, 2, 11, 10, 10, 8, 15, 13, 10, 13, 13, 8, 8, 13, 12, 4, 6, 11, 9, 18, 14, 15, 9, 15, 11, 11, 12, 13, 13, 18, 13, 13, 12, 4, 6, 4, 8, 12, 3, 9, 9, 8, 9, 9, 8, 10, 9, 4, 4, 9, 4, 14, 8, 10, 9, 11, 7, 8, 6, 8, 9, 14, 10, 9, 9, 6, 2, 6, 10, 10}},
    {{9, 9, 14, 12, 9, 9, 8, 12, 8, 8, 8},
     {8, 3, 8, 13, 9, 15, 12, 3, 5, 5, 10, 11, 3, 8, 2, 6, 8, 6, 8, 8, 9, 8, 8, 7, 8, 8, 3, 3, 10, 10, 10, 10, 16, 9, 9, 9, 9, 7, 6, 9, 9, 3, 5, 9, 6, 12, 8, 8, 9, 8, 8, 10, 9, 8, 9, 15, 9, 9, 7, 5, 6, 5, 10, 12, 3, 9, 9, 8, 9, 9, 6, 9, 9, 3, 4, 9, 3, 13, 9, 9, 9, 9, 6, 8, 6, 9, 9, 13, 9, 9, 7, 6, 2, 6, 10, 10}},
};

// Both height tables are indexed by the font number itself, with entry 0 for the Standard font,
// whereas kFont starts at font 1 and needs font - 1.
const int16_t kAltezza[9] = {16, 19, 19, 22, 22, 20, 20, 22, 19};
const int16_t kAltezzaVar[9] = {16, 15, 15, 16, 16, 16, 16, 15, 17};

}  // namespace

// The widths are all zero until the first load.
TabellaLarghezzeFont& Larghezze() {
    static TabellaLarghezzeFont t;
    return t;
}

// The special widths are the same for every font, so they are written before the number is
// checked; a refused number leaves the glyph widths alone.
int16_t CaricaLarghezzeFont(const std::string& font, const std::string& tipo) {
    TabellaLarghezzeFont& t = Larghezze();
    for (int i = 0; i < 32; ++i) t.Speciali[static_cast<size_t>(i)] = 10;
    t.Speciali[1] = 9;
    t.Speciali[14] = t.Speciali[15] = 12;
    t.Speciali[17] = t.Speciali[18] = t.Speciali[30] = t.Speciali[31] = 11;
    t.Speciali[19] = t.Speciali[25] = 14;
    const double v = comune::Val(font);
    if (v == 0) {
        for (int c = 0; c < 128; ++c) t.Glifi[static_cast<size_t>(c)] = 6;
        return 16;
    }
    // The range is tested before the cast, and a fraction such as 2.5 is refused rather than cut
    // to font 2.
    if (v < 1 || v > 8 || v != static_cast<int>(v)) return 0;
    const int f = static_cast<int>(v);
    const GlifiFont& l = kFont[f - 1];
    for (int c = 0; c <= 10; ++c) t.Glifi[static_cast<size_t>(c)] = l.bassi[static_cast<size_t>(c)];
    // The proportional fonts have no glyph for codes 11..31: they measure as the font's blank, never
    // as whatever font was loaded before.
    for (int c = 11; c < 32; ++c) t.Glifi[static_cast<size_t>(c)] = l.stampabili[0];
    for (int c = 32; c < 128; ++c) t.Glifi[static_cast<size_t>(c)] = l.stampabili[static_cast<size_t>(c - 32)];
    // Font 3, for example, gives 22, or 16 for a variable field.
    return tipo == "VAR" ? kAltezzaVar[f] : kAltezza[f];
}

// The font number here only picks the formula; the widths come from the last load, so passing a
// font other than the loaded one mixes the two units.
int16_t CalcolaLarghezzaTesto(const std::string& testo, int font, int moltiplicatore, const std::string& tipo) {
    const TabellaLarghezzeFont& t = Larghezze();
    double w = 0;
    for (char ch : testo) {
        // Where char is signed, codes from 128 up would turn negative and index before the table.
        int c = static_cast<unsigned char>(ch);
        // A variable field is measured by its mask: each V takes the width of code 9 and any other
        // character that of code 8, whatever it is.
        if (tipo == "VAR") c = ch == 'V' ? 9 : 8;
        if (c >= 160) {
            w += 6.0 * moltiplicatore;
        } else if (c >= 128) {
            // Special codes index from 128, so code 147 reads entry 19, which is 14 half pixels.
            w = font == 0 ? w + 6.0 * moltiplicatore
                          : comune::ArrotondaPari(w + t.Speciali[static_cast<size_t>(c - 128)] * moltiplicatore / 2.0 + 2);
        } else {
            // The gap of 2 pixels is not multiplied, and rounding happens at each character, not
            // once on the sum. An Arial D is 12 half pixels: 8 pixels at multiplier 1, but 14 at
            // multiplier 2.
            w = font == 0 ? w + t.Glifi[static_cast<size_t>(c)] * moltiplicatore
                          : comune::ArrotondaPari(w + t.Glifi[static_cast<size_t>(c)] * moltiplicatore / 2.0 + 2);
        }
    }
    // A text far beyond any display (a project written by hand) stops at the 16-bit limit.
    Larghezze().LarghezzaTesto = comune::AInt16(w);
    return Larghezze().LarghezzaTesto;
}

// Font 0 and numbers outside the range count bytes times the cell: five characters with a cell of
// 8 and multiplier 2 give 80. This path leaves LarghezzaTesto unchanged, and a cell below 1 counts
// as 1.
int LarghezzaTestoDisplay(const std::string& testo, int font, int moltiplicatore, const std::string& tipo, int cella) {
    CaricaLarghezzeFont(std::to_string(font), tipo);
    if (font <= 0 || font > 8) return static_cast<int>(testo.size()) * std::max(1, cella) * moltiplicatore;
    return CalcolaLarghezzaTesto(testo, font, moltiplicatore, tipo);
}

const char* NomeFont(int font) {
    static const char* nomi[9] = {"Standard", "Arial",  "Arial Bold", "Comic Sans", "Comic Sans Bold",
                                  "Ocra",     "Ocra Bold", "Wes",     "Impact"};
    return font >= 0 && font <= 8 ? nomi[font] : "";
}

}  // namespace parvela::grafico
