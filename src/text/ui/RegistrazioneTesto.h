#pragma once

namespace parvela::shell::ui {
class FinestraPrincipale;
}

namespace parvela::text::ui {

// The text area's windows on the main window: the text page and alarm editors, the page's variable
// grid, the go-to, page-options and character dialogs, and the variable editor's routine.
void RegistraTesto(shell::ui::FinestraPrincipale& main);

}  // namespace parvela::text::ui
