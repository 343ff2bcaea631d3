#pragma once
#include <string>
#include <utility>
#include <vector>

namespace parvela::ladder {

// One line of the instruction list as the listing window shows it: upper-cased, split into the
// instruction word (or comment mark) and the rest.
std::pair<std::string, std::string> DividiRigaIstruzioni(const std::string& riga);

// The saved listing: a comment line as word, blank, rest; an instruction line as a tab, the word
// padded to 10 and the rest; CR LF after each. `righe` are the split lines.
std::string TestoListaIstruzioni(const std::vector<std::pair<std::string, std::string>>& righe);

// The lines of the last translation that the window shows: all but the final empty entry.
std::vector<std::pair<std::string, std::string>> RigheListaIstruzioni(const std::vector<std::string>& lista);

}  // namespace parvela::ladder
