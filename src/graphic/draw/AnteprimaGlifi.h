#pragma once
// The previews of the text dialogs (text input, menu items): each character drawn with the
// terminal's own 5 by 7 glyph, stretched to 6 by 15 pixels, one every 8 pixels.
#include <QImage>
#include <vector>

#include "graphic/InputTesto.h"
#include "graphic/draw/Pittore.h"

namespace parvela::grafico {

// The glyph of its strip, black on white, 5 by 7 pixels.
QImage ImmagineGlifo(const Glifo& g);
// Clears the canvas and stamps glyph j (from 0) at (8j + 2, 1) as a plain copy.
void DisegnaAnteprimaGlifi(Pittore& p, const std::vector<Glifo>& glifi);

}  // namespace parvela::grafico
