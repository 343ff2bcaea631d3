#include "text/ui/RegistrazioneTesto.h"

#include <QPointer>
#include <algorithm>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/ui/TestoUi.h"
#include "common/ui/FinestraPrincipale.h"
#include "common/ui/RegistroEditori.h"
#include "text/ui/ComandiVariabili.h"
#include "text/ui/DialoghiTesto.h"
#include "text/ui/FinestraTesto.h"
#include "text/ui/frmVariabiliPagina.h"

namespace parvela::text::ui {

void RegistraTesto(comune::ui::FinestraPrincipale& main, const comune::StatoFinestre& stato) {
    using comune::RuoloFinestra;
    QPointer<comune::ui::FinestraPrincipale> finestra(&main);
    // The editors ask other windows by name (the variable editor) through the main window.
    ChiamataDaCorpo chiama = [finestra](QWidget&, std::string_view f, std::string_view r, int a) -> std::optional<int> {
        if (!finestra) return std::nullopt;
        return finestra->Chiama(f, r, a);
    };
    auto celle = [](const catalogo::ConfigurazioneTerminale& c) {
        return QSize(std::max(1, c.N_cols) * 8, std::max(1, c.N_rows) * 12);
    };
    comune::ui::RegistroEditori& r = main.Editori();
    r.Registra({.nome = "frmDisplayText",
                .titolo = [](const QString& lingua) { return comune::ui::TestoUi(9943) + ": " + lingua; },
                .ruolo = RuoloFinestra::Pagine,
                .display = {"TEXT"},
                .dimensioni = celle,
                .crea = CorpoEditorTesto(false, chiama),
                .routine = RoutineEditorTesto(false),
                .ricordaPosto = true});
    r.Registra({.nome = "frmAllarmiText",
                .titolo = [](const QString& lingua) { return comune::ui::TestoUi(171) + ": " + lingua; },
                .ruolo = RuoloFinestra::Allarmi,
                .display = {"TEXT"},
                .dimensioni = celle,
                .crea = CorpoEditorTesto(true, chiama),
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
    CollegaVariabili(main);
}

}  // namespace parvela::text::ui
