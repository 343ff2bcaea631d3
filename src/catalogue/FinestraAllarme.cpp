/*
 * Computes where the alarm window of a terminal model lies and which rectangle inside it can be
 * edited. A chain of branches on the bare model name gives both in display pixels, as multiples of
 * the text cell, and the zoom is applied once at the end. The terminal variant derives the cell
 * from the display's pixel and cell counts and asks at zoom 1; the display area merges zooms 1, 2
 * and 4 into one rectangle.
 */
#include "catalogue/FinestraAllarme.h"

#include <algorithm>
#include <initializer_list>

#include "common/Testo.h"

namespace parvela::catalogo {

namespace {

using comune::Tra;

}  // namespace

int CellaPixel(int pixel, int celle) {
    // The division is done in double so that the half survives until the rounding: 100 pixels over
    // 8 cells are 12.5 and give 12, 108 over 8 are 13.5 and give 14.
    return celle > 0 ? static_cast<int>(comune::ArrotondaPari(static_cast<double>(pixel) / celle)) : 0;
}

FinestraAllarme FinestraAllarmeModello(const std::string& modello, int W, int H, int c, int r, int z) {
    const std::string m = NomeModello(modello);
    FinestraAllarme g;
    // Window and area in display pixels, then times the zoom (QO_735's and HOV_58's area say otherwise).
    int X, Y, w, h, L, T, R, B;
    // X, Y, w, h are the window, L, T, R, B the edges of the area. With W 320, H 240 and 8 by 8
    // cells the window is 16, 16, 288, 112 and the area runs from 20, 20 to 292, 124.
    if (Tra(m, {"BRE_640", "QO_686", "QO_686C", "BRE_760"}))
        X = 2 * c, Y = 2 * r, w = W - 4 * c, h = H - 16 * r, L = 2 * c + 4, T = 2 * r + 4, R = W - 3 * c - 4, B = H - 14 * r - 4;
    else if (m == "BRE_620")
        X = c, Y = 2 * r, w = W - 2 * c, h = H - 12 * r, L = 2 * c, T = 3 * r, R = W - 2 * c, B = H - 11 * r;
    else if (Tra(m, {"BRE_610", "BRE_610D"}))
        X = 2 * c, Y = 3 * r, w = W - 4 * c, h = H - 8 * r, L = 2 * c + 4, T = 3 * r + 4, R = W - 2 * c - 4, B = H - 5 * r - 4;
    else if (Tra(m, {"HOR_610", "HOR_610D", "QO_650D", "QO_685"}))
        X = 2 * c, Y = 3 * r, w = W - 4 * c, h = H - 8 * r, L = 2 * c, T = 3 * r, R = W - 2 * c, B = H - 5 * r;
    else if (Tra(m, {"HO_610", "HOV_610"}))
        X = 2 * c, Y = 2 * r, w = W - 4 * c, h = H - 8 * r, L = 2 * c + 4, T = 2 * r + 4, R = W - 2 * c - 4, B = H - 6 * r - 4;
    else if (Tra(m, {"HOR_620", "HOR_620D"}))
        X = 2 * c, Y = 2 * r, w = W - 4 * c, h = H - 11 * r, L = 2 * c, T = 2 * r, R = W - 2 * c, B = H - 9 * r;
    else if (m == "HOZ_620")
        X = 2 * c, Y = 2 * r, w = W - 4 * c, h = H - 11 * r, L = 2 * c + 4, T = 2 * r + 4, R = W - 2 * c - 4, B = H - 9 * r - 4;
    else if (Tra(m, {"QO_671", "QO_671M", "QO_671I", "QO_690B", "QO_690R"}))
        X = 2 * c, Y = r, w = W - 4 * c + 2, h = H - 2 * r, L = 3 * c, T = 2 * r, R = W - 2 * c, B = H - r;
    else if (m == "HOV_58")
        X = 2 * c, Y = r, w = W - 4 * c + 2, h = H - 2 * r, L = 2 * c, T = 2 * r, R = z == 1 ? W - 2 * c : W - c, B = H - r;
    else if (Tra(m, {"QO_721", "QO_721R"}))
        X = c, Y = r, w = W - 2 * c, h = H - 4 * r, L = c, T = r, R = W - c, B = H - 3 * r;
    else if (m == "DUX")
        X = c, Y = r, w = W - 2 * c, h = H - 2 * r, L = c, T = r, R = W - c, B = H - r;
    else if (m == "QO_735")
        X = 2 * c, Y = 2 * r, w = W - 4 * c, h = H - 4 * r, L = 2 * c, T = 2 * r, R = W - 2 * c, B = H - 2 * r;
    else
        X = c, Y = r, w = W - 2 * c, h = H - 2 * r, L = c + 4, T = r + 4, R = W - c - 4, B = H - r - 4;
    g.X = X * z, g.Y = Y * z, g.larghezza = w * z, g.altezza = h * z;
    g.sinistra = L * z, g.alto = T * z, g.destra = R * z, g.basso = B * z;
    if (m == "QO_735") g.destra -= 2, g.basso -= 2;  // two canvas pixels inside the window at every zoom
    return g;
}

FinestraAllarme AreaAllarmeDisplay(const std::string& modello, int W, int H, int c, int r) {
    FinestraAllarme a = FinestraAllarmeModello(modello, W, H, c, r, 1);
    for (int z : {2, 4}) {
        const FinestraAllarme g = FinestraAllarmeModello(modello, W, H, c, r, z);
        // Left and top round up and right and bottom round down, so only whole display pixels
        // inside the canvas area count. For QO_735 with R 304 the right edge is 302 at zoom 1,
        // then 606 / 2 = 303 and 1214 / 4 = 303, so 303 wins.
        a.sinistra = std::min(a.sinistra, (g.sinistra + z - 1) / z), a.alto = std::min(a.alto, (g.alto + z - 1) / z);
        a.destra = std::max(a.destra, g.destra / z), a.basso = std::max(a.basso, g.basso / z);
    }
    return a;
}

FinestraAllarme FinestraAllarmeTerminale(const ConfigurazioneTerminale& c) {
    // X_max and Y_max are last indices, hence the one added to get sizes.
    const int W = c.X_max + 1, H = c.Y_max + 1;
    return FinestraAllarmeModello(c.LineaModello, W, H, CellaPixel(W, c.N_cols), CellaPixel(H, c.N_rows), 1);
}

}  // namespace parvela::catalogo
