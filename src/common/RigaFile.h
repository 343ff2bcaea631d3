#pragma once
// The "File: " line that heads a printed sheet, shared by the project's printout and the ladder's.
#include <cstddef>
#include <string>
#include <string_view>

namespace parvela::comune {

// Characters of a UTF-8 text: what a column's width or a line of the fixed-pitch font counts.
std::size_t CaratteriUtf8(std::string_view testo);

// The project file, `spazi` blanks and `coda` (the sheet number with the date and time), in at most
// `colonne` characters. Where it is too wide for the sheet the path loses its start ("..." in its
// place) and, past that, blanks go down to one: the tail stays whole. `percorso` is the file
// system's path (shown as PercorsoLeggibile), `coda` UTF-8; `colonne` 0 or less: no limit.
std::string RigaFile(const std::string& percorso, int spazi, const std::string& coda, int colonne);

}  // namespace parvela::comune
