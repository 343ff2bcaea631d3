/*
 * Pairs a terminal state with the project's expansion options and Domotica type, and leaves the
 * operand counts to the catalogue; the document overload only unpacks its model and terminal.
 */
#include "project/DimensioniProgetto.h"

namespace parvela::progetto {

catalogo::EspansioniProgetto EspansioniDi(const ModelloProgetto& p) {
    return catalogo::EspansioniProgetto{p.Dati.Espansioni, p.Plc.Domotica.Tipo};
}

comune::DimensioniTerminale DimensioniDi(const DocumentoProgetto& documento) {
    return DimensioniDi(documento.Modello(), documento.Terminale());
}

comune::DimensioniTerminale DimensioniDi(const ModelloProgetto& p, const catalogo::StatoTerminale& terminale) {
    return catalogo::DimensioniDi(terminale, EspansioniDi(p));
}

}  // namespace parvela::progetto
