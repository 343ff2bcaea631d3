#include "project/Tavolozza.h"

#include "common/Testo.h"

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
    static const std::array<Rgb, 256> tav = [] {
        std::array<Rgb, 256> t{};
        for (int k = 0; k < 256; ++k) t[static_cast<size_t>(k)] = TavolozzaTerminale(k);
        return t;
    }();
    const Rgb c = Canali(rgb);
    int best = 999999, idx = 0;
    for (int k = 0; k < 256; ++k) {
        const Rgb& e = tav[static_cast<size_t>(k)];
        const int d = DistanzaColore(c.r, c.g, c.b, e.r, e.g, e.b);
        if (d < best) {
            best = d;
            idx = k;
        }
    }
    return idx;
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
