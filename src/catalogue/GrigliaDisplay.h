#pragma once
#include <optional>
#include <string>

#include "catalogue/ConfigurazioneTerminale.h"

namespace parvela::catalogo {

// Status-bar text of the grid of a graphic display: the pixel size of one character cell. The sizes
// are the model's keys (pixels, not last indices); a zero count gives 0 for that side.
std::string TestoGriglia(int offsetLingua, int larghezzaPixel, int colonne, int altezzaPixel, int righe);

// The same text for a terminal, none when its display is not graphic.
std::optional<std::string> TestoGrigliaTerminale(int offsetLingua, const ConfigurazioneTerminale& c);

}  // namespace parvela::catalogo
