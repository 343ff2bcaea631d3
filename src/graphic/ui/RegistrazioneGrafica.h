#pragma once

namespace parvela::shell::ui {
class FinestraPrincipale;
}

namespace parvela::grafico::ui {

// The graphic area's windows on the main window: the page and alarm editors, the tool palette and
// the property window.
void RegistraGrafica(shell::ui::FinestraPrincipale& main);

}  // namespace parvela::grafico::ui
