#include "project/Tavolozza.h"

#include "common/Testo.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace parvela::progetto {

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

namespace {

// What the nearest-entry search needs of one channel value, for every value a channel can take
// (-255..255: colour fields hold any number).
struct Canale {
    std::uint8_t livello;  // the cube level nearest (0..5)
    std::uint8_t dCubo;    // distance to it
    std::uint8_t passo;    // the red, green or blue ramp entry nearest (0..7)
    std::uint16_t dRampa;  // distance to it
    std::uint16_t dZero;   // distance to 0, where a ramp leaves the other two channels
    std::uint8_t grigio;   // the grey ramp entry at or below the value (0..15)
};

constexpr std::array<Canale, 511> kCanali = [] {
    std::array<Canale, 511> t{};
    auto modulo = [](int v) { return v < 0 ? -v : v; };
    for (int v = -255; v <= 255; ++v) {
        Canale& c = t[static_cast<size_t>(v + 255)];
        // Levels 51 apart (odd: never a tie); a value out of 0..255 has the end level nearest.
        const int l = std::clamp((v + 25) / 51, 0, 5);
        c.livello = static_cast<std::uint8_t>(l);
        c.dCubo = static_cast<std::uint8_t>(modulo(v - 51 * l));
        // Ramp levels 60 + 25 j, 25 apart (odd: never a tie).
        const int j = v < 48 ? 0 : std::min((v - 48) / 25, 7);
        c.passo = static_cast<std::uint8_t>(j);
        c.dRampa = static_cast<std::uint16_t>(modulo(v - (60 + 25 * j)));
        c.dZero = static_cast<std::uint16_t>(modulo(v));
        c.grigio = static_cast<std::uint8_t>(v < 15 ? 0 : std::min((v - 15) / 16, 15));
    }
    return t;
}();

}  // namespace

int IndiceTavolozza(int32_t rgb) {
    // Searched by the shape of each part of the palette rather than entry by entry, part after part in
    // the palette's order; an entry wins only when strictly nearer, so the lowest index keeps a tie.
    const Rgb c = Canali(rgb);
    const Canale& r = kCanali[static_cast<size_t>(c.r + 255)];
    const Canale& g = kCanali[static_cast<size_t>(c.g + 255)];
    const Canale& b = kCanali[static_cast<size_t>(c.b + 255)];
    // The 6 x 6 x 6 cube: its nearest entry is the nearest level of each channel.
    int migliore = 36 * r.livello + 6 * g.livello + b.livello;
    int distanza = r.dCubo + g.dCubo + b.dCubo;
    auto prova = [&](int indice, int d) {
        if (d < distanza) {
            distanza = d;
            migliore = indice;
        }
    };
    // Red, green and blue ramps: one channel's nearest level, the other two at 0.
    prova(216 + r.passo, r.dRampa + g.dZero + b.dZero);
    prova(224 + g.passo, r.dZero + g.dRampa + b.dZero);
    prova(232 + b.passo, r.dZero + g.dZero + b.dRampa);
    // Grey ramp, levels 15 + 16 j on all three: the distance is convex in the level and least at the
    // median channel, so the nearest entry is one of the two levels around the median.
    const int mediana = std::max(std::min(c.r, c.g), std::min(std::max(c.r, c.g), c.b));
    const int basso = kCanali[static_cast<size_t>(mediana + 255)].grigio;
    prova(240 + basso, DistanzaColore(c.r, c.g, c.b, 15 + 16 * basso, 15 + 16 * basso, 15 + 16 * basso));
    if (basso < 15) {
        const int v = 31 + 16 * basso;
        prova(241 + basso, DistanzaColore(c.r, c.g, c.b, v, v, v));
    }
    return migliore;
}

std::string ColoreTavolozza(int32_t rgb, int flag) {
    const int k = IndiceTavolozza(rgb);
    if (flag == 0) {
        static const char kCifre[] = "0123456789ABCDEF";
        return {kCifre[k >> 4], kCifre[k & 15]};
    }
    const Rgb e = TavolozzaTerminale(k);
    return std::to_string(RgbValore(e.r, e.g, e.b));
}

std::string ColoreHex(int32_t rgb) {
    const Rgb c = Canali(rgb);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.b & 0xFF, c.g & 0xFF, c.r & 0xFF);
    return buf;
}

std::string IndiceTavolozzaTesto(const std::string& colore) {
    // Colour fields nearly always hold plain decimal digits: read those without the general reader.
    if (!colore.empty() && colore.size() <= 9 &&
        std::all_of(colore.begin(), colore.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return ColoreTavolozza(static_cast<int32_t>(std::stol(colore)), 0);
    return ColoreTavolozza(NumeroColore(colore), 0);
}

int32_t NumeroColore(const std::string& colore) {
    const double v = std::trunc(comune::Val(colore));
    if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int32_t>(v);
    // A two's complement reading for a negative one; fmod is exact, so even a number past 64 bits
    // gives its true low bits.
    if (!std::isfinite(v)) return 0;
    double basso = std::fmod(v, 16777216.0);
    if (basso < 0) basso += 16777216.0;
    return static_cast<int32_t>(basso);
}

}  // namespace parvela::progetto
