#pragma once
// What the variable editor edits on the current page of the document, as the page editors and the
// page variable grid open it.
#include <string>

namespace parvela::grafico {

struct BersaglioVariabile {
    // Text page: any cell (1-based) of the variable, or the cell of a new one.
    // Graphic page: the number of the variable's record in the page's cell array.
    int cella = 0;
    // Graphic page: the variable's object (1-based), 0 on text pages.
    int oggetto = 0;
    // Graphic page: the kind of object being created or opened (H_ISTO, GRAPH, TACHI ...), empty for
    // a numeric field; `nuovo` when the object was just drawn.
    std::string tipoOggetto;
    bool nuovo = false;
    // A new object: the text size its band was drawn at ("D21"), the palette's.
    std::string dimensioneTesto;
};

}  // namespace parvela::grafico
