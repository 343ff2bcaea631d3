#pragma once
// The 256 fixed colours of colour terminals and the nearest-colour search.
#include <cstdint>
#include <string>

namespace parvela::progetto {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Entry k (0..255) of the terminal palette.
Rgb TavolozzaTerminale(int k);
// Sum of the absolute channel differences.
int DistanzaColore(int r1, int g1, int b1, int r2, int g2, int b2);
// Index of the nearest entry (lowest index wins ties).
int IndiceTavolozza(int32_t rgb);
// Flag 0: the nearest entry's number as two upper-case hex digits; otherwise its RGB value in decimal.
std::string ColoreTavolozza(int32_t rgb, int flag);
// The nearest entry's two hex digits for a desktop colour held as decimal text (project fields).
std::string IndiceTavolozzaTesto(const std::string& colore);
// The number a colour field holds, as the number reader reads it: whole within 32 bits; past them,
// or not a finite number, its low 24 bits (0 for no number), the colour the editor draws for it.
int32_t NumeroColore(const std::string& colore);
// Six upper-case hex digits: blue, green, red.
std::string ColoreHex(int32_t rgb);
// Channels of an RGB value (red in the low byte), split with truncating division.
Rgb Canali(int32_t rgb);
inline int32_t RgbValore(int r, int g, int b) { return r + 256 * g + 65536 * b; }

}  // namespace parvela::progetto
