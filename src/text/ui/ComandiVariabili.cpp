/*
 * Registers a named routine that opens the variable editor on a given cell.
 */
#include "text/ui/ComandiVariabili.h"

#include <QPointer>

#include "common/ui/FinestraPrincipale.h"
#include "text/ui/ApriEditorVariabile.h"

namespace parvela::text::ui {

void CollegaVariabili(comune::ui::FinestraPrincipale& main) {
    // QPointer turns null when the window is destroyed, so a late call returns 0.
    QPointer<comune::ui::FinestraPrincipale> finestra(&main);
    main.Routine().Registra("frmVariabile", "ModificaVariabile", [finestra](int cella) {
        if (!finestra) return 0;
        BersaglioVariabile b;
        b.cella = cella;
        return ApriEditorVariabile(finestra, finestra->Documento(), b) ? 1 : 0;
    });
}

}  // namespace parvela::text::ui
