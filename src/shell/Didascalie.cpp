/*
 * Builds the grid caption from a table text and one cell's pixel size by integer division: 240
 * pixels over 20 columns give 12.
 */
#include "shell/Didascalie.h"

#include "common/TabellaStringhe.h"

namespace parvela::shell {

std::string TestoGriglia(int offsetLingua, int larghezzaPixel, int colonne, int altezzaPixel, int righe) {
    const int x = colonne > 0 ? larghezzaPixel / colonne : 0;
    const int y = righe > 0 ? altezzaPixel / righe : 0;
    return std::string(TestoTabella(offsetLingua + 390)) + std::to_string(x) + " x " + std::to_string(y);
}

}  // namespace parvela::shell
