#include "project/DimensioniProgetto.h"

namespace parvela::progetto {

catalogo::EspansioniProgetto EspansioniDi(const ModelloProgetto& p) {
    return catalogo::EspansioniProgetto{p.Dati.Espansioni, p.Plc.Domotica.Tipo};
}

comune::DimensioniTerminale DimensioniDi(const DocumentoProgetto& documento) {
    return catalogo::DimensioniDi(documento.Terminale(), EspansioniDi(documento.Modello()));
}

}  // namespace parvela::progetto
