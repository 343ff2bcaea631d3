#pragma once
#include <functional>
#include <string>

namespace parvela::comune {
struct StatoFinestre;
}
namespace parvela::comune::ui {
class FinestraPrincipale;
}

namespace parvela::device::ui {

// The debugger as a window of its own beside the main window, made at its first opening over the
// main window's project and the program settings. `simbolo` gives an operand's symbol from the
// ladder's table. `condiviso` tells whether the log has the header of the session being opened.
void RegistraDebugger(comune::ui::FinestraPrincipale& main, comune::StatoFinestre& condiviso,
                      std::function<std::string(const std::string&)> simbolo);

}  // namespace parvela::device::ui
