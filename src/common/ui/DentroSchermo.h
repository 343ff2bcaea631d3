#pragma once
// Top-level windows open inside the available area of their screen. Tool windows inside the main
// window follow their own placement rule; this one is for windows of their own and the screen.
#include <QRect>

class QObject;

namespace parvela::comune::ui {

// Where a window whose frame is `finestra` goes so that it lies inside `disponibile`: shrunk to it
// where it is larger, then moved in by the least distance.
QRect DentroSchermo(QRect finestra, const QRect& disponibile);

// From now on every top-level window is placed by that rule as it is shown (menus, tips and other
// popups excepted). The rule lives as long as `proprietario`.
void TieniFinestreNelloSchermo(QObject* proprietario);

}  // namespace parvela::comune::ui
