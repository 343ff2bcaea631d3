#pragma once

namespace parvela::comune {
struct StatoFinestre;
}
namespace parvela::progetto {
class DocumentoProgetto;
}
namespace parvela::comune::ui {
class FinestraPrincipale;
}

namespace parvela::compile::ui {

// Joins the build to the main window: the routine "Compilazione.GestioneCompilazione" that the
// command dispatcher calls, the shared wait window
// with its cancel button, and the compile buttons of the main toolbars. Other routines go on to
// whatever the window routed them to before. The wait and progress windows' cancel flags are `stato`'s.
// The build acts on `documento` (the main window's), which outlives the window.
void CollegaCompilazione(comune::ui::FinestraPrincipale& main, comune::StatoFinestre& stato,
                         progetto::DocumentoProgetto& documento);

}  // namespace parvela::compile::ui
