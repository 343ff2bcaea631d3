#pragma once

namespace parvela::comune::ui {
class FinestraPrincipale;
}

namespace parvela::tasti::ui {

// The main window's AutoLink routine: its argument is the mode (1 writes links, 0 removes them).
void RegistraAutoLink(comune::ui::FinestraPrincipale& main);

}  // namespace parvela::tasti::ui
