/*
 * Builds the status-bar text with the character cell size of a graphic display, and gives none for
 * a display of another kind.
 */
#include "catalogue/GrigliaDisplay.h"

#include "common/TabellaStringhe.h"
#include "common/Testo.h"

namespace parvela::catalogo {

std::string TestoGriglia(int offsetLingua, int larghezzaPixel, int colonne, int altezzaPixel, int righe) {
    // Integer division drops the remainder: 100 pixels over 8 columns show 12.
    const int x = colonne > 0 ? larghezzaPixel / colonne : 0;
    const int y = righe > 0 ? altezzaPixel / righe : 0;
    return std::string(comune::TestoTabella(offsetLingua + 390)) + std::to_string(x) + " x " + std::to_string(y);
}

std::optional<std::string> TestoGrigliaTerminale(int offsetLingua, const ConfigurazioneTerminale& c) {
    if (comune::Maiuscolo(c.Display) != "GRAPHIC") return std::nullopt;
    return TestoGriglia(offsetLingua, c.X_max + 1, c.N_cols, c.Y_max + 1, c.N_rows);
}

}  // namespace parvela::catalogo
