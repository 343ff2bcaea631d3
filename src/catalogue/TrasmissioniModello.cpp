#include "catalogue/TrasmissioniModello.h"

#include <algorithm>
#include <iterator>

#include "common/Testo.h"

namespace parvela::catalogo {
namespace {

// The models whose pages go out alone line by line.
bool TxPagineSenzaTxPlc(const std::string& linea) {
    return linea == "Model=HOV_52" || linea == "Model=HOV_610" || linea == "Model=BRE_610";
}
bool SenzaTrasmissioneParziale(const std::string& linea) {
    static const char* const modelli[] = {"Model=QO_671", "Model=QO_671M", "Model=QO_671I", "Model=QO_685",
                                          "Model=QO_690B", "Model=QO_690R", "Model=WYL_45", "Model=DUX"};
    return std::any_of(std::begin(modelli), std::end(modelli), [&](const char* m) { return linea == m; });
}

}  // namespace

TrasmissioniParziali TrasmissioniDelModello(const std::string& lineaModello, const std::string& canOpen,
                                            const std::string& domotica) {
    if (TxPagineSenzaTxPlc(lineaModello)) return {true, false};
    if (SenzaTrasmissioneParziale(lineaModello)) return {false, false};
    const bool canDomo = comune::Maiuscolo(canOpen) == "YES" || comune::Maiuscolo(domotica) == "YES";
    // Its pages travel with the application: Send Pages has nothing to send them by unless the
    // file download of a CAN or home-automation terminal takes them, and the program never goes alone.
    if (lineaModello == "Model=BRE_610D") return {canDomo, false};
    return {canDomo, canDomo};
}

}  // namespace parvela::catalogo
