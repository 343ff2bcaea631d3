#pragma once
#include <QIcon>

namespace parvela::shell {

// The program's own icon, drawn here at the sizes window managers ask for: a terminal's screen and
// keys on a blue plate.
QIcon IconaProgramma();

}  // namespace parvela::shell
