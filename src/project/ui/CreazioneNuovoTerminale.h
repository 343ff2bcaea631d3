#pragma once
#include <functional>
#include <string>

namespace parvela::comune {
struct StatoFinestre;
}
namespace parvela::comune::ui {
class FinestraPrincipale;
}

namespace parvela::progetto::ui {

// Turns the new-project dialog's choice into a new, empty project: the model loaded, the project
// defaults, the options confirmed by the user (`opzioni`, shown after the model is loaded; false is
// the cancel), the editor windows of the model's display kind in their places, title and status bar.
// The new project replaces the open one through the main window's document. False when it was
// refused or the options were not confirmed: the open project and its model are put back, with
// their editor windows. `stato`
// tells the other windows that a project is being built and that the editors are closing.
bool CreazioneNuovoTerminale(comune::ui::FinestraPrincipale& main, comune::StatoFinestre& stato, const std::string& lineaModello, const std::string& nome,
                             bool ladder, const std::function<bool()>& opzioni = {});

}  // namespace parvela::progetto::ui
