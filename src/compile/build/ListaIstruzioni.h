#pragma once
// Checks of the instruction list the build hands to the PLC compiler, for faults the compiler lets
// through and the assembler refuses far from the line that caused them.
#include <string>
#include <string_view>

namespace parvela::compile {

// The place of a `lbl user_int` in an instruction list that has no `sbr user_int` (letter case as the
// compiler ignores it): the network header above it as the list gives it ("NET_0003 - PUMPS"), the
// MOVT table it opens ("MOVT USER_INT"), or "line" + its number when no header comes before it; empty when there is none. The program's head
// calls user_int and the compiler adds an empty user_int when no subroutine has that name, so such a
// label is a second definition the assembler refuses.
std::string EtichettaUserIntSenzaSbr(std::string_view lista, std::string_view parolaRiga);

// The build refused an instruction list with such a label.
constexpr int kMsgUserIntSenzaSbr = 9702;

}  // namespace parvela::compile
