#include "project/Tavolozza.h"

#include "common/Testo.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace parvela::grafico {

Rgb TavolozzaTerminale(int k) {
    if (k < 216) return {51 * (k / 36), 51 * ((k / 6) % 6), 51 * (k % 6)};
    if (k < 224) return {60 + 25 * (k - 216), 0, 0};
    if (k < 232) return {0, 60 + 25 * (k - 224), 0};
    if (k < 240) return {0, 0, 60 + 25 * (k - 232)};
    const int v = 15 + 16 * (k - 240);
    return {v, v, v};
}

int DistanzaColore(int r1, int g1, int b1, int r2, int g2, int b2) {
    return std::abs(r1 - r2) + std::abs(g1 - g2) + std::abs(b1 - b2);
}

Rgb Canali(int32_t c) {
    return {static_cast<int>(c % 256), static_cast<int>((c / 256) % 256), static_cast<int>((c / 65536) % 256)};
}

int IndiceTavolozza(int32_t rgb) {
    // The first 216 entries are a 6 x 6 x 6 cube of levels 51 apart: under the sum of channel
    // distances its nearest entry is the nearest level of each channel (never a tie: 51 is odd), so
    // only the ramps after it need a search. A channel out of 0..255 has the end level nearest.
    const Rgb c = Canali(rgb);
    auto livello = [](int v) { return std::clamp((v + 25) / 51, 0, 5); };
    const int r = livello(c.r), g = livello(c.g), b = livello(c.b);
    int migliore = 36 * r + 6 * g + b;
    int distanza = DistanzaColore(c.r, c.g, c.b, 51 * r, 51 * g, 51 * b);
    static const std::array<Rgb, 40> rampe = [] {
        std::array<Rgb, 40> t{};
        for (int k = 0; k < 40; ++k) t[static_cast<size_t>(k)] = TavolozzaTerminale(216 + k);
        return t;
    }();
    // A ramp entry wins only when strictly nearer: the cube's indices are lower.
    for (int k = 216; k < 256; ++k) {
        const Rgb& e = rampe[static_cast<size_t>(k - 216)];
        const int d = DistanzaColore(c.r, c.g, c.b, e.r, e.g, e.b);
        if (d < distanza) {
            distanza = d;
            migliore = k;
        }
    }
    return migliore;
}

std::string ColoreTavolozza(int32_t rgb, int flag) {
    const int k = IndiceTavolozza(rgb);
    char buf[16];
    if (flag == 0) {
        std::snprintf(buf, sizeof buf, "%02X", k);
    } else {
        const Rgb e = TavolozzaTerminale(k);
        std::snprintf(buf, sizeof buf, "%d", RgbValore(e.r, e.g, e.b));
    }
    return buf;
}

std::string ColoreHex(int32_t rgb) {
    const Rgb c = Canali(rgb);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.b & 0xFF, c.g & 0xFF, c.r & 0xFF);
    return buf;
}

std::string IndiceTavolozzaTesto(const std::string& colore) {
    return ColoreTavolozza(static_cast<int32_t>(Val(colore)), 0);
}

}  // namespace parvela::grafico
