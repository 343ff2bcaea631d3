#pragma once
#include <QImage>

namespace parvela::shell {

// The main window's background: the logo tiled from the top-left corner over a 1920 x 1200 picture,
// the tiles at the right and bottom edges clipped.
QImage TileMDI(const QImage& logo);

// The program's logo tile, drawn here: a faint name on the background grey.
QImage LogoSfondo();

}  // namespace parvela::shell
