#pragma once

namespace parvela::shell::ui {
class FinestraPrincipale;
}

#include "graphic/ui/FinestraGrafica.h"

namespace parvela::grafico::ui {

// The graphic area's windows on the main window: the page and alarm editors, the tool palette and
// the property window. The page editor's variables open with `apriVariabile`.
void RegistraGrafica(shell::ui::FinestraPrincipale& main, ApertoreVariabile apriVariabile);

}  // namespace parvela::grafico::ui
