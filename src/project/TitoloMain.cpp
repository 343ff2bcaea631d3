#include "project/TitoloMain.h"

#include "common/Codifica.h"
#include "common/TabellaStringhe.h"

namespace parvela::progetto {

std::string TitoloMain(int offsetLingua, const std::string& percorsoProgetto, bool plc, int programmazione,
                       const std::string& percorsoPlc) {
    std::string titolo(comune::TestoTabella(offsetLingua + 165));
    // The paths are the file system's bytes; the title is shown as UTF-8.
    titolo += comune::PercorsoLeggibile(percorsoProgetto);
    if (plc && programmazione == 0) titolo += " ; [PLC] - " + comune::PercorsoLeggibile(percorsoPlc);
    return titolo;
}

}  // namespace parvela::progetto
