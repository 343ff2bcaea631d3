#pragma once
#include <QBrush>
#include <QImage>

namespace parvela::shell {

// The main window's background: the logo tiled from the top-left corner, the tiles at the right and
// bottom edges clipped; plain grey without a logo.
QBrush TileMDI(const QImage& logo);

// The program's logo tile, drawn here: a faint name on the background grey.
QImage LogoSfondo();

}  // namespace parvela::shell
