#pragma once
// A touch key's face texts, drawn alike on the touch-key dialog's face canvas (`DisegnaOggetti` of the
// dialog) and on the page: each text's box in its ink colour and the text stamped in its own font on
// its paper, through the page editor's own rectangle and text stamp.
#include <vector>

#include "graphic/EditorPagina.h"
#include "graphic/FacciaTasto.h"
#include "graphic/draw/Grafico.h"
#include "graphic/draw/Pittore.h"
#include "graphic/draw/TestoTerminale.h"

namespace parvela::grafico {

// One face text at (x, y) display pixels: the box (MisuraBoxFaccia), widened to the stamp where a
// zoom's rounding takes the pen further, filled in `inchiostro`; then the text in the style's font
// (a monochrome style draws the Standard one) with the ink in the box colour and the rest on `carta`.
void DisegnaTestoFaccia(Tela t, const std::string& testo, const std::string& dimensione, double x, double y,
                        BoxFaccia box, const StileTesto& stile, ColoreRGB inchiostro, ColoreRGB carta);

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
