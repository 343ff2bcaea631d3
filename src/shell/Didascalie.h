#pragma once
#include <string>

#include "project/TitoloMain.h"

namespace parvela::shell {

// Status-bar text of the grid of a graphic display: the pixel size of one character cell. The sizes
// are the model's keys (pixels, not last indices); a zero count gives 0 for that side.
std::string TestoGriglia(int offsetLingua, int larghezzaPixel, int colonne, int altezzaPixel, int righe);

}  // namespace parvela::shell
