#include "graphic/Griglia.h"

#include <algorithm>
#include <cmath>

#include "common/Testo.h"

namespace parvela::grafico {

namespace {
int32_t ArrotondaGriglia(double v) { return comune::AInt32(v); }

// The canvas step of the display's cell grid; false where the grid does not apply.
bool PassoDisplay(bool forza, bool inGriglia, const GrigliaDisplay& d, int zoom, int32_t& sx, int32_t& sy) {
    if (d.Colori && !inGriglia && !forza) return false;
    if (d.N_cols == 0 || d.N_rows == 0) return false;
    sx = ((d.X_max + 1) * zoom) / d.N_cols;
    sy = ((d.Y_max + 1) * zoom) / d.N_rows;
    return sx != 0 && sy != 0;
}
}  // namespace

void AllineaGrigliaCaratteri(float& x, float& y, int modo, int larghezzaCella, int altezzaCella, int zoom,
                             int moltiplicatoreLarghezza, int moltiplicatoreAltezza) {
    const int32_t sx = larghezzaCella * zoom * moltiplicatoreLarghezza;
    const int32_t sy = altezzaCella * zoom * moltiplicatoreAltezza;
    if (sx == 0 || sy == 0) return;
    x = static_cast<float>(sx * (ArrotondaGriglia(x) / sx) + (modo == 1 ? sx : 0));
    y = static_cast<float>(sy * (ArrotondaGriglia(y) / sy));
}

void AllineaGrigliaDisplay(float& x, float& y, bool forza, bool inGriglia, const GrigliaDisplay& d, int zoom) {
    int32_t sx = 0, sy = 0;
    if (!PassoDisplay(forza, inGriglia, d, zoom, sx, sy)) return;
    x = static_cast<float>(sx * (ArrotondaGriglia(x + 1.0f) / sx));
    y = static_cast<float>(sy * (ArrotondaGriglia(y + 1.0f) / sy));
}

void AllineaAngoloDisplay(float& x, float& y, bool allinea, bool inGriglia, const GrigliaDisplay& d, int zoom) {
    // The last pixel, one short of the far edge's grid line, snaps up onto that line: off the display.
    if (allinea) AllineaGrigliaDisplay(x, y, false, inGriglia, d, zoom);
    int32_t sx = 0, sy = 0;
    const bool passo = allinea && PassoDisplay(false, inGriglia, d, zoom, sx, sy);
    const int32_t ux = (d.X_max + 1) * zoom - 1, uy = (d.Y_max + 1) * zoom - 1;
    if (!passo) {
        x = std::min(x, static_cast<float>(ux));
        y = std::min(y, static_cast<float>(uy));
        return;
    }
    // The last whole cell: where the grid does not divide the display, the part of a cell left at
    // its far edge holds no object of a cell.
    const int32_t ultimaX = sx * std::max(0, (ux + 1) / sx - 1), ultimaY = sy * std::max(0, (uy + 1) / sy - 1);
    x = std::min(x, static_cast<float>(ultimaX));
    y = std::min(y, static_cast<float>(ultimaY));
}

void ConvertiPixelInCelle(float& x, float& y, const GrigliaDisplay& d) {
    if (d.Colori || d.N_cols == 0 || d.N_rows == 0) return;
    const int32_t cw = (d.X_max + 1) / d.N_cols, ch = (d.Y_max + 1) / d.N_rows;
    if (cw == 0 || ch == 0) return;
    x = static_cast<float>(ArrotondaGriglia(x) / cw);
    y = static_cast<float>(ArrotondaGriglia(y) / ch);
}

int TrovaOttante(int16_t x, int16_t y) {
    const double pi = 3.14159265358979;
    const int dx = std::abs(20 - x), dy = std::abs(20 - y);
    if (dx == 0 || dy == 0) return 0;
    if (static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy))) >= 20) return 8;
    double a = std::atan(static_cast<double>(dy) / dx);
    if (y > 20) {
        if (x < 20) a = pi - a;
    } else {
        a = x > 20 ? 2 * pi - a : pi + a;
    }
    const int k = static_cast<int>(a / (pi / 4)) + 1;
    return 9 - k;
}

}  // namespace parvela::grafico
