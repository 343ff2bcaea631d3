#pragma once
// The alarm window of a graphic terminal model and the editable area inside it: the alarm editor
// draws both, and every compiled graphic alarm carries the window, so the one table serves both.
#include <string>

#include "catalogue/ConfigurazioneTerminale.h"

namespace parvela::catalogo {

// Canvas pixels (display pixels times the zoom); the area's edges belong to it.
struct FinestraAllarme {
    int X = 0, Y = 0, larghezza = 0, altezza = 0;
    int sinistra = 0, alto = 0, destra = 0, basso = 0;  // the area
};
// W, H the display's pixels, c, r its text cell; `modello` the model name, with or without "Model=".
FinestraAllarme FinestraAllarmeModello(const std::string& modello, int W, int H, int c, int r, int zoom);

// The area in display pixels as far as the alarm editor lets an object reach at any of its zooms (a
// model's edge may lie a cell further at zoom 2): where a text or object from any road may lie, so
// that no road refuses or moves what another took.
FinestraAllarme AreaAllarmeDisplay(const std::string& modello, int W, int H, int c, int r);

// The text cell in display pixels: pixels over cells, rounded halves to even; 0 without cells.
int CellaPixel(int pixel, int celle);

// The window of a loaded model in display pixels (zoom 1).
FinestraAllarme FinestraAllarmeTerminale(const ConfigurazioneTerminale& c);

}  // namespace parvela::catalogo
