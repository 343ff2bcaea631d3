#pragma once

namespace parvela::comune {
struct StatoFinestre;
}
namespace parvela::comune::ui {
class FinestraPrincipale;
}

#include <memory>

#include "graphic/SessioneGrafica.h"
#include "graphic/ui/FinestraGrafica.h"

namespace parvela::grafico::ui {

// The graphic area's windows on the main window: the page and alarm editors, the tool palette and
// the property window. The page editor's variables open with `apriVariabile`; the windows share
// `sessione`, which the main window and each of them keep alive, and the session shares `stato` (the
// active editor, the clipboard state) with the main window's dispatcher.
void RegistraGrafica(comune::ui::FinestraPrincipale& main, comune::StatoFinestre& stato,
                     std::shared_ptr<SessioneGrafica> sessione, ApertoreVariabile apriVariabile);

}  // namespace parvela::grafico::ui
