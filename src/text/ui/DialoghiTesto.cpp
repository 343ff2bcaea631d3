#include "text/ui/DialoghiTesto.h"

#include <algorithm>
#include <utility>

#include <QPointer>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/IniReader.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "project/ui/DocumentoQt.h"
#include "common/OperazioniAree.h"
#include "common/StatoFinestre.h"
#include "graphic/CaratteriSpeciali.h"
#include "text/EditorTesto.h"
#include "text/ui/EsportaImporta.h"
#include "text/ui/frmGoPage.h"
#include "text/ui/frmOpzioniPagina.h"
#include "text/ui/frmTabellaStringhe.h"
#include "project/DocumentoProgetto.h"
#include "project/ProfiloCatalogo.h"

namespace parvela::text::ui {

namespace {
QPointer<frmGoPage>& VaiA() {
    static QPointer<frmGoPage> f;
    return f;
}
QPointer<frmOpzioniPagina>& Opzioni() {
    static QPointer<frmOpzioniPagina> f;
    return f;
}
std::string Display(const progetto::ui::DocumentoQt& documento) { return comune::Maiuscolo(documento.Terminale().ConfigurazioneTerminale.Display); }
}  // namespace

frmGoPage* VaiAAperto() { return VaiA(); }
frmOpzioniPagina* OpzioniAperte() { return Opzioni(); }

// Modeless: a command that arrives while it is open closes it and opens it in the new mode, so a
// list filled for one mode is never applied under another.
void MostraVaiA(QWidget* principale, progetto::ui::DocumentoQt& documento, const comune::StatoFinestre& stato,
                VaiAProgetto vai) {
    if (VaiA()) VaiA()->close();
    delete VaiA().data();
    if (Display(documento) == "NONE") return;
    const bool grafico = Display(documento) == "GRAPHIC";
    const ContenutoVaiA c = CaricaVaiA(documento.Modello(), grafico, stato.ModalitaVaiA);
    auto* f = new frmGoPage(c, [vai, grafico, doc = &documento](const ContenutoVaiA& c, const AzioneVaiA& a) {
        // The dialog stays open while a build runs: its adds are the user's edits, refused and told here.
        if (c.Aggiunta() && a.aggiungi > 0 && !progetto::DocumentoProgetto::Modificabile()) {
            progetto::SegnalaProgettoFermo();
            return;
        }
        // What was added or deleted since the list was last filled counts, so the adds end at the
        // number chosen.
        int aggiungi = a.aggiungi;
        if (c.Aggiunta() && aggiungi > 0)
            aggiungi = std::max(0, aggiungi - (CaricaVaiA(doc->Modello(), grafico, c.modalita).totale - c.totale));
        if (!c.Allarmi()) StatoEditoriTesto().CellaCorrente = 1;
        if (a.vaiA > 0) vai(c.Allarmi(), c.Aggiunta(), a.vaiA);
        if (aggiungi > 0) vai(c.Allarmi(), c.Aggiunta(), aggiungi);
    }, principale);
    // Its list is the open project's: a project opened, created or received in its place closes it, so a
    // choice made on one project's pages or alarms never lands on another's. A save keeps it. Pages or
    // alarms changed by another window, an undo or a language edit fill the list again.
    using Elenco = progetto::DocumentoProgetto::Elenco;
    const Elenco elenco = c.Allarmi() ? Elenco::Allarmi : Elenco::Pagine;
    auto cambiato = [f, grafico, elenco, doc = &documento, numerazione = documento.Documento().Numerazione(elenco)](
                        unsigned parti) mutable {
        if ((parti & progetto::ParteFile) && (parti & progetto::ParteLingue)) {
            f->close();
            return;
        }
        if (!(parti & (progetto::ParteLingue | progetto::ParteSessione))) return;
        const unsigned ora = doc->Documento().Numerazione(elenco);
        const bool stessaNumerazione = std::exchange(numerazione, ora) == ora;
        f->Ricarica(CaricaVaiA(doc->Modello(), grafico, f->Contenuto().modalita), stessaNumerazione);
    };
    QObject::connect(&documento, &progetto::ui::DocumentoQt::cambiato, f, cambiato);
    VaiA() = f;
    f->show();
}

void MostraTabellaStringhe(QWidget* principale, progetto::ui::DocumentoQt& documento) {
    ApriTabellaStringhe(principale, documento.Documento(), progetto::ProfiloDaTerminale(documento.Terminale()));
}

void MostraEsporta(QWidget* principale, progetto::ui::DocumentoQt& documento) {
    EsportaTestiLingua(principale, documento.Documento(), progetto::ProfiloDaTerminale(documento.Terminale()));
}

// The language limit is program-wide, read afresh at every import.
void MostraImporta(QWidget* principale, progetto::ui::DocumentoQt& documento) {
    ImportaTestiLingua(principale, documento.Documento(), progetto::ProfiloDaTerminale(documento.Terminale()),
                       comune::LeggiValoreConfigurazione("Parameters", "MAX_LANG", ""));
}

void RegistraDialoghiTesto(comune::OperazioniFinestre& o, QWidget* principale, progetto::ui::DocumentoQt& documento,
                           const comune::StatoFinestre& stato, ChiamaPerNome chiama) {
    progetto::ui::DocumentoQt* doc = &documento;
    const comune::StatoFinestre* st = &stato;
    o.opzioniPagina = [principale, doc, st] {
        if (Display(*doc) == "NONE" || Display(*doc).empty() || Opzioni()) return;
        const auto& t = doc->Terminale().ConfigurazioneTerminale;
        ModelloOpzioni m;
        m.grafico = Display(*doc) == "GRAPHIC";
        m.touch = ModelloTouch(t.LineaModello);
        m.colori = comune::Maiuscolo(t.DisplayColori) == "YES";
        m.led = t.Leds != "NO";
        auto modifica = [doc](const std::function<void(progetto::ModelloProgetto&)>& f) { doc->Documento().Esegui(f); };
        auto* f = new frmOpzioniPagina(doc->Modello(), m, st->EditorAllarmiAttivo != 0, comune::OffsetLingua(),
                                       modifica, principale);
        f->setAttribute(Qt::WA_DeleteOnClose);
        Opzioni() = f;
        // Modal for the user, without a nested loop: the boxes follow the document when it is stored.
        f->open();
    };
    o.caratteriSpeciali = [doc, st, chiama] {
        if (Display(*doc) != "TEXT") return;
        const std::string& ultimo = grafico::Picker().FormCarSpeciali;
        const bool allarmi = ultimo == "frmAllarmiText" || (ultimo != "frmDisplayText" && st->EditorAllarmiAttivo);
        chiama(allarmi ? "frmAllarmiText" : "frmDisplayText", "CaratteriSpeciali", 255);
    };
}

}  // namespace parvela::text::ui
