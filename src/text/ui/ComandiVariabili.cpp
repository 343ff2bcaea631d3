#include "text/ui/ComandiVariabili.h"

#include <QPointer>

#include "common/ui/FinestraPrincipale.h"
#include "text/ui/ApriEditorVariabile.h"

namespace parvela::text::ui {

void CollegaVariabili(shell::ui::FinestraPrincipale& main) {
    QPointer<shell::ui::FinestraPrincipale> finestra(&main);
    main.Routine().Registra("frmVariabile", "ModificaVariabile", [finestra](int cella) {
        if (!finestra) return 0;
        BersaglioVariabile b;
        b.cella = cella;
        return ApriEditorVariabile(finestra, finestra->Documento(), b) ? 1 : 0;
    });
}

}  // namespace parvela::text::ui
