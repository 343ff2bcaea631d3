/*
 * Writes a picture as text, reads such a text back into points and finds its number in a registry
 * of distinct texts. CreaStringaImmagine builds the ten-digit header and then the pixels. The
 * reading functions take width and height from that header through Cifre5, so the header, together
 * with the real length of the text, decides how much of the body counts.
 */
#include "project/StringaImmagine.h"

#include <algorithm>
#include <cstdio>

#include "common/Testo.h"
#include "project/Tavolozza.h"

namespace parvela::progetto {

namespace {
// Stops at the first character that is not a digit or at the end of the text, so "12a45" gives 12
// and a text too short to hold the field gives 0. Five digits at most keep the result within
// 99999.
int Cifre5(const std::string& s, size_t from) {
    int v = 0;
    for (size_t i = from; i < from + 5 && i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') break;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}
const char* kHex = "0123456789ABCDEF";
}  // namespace

std::string CreaStringaImmagine(const Pixel& img, bool colori, const std::function<void(int)>& avanzamento) {
    int w = img.larghezza > 0 ? img.larghezza : 0, h = img.altezza > 0 ? img.altezza : 0;
    // A picture with no pixels is one empty image, whichever side is 0.
    if (w == 0 || h == 0) w = h = 0;
    char head[16];
    std::snprintf(head, sizeof head, "%05d%05d", w % 100000, h % 100000);
    std::string s = head;
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    int mostrata = -1;
    // Divides by n, which is above 0 here because it is called just from inside the pixel loops.
    // With 3 pixels it reports 0, 33 and 66.
    auto avanza = [&](size_t letti) {
        if (!avanzamento) return;
        const int pc = static_cast<int>(letti * 100 / n);
        if (pc != mostrata) avanzamento(mostrata = pc);
    };
    if (colori) {
        s.reserve(10 + 6 * n);
        for (size_t i = 0; i < n; ++i) {
            avanza(i);
            s += ColoreHex(i < img.rgb.size() ? img.rgb[i] : 0xFFFFFF);
        }
    } else {
        s.reserve(10 + 2 * ((n + 7) / 8));
        int acc = 0, bits = 0;
        for (size_t i = 0; i < n; ++i) {
            avanza(i);
            const bool dark = i < img.rgb.size() && PixelScuro(img.rgb[i]);
            acc = (acc << 1) | (dark ? 1 : 0);
            if (++bits == 8) {
                s += kHex[acc >> 4];
                s += kHex[acc & 15];
                acc = 0;
                bits = 0;
            }
        }
        // The pixels left over move to the high bits, where the reader looks first: dark, light,
        // dark is 101, shifted by 5 it becomes 10100000 and is written "A0".
        if (bits > 0) {
            acc <<= (8 - bits);
            s += kHex[acc >> 4];
            s += kHex[acc & 15];
        }
    }
    return s;
}

int LarghezzaStringa(const std::string& s) { return Cifre5(s, 0); }

bool StringaDellaSuaMisura(std::string_view s, bool colori) {
    if (s.size() < 10) return false;
    for (size_t i = 0; i < 10; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    const std::string testa(s.substr(0, 10));
    const size_t n = static_cast<size_t>(Cifre5(testa, 0)) * static_cast<size_t>(Cifre5(testa, 5));
    // Monochrome pixels round up to whole bytes of two digits: 10 pixels need 2 bytes, so 4
    // digits.
    return s.size() - 10 == (colori ? 6 * n : 2 * ((n + 7) / 8));
}
int AltezzaStringa(const std::string& s) { return Cifre5(s, 5); }

std::vector<PuntoImmagine> PuntiDaStringa(const std::string& s, bool colori) {
    std::vector<PuntoImmagine> r;
    const int w = LarghezzaStringa(s);
    if (w <= 0 || s.size() <= 10) return r;
    const size_t pixel = static_cast<size_t>(w) * static_cast<size_t>(AltezzaStringa(s));
    const size_t len = std::min(s.size() - 10, colori ? 6 * pixel : 2 * ((pixel + 7) / 8));
    if (colori) {
        for (size_t g = 0; g + 6 <= len; g += 6) {
            int32_t v = 0;
            bool ok = true;
            for (size_t i = 0; i < 6; ++i) {
                const int d = comune::CifraEsadecimale(s[10 + g + i]);
                if (d < 0) ok = false;
                v = v * 16 + (d < 0 ? 0 : d);
            }
            // A bad digit drops the whole pixel, but later ones keep their places, as the position
            // comes from g.
            if (!ok) continue;
            const long n = static_cast<long>(g / 6);
            r.push_back({static_cast<int>(n % w), static_cast<int>(n / w), v});
        }
    } else {
        for (size_t i = 0; i < len; ++i) {
            const int d = comune::CifraEsadecimale(s[10 + i]);
            // A zero digit has no dark pixel and a negative result is no hex digit; both pass over
            // four pixels without shifting the rest.
            if (d <= 0) continue;
            for (int b = 0; b < 4; ++b)
                if (d & (8 >> b)) {
                    // Digit 2 with bit 1 is pixel 9; at a width of 4 it falls in column 1 of row
                    // 2.
                    const long n = static_cast<long>(i * 4 + static_cast<size_t>(b));
                    if (n >= static_cast<long>(pixel)) break;  // the padding bits of the last pair
                    r.push_back({static_cast<int>(n % w), static_cast<int>(n / w), 0});
                }
        }
    }
    return r;
}

int TrovaIdImmagine(std::vector<std::string>& registro, const std::string& immagine) {
    // The search starts at 1, so an empty registry first gets its filler element and the first
    // picture becomes number 1.
    if (registro.empty()) registro.emplace_back();
    for (size_t i = 1; i < registro.size(); ++i)
        if (registro[i] == immagine) return static_cast<int>(i);
    registro.push_back(immagine);
    return static_cast<int>(registro.size()) - 1;
}

}  // namespace parvela::progetto
