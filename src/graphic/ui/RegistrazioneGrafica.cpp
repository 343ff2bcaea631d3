/*
 * Enters the four graphic windows in the main window's editor registry and ties them to one shared
 * session. Each registration holds a factory that the registry can call later, so the factories
 * capture the shared pointer by value and every window made gets its own hold on the session. Two
 * further links are made here: document changes clear copied objects and selections whose numbers
 * have gone stale, and the cross references get a way to open a touch key's dialog.
 */
#include "graphic/ui/RegistrazioneGrafica.h"

#include <algorithm>
#include <utility>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/ui/TestoUi.h"
#include "graphic/SessioneGrafica.h"
#include "graphic/ui/FinestraGrafica.h"
#include "graphic/ui/TitolareSessione.h"
#include "graphic/ui/frmAllarmiGraph.h"
#include "graphic/ui/frmProprieta.h"
#include "graphic/ui/frmMacroPulsanteGraph.h"
#include "graphic/ui/frmToolWindow.h"
#include "project/DocumentoProgetto.h"
#include "project/ui/DocumentoQt.h"
#include "common/ui/FinestraPrincipale.h"
#include "common/ui/RegistroEditori.h"

namespace parvela::grafico::ui {

void RegistraGrafica(comune::ui::FinestraPrincipale& main, comune::StatoFinestre& stato,
                     std::shared_ptr<SessioneGrafica> sessione, ApertoreVariabile apriVariabile) {
    // Only the address is stored: `stato` has to live as long as anything reaches it through the
    // session.
    sessione->finestreCondivise = &stato;
    TieniSessione(main, sessione);
    // Copied objects and selections name pages and alarms by number: once a number may name another
    // page or alarm (another project opened, created or received; pages or alarms inserted or
    // deleted) they are forgotten, so that a paste never brings objects that were not copied.
    progetto::ui::DocumentoQt& documento = main.Documento();
    using Elenco = progetto::DocumentoProgetto::Elenco;
    // The two numberings seen last live inside the lambda, which is why it is mutable. They are
    // compared separately: if the page numbering goes from 4 to 5 and the alarm one stays, only
    // the page side is forgotten. The session is captured as a plain pointer; `main` is the
    // connection's context and holds the session, so the slot ends with it.
    QObject::connect(&documento, &progetto::ui::DocumentoQt::cambiato, &main,
                     [s = sessione.get(), &documento, pagine = documento.Documento().Numerazione(Elenco::Pagine),
                      allarmi = documento.Documento().Numerazione(Elenco::Allarmi)](unsigned) mutable {
                         const progetto::DocumentoProgetto& d = documento.Documento();
                         if (d.Numerazione(Elenco::Pagine) != pagine) {
                             pagine = d.Numerazione(Elenco::Pagine);
                             s->DimenticaPagine();
                         }
                         if (d.Numerazione(Elenco::Allarmi) != allarmi) {
                             allarmi = d.Numerazione(Elenco::Allarmi);
                             s->DimenticaAllarmi();
                         }
                     });
    using comune::RuoloFinestra;
    // X_max and Y_max are the last coordinates, hence the + 1: an X_max of 239 gives 240 pixels.
    // The floors of 64 and 32 keep a usable window when the terminal's values are zero or very
    // small.
    auto pixel = [](const catalogo::ConfigurazioneTerminale& c) { return QSize(std::max(64, c.X_max + 1), std::max(32, c.Y_max + 1)); };
    auto fisso = [](int w, int h) { return [w, h](const catalogo::ConfigurazioneTerminale&) { return QSize(w, h); }; };
    // The text is looked up each time the caption is asked for, not once at registration.
    auto titolo = [](int n) { return [n](const QString&) { return comune::ui::TestoUi(n); }; };
    comune::ui::RegistroEditori& r = main.Editori();
    // `apriVariabile` is moved into this factory, so it must not be used further down; `sessione`
    // is copied, as the later registrations still need it.
    r.Registra({.nome = "frmDisplayGraph",
                // The same caption in every interface language, with the project language's name.
                .titolo = [](const QString& lingua) { return "Display: " + lingua; },
                .ruolo = RuoloFinestra::Pagine,
                .display = {"GRAPHIC"},
                .dimensioni = pixel,
                .crea = CorpoEditorGrafico(sessione, std::move(apriVariabile)),
                .routine = RoutineEditorGrafico(),
                .ricordaPosto = true});
    // Unlike the page editor's, this caption begins with an interface text. The alarm editor takes
    // no variable opener.
    r.Registra({.nome = "frmAllarmiGraph",
                .titolo = [](const QString& lingua) { return comune::ui::TestoUi(171) + ": " + lingua; },
                .ruolo = RuoloFinestra::Allarmi,
                .display = {"GRAPHIC"},
                .dimensioni = pixel,
                .crea = CorpoEditorAllarmi(sessione),
                .routine = RoutineEditorAllarmi(),
                .ricordaPosto = true});
    r.Registra({.nome = "frmToolWindow",
                .titolo = titolo(283),
                .ruolo = RuoloFinestra::Strumenti,
                .display = {"GRAPHIC"},
                .dimensioni = fisso(160, 330),
                .crea = [sessione](progetto::ui::DocumentoQt& d, QSize) -> QWidget* {
                    auto* w = new frmToolWindow(d, *sessione);
                    // The constructor is handed the session itself, not a share in its ownership;
                    // this call adds the share.
                    TieniSessione(*w, sessione);
                    return w;
                },
                .routine = {},
                .ricordaPosto = true});
    r.Registra({.nome = "frmProprieta",
                .titolo = titolo(284),
                .ruolo = RuoloFinestra::Proprieta,
                .display = {"GRAPHIC"},
                .dimensioni = fisso(230, 330),
                .crea = [sessione](progetto::ui::DocumentoQt& d, QSize) -> QWidget* {
                    auto* w = new frmProprieta(d, *sessione);
                    TieniSessione(*w, sessione);
                    return w;
                },
                .routine = {},
                .ricordaPosto = true});
    // The cross references open a touch key's dialog on KEYS object n of the current page.
    main.Operazioni().finestre.macroTastoTouch = [&main, s = sessione.get()](int oggetto) {
        // Document, page, terminal and palette values are read when the dialog opens, so it works
        // on the state of that moment.
        progetto::DocumentoProgetto& doc = main.Documento().Documento();
        // Pages count from 1: a current page of 0 becomes page 1.
        ModificaPulsanteGrafico(&main, doc, std::max(1, doc.Sessione().PaginaCorrente), oggetto,
                                ContestoTerminale(doc.Terminale(), s->strumenti), s->dialoghi);
    };
}

}  // namespace parvela::grafico::ui
