#pragma once

namespace parvela::comune::ui {
class FinestraPrincipale;
}

namespace parvela::tasti::ui {

// The keypad panel and the page's key-macro grid on the main window, and the automatic page links.
// The panels are plain panels at their size; the macro grid's reload repaints it.
void RegistraPannelliTasti(comune::ui::FinestraPrincipale& main);

}  // namespace parvela::tasti::ui
