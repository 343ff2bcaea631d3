#pragma once
#include <functional>
#include <string>

class QWidget;

namespace parvela::comune::ui {
class FinestraPrincipale;
}

namespace parvela::docs::ui {

// The on-line help item of the main window: the help opens at the topic of the window in front, as
// `argomento` gives it when the item is chosen; it is handed that window, or null when the help
// itself is in front. F1 in any other window or dialog opens its own topic, unless that window gives
// F1 a command of its own.
void RegistraGuida(comune::ui::FinestraPrincipale& main, std::function<std::string(const QWidget* davanti)> argomento);

}  // namespace parvela::docs::ui
