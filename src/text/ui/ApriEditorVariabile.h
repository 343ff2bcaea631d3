#pragma once
// How the page editors and the page variable grid open the variable editor.
#include <string>

class QWidget;

namespace parvela::progetto::ui {
class DocumentoQt;
}

namespace parvela::text::ui {

// What the dialog edits on the current page of the document.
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
};

// Shows the editor modally on the variable. True when the variable was stored (the document then
// holds it and is marked modified); false when the user closed the dialog without storing.
bool ApriEditorVariabile(QWidget* parent, progetto::ui::DocumentoQt& documento, const BersaglioVariabile& bersaglio);

}  // namespace parvela::text::ui
