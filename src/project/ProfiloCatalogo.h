#pragma once
// The terminal profile of a model line, taken from the terminal catalogue.
#include "project/ProfiloTerminale.h"

namespace parvela::catalogo {
struct StatoTerminale;
}

namespace parvela::progetto {

// The profile of a loaded terminal.
ProfiloTerminale ProfiloDaTerminale(const catalogo::StatoTerminale& t);

// Looks a model up in the catalogue without touching the open project's terminal, so that a project
// file refused half-way leaves the open project's model in force. False for an unknown model (whose
// profile then holds its model line alone).
bool ProfiloDaCatalogo(const std::string& lineaModello, ProfiloTerminale& out);

}  // namespace parvela::progetto
