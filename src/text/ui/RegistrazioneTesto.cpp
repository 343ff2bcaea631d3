/*
 * Tells the main window's editor registry how to build each text window: caption, role, display
 * kinds, initial size, body factory and routine. The page and alarm editors share their factories,
 * told apart by a flag, while the page variable grid has its own. The dialogs are registered last,
 * through the window's operations. The callbacks made here hold a guarded pointer to the main
 * window.
 */
#include "text/ui/RegistrazioneTesto.h"

#include <QPointer>
#include <algorithm>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/ui/TestoUi.h"
#include "common/ui/FinestraPrincipale.h"
#include "common/ui/RegistroEditori.h"
#include "text/ui/ApriEditorVariabile.h"
#include "text/ui/DialoghiTesto.h"
#include "text/ui/FinestraTesto.h"
#include "text/ui/frmVariabiliPagina.h"

namespace parvela::text::ui {

void RegistraTesto(comune::ui::FinestraPrincipale& main, const comune::StatoFinestre& stato) {
    using comune::RuoloFinestra;
    // QPointer turns null when the main window is destroyed, so a callback that runs after that
    // returns without touching it.
    QPointer<comune::ui::FinestraPrincipale> finestra(&main);
    // The editors open the variable editor on a cell of the current page.
    const auto modifica = [finestra](int cella) {
        if (!finestra) return;
        BersaglioVariabile b;
        b.cella = cella;
        ApriEditorVariabile(finestra, finestra->Documento(), b);
    };
    // Eight by twelve for each character cell: a 40 x 4 terminal gives 320 x 48. The lower bound
    // of 1 keeps a configuration with zero columns or rows from giving an empty size.
    auto celle = [](const catalogo::ConfigurazioneTerminale& c) {
        return QSize(std::max(1, c.N_cols) * 8, std::max(1, c.N_rows) * 12);
    };
    comune::ui::RegistroEditori& r = main.Editori();
    r.Registra({.nome = "frmDisplayText",
                // The page editors' caption is the same word in every interface language, as the graphic one's.
                .titolo = [](const QString& lingua) { return "Display: " + lingua; },
                .ruolo = RuoloFinestra::Pagine,
                .display = {"TEXT"},
                .dimensioni = celle,
                .crea = CorpoEditorTesto(false, modifica),
                .routine = RoutineEditorTesto(false),
                .ricordaPosto = true});
    // The caption is a function, so its text is looked up whenever the registry asks for it, not
    // fixed at registration.
    r.Registra({.nome = "frmAllarmiText",
                .titolo = [](const QString& lingua) { return comune::ui::TestoUi(171) + ": " + lingua; },
                .ruolo = RuoloFinestra::Allarmi,
                .display = {"TEXT"},
                .dimensioni = celle,
                .crea = CorpoEditorTesto(true, modifica),
                .routine = RoutineEditorTesto(true),
                .ricordaPosto = true});
    r.Registra({.nome = "frmVariabiliPagina",
                .titolo = [](const QString&) { return comune::ui::TestoUi(191); },
                .ruolo = RuoloFinestra::VariabiliPagina,
                .display = {"TEXT", "GRAPHIC"},
                .dimensioni = [](const catalogo::ConfigurazioneTerminale&) { return QSize(700, 175); },
                .crea = CorpoVariabiliPagina(),
                .routine = {},
                .ricordaPosto = true});
    RegistraDialoghiTesto(main.Operazioni().finestre, &main, main.Documento(), stato,
                          [finestra](std::string_view f, std::string_view r, int a) {
                              if (finestra) comune::ui::Avvia(*finestra, f, r, a);
                          });
}

}  // namespace parvela::text::ui
