#include "keys/ui/PannelliTasti.h"

#include <QPointer>
#include <QWidget>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/ui/TestoUi.h"
#include "common/RegistroRoutine.h"
#include "common/ui/FinestraPrincipale.h"
#include "common/ui/RegistroEditori.h"
#include "keys/ui/AutoLink.h"
#include "keys/ui/frmPulsanti.h"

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
    QPointer<shell::ui::FinestraPrincipale> finestra(&main);
    comune::ui::TabellaRoutine<frmPulsanti> pulsanti = {
        {"CreaPulsantiTerminale", [](frmPulsanti& f, int) { f.CreaPulsantiTerminale(); return 0; }},
        {"AggiornaLedPagina", [](frmPulsanti& f, int) { f.AggiornaLedPagina(); return 0; }},
        {"PosizionaFocusPulsante", [](frmPulsanti& f, int) { f.PosizionaFocusPulsante(); return 0; }},
        {"MacroPulsanteAttiva", [](frmPulsanti& f, int) { return f.MacroPulsanteAttiva() ? -1 : 0; }},
    };
    r.Registra({.nome = "frmPulsanti",
                .titolo = titolo(200),
                .ruolo = RuoloFinestra::Pulsanti,
                .display = {"TEXT", "GRAPHIC"},
                .dimensioni =
                    [](const ConfigurazioneTerminale& c) { return frmPulsanti::Dimensioni(c.LineaModello, c.Domotica); },
                .crea =
                    [finestra](progetto::ui::DocumentoQt& d, QSize) -> QWidget* {
                        return new frmPulsanti(d, [finestra](std::string_view f, std::string_view r, int a) {
                            return finestra ? finestra->Chiama(f, r, a) : std::nullopt;
                        });
                    },
                .routine = comune::ui::RoutineDi(pulsanti),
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
    RegistraAutoLink(main);
}

}  // namespace parvela::tasti::ui
