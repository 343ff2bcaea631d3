#pragma once
#include <functional>
#include <string>

namespace parvela::comune::ui {
class FinestraPrincipale;
}

namespace parvela::device::ui {

// The debugger as a window of its own beside the main window, made at its first opening over the
// main window's project and the program settings. `simbolo` gives an operand's symbol from the
// ladder's table.
void RegistraDebugger(comune::ui::FinestraPrincipale& main, std::function<std::string(const std::string&)> simbolo);

}  // namespace parvela::device::ui
