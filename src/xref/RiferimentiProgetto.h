#pragma once
// The cross references of the open project: the builders fed with the loaded terminal, the project
// model, the current ladder program and its symbol table.
#include <filesystem>
#include <string>

#include "project/DocumentoProgetto.h"
#include "xref/UsiLadder.h"
#include "xref/UsiPagine.h"

namespace parvela::xref {

// The project's PLC program is a ladder (Programmazione not 0), not an instruction list.
bool ProgrammaLadder(const progetto::DocumentoProgetto& d);
// Ladder_Interpretato of the project's terminal, upper-cased, is YES.
bool Interpretato(const progetto::DocumentoProgetto& d);
// The instruction-list file of the project: PLC_Dir, taken in the program folder when relative, or
// beside the project when it is not where PLC_Dir says.
std::filesystem::path FileListaIstruzioni(const progetto::DocumentoProgetto& d);

// The symbol and comment of an address in the current symbol table.
CercaSimbolo SimboloCorrente();
ContestoPagine ContestoPagineCorrente(const catalogo::StatoTerminale& t);

Liste UsiPagineCorrenti(const progetto::DocumentoProgetto& d);
// The uses in the ladder program in memory, or in the instruction-list file; `esito` tells a
// missing or empty file (the lists are then empty).
Liste UsiProgrammaCorrenti(const progetto::DocumentoProgetto& d, EsitoLista& esito);

}  // namespace parvela::xref
