/*
 * Registers the keypad panel and the page's macro grid with the main window's editor registry, and
 * installs the AutoLink and key-macro operations. A key chosen in the keypad panel goes through
 * the window's macroTasto operation, which opens the key dialog. While that dialog has an LED
 * state on trial, a callback redraws whichever of the two panels exist.
 */
#include "keys/ui/PannelliTasti.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/ui/TestoUi.h"
#include "common/ui/FinestraPrincipale.h"
#include "common/ui/RegistroEditori.h"
#include "keys/ui/AutoLink.h"
#include "keys/ui/frmMacroPagina.h"
#include "keys/ui/frmMacroPulsante.h"
#include "keys/ui/frmPulsanti.h"

namespace parvela::tasti::ui {
namespace {

// The picture of key n as the keypad panel shows it; none when the panel is not built.
QPixmap FiguraTasto(QWidget& main, int tasto) {
    // The label is found by its object name, so key 5 is imgPulsante_5. A number without such a
    // label also gives a null pixmap, and the key dialog then sets no picture.
    const auto* pannello = main.findChild<frmPulsanti*>();
    const auto* l = pannello ? pannello->findChild<QLabel*>(QString("imgPulsante_%1").arg(tasto)) : nullptr;
    return l ? l->pixmap() : QPixmap();
}

// The panel and the grid draw the page's LEDs again, with the one the key dialog holds.
void MostraLedPagina(QWidget& main) {
    if (auto* pannello = main.findChild<frmPulsanti*>()) pannello->AggiornaLedPagina();
    if (auto* griglia = main.findChild<frmMacroPagina*>()) griglia->CaricaMacroPagina();
}

}  // namespace

void RegistraPannelliTasti(comune::ui::FinestraPrincipale& main, std::function<bool()> riferimentiAperti) {
    using comune::RuoloFinestra;
    auto fisso = [](int w, int h) { return [w, h](const catalogo::ConfigurazioneTerminale&) { return QSize(w, h); }; };
    // The text is fetched when the title is asked for, not at registration, so it follows the
    // interface language of that moment.
    auto titolo = [](int n) { return [n](const QString&) { return comune::ui::TestoUi(n); }; };
    comune::ui::RegistroEditori& r = main.Editori();
    // Turns null when the window is destroyed, so the closures that keep it can test it before
    // use.
    QPointer<comune::ui::FinestraPrincipale> finestra(&main);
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
                    [](const catalogo::ConfigurazioneTerminale& c) { return frmPulsanti::Dimensioni(c.LineaModello, c.Domotica); },
                .crea =
                    [finestra, riferimentiAperti](progetto::ui::DocumentoQt& d, QSize) -> QWidget* {
                        auto* f = new frmPulsanti(d, [finestra](int tasto) {
                            // The operation is looked up at the time of the call, so the
                            // macroTasto assigned at the end of this function is found although
                            // this closure is written before it.
                            if (finestra)
                                comune::ui::Operazione(*finestra, finestra->Operazioni().finestre.macroTasto,
                                                       "macroTasto", tasto);
                        });
                        f->ImpostaRiferimentiAperti(riferimentiAperti);
                        return f;
                    },
                .routine = comune::ui::RoutineDi(pulsanti),
                .soloTasti = true,
                .ricordaPosto = true});
    comune::ui::TabellaRoutine<frmMacroPagina> macro = {{"CaricaMacroPagina", [](frmMacroPagina& p, int) {
                                                             p.CaricaMacroPagina();
                                                             return 0;
                                                         }}};
    // The fixed size works out at 690 by 250.
    r.Registra({.nome = "frmMacroPagina",
                .titolo = titolo(189),
                .ruolo = RuoloFinestra::MacroPagina,
                .display = {"TEXT", "GRAPHIC"},
                .dimensioni = fisso(10350 / 15, 3750 / 15),
                .crea = [](progetto::ui::DocumentoQt& d, QSize) -> QWidget* { return new frmMacroPagina(d); },
                .routine = comune::ui::RoutineDi(macro)});
    RegistraAutoLink(main);
    // The key-macro dialog on key n of the current page: from the keypad panel and from the cross
    // references. A key refused has said why.
    main.Operazioni().finestre.macroTasto = [finestra](int tasto) {
        if (!finestra) return;
        // Set before the key is checked, so it stays the current key even when the dialog refuses
        // it.
        TastoCorrente() = tasto;
        QPointer<comune::ui::FinestraPrincipale> f = finestra;
        // False means the key was refused. A cancelled dialog returns true as well, so the link
        // bar is then refreshed without need but without harm.
        if (!MostraMacroPulsante(finestra, finestra->Documento(), tasto, FiguraTasto(*finestra, tasto),
                                 [f] { if (f) MostraLedPagina(*f); }))
            return;
        // A key may now carry a page link or have lost one.
        finestra->AggiornaBarraLink();
    };
}

}  // namespace parvela::tasti::ui
