#pragma once
// The graphic toolkit's drawing routines in display pixels: each multiplies by the zoom, rounds a
// fractional canvas coordinate to the nearest whole pixel (halves to even) and draws on a Pittore.
#include <cstdint>
#include <string>

#include "graphic/draw/Pittore.h"

namespace parvela::grafico {

// The canvas of an editor: its painter and the zoom (1, 2, 4 or 8) of display pixels to canvas pixels.
struct Tela {
    Pittore& p;
    int zoom = 1;
};

void DisegnaRettangolo(Tela t, bool pieno, double x, double y, double larghezza, double altezza, ColoreRGB colore);
// Corner width and height are canvas pixels, not multiplied by the zoom.
void DisegnaRettangoloArrotondato(Tela t, bool pieno, double x, double y, double larghezza, double altezza,
                                  int angoloL, int angoloA, ColoreRGB colore);
// End point not drawn.
void DisegnaLinea(Tela t, double x1, double y1, double x2, double y2, ColoreRGB colore);
// Colour index of the 16-colour table; (x, y) in the picture's pixels.
void RiempiArea(Pittore& p, int indiceColore, int16_t x, int16_t y);
// The sector picker: circle, eight radii, the octants of the mask filled green.
void DisegnaAnteprimaSpicchi(uint8_t maschera, Pittore& p, int cx, int cy, int r, ColoreRGB sfondo = 0xFFFFFF);

// Frame styles of key-like objects (`StileCornice`).
void DisegnaCornice(Tela t, bool pieno, double x, double y, double larghezza, double altezza, ColoreRGB colore,
                    double stile);
// The style as stored: its leading number (empty text is 0).
void DisegnaCornice(Tela t, bool pieno, double x, double y, double larghezza, double altezza, ColoreRGB colore,
                    const std::string& stile);

// What the previews read besides their arguments.
struct MisureAnteprima {
    int LarghezzaCella = 6;
    int AltezzaCella = 8;
    int NumItemMenu = 0;  // items of the current page's menu in language 1
};
void DisegnaAnteprimaVariabile(Tela t, bool pieno, double x, double y, double w, double h, ColoreRGB colore,
                               const std::string& tipo, const MisureAnteprima& m);

// Gauge modes (`ModoTachimetro`): 0 sectors, 1 with half-dial ticks and chord, 2 with the quarter fan.
void DisegnaTachimetro(uint8_t maschera, Tela t, bool pieno, double x, double y, double d, ColoreRGB colore,
                       int16_t modo, bool displayColori);

// The program's one pseudo-random sequence of the trend previews, in [0, 1); never seeded, so every
// run draws the same traces. Tests restart it.
double Casuale();
void RiavviaCasuale();

// The 16-colour table (index 10 is bright green).
ColoreRGB ColoreQB(int indice);

}  // namespace parvela::grafico
