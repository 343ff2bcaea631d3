#pragma once
// Snapping canvas points to the text-size and display grids, display pixels to text cells, and the
// octant of a click in the sector picker.
#include <cstdint>

namespace parvela::grafico {

struct GrigliaDisplay {
    int32_t X_max = 0;  // the display's last pixel column; the size in pixels is X_max + 1
    int32_t Y_max = 0;
    int32_t N_cols = 1;
    int32_t N_rows = 1;
    bool Colori = false;
};

// Snaps down to the grid of the chosen text size; mode 1 moves x one step further right.
void AllineaGrigliaCaratteri(float& x, float& y, int modo, int larghezzaCella, int altezzaCella, int zoom,
                             int moltiplicatoreLarghezza, int moltiplicatoreAltezza);
// Snaps to the display's cell grid when the display is monochrome, the grid option is ticked or
// `forza` is set.
void AllineaGrigliaDisplay(float& x, float& y, bool forza, bool inGriglia, const GrigliaDisplay& d, int zoom);
// A corner that must stay on the display, snapped as AllineaGrigliaDisplay (not forced) when `allinea`
// is set: one that lands past the display's last whole cell takes that cell, or with no snapping
// one past the display's last pixel takes that pixel.
void AllineaAngoloDisplay(float& x, float& y, bool allinea, bool inGriglia, const GrigliaDisplay& d, int zoom);
// Monochrome displays: display pixels to text column and row; colour displays: unchanged.
void ConvertiPixelInCelle(float& x, float& y, const GrigliaDisplay& d);
// 1..8 counterclockwise from the right of the picker's centre (20, 20); 0 on an axis; 8 outside.
int TrovaOttante(int16_t x, int16_t y);

}  // namespace parvela::grafico
