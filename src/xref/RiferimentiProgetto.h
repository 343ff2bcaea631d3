#pragma once
// The cross references of a project: the builders fed with its document's terminal, model, ladder
// program and symbol table.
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

// The symbol and comment of an address in the symbol table of the document's ladder state, as it is
// when asked; the document outlives the look-up.
CercaSimbolo SimboloCorrente(const progetto::DocumentoProgetto& d);
ContestoPagine ContestoPagineCorrente(const progetto::DocumentoProgetto& d);

Liste UsiPagineCorrenti(const progetto::DocumentoProgetto& d);
// The uses in the ladder program in memory, or in the instruction-list file; `esito` tells a
// missing or empty file (the lists are then empty).
Liste UsiProgrammaCorrenti(const progetto::DocumentoProgetto& d, EsitoLista& esito);

}  // namespace parvela::xref
