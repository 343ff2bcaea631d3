#pragma once
// The uses of operands in the PLC program: the elements of a ladder program in memory, or the lines
// of an instruction-list file.
#include <filesystem>
#include <string>

#include "ladder/Ladder.h"
#include "ladder/TabellaIstruzioni.h"
#include "xref/GriglieRiferimenti.h"

namespace parvela::xref {

// The program-use lists of a ladder program, each sorted. Networks and cells are walked in their
// collection order; `istruzioni` tells a function box's operand count. A row's Segno is its
// network's Posizione.
Liste UsiLadder(const ladder::CProgetto& programma, const ladder::TabellaIstruzioni& istruzioni,
                const CercaSimbolo& simbolo);

// One line of an instruction list: the first area word of the fixed order that stands in the line
// followed by the separator ("." on interpreted-ladder terminals, else "_"), with the digits after
// it; at most one row per line. The row goes into `r`.
void ScansionaRiga(const std::string& riga, int numero, bool interpretato, Raccolta& r);

enum class EsitoLista { Letto, Mancante, Vuoto };

// Scans an instruction-list file line by line (CR LF, CR or LF; empty lines counted). A missing or
// unreadable file gives Mancante, an empty one Vuoto; `liste` is then empty.
EsitoLista UsiListaIstruzioni(const std::filesystem::path& file, bool interpretato, const CercaSimbolo& simbolo,
                              Liste& liste);

}  // namespace parvela::xref
