#pragma once

namespace parvela::comune {
struct StatoFinestre;
}
namespace parvela::comune::ui {
class FinestraPrincipale;
}

namespace parvela::compile::ui {

// Joins the build to the main window: the routine "Compilazione.GestioneCompilazione" that the
// command dispatcher calls, the shared wait window
// with its cancel button, and the compile buttons of the main toolbars. Other routines go on to
// whatever the window routed them to before. The wait and progress windows' cancel flags are `stato`'s.
void CollegaCompilazione(comune::ui::FinestraPrincipale& main, comune::StatoFinestre& stato);

}  // namespace parvela::compile::ui
