#pragma once
// The nine terminal fonts: glyph widths, line heights and the width of a text.
#include <array>
#include <cstdint>
#include <string>

namespace parvela::grafico {

// The widths of the font loaded last: glyphs by code 0..128 (display pixels for font 0, half pixels
// for the proportional fonts) and the special glyphs of codes 128..160.
struct TabellaLarghezzeFont {
    std::array<int16_t, 129> Glifi{};
    std::array<int16_t, 33> Speciali{};
    int16_t LarghezzaTesto = 0;
};
TabellaLarghezzeFont& Larghezze();

// Loads the widths of a font (its number as text) and gives its line height ("VAR": the variable
// field height); 0 for a number outside 0..8, which leaves the widths as they were. Codes 11..31,
// which the proportional fonts do not draw, take the width of the font's blank.
int16_t CaricaLarghezzeFont(const std::string& font, const std::string& tipo);
// Width in display pixels of a text in the font loaded last, with the width multiplier 1..4.
int16_t CalcolaLarghezzaTesto(const std::string& testo, int font, int moltiplicatore, const std::string& tipo);
// Width in display pixels of a text as the display lays it out: the Standard font (0) one text column
// of `cella` pixels a character, like the terminal's own text grid and the cell stamp; fonts 1..8 their
// measured widths. Loads the font's widths first.
int LarghezzaTestoDisplay(const std::string& testo, int font, int moltiplicatore, const std::string& tipo, int cella);
const char* NomeFont(int font);

}  // namespace parvela::grafico
