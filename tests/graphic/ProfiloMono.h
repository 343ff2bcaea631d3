#pragma once
// The terminal the graphic editors' tests save and read their projects back on.

#include <string>

#include "project/ProfiloTerminale.h"

namespace parvela::test {

// A QO_670's 240 x 128 display of 40 x 16 cells, monochrome unless `colori` says otherwise.
inline progetto::ProfiloTerminale ProfiloMono240(const std::string& tasti = "TOUCH", const std::string& modello = "Model=QO_670",
                                                 const std::string& colori = "No") {
    progetto::ProfiloTerminale profilo;
    profilo.Modello = modello;
    profilo.Display = "GRAPHIC";
    profilo.DisplayColori = colori;
    profilo.Keys = tasti;
    profilo.N_cols = 40, profilo.N_rows = 16, profilo.LarghezzaPixel = 240, profilo.AltezzaPixel = 128;
    return profilo;
}

}  // namespace parvela::test
