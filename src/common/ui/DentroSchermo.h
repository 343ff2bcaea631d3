#pragma once
// Top-level windows open inside the available area of their screen. Tool windows inside the main
// window follow their own placement rule; this one is for windows of their own and the screen.
#include <QRect>

class QObject;
class QWidget;

namespace parvela::comune::ui {

// Where a window whose frame is `finestra` goes so that it lies inside `disponibile`: shrunk to it
// where it is larger, then moved in by the least distance.
QRect DentroSchermo(QRect finestra, const QRect& disponibile);

// The width a top-level window needs for its title to show whole in its title bar: the title's text
// in the title-bar font, with room for the window's icon and its buttons.
int LarghezzaPerTitolo(const QWidget& finestra);

// Puts a window in the middle of the available area of its screen, whatever window it is raised over.
void CentraNelloSchermo(QWidget& finestra);

// From now on every top-level window is placed by that rule as it is shown (menus, tips and other
// popups excepted). The rule lives as long as `proprietario`.
void TieniFinestreNelloSchermo(QObject* proprietario);

}  // namespace parvela::comune::ui
