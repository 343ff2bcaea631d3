#pragma once
#include <functional>
#include <string>

namespace parvela::shell::ui {
class FinestraPrincipale;
}

namespace parvela::docs::ui {

// The on-line help item of the main window: the help opens at the topic of the window in front, as
// `argomento` gives it when the item is chosen.
void RegistraGuida(shell::ui::FinestraPrincipale& main, std::function<std::string()> argomento);

}  // namespace parvela::docs::ui
