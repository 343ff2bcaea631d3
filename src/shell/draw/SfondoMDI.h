#pragma once
#include <QBrush>
#include <QImage>
#include <QRect>

class QPainter;

namespace parvela::shell {

// The main window's background: the logo tiled from the top-left corner, the tiles at the right and
// bottom edges clipped; plain grey without a logo.
QBrush TileMDI(const QImage& logo);

// Fills r with b in bands a few dozen lines high. Qt spreads a taller fill over a pool of threads
// and waits for them all; on a busy machine that wait costs start-up more than the fill itself.
// The pixels are the same: a brush keeps its own origin whatever part of it is filled.
void RiempiABande(QPainter& p, const QRect& r, const QBrush& b);

// The program's logo tile, drawn here: a faint name on the background grey.
QImage LogoSfondo();

}  // namespace parvela::shell
