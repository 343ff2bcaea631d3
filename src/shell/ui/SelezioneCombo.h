#pragma once
#include <QComboBox>
#include <functional>

namespace parvela::shell::ui {

// One handler for a box's selection, whether the user picks an entry or the code selects one as a
// click would. QSignalBlocker on the box silences both.
void CollegaClick(QComboBox* box, std::function<void(int indice)> click);
// Selects entry `indice` and runs the box's click handler, as the user's choice would.
void SelezionaComeClick(QComboBox* box, int indice);

}  // namespace parvela::shell::ui
