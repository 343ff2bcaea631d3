#pragma once

namespace parvela::comune::ui {
class FinestraPrincipale;
}

namespace parvela::text::ui {

// Registers the variable editor's routines on the main window: ("frmVariabile", "ModificaVariabile")
// opens it on a cell of the current page (1 when the variable was stored, 0 otherwise).
void CollegaVariabili(comune::ui::FinestraPrincipale& main);

}  // namespace parvela::text::ui
