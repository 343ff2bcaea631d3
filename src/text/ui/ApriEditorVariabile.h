#pragma once
// How the page editors and the page variable grid open the variable editor.
#include "graphic/BersaglioVariabile.h"

class QWidget;

namespace parvela::progetto::ui {
class DocumentoQt;
}

namespace parvela::text::ui {

using grafico::BersaglioVariabile;

// Shows the editor modally on the variable. True when the variable was stored (the document then
// holds it and is marked modified); false when the user closed the dialog without storing.
bool ApriEditorVariabile(QWidget* parent, progetto::ui::DocumentoQt& documento, const BersaglioVariabile& bersaglio);

}  // namespace parvela::text::ui
