#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace parvela::comune {

// The program's one string table: every caption and message, Italian at its number, English at the
// number plus 10000, Polish at the number plus 20000. Texts are UTF-8 (Polish needs more than one
// single-byte code page); windows show them as they are.
//
// Text at an absolute number (language base already added); empty when the table has no such text.
std::string_view TestoTabella(int numeroAssoluto);

// Every absolute number the table holds, ascending (tests check coverage with it).
const std::vector<int>& NumeriTabella();

// The texts of a table file, by absolute number ascending, each number's from the last line that
// gives it; texts with escapes are unescaped into *senzaEscape, the others point into the file.
std::vector<std::pair<int, std::string_view>> LeggiTabella(std::string_view file, std::deque<std::string>& senzaEscape);

}  // namespace parvela::comune
