#pragma once
// The face canvas of the touch-key dialog (`DisegnaOggetti` of the dialog): the key's background and
// every face text as its box in the fore colour and the text stamped on its paper, in list order,
// through the page editor's own rectangle and text stamp.
#include <vector>

#include "graphic/EditorPagina.h"
#include "graphic/draw/Pittore.h"

namespace parvela::grafico {

struct ParametriFaccia {
    int larghezza = 0, altezza = 0;  // the key, display pixels
    ContestoEditor contesto;         // zoom, display kind, text cell
    ColoreRGB sfondo = 0xFFFFFF;     // the key's back colour (colour displays)
    ColoreRGB cartaMono = 0xFFFFC0;  // the page background of monochrome displays
    bool cirillico = false;          // codes 160..255 from the Cyrillic set
};

// Sizes the painter to the key times the zoom and draws the texts. The texts' measured boxes are
// stored back into Attr and Attr2 on colour displays (negative positions are drawn at 0).
void DisegnaFaccia(Pittore& p, std::vector<FunzioneGrafica>& testi, const ParametriFaccia& f);

}  // namespace parvela::grafico
