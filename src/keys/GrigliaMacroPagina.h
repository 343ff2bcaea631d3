#pragma once
// The rows of the page key-macro grid: one per key of the current page, with its LED, its press and
// release macros, their parameters, ports and PLC addresses, as the terminal will get them.
#include <array>
#include <string>
#include <vector>

#include "project/Progetto.h"

namespace parvela::tasti {

using RigaMacroPagina = std::array<std::string, 12>;

// Column headers 1 to 11 (column 0 is a caption of the string table).
const std::array<const char*, 12>& IntestazioniMacroPagina();

// Physical keys (PulsantePagina) of a page, or its touch keys (PulsanteGrafico) on a touch terminal;
// a touch page without keys gives one empty row. A page the project lacks gives no row.
std::vector<RigaMacroPagina> RigheMacroPagina(const progetto::ModelloProgetto& p, int pagina, bool touch);

}  // namespace parvela::tasti
