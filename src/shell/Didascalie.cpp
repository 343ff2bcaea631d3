#include "shell/Didascalie.h"

#include "common/Codifica.h"
#include "common/TabellaStringhe.h"

namespace parvela::shell {

std::string TitoloMain(int offsetLingua, const std::string& percorsoProgetto, bool plc, int programmazione,
                       const std::string& percorsoPlc) {
    std::string titolo(TestoTabella(offsetLingua + 165));
    // The paths are the project's single-byte text; the title is shown as UTF-8.
    titolo += DaSingoloByte(percorsoProgetto);
    if (plc && programmazione == 0) titolo += " ; [PLC] - " + DaSingoloByte(percorsoPlc);
    return titolo;
}

std::string TestoGriglia(int offsetLingua, int larghezzaPixel, int colonne, int altezzaPixel, int righe) {
    const int x = colonne > 0 ? larghezzaPixel / colonne : 0;
    const int y = righe > 0 ? altezzaPixel / righe : 0;
    return std::string(TestoTabella(offsetLingua + 390)) + std::to_string(x) + " x " + std::to_string(y);
}

}  // namespace parvela::shell
