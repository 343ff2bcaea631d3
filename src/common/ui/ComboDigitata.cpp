#include "common/ui/ComboDigitata.h"

#include <QComboBox>

namespace parvela::comune::ui {

void ComboDigitata(QComboBox* box) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // setEditable installs a fresh completer, so this must come after it.
    box->setCompleter(nullptr);
}

}  // namespace parvela::comune::ui
