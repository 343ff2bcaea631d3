#include "keys/ui/PannelliTasti.h"

#include <QWidget>

#include "common/ui/TestoUi.h"
#include "common/RegistroRoutine.h"
#include "common/ui/FinestraPrincipale.h"
#include "common/ui/RegistroEditori.h"

namespace parvela::tasti::ui {
namespace {

class PannelloTasti : public QWidget {
public:
    explicit PannelloTasti(QSize dimensioni) { setMinimumSize(dimensioni); }
};

QWidget* CreaPannello(progetto::ui::DocumentoQt&, QSize dimensioni) { return new PannelloTasti(dimensioni); }

}  // namespace

void RegistraPannelliTasti(shell::ui::FinestraPrincipale& main) {
    using shell::RuoloFinestra;
    auto fisso = [](int w, int h) { return [w, h](const ConfigurazioneTerminale&) { return QSize(w, h); }; };
    auto titolo = [](int n) { return [n](const QString&) { return comune::ui::TestoUi(n); }; };
    shell::ui::RegistroEditori& r = main.Editori();
    r.Registra({.nome = "frmPulsanti",
                .titolo = titolo(200),
                .ruolo = RuoloFinestra::Pulsanti,
                .display = {"TEXT", "GRAPHIC"},
                .dimensioni = fisso(220, 160),
                .crea = CreaPannello,
                .routine = {},
                .soloTasti = true,
                .ricordaPosto = true});
    comune::ui::TabellaRoutine<PannelloTasti> macro = {{"CaricaMacroPagina", [](PannelloTasti& p, int) {
                                                            p.update();
                                                            return 0;
                                                        }}};
    r.Registra({.nome = "frmMacroPagina",
                .titolo = titolo(189),
                .ruolo = RuoloFinestra::MacroPagina,
                .display = {"TEXT", "GRAPHIC"},
                .dimensioni = fisso(300, 120),
                .crea = CreaPannello,
                .routine = comune::ui::RoutineDi(macro)});
    // The page-link bar follows the current page's key links; no bar is drawn beside the editors,
    // so a whole-page edit leaves nothing of it to refresh.
    main.Routine().Registra("MDIMain", "AggiornaBarraLink", [](int) { return 0; });
}

}  // namespace parvela::tasti::ui
