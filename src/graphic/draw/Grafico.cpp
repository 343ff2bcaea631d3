/*
 * Turns shapes given in display pixels into canvas pixels and hands them to the painter, from
 * plain boxes and lines up to frames, variable previews and gauges. The larger routines are built
 * from `DisegnaLinea` and the painter's blocks, outlines and arcs, so its rule that an end point
 * stays unpainted shapes their corners. The trend previews also share one random sequence, which
 * makes their traces depend on how many were drawn before.
 */
#include "graphic/draw/Grafico.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "common/Testo.h"

namespace parvela::grafico {

namespace {

constexpr double kPi = 3.14159265358979;

// Nearest whole canvas pixel, halves to even (the default rounding mode).
int Vicino(double v) { return comune::AInt32(v); }

std::minstd_rand& Generatore() {
    static std::minstd_rand g;
    return g;
}

}  // namespace

// The added 1 keeps the result below 1: the largest draw gives 2147483645 / 2147483646. Callers
// rely on it when they scale and floor the value.
double Casuale() {
    auto& g = Generatore();
    return static_cast<double>(g() - g.min()) / (static_cast<double>(g.max() - g.min()) + 1.0);
}

// A newly built engine has the default seed, so the sequence starts over from its first value.
void RiavviaCasuale() { Generatore() = std::minstd_rand(); }

ColoreRGB ColoreQB(int indice) {
    static const ColoreRGB tabella[16] = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    // The mask wraps an index from outside the table: 26 gives entry 10 and -1 gives entry 15.
    return tabella[indice & 15];
}

// The far edges are rounded from the full sum, so boxes that share an edge meet without gap or
// overlap. At zoom 2, x 1.25 and width 1.25 give edges 2.5, rounded to 2, and 5; rounding the
// width by itself would end at 4.
void DisegnaRettangolo(Tela t, bool pieno, double x, double y, double larghezza, double altezza, ColoreRGB colore) {
    const double z = t.zoom;
    const int l = Vicino(x * z), tp = Vicino(y * z);
    const int r = Vicino(x * z + larghezza * z), b = Vicino(y * z + altezza * z);
    t.p.Contorno(l, tp, r, b, colore);
    if (pieno) t.p.Blocco(l, tp, r, b, colore);
}

void DisegnaRettangoloArrotondato(Tela t, bool pieno, double x, double y, double larghezza, double altezza,
                                  int angoloL, int angoloA, ColoreRGB colore) {
    const double z = t.zoom;
    t.p.RettangoloArrotondato(Vicino(x * z), Vicino(y * z), Vicino(x * z + larghezza * z),
                              Vicino(y * z + altezza * z), angoloL, angoloA, colore, pieno);
}

// The zoom moves the ends but does not thicken the line. At zoom 4 a line from x 0 to 3 covers
// canvas pixels 0 to 11, and one whose ends round to the same pixel paints nothing.
void DisegnaLinea(Tela t, double x1, double y1, double x2, double y2, ColoreRGB colore) {
    const double z = t.zoom;
    t.p.Linea(Vicino(x1 * z), Vicino(y1 * z), Vicino(x2 * z), Vicino(y2 * z), colore);
}

void RiempiArea(Pittore& p, int indiceColore, int16_t x, int16_t y) { p.Riempi(x, y, ColoreQB(indiceColore)); }

// The order is fixed: the fills stop only at black, so the circle and the radii must be complete
// before the first one. `sfondo` must not be black, or the fills end where they start.
void DisegnaAnteprimaSpicchi(uint8_t maschera, Pittore& p, int cx, int cy, int r, ColoreRGB sfondo) {
    p.Pulisci(sfondo);
    // Equal start and end points ask the painter for a full turn.
    p.Arco(cx - (r - 1), cy - (r - 1), cx + r, cy + r, cx + r, cy, cx + r, cy, 0, false);
    auto punto = [&](double gradi, double raggio, int& px, int& py) {
        const double a = gradi * kPi / 180.0;
        px = cx + Vicino(raggio * std::cos(a));
        py = cy + Vicino(raggio * std::sin(a));
    };
    const Tela t{p, 1};
    for (int i = 0; i < 8; ++i) {
        int x1, y1, x2, y2;
        punto(360 - 45 * i, r, x1, y1);
        punto(360 - 45 * (i + 1), r, x2, y2);
        DisegnaLinea(t, cx, cy, x1, y1, 0);
        DisegnaLinea(t, cx, cy, x2, y2, 0);
    }
    for (int i = 0; i < 8; ++i) {
        if (!(maschera & (1u << i))) continue;
        int fx, fy;
        // Each fill starts 5 degrees inside its octant at half the radius, clear of the black
        // lines. Octant 0 with r 40 uses 320 degrees, which is 15 pixels right of the centre and
        // 13 above it, so the octants run counterclockwise from three o'clock.
        punto(360 - 45 * (i + 1) + 5, r / 2.0, fx, fy);
        RiempiArea(p, 10, static_cast<int16_t>(fx), static_cast<int16_t>(fy));
    }
}

// Styles 0 and 6 build a bevel four display pixels outwards from the box, style 4 builds one
// inwards, style 1 adds a shadow along the right and bottom, and style 2 is the fill alone.
void DisegnaCornice(Tela t, bool pieno, double x, double y, double larghezza, double altezza, ColoreRGB colore,
                    double stile) {
    // Only the whole styles 0 to 6 draw anything.
    if (stile != std::floor(stile) || stile < 0 || stile > 6) return;
    const int s = static_cast<int>(stile);
    const double z = t.zoom;
    const double L = x, T = y, R = x + larghezza, B = y + altezza;
    const int zL = Vicino(L * z), zT = Vicino(T * z), zR = Vicino(R * z), zB = Vicino(B * z);
    const int z4 = 4 * t.zoom;
    auto tratto = [&](double x1, double y1, double x2, double y2) { DisegnaLinea(t, x1, y1, x2, y2, colore); };
    switch (s) {
    case 0:
    case 6:
        t.p.Contorno(zL - z4, zT - z4, zR + z4, zB + z4, colore);
        if (pieno) t.p.Blocco(zL, zT, zR, zB, colore);
        tratto(L, T, L - 4, T - 4);
        // The two styles differ in the direction of three corner lines. Since the end point is
        // left out, style 0 lacks the outermost pixel there and style 6 the one at the box corner.
        if (s == 0) {
            tratto(R, T, R + 4, T - 4);
            tratto(L, B, L - 4, B + 4);
            tratto(R, B, R + 4, B + 4);
        } else {
            tratto(R + 4, T - 4, R, T);
            tratto(L - 4, B + 4, L, B);
            tratto(R + 4, B + 4, R, B);
        }
        // Only the right and bottom sides are thickened. Each line lies one display pixel further
        // out and reaches that much further at both ends, which mitres the corners: the last runs
        // from T - 4 to B + 4.
        for (int i = 0; i <= 4; ++i) {
            tratto(R + i, T - i, R + i, B + i);
            tratto(L - i, B + i, R + i, B + i);
        }
        break;
    case 1:
        // The right and bottom lines get shorter as they move out, and the three diagonals close
        // the corner they leave open. `pieno` has no effect on this style.
        for (int i = 0; i <= 2; ++i) {
            tratto(R + i, T + i, R + i, B + 2 - i);
            tratto(L + i, B + i, R + 2 - i, B + i);
            tratto(R + 2, B - 5 + i, R - 5 + i, B + 2);
        }
        break;
    case 2:
        if (pieno) t.p.Blocco(zL, zT, zR, zB, colore);
        break;
    case 4:
        t.p.Contorno(zL + z4, zT + z4, zR - z4, zB - z4, colore);
        if (pieno) t.p.Blocco(zL, zT, zR, zB, colore);
        tratto(L, T, L + 4, T + 4);
        tratto(R - 4, T + 4, R, T);
        tratto(L + 4, B - 4, L, B);
        tratto(R - 4, B - 4, R, B);
        // The mirror of the outward bevel: each line moves in by one and shortens at both ends.
        // When filled, the block has the same colour and hides the bevel, except for the lines on
        // R and B just past its edge.
        for (int i = 0; i <= 4; ++i) {
            tratto(R - i, T + i, R - i, B - i);
            tratto(L + i, B - i, R - i, B - i);
        }
        break;
    // Styles 3 and 5 pass the check above but end here without drawing.
    default:
        break;
    }
}

// A stored style with a fraction, such as "2.5", draws nothing.
void DisegnaCornice(Tela t, bool pieno, double x, double y, double larghezza, double altezza, ColoreRGB colore,
                    const std::string& stile) {
    DisegnaCornice(t, pieno, x, y, larghezza, altezza, colore, comune::Val(stile));
}

// Adds only the inner sketch of a filled preview; a type not named below leaves the box as it is.
void DisegnaAnteprimaVariabile(Tela t, bool pieno, double x, double y, double w, double h, ColoreRGB colore,
                               const std::string& tipo, const MisureAnteprima& m) {
    if (!pieno) return;
    const int z = t.zoom;
    const double R = x + w, B = y + h;
    const int zX = Vicino(x * z), zY = Vicino(y * z), zR = Vicino(R * z), zB = Vicino(B * z);
    const int zW = Vicino(w * z), zH = Vicino(h * z);
    // A zero cell size would never advance the block loops.
    const int cw = std::max(1, m.LarghezzaCella), ch = std::max(1, m.AltezzaCella);
    auto tratto = [&](double x1, double y1, double x2, double y2) { DisegnaLinea(t, x1, y1, x2, y2, colore); };
    if (tipo == "MENU") {
        // Each bar is four display pixels high, one cell below the last. With a cell height of 8
        // at zoom 2, the second bar spans canvas rows 20 to 28 from the top of the box.
        for (int j = 1; j <= m.NumItemMenu; ++j)
            t.p.Blocco(zX + 20 * z, zY + z * (ch * (j - 1) + 2), zR - 10 * z, zY + z * (ch * (j - 1) + 6), colore);
        const double x0 = x + 4;
        tratto(x0, y + 3, x0 + 11, y + 3);
        tratto(x0, y + 4, x0 + 11, y + 4);
        tratto(x0 + 5, y + 1, x0 + 10, y + 3);
        tratto(x0 + 6, y + 1, x0 + 11, y + 3);
        tratto(x0 + 5, y + 6, x0 + 10, y + 4);
        tratto(x0 + 6, y + 6, x0 + 11, y + 4);
    } else if (tipo == "H_ISTO") {
        // The cell size counts canvas pixels here and is not zoomed. A block's right edge is
        // exclusive, so one blank column separates the bars: a width of 20 with cells of 6 gives
        // three bars, each 5 pixels wide.
        for (int j = 0; j <= zW - cw; j += cw) t.p.Blocco(zX + j, zY + 2, zX + j + cw - 1, zB - 2, colore);
    } else if (tipo == "V_ISTO") {
        for (int j = 0; j <= zH - ch; j += ch) t.p.Blocco(zX + 2, zY + j, zR - 2, zY + j + ch - 1, colore);
    } else if (tipo == "GRAPH" || tipo == "GRAPH_GAUSS" || tipo == "GRAPH_XY") {
        tratto(x + 4, y + 4, x + 4, B - 2);
        tratto(x + 2, B - 4, R - 4, B - 4);
        // The step is a tenth of the axis, and at least 1 because a step of 0 would never end the
        // loop below. A preview 100 wide has an axis of 92 and a step of 9, so each trace takes 11
        // random values.
        long s = comune::ParteIntera((R - 4) - (x + 4)) / 10;
        if (s <= 0) s = 1;
        for (int traccia = 0; traccia < 2; ++traccia) {
            double px = x + 4, py = B - 4;
            for (double cx = x + 4; cx <= R - 4; cx += static_cast<double>(s)) {
                // The result stays between y + 4 and B - 2: for a height of 40 the factor is 35,
                // the floor gives 0 to 34, and the rows run from y + 4 to y + 38.
                const double cy = (y + 4) + std::floor(Casuale() * ((B - 2) - (y + 4) + 1));
                tratto(px, py, cx, cy);
                px = cx;
                py = cy;
            }
        }
    }
}

// Bit k of the mask selects octant k, counterclockwise from three o'clock. The ray points only
// give directions and need not lie on the circle: with d 40 at zoom 1, u is 10 and octant 0 runs
// from (40, 20) to (30, 10) around the centre (20, 20).
void DisegnaTachimetro(uint8_t maschera, Tela t, bool pieno, double x, double y, double d, ColoreRGB colore,
                       int16_t modo, bool displayColori) {
    const double z = t.zoom;
    const double zX = x * z, zY = y * z, zD = d * z;
    const float u = static_cast<float>(zD) / 4.0f;
    const float r = static_cast<float>(d / 2.0);
    // 0.707 is the cosine of 45 degrees, so f is how far the diagonal points of the dial lie from
    // the centre along each axis.
    const float f = r * 0.707f;
    const float g = r + f;
    const double cx = x + r, cy = y + r;
    const int left = Vicino(zX), top = Vicino(zY), right = Vicino(zX + zD), bottom = Vicino(zY + zD);
    // Start and end points of each octant's rays, in steps of u from (zX, zY).
    static const int raggi[8][4] = {{4, 2, 3, 1}, {3, 1, 2, 0}, {2, 0, 1, 1}, {1, 1, 0, 2},
                                    {0, 2, 1, 3}, {1, 3, 2, 4}, {2, 4, 3, 3}, {3, 3, 4, 2}};
    auto tratto = [&](double x1, double y1, double x2, double y2) { DisegnaLinea(t, x1, y1, x2, y2, colore); };
    for (int k = 0; k < 8; ++k) {
        if (!(maschera & (1u << k))) continue;
        const auto& q = raggi[k];
        t.p.Arco(left, top, right, bottom, Vicino(zX + q[0] * u), Vicino(zY + q[1] * u), Vicino(zX + q[2] * u),
                 Vicino(zY + q[3] * u), colore, pieno);
        if (pieno || modo != 1) continue;
        // A tick marks the ray that closes its octant, and octant 0 also draws the one at three
        // o'clock where it begins. The lower octants have none.
        switch (k) {
        case 0:
            tratto(x + d, y + r, x + d - 8, y + r);
            tratto(cx + f, cy - f, cx + f - 6, cy - f + 6);
            break;
        case 1: tratto(x + r, y, x + r, y + 8); break;
        case 2: tratto(cx - f, cy - f, cx - f + 6, cy - f + 6); break;
        case 3: tratto(x, y + r, x + 8, y + r); break;
        default: break;
        }
    }
    // The chord joins the two lower diagonal points: with d 40 it lies about 34.1 below the top. A
    // filled gauge on a colour display gets a rectangle from the centre down to that chord
    // instead, whatever the mask says.
    if (modo == 1) {
        if (pieno && displayColori) {
            const int l = Vicino(cx - f), rr = Vicino(cx + f);
            DisegnaRettangolo(t, true, l, cy, rr - l, (y + g) - (y + r), colore);
        } else {
            tratto(cx - f, y + g, cx + f, y + g);
        }
    } else if (modo == 2) {
        // Here theta starts at nine o'clock and turns clockwise over the top, so 90 points
        // straight up. Each ray runs from the rim to the centre.
        auto raggio = [&](int theta) {
            const double a = theta * kPi / 180.0;
            tratto(x + r - r * std::cos(a), y + r - r * std::sin(a), x + r, y + r);
        };
        // Ten rays 9 degrees apart span the upper left quarter, then one per degree from 71 to 90
        // makes its last part denser. Neither the mask nor `pieno` changes this fan.
        for (int i = 1; i <= 10; ++i) raggio(9 * i);
        for (int i = 1; i <= 20; ++i) raggio(70 + i);
    }
}

}  // namespace parvela::grafico
