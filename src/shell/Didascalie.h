#pragma once
#include <string>

namespace parvela::shell {

// The main window's title: string 165, the project file, and for an instruction-list PLC the
// instruction-list file.
std::string TitoloMain(int offsetLingua, const std::string& percorsoProgetto, bool plc, int programmazione,
                       const std::string& percorsoPlc);

// Status-bar text of the grid of a graphic display: the pixel size of one character cell. The sizes
// are the model's keys (pixels, not last indices); a zero count gives 0 for that side.
std::string TestoGriglia(int offsetLingua, int larghezzaPixel, int colonne, int altezzaPixel, int righe);

}  // namespace parvela::shell
