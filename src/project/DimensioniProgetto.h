#pragma once
#include "catalogue/DimensioniTerminale.h"
#include "project/DocumentoProgetto.h"

namespace parvela::progetto {

// The expansion modules of a project, as its options store them.
catalogo::EspansioniProgetto EspansioniDi(const ModelloProgetto& p);

// The operand counts of the document's terminal with its project's expansion modules.
comune::DimensioniTerminale DimensioniDi(const DocumentoProgetto& documento);
// The same for project `p` on `terminale`.
comune::DimensioniTerminale DimensioniDi(const ModelloProgetto& p, const catalogo::StatoTerminale& terminale);

}  // namespace parvela::progetto
