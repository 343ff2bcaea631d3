#include "graphic/draw/TestoTerminale.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "common/Testo.h"
#include "graphic/FontTerminale.h"
#include "graphic/draw/GlifiTerminale.h"

namespace parvela::grafico {

namespace {

using grafico::draw::FiguraGlifo;
using grafico::draw::GlifiTerminale;

constexpr QRgb kInchiostro = 0xFFFFFFFF;

int Arrotonda(double v) { return comune::AInt32(v); }

// The source dots that fall on box pixel d when n source dots are stretched to m box pixels: an
// enlargement takes the dot under the pixel's centre, a shrink every dot that lands on the pixel.
struct Intervallo {
    int da, a;
};
Intervallo Sorgente(int d, int n, int m) {
    if (m >= n) {
        const int s = (2 * d + 1) * n / (2 * m);
        return {s, s + 1};
    }
    return {(d * n + m - 1) / m, ((d + 1) * n + m - 1) / m};
}

// Copies a source of sw x sh dots into the box at x0, stretched: a box pixel is ink when any source
// dot that falls on it is, so thin strokes survive a shrink.
template <typename Dot>
void Stira(QImage& img, int x0, int larghezza, int altezza, int sw, int sh, Dot punto) {
    if (larghezza <= 0 || altezza <= 0 || sw <= 0 || sh <= 0) return;
    for (int y = 0; y < altezza && y < img.height(); ++y) {
        const Intervallo ry = Sorgente(y, sh, altezza);
        auto* riga = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int dx = 0; dx < larghezza; ++dx) {
            const int x = x0 + dx;
            if (x < 0) continue;
            if (x >= img.width()) break;
            const Intervallo rx = Sorgente(dx, sw, larghezza);
            bool ink = false;
            for (int sy = ry.da; sy < ry.a && !ink; ++sy)
                for (int sx = rx.da; sx < rx.a && !ink; ++sx) ink = punto(sx, sy);
            if (ink) riga[x] = kInchiostro;
        }
    }
}

// Where one character goes in the mask, canvas pixels.
struct Posa {
    bool cella;  // a 5 x 7 glyph; else a proportional picture (or the 5 x 7 glyph where it has none)
    unsigned char c;
    bool cirillico;
    int x, larghezza;
    int larghezzaTab = 0;  // proportional glyphs: the picture's width, half display pixels
    const FiguraGlifo* figura = nullptr;
};

QImage Componi(const std::string& testo, int moltL, int moltA, int z, const StileTesto& s) {
    const GlifiTerminale& g = GlifiTerminale::Programma();
    const int font = s.colori ? std::clamp(s.font, 0, 8) : 0;
    const bool segnaposto = s.segnaposto && font != 0;
    const std::string tipo = segnaposto ? "VAR" : "TEXT";
    const int n = static_cast<int>(testo.size());
    const int a = s.PixelPerColonna * moltL * z;
    int b = 0, larghezza = 0, rigaFont = 0;
    if (s.colori) {
        rigaFont = CaricaLarghezzeFont(std::to_string(font), tipo);
        b = rigaFont * moltA * z / 2;
    } else {
        b = s.PixelPerRiga * moltA * z;
    }
    const TabellaLarghezzeFont& t = Larghezze();
    // The Standard font keeps the display's text cells in every display kind: a character is one
    // column, so the text is as wide as the cells it is stamped in. The proportional fonts go at the
    // pen, a character of codes 160..255 in a 6-pixel cell as the measure counts it, and the mask
    // takes whatever the rounding of the pen at a zoom adds past the measured width.
    std::vector<Posa> pose;
    pose.reserve(testo.size());
    int penna = 0;
    for (int i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(testo[static_cast<size_t>(i)]);
        if (segnaposto) c = c == '.' ? 10 : c == 'V' ? 9 : 8;
        if (font == 0) {
            pose.push_back({true, c, c >= 160 && s.cirillico, Arrotonda(double(a) * i), Arrotonda(double(a) - moltL)});
        } else if (c >= 160) {
            pose.push_back({true, c, s.cirillico, penna, 6 * moltL * z - moltL});
            penna += 6 * moltL * z;
        } else {
            const bool speciale = c >= 128;
            const int larghezzaTab = speciale ? t.Speciali[size_t(c - 128)] : t.Glifi[c];
            const FiguraGlifo* fig = speciale ? g.Figura(1, c) : g.Figura(font, c);
            pose.push_back({false, c, false, penna, Arrotonda(larghezzaTab * moltL * z / 2.0), larghezzaTab, fig});
            penna = Arrotonda(larghezzaTab * moltL * z / 2.0 + penna + 2.0 * z);
        }
    }
    if (font == 0) {
        larghezza = a * n;
    } else {
        larghezza = CalcolaLarghezzaTesto(testo, font, moltL, tipo) * z;
        for (const Posa& q : pose) larghezza = std::max(larghezza, q.x + q.larghezza);
    }
    QImage img(std::max(1, larghezza), std::max(1, b), QImage::Format_RGB32);
    img.fill(0xFF000000);
    // Without the glyph pictures a character is drawn as a box, never left out.
    auto glifo57 = [&](int x0, int larg, unsigned char c, bool cirillico) {
        if (g.Disponibili())
            Stira(img, x0, larg, b, GlifiTerminale::kLarghezza, GlifiTerminale::kAltezza,
                  [&](int x, int y) { return g.Punto(c, cirillico, x, y); });
        else if (c != ' ' && c != 0)
            Stira(img, x0, larg, b, GlifiTerminale::kLarghezza, GlifiTerminale::kAltezza, [](int x, int y) {
                return x == 0 || y == 0 || x == GlifiTerminale::kLarghezza - 1 || y == GlifiTerminale::kAltezza - 1;
            });
    };
    for (const Posa& q : pose) {
        if (q.cella) glifo57(q.x, q.larghezza, q.c, q.cirillico);
        else if (q.figura)
            Stira(img, q.x, q.larghezza, b, q.larghezzaTab, rigaFont, [&](int x, int y) { return q.figura->Punto(x, y); });
        else if (q.c >= 32 && !segnaposto)
            glifo57(q.x, q.larghezza, q.c, false);
    }
    return img;
}

}  // namespace

QImage MascheraTesto(const std::string& testo, int moltL, int moltA, int zoom, const StileTesto& s) {
    moltL = std::clamp(moltL, 1, 4);
    moltA = std::clamp(moltA, 1, 4);
    zoom = std::max(1, zoom);
    // A page redraws the same texts over and over. A mask is drawn from the glyph pictures of the
    // program folder in use, so the folder they came from is part of its key.
    static std::map<std::string, QImage> cache;
    const std::string chiave = GlifiTerminale::Programma().Cartella().string() + '\n' + std::to_string(moltL) + ' ' +
                               std::to_string(moltA) + ' ' + std::to_string(zoom) + ' ' + std::to_string(s.font) +
                               ' ' + std::to_string(s.colori) + std::to_string(s.cirillico) +
                               std::to_string(s.segnaposto) + ' ' + std::to_string(s.PixelPerColonna) + ' ' +
                               std::to_string(s.PixelPerRiga) + ':' + testo;
    if (auto it = cache.find(chiave); it != cache.end()) {
        // The font tables are shared: leave them as a fresh stamp would.
        if (s.colori) CaricaLarghezzeFont(std::to_string(s.font), s.segnaposto && s.font ? "VAR" : "TEXT");
        return it->second;
    }
    if (cache.size() > 4096) cache.clear();
    return cache.emplace(chiave, Componi(testo, moltL, moltA, zoom, s)).first->second;
}

}  // namespace parvela::grafico
