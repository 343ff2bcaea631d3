#pragma once
// The cross references of the open project: the builders fed with the loaded terminal, the project
// model, the current ladder program and its symbol table.
#include <filesystem>
#include <string>

#include "xref/UsiLadder.h"
#include "xref/UsiPagine.h"

namespace parvela::xref {

// The project's PLC program is a ladder (Programmazione not 0), not an instruction list.
bool ProgrammaLadder();
// Ladder_Interpretato of the loaded terminal, upper-cased, is YES.
bool Interpretato();
// The instruction-list file of the project: PLC_Dir, taken in the program folder when relative, or
// beside the project when it is not where PLC_Dir says.
std::filesystem::path FileListaIstruzioni();

// The symbol and comment of an address in the current symbol table.
CercaSimbolo SimboloCorrente();
ContestoPagine ContestoPagineCorrente();

Liste UsiPagineCorrenti();
// The uses in the ladder program in memory, or in the instruction-list file; `esito` tells a
// missing or empty file (the lists are then empty).
Liste UsiProgrammaCorrenti(EsitoLista& esito);

}  // namespace parvela::xref
