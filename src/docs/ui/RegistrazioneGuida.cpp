#include "docs/ui/RegistrazioneGuida.h"

#include <QPointer>

#include "docs/ui/frmGuida.h"
#include "common/RegistroRoutine.h"
#include "common/ui/FinestraPrincipale.h"

namespace parvela::docs::ui {

void RegistraGuida(shell::ui::FinestraPrincipale& main, std::function<std::string()> argomento) {
    QPointer<shell::ui::FinestraPrincipale> finestra(&main);
    main.Routine().Registra("MDIMain", "GuidaInLinea", [finestra, argomento = std::move(argomento)](int) {
        if (finestra) ApriGuida(finestra, argomento());
        return 0;
    });
}

}  // namespace parvela::docs::ui
