/*
 * Installs the main window's AutoLink operation, which opens the modal page-link dialog on the
 * current project. A request the dialog has accepted comes back through a callback, is applied as
 * one document edit and is followed by a refresh of the link bar. The callback's answer tells the
 * dialog whether the edit took place.
 */
#include "keys/ui/AutoLink.h"

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/MessaggioRisorsa.h"
#include "common/ui/FinestraPrincipale.h"
#include "keys/CollegamentoPagina.h"
#include "keys/ui/frmAutoLink.h"
#include "project/DocumentoProgetto.h"
#include "project/ui/DocumentoQt.h"

namespace parvela::tasti::ui {

void RegistraAutoLink(comune::ui::FinestraPrincipale& main) {
    comune::ui::FinestraPrincipale* finestra = &main;
    main.Operazioni().finestre.autoLink = [finestra](bool crea) {
        progetto::ui::DocumentoQt& doc = finestra->Documento();
        const progetto::ModelloProgetto& p = doc.Modello();
        // The first test keeps Lingue[1] from being read when it is absent; an upper bound of 1
        // means a single page, with no other to link.
        if (progetto::Ub(p.Lingue) < 1 || progetto::Ub(p.Lingue[1].Pagine) <= 1) {
            comune::MessaggioRisorsa(667, 0, platform::Stile::Exclamation);
            return;
        }
        const auto tasti = TastiCollegabili(doc.Terminale().ConfigurazioneTerminale.Keys_Macro);
        frmAutoLink dialogo(p, tasti, crea, [finestra, &doc](const RichiestaCollegamento& r) {
            // Refused, and told so, like every edit while a build, a transfer or a printout holds the project.
            if (!progetto::DocumentoProgetto::Modificabile()) {
                progetto::SegnalaProgettoFermo();
                return false;
            }
            doc.Documento().Esegui([r](progetto::ModelloProgetto& m) { CollegaPagine(m, r); });
            finestra->AggiornaBarraLink();
            return true;
        }, finestra);
        dialogo.exec();
    };
}

}  // namespace parvela::tasti::ui
