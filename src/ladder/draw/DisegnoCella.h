#pragma once
#include <QRect>

#include "ladder/Ladder.h"

class QPainter;

namespace parvela::ladder::draw {

// A cell's picture in its own units: the editor draws it at this size in pixels, the printout
// scales the painter to its 1000 (or 500) by 870 twips.
inline constexpr int kLarghezzaCella = 93, kAltezzaCella = 58;

// How a picture is inked: for editing (by the mask), or on line with the element on or off.
enum class StatoCella { Modifica, Acceso, Spento };

// The picture of a cell as the editor shows it: the masked background, the wires its flags ask for
// and the element's symbol (contact, coil, box), without the texts. `spazio` is how far vertical
// links reach above and below the cell, into the gap between rows.
void DisegnaImmagineCella(QPainter& p, const CComponente& c, QRect r, StatoCella stato = StatoCella::Modifica,
                          int spazio = 0);

}  // namespace parvela::ladder::draw
