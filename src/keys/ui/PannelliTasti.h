#pragma once
#include <functional>

namespace parvela::comune::ui {
class FinestraPrincipale;
}

namespace parvela::tasti::ui {

// The keypad panel and the page's key-macro grid on the main window, and the automatic page links.
// The panels are plain panels at their size; the macro grid's reload repaints it. `riferimentiAperti`
// says whether the cross-reference window is open (the panel's current key is then its choice).
void RegistraPannelliTasti(comune::ui::FinestraPrincipale& main, std::function<bool()> riferimentiAperti = {});

}  // namespace parvela::tasti::ui
