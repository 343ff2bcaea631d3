#pragma once
#include <filesystem>
#include <string>

namespace parvela::ladder {

struct StatoLadder;

// The file an export writes: the chosen name with ".lad" appended unless it is longer than four
// characters and already ends in ".lad" in exactly that case ("A.LAD" becomes "A.LAD.lad").
std::filesystem::path FileEsportazioneLadder(const std::filesystem::path& scelto);

// Writes the program of `s` and its symbol table as a .lad file to the export file of `scelto`
// and remembers its folder as the next export's (PathPlcImpExp). A failed write is reported with
// the path and the reason, and gives false: only a written file may be called done.
bool EsportaLadder(StatoLadder& s, const std::filesystem::path& scelto);

}  // namespace parvela::ladder
