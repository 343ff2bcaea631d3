#pragma once

namespace parvela::shell::ui {
class FinestraPrincipale;
}

namespace parvela::compile::ui {

// Joins the build to the main window: the routines "Compilazione.GestioneCompilazione" and
// "frmDimensioni.ControllaDimensioneFile" that the command dispatcher calls, the shared wait window
// with its cancel button, and the compile buttons of the main toolbars. Other routines go on to
// whatever the window routed them to before.
void CollegaCompilazione(shell::ui::FinestraPrincipale& main);

}  // namespace parvela::compile::ui
