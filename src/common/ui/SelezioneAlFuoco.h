#pragma once
// A number box selects its whole text when it takes the focus, so that typing replaces the number.
#include <QLineEdit>
#include <QMetaObject>

namespace parvela::comune::ui {

// Called on the box's focus-in: the selection waits for the focus to settle, since a click into the
// box places the cursor after the focus event and would undo a selection made at once.
inline void SelezionaAlFuoco(QLineEdit* box) { QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection); }

}  // namespace parvela::comune::ui
