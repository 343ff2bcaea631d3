#pragma once

namespace parvela::shell::ui {
class FinestraPrincipale;
}

namespace parvela::tasti::ui {

// The main window's AutoLink routine: its argument is the mode (1 writes links, 0 removes them).
void RegistraAutoLink(shell::ui::FinestraPrincipale& main);

}  // namespace parvela::tasti::ui
