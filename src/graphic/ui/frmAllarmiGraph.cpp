/*
 * Shows the current alarm as a picture kept in a pixel buffer and turns mouse, keys and named
 * routines into edits of the project document. Canvas events reach the interaction object, which
 * calls back here to create, delete, select or outline objects; each edit runs inside the
 * document's Esegui and is followed by a redraw from the model. The selection lives in three
 * places that must agree: the interaction object's index, the session's selezioneAllarme that
 * other windows listen to, and multipla_, the (alarm, object) pairs of a band. Object numbers are
 * positions, so whatever renumbers objects or alarms must also reset these. The listeners
 * registered in the constructor capture this and are removed in the destructor.
 */
#include "graphic/ui/frmAllarmiGraph.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "graphic/StrumentiGrafici.h"
#include "graphic/draw/DisegnoAllarme.h"
#include "graphic/ui/EditorAttivo.h"
#include "graphic/ui/FinestraGrafica.h"
#include "graphic/ui/TitolareSessione.h"
#include "platform/MessageSink.h"
#include "platform/SettingsStore.h"
#include "project/DocumentoProgetto.h"
#include "project/ui/DocumentoQt.h"
#include "graphic/SessioneGrafica.h"

namespace parvela::grafico::ui {

using progetto::ModelloProgetto;
using progetto::Ub;

frmAllarmiGraph::frmAllarmiGraph(progetto::DocumentoProgetto& documento, SessioneGrafica& sessione, QWidget* genitore,
                                 bool ascolta)
    : QWidget(genitore), doc_(documento), sessione_(sessione),
      interazione_(RegoleAllarme(), documento, *this, sessione.strumenti) {
    // The starting value for DocumentoCambiato, which takes any later difference as a sign that
    // alarms were renumbered.
    numerazione_ = doc_.Numerazione(progetto::DocumentoProgetto::Elenco::Allarmi);
    setObjectName("frmAllarmiGraph");
    tela_ = TelaGrafica::Metti(*this, *this);
    // Corrected in the shared tools before the first redraw, because the canvas size is computed
    // from this factor.
    sessione_.strumenti.FattoreZoom = ZoomValido(sessione_.strumenti.FattoreZoom);
    tela_->setCursor(CursoreStrumento(sessione_.strumenti.StrumentoGrafico));
    // This runs on every palette change, not just a zoom. A canvas width differing from the
    // picture's tells the two apart: only then is the picture rebuilt, otherwise a new cursor and
    // a repaint are enough.
    chiaveStrumenti_ = sessione_.strumenti.Ascolta([this] {
        tela_->setCursor(CursoreStrumento(sessione_.strumenti.StrumentoGrafico));
        if (Parametri().LarghezzaTela() != pittore_.Larghezza()) {
            // A new zoom: the window follows its canvas.
            Ridisegna();
            // SeguiZoom comes after Ridisegna, which has by then given the canvas its new fixed
            // size. The flag says whether this editor, number 1, is the active one.
            SeguiZoom(*this, EditoreGraficoAttivo(sessione_) == 1);
        } else {
            tela_->update();
        }
    });
    // With ascolta false the caller must pass the changes to DocumentoCambiato itself, as
    // CorpoEditorAllarmi does through a signal; listening here as well would handle each change
    // twice.
    if (ascolta) chiaveDocumento_ = doc_.Ascolta([this](unsigned parti) { DocumentoCambiato(parti); });
    // The page editor's activation leaves nothing selected here.
    chiaveEditore_ = AscoltaEditoreAttivo(sessione_, [this] {
        if (EditoreGraficoAttivo(sessione_) != 1) Seleziona(-1);
    });
    // An object chosen in the property window's list.
    chiaveSelezione_ = sessione_.selezioneAllarme.Ascolta([this] {
        const int n = sessione_.selezioneAllarme.Unico();
        // The comparison stops the echo of this window's own Selezionato, which writes the same
        // list. During a drag the interaction keeps its object, whatever the list says.
        if (n > 0 && n != interazione_.Selezionato() && !interazione_.Trascinando()) {
            // Set directly and not through Seleziona, which would write the list again from inside
            // its own notification.
            interazione_.ImpostaSelezionato(n);
            tela_->update();
        }
    });
    // The property window's Enter and Delete on one of this alarm's objects.
    RegistraAzioniEditore(sessione_, 1, {[this](int n) {
                                  // The selection comes first because DoppioClic takes no index
                                  // and works on the selected object.
                                  Seleziona(n);
                                  DoppioClic();
                              },
                              [this](int n) { Elimina(n, true); }, this});
    Ridisegna();
}

// The callbacks go before the members they use. The selection listener is removed before the list
// is emptied, so that emptying cannot call back into a window being destroyed.
frmAllarmiGraph::~frmAllarmiGraph() {
    TogliAzioniEditore(sessione_, 1, this);
    SmettiEditoreAttivo(sessione_, chiaveEditore_);
    sessione_.selezioneAllarme.Smetti(chiaveSelezione_);
    sessione_.selezioneAllarme.Svuota();
    sessione_.strumenti.Smetti(chiaveStrumenti_);
    // The key stays 0 when the window was built without listening to the document.
    if (chiaveDocumento_) doc_.Smetti(chiaveDocumento_);
}

QWidget* frmAllarmiGraph::Tela() const { return tela_; }

void frmAllarmiGraph::DocumentoCambiato(unsigned parti) {
    // Alarms inserted or deleted: the selection's numbers may name other alarms and objects.
    const unsigned numerazione = doc_.Numerazione(progetto::DocumentoProgetto::Elenco::Allarmi);
    // The exchange stores the new numbering while comparing the old one, so one renumbering is
    // acted upon once.
    const bool rinumerati = std::exchange(numerazione_, numerazione) != numerazione;
    // A drag under way holds positions and an index from before the change, so it is broken off
    // before the selection or the picture is touched.
    if (rinumerati || (parti & (progetto::ParteLingue | progetto::ParteSessione | progetto::ParteFile)))
        interazione_.InterrompiTrascinamento();
    if (rinumerati) multipla_.clear();
    if (!(parti & (progetto::ParteSessione | progetto::ParteLingue | progetto::ParteFile | progetto::ParteImmagini)))
        return;
    // Showing an alarm leaves nothing selected (`CaricaPaginaGrafica`).
    if (rinumerati || (parti & (progetto::ParteSessione | progetto::ParteFile))) Seleziona(-1);
    // A session change alone keeps the list: its pairs carry their alarm number, and Sopra marks
    // only those of the alarm on show. Another file makes all the pairs meaningless.
    if (parti & progetto::ParteFile) multipla_.clear();
    Ridisegna();
}

// The result is at least 1, even in a project without alarms, so it may name an alarm that does
// not exist; callers that read the alarm test the pointer from Allarme1. With 3 alarms a stored 5
// gives 3, with none it gives 1.
int frmAllarmiGraph::Allarme() const {
    return std::clamp(doc_.Sessione().AllarmeCorrente, 1, std::max(1, NumeroAllarmi(doc_.Modello())));
}

// Adds the project's selected colours, which new objects take, to the values ContestoAllarme
// derives from terminal and palette.
ContestoEditor frmAllarmiGraph::Contesto() const {
    ContestoEditor c = ContestoAllarme(doc_.Terminale(), sessione_.strumenti);
    c.foreNuovi = doc_.Modello().Dati.ForeColorSelected;
    c.backNuovi = doc_.Modello().Dati.BackColorSelected;
    return c;
}

// Starts from the terminal's general values and replaces what differs for alarms: no touch, the
// alarm page limits and the alarm's own drawing area.
ContestoEditor ContestoAllarme(const catalogo::StatoTerminale& terminale, const StrumentiGrafici& s) {
    ContestoEditor c = ContestoTerminale(terminale, s);
    c.touch = false;
    c.pagine = kPagineAllarmi;
    // The added 1 turns the highest pixel coordinate into a size: an X_max of 239 means 240
    // pixels. The area depends on c.zoom, so it must be computed again after a zoom change.
    c.area = DimensionaFinestraDisponibile(c.modello, c.display.X_max + 1, c.display.Y_max + 1, c.PixelPerColonna,
                                           c.PixelPerRiga, c.zoom)
                 .area;
    return c;
}

// Built anew at each call from document and palette, so a caller sees a new zoom or alarm at once;
// the tools listener relies on this to notice a zoom.
ParametriDisegno frmAllarmiGraph::Parametri() const {
    const ContestoEditor c = ContestoTerminale(doc_.Terminale(), sessione_.strumenti);
    return ParametriAllarme(ParametriDisegnoDa(c, doc_.Modello()), doc_.Modello(), Allarme(), c.modello);
}

void frmAllarmiGraph::Ridisegna() {
    const ParametriDisegno d = Parametri();
    // The buffer is replaced only when its size changes; otherwise DisegnaOggetti draws over the
    // existing one.
    if (pittore_.Larghezza() != d.LarghezzaTela() || pittore_.Altezza() != d.AltezzaTela())
        pittore_.Ridimensiona(d.LarghezzaTela(), d.AltezzaTela(), 0);
    tela_->setFixedSize(d.LarghezzaTela(), d.AltezzaTela());
    // Objects first, outline second: the outline is XORed into this same picture, so drawing the
    // objects afterwards would cover it.
    DisegnaOggetti(pittore_, doc_.Modello(), Allarme(), d);
    interazione_.RidisegnaContorno();
    tela_->update();
}

void frmAllarmiGraph::Attiva() {
    // The palette hides the tools alarms lack, the property window lists the alarm's objects and the
    // page editor lets its selection go: they follow the change.
    if (AttivaEditoreGrafico(sessione_, 1)) return;
    StrumentiGrafici& s = sessione_.strumenti;
    // Reached when AttivaEditoreGrafico returns false. A tool that alarms lack is replaced by the
    // select tool, and Notifica lets the listeners follow, this window's cursor among them.
    if (!StrumentoAllarme(s.StrumentoGrafico)) {
        s.StrumentoGrafico = Strumento::Seleziona;
        s.Notifica();
    }
}

// The way to select from code: it sets the interaction's index, then does by hand what the
// interaction's callback Selezionato does after a click.
void frmAllarmiGraph::Seleziona(int indice) {
    interazione_.ImpostaSelezionato(indice);
    Selezionato(indice);
}

// Publishes the choice to the shared list; zero or a negative index means nothing selected and
// empties it. Outside a drag multipla_ is left as it is, so a selection made from code does not
// undo a band's choice.
void frmAllarmiGraph::Selezionato(int indice) {
    if (indice > 0) sessione_.selezioneAllarme.Imposta({indice});
    else sessione_.selezioneAllarme.Svuota();
    // A click that takes an object makes it the whole of the selection list.
    if (indice > 0 && interazione_.Trascinando()) multipla_ = {{Allarme(), indice}};
    tela_->update();
}

// The interaction reports bare object numbers; the alarm is added here so the pairs stay
// meaningful when another alarm is shown.
void frmAllarmiGraph::BandaScelta(const std::vector<int>& oggetti) {
    multipla_.clear();
    for (int i : oggetti) multipla_.emplace_back(Allarme(), i);
}

void frmAllarmiGraph::Aggiorna() { tela_->update(); }

// Drawing the same rectangle a second time restores the pixels below, so each outline must be
// repeated with equal coordinates to vanish.
void frmAllarmiGraph::ContornoXor(const CRect& r) { pittore_.ContornoXor(r.Left, r.Top, r.Right, r.Bottom); }

// Without ink the point takes the editor's background colour, which makes the same call work as an
// eraser.
void frmAllarmiGraph::Penna(double px, double py, bool inchiostro) {
    // The strokes live on the canvas only, and may leave the area: the next redraw clears them.
    const ColoreRGB colore = inchiostro ? static_cast<ColoreRGB>(sessione_.strumenti.ColoreInchiostro)
                                        : Parametri().sfondoEditor;
    const int x = static_cast<int>(comune::ArrotondaPari(px)), y = static_cast<int>(comune::ArrotondaPari(py));
    // Tested after rounding, on the very pixel to be set; a point outside the picture is dropped
    // without a repaint.
    if (x < 0 || y < 0 || x >= pittore_.Larghezza() || y >= pittore_.Altezza()) return;
    pittore_.Punto(x, y, colore);
    tela_->update();
}

void frmAllarmiGraph::Messaggio(int id) { comune::MessaggioRisorsa(id, 0, platform::Stile::Exclamation); }

void frmAllarmiGraph::Elimina(int indice, bool chiedi) {
    const progetto::Pagina* a = Allarme1(doc_.Modello(), Allarme());
    // Object numbers start at 1 and Ub is the last valid one. With nothing selected the index is
    // below 1, so the call ends before any question is asked.
    if (!a || indice < 1 || indice > Ub(a->FunzioniGrafiche)) return;
    // Copied before the dialog opens, so the question does not depend on a reference into the
    // model.
    const std::string tipo = a->FunzioniGrafiche[size_t(indice)].Tipo;
    if (chiedi) {
        const int r = comune::MessaggioRisorsa(145, 144, platform::Stile::YesNo + platform::Stile::Question,
                                               DomandaCancella({}, tipo, indice));
        if (r != platform::Risposta::Yes) return;
    }
    const int allarme = Allarme();
    bool tolto = false;
    // The lambda reports through tolto whether an object really went; if not, the selection, the
    // clipboard list and multipla_ stay valid and are left alone.
    doc_.Esegui([&](ModelloProgetto& p) { tolto = CancellaControlloAllarme(p, allarme, indice); });
    if (!tolto) return;
    // The property list, refilled, takes its first entry: object 1 while any is left.
    Seleziona(NumeroOggettiAllarme(doc_.Modello(), allarme) >= 1 ? 1 : -1);
    // The indexes behind the removed object changed: a band's choice would name other objects.
    sessione_.appuntiAllarme.lista.clear();
    multipla_.clear();
    Ridisegna();
}

// Tells the user the outcome of a paste once the edit is complete: first the general message, then
// one list for each group of adjusted objects. The redraw precedes the selection, and the last
// pasted object is selected only when there was no general message.
void frmAllarmiGraph::Esito(const EsitoIncolla& e) {
    if (e.messaggio) comune::MessaggioRisorsa(e.messaggio, 0, platform::Stile::Information);
    AvvisaElencoIncolla(e, kMsgIncollatiNellArea, e.spostati);
    AvvisaElencoIncolla(e, kMsgIncollatiOltreArea, e.troppoGrandi);
    AvvisaElencoIncolla(e, kMsgFigureConvertite, e.figureConvertite);
    Ridisegna();
    if (!e.messaggio && e.ultimo > 0) Seleziona(e.ultimo);
}

void frmAllarmiGraph::SulPrimoAllarme(const std::function<void(ModelloProgetto&)>& modifica) {
    // A project without alarm pages gets its first for what is drawn or pasted into it, in the same
    // edit, and keeps none when nothing was.
    const bool colori = Contesto().Colori();
    doc_.Esegui([&](ModelloProgetto& p) {
        const bool primo = CreaPrimoAllarme(p, colori, comune::OffsetLingua());
        modifica(p);
        // Both conditions matter: an alarm that was already there stays even when empty, and a new
        // one stays once it holds an object.
        if (primo && NumeroOggettiAllarme(p, 1) == 0) TogliPrimoAllarme(p);
    });
}

// Returns the new object's number, or 0 when nothing was created. A line keeps its two end points
// as given, since its direction counts; the other tools first turn them into a band.
int frmAllarmiGraph::Crea(int t, PuntoTela inizio, PuntoTela fine) {
    const ContestoEditor c = Contesto();
    const StrumentiGrafici& s = sessione_.strumenti;
    // In a project without alarms this is 1, the very alarm that SulPrimoAllarme is about to add.
    const int allarme = Allarme();
    int nuovo = 0;
    if (t == Strumento::Linea) {
        // On a colour display a line is always drawn in ink; on a monochrome one only while the
        // active colour equals the ink colour.
        const bool inchiostro = c.Colori() ? true : s.ColoreAttivo == s.ColoreInchiostro;
        SulPrimoAllarme([&](ModelloProgetto& p) {
            nuovo = CreaLineaAllarme(p, allarme, inizio.x, inizio.y, fine.x, fine.y, inchiostro, c);
        });
        return nuovo;
    }
    const Banda banda = BandaCreazione(interazione_.Regole(), t, inizio, fine, c, s);
    const DialoghiCreazione d = DialoghiFinestra(this, doc_, sessione_.dialoghi);
    SulPrimoAllarme([&](ModelloProgetto& p) { nuovo = CreaOggettoAllarme(p, allarme, t, banda, c, d); });
    return nuovo;
}

void frmAllarmiGraph::Premi(Qt::MouseButton b, QPointF pos) {
    // Every press empties the selection list, also one outside the area.
    multipla_.clear();
    // Forwarded after the clearing, because a press that takes an object comes back through
    // Selezionato, which fills multipla_ with that object.
    interazione_.Premi(unsigned(b), pos.x(), pos.y());
}

void frmAllarmiGraph::Muovi(Qt::MouseButtons b, QPointF pos) { interazione_.Muovi(unsigned(b), pos.x(), pos.y()); }

void frmAllarmiGraph::Rilascia(Qt::MouseButton b, QPointF pos) { interazione_.Rilascia(unsigned(b), pos.x(), pos.y()); }

void frmAllarmiGraph::Tasto(int tasto) { interazione_.Tasto(TastoDaQt(tasto)); }

void frmAllarmiGraph::DoppioClic() {
    const int n = OggettoSelezionato();
    // With a drawing tool in hand a double click edits nothing, and neither does one with no
    // object selected.
    if (sessione_.strumenti.StrumentoGrafico != Strumento::Seleziona || n < 1) return;
    const progetto::Pagina* a = Allarme1(doc_.Modello(), Allarme());
    // Noted before the edit, while the object is still the one that was clicked. The handles are
    // hidden last, after Seleziona has set the selection anew.
    const bool testo = a && n <= Ub(a->FunzioniGrafiche) && a->FunzioniGrafiche[size_t(n)].Tipo == "TEXT";
    if (!ModificaTestoOImmagine(this, doc_, Allarme(), n, Contesto(), sessione_.dialoghi)) return;
    Ridisegna();
    Seleziona(n);
    // An edited text stays selected with its handles hidden; a new picture keeps them.
    if (testo) interazione_.NascondiManiglie();
}

std::optional<int> frmAllarmiGraph::Chiama(std::string_view r, int argomento) {
    return comune::ui::ChiamaTabella(Routine(), *this, r, argomento);
}

// A move that leads nowhere, such as one past the last alarm, gives the same number back and
// leaves the document alone.
void frmAllarmiGraph::Vai(MossaAllarme mossa) {
    const int allarme = Allarme();
    const int n = AllarmeDopo(allarme, NumeroAllarmi(doc_.Modello()), mossa);
    if (n != allarme) doc_.ImpostaAllarme(n);
}

void frmAllarmiGraph::Incolla(int statoAppunti, bool intero) {
    const int allarme = Allarme();
    const ContestoEditor c = Contesto();
    AppuntiAllarme& aa = sessione_.appuntiAllarme;
    // A copy, so forcing a state for this one paste does not change the session's clipboard. A
    // statoAppunti of 0 keeps the stored state; 3 pastes a copied zone and 4 a cut one.
    Appunti x = sessione_.appunti;
    if (statoAppunti) x.Stato = statoAppunti;
    EsitoIncolla e;
    SulPrimoAllarme([&](ModelloProgetto& p) {
        e = intero ? IncollaAllarmeGraph(p, allarme, c, aa, x) : IncollaZonaAllarme(p, allarme, c, aa, x);
    });
    // Called after the edit has ended, so its message boxes do not open while the document is
    // being changed.
    Esito(e);
}

void frmAllarmiGraph::Sfoglia(Sfoglio verso) {
    switch (verso) {
        case Sfoglio::Avanti: return Vai(MossaAllarme::Avanti);
        case Sfoglio::Indietro: return Vai(MossaAllarme::Indietro);
        case Sfoglio::Ultima: return Vai(MossaAllarme::Ultima);
        case Sfoglio::Prima: return Vai(MossaAllarme::Prima);
    }
}

const comune::ui::TabellaRoutine<frmAllarmiGraph>& frmAllarmiGraph::Routine() {
    using F = frmAllarmiGraph;
    auto ridisegna = [](F& f, int) {
        f.Ridisegna();
        return 0;
    };
    auto vai = [](MossaAllarme m) {
        return [m](F& f, int) {
            f.Vai(m);
            return 0;
        };
    };
    // Repeats the clipboard state in the windows' shared state; the copy and cut routines call it
    // after they have changed the clipboard.
    auto stato = [](F& f) { f.sessione_.Finestre().StatoAppuntiOggetti = f.sessione_.appunti.Stato; };
    // A whole-alarm or zone edit: the selection goes, the document takes the edit, the canvas redraws.
    using Taglio = void (*)(ModelloProgetto&, int allarme, int selezionato, const ContestoEditor&, AppuntiAllarme&, Appunti&);
    auto taglia = [stato](Taglio t) {
        return [t, stato](F& f, int) {
            // Alarm and selected object are read before Seleziona(-1) drops the selection. With
            // object 3 selected the cut still receives 3, although nothing is selected by the time
            // it runs.
            const int allarme = f.Allarme(), s = f.OggettoSelezionato();
            const ContestoEditor c = f.Contesto();
            f.Seleziona(-1);
            f.doc_.Esegui([&](ModelloProgetto& p) { t(p, allarme, s, c, f.sessione_.appuntiAllarme, f.sessione_.appunti); });
            stato(f);
            f.Ridisegna();
            return 0;
        };
    };
    // Built at the first call and shared by all windows of this class; the entries therefore hold
    // no window and receive it as their argument.
    static const comune::ui::TabellaRoutine<F> tabella = {
        {"AllarmeAvanti", vai(MossaAllarme::Avanti)},
        {"AllarmeIndietro", vai(MossaAllarme::Indietro)},
        {"AllarmePrima", vai(MossaAllarme::Prima)},
        {"AllarmeUltima", vai(MossaAllarme::Ultima)},
        {"CaricaPaginaGrafica", [](F& f, int n) {
             // A number outside the existing alarms is ignored, yet the routine still returns 0,
             // since nullopt is kept for unknown names.
             if (n >= 1 && n <= NumeroAllarmi(f.doc_.Modello())) f.doc_.ImpostaAllarme(n);
             return 0;
         }},
        {"RidisegnaTutto", ridisegna},
        {"DisegnaOggetti", ridisegna},
        {"CopiaSelezioneInAppunti", [stato](F& f, int) {
             CopiaZonaAllarme(f.sessione_.appuntiAllarme, f.sessione_.appunti, f.multipla_);
             stato(f);
             return 0;
         }},
        {"TagliaZonaSelezionata", taglia([](ModelloProgetto& p, int allarme, int s, const ContestoEditor& c,
                                            AppuntiAllarme& aa, Appunti& a) { TagliaZonaAllarme(p, allarme, s, c, aa, a); })},
        {"CopiaAllarmeGraph", [stato](F& f, int) {
             AppuntiAllarme& aa = f.sessione_.appuntiAllarme;
             CopiaAllarmeGraph(f.doc_.Modello(), f.Allarme(), aa, f.sessione_.appunti);
             // The copied objects become the band selection, so Sopra marks them when there are at
             // least two.
             f.multipla_ = aa.lista;
             stato(f);
             return 0;
         }},
        {"TagliaAllarmeGraph", taglia([](ModelloProgetto& p, int allarme, int, const ContestoEditor& c, AppuntiAllarme& aa,
                                         Appunti& a) { TagliaAllarmeGraph(p, allarme, c, aa, a); })},
        {"IncollaZonaCopiata", [](F& f, int) { f.Incolla(3, false); return 0; }},
        {"IncollaZonaTagliata", [](F& f, int) { f.Incolla(4, false); return 0; }},
        {"IncollaAllarmeGraph", [](F& f, int) { f.Incolla(0, true); return 0; }},
        {"CancellaOggetto", [](F& f, int) { f.Elimina(f.OggettoSelezionato(), true); return 0; }},
        {"Attiva", [](F& f, int) { f.Attiva(); return 0; }},
        {"CancellaTutto", [](F& f, int) {
             // Selection and list are emptied before the edit, so a repaint it sets off finds no
             // number of a removed object.
             const int allarme = f.Allarme();
             f.Seleziona(-1);
             f.multipla_.clear();
             f.doc_.Esegui([&](ModelloProgetto& p) { CancellaTuttoAllarme(p, allarme); });
             f.Ridisegna();
             return 0;
         }},
    };
    return tabella;
}

// ---- What the canvas shows ----

void frmAllarmiGraph::DipingiContenuto(QPainter& p) { p.drawImage(0, 0, pittore_.Immagine()); }

// Gathers what lies over the picture at this moment. The result holds pointers into the model's
// object list, so it serves one painting and must not be kept across an edit.
SopraTela frmAllarmiGraph::Sopra() const {
    const ContestoEditor c = Contesto();
    const auto [da, fi] = AngoliBanda(interazione_, c);
    SopraTela s = SopraConBanda(c.zoom, interazione_.StrumentoBanda(), da, fi,
                                PennaBanda(c.Colori(), c.zoom, interazione_.BandaSelezione()));
    const progetto::Pagina* a = Allarme1(doc_.Modello(), Allarme());
    // Without an alarm the band alone is shown, so the first object can still be drawn with
    // visible feedback.
    if (!a) return s;
    // The band selection's markers, then the handles of the selected object while they are shown.
    if (multipla_.size() > 1)
        for (const auto& [al, i] : multipla_)
            if (al == Allarme() && i >= 1 && i <= Ub(a->FunzioniGrafiche)) s.marcati.push_back(&a->FunzioniGrafiche[size_t(i)]);
    const int sel = OggettoSelezionato();
    if (interazione_.ManiglieMostrate() && sel <= Ub(a->FunzioniGrafiche)) {
        // A reference to the element in the model, not a local copy, so the lambda below stays
        // valid after this method returns.
        const FunzioneGrafica& o = a->FunzioniGrafiche[size_t(sel)];
        s.selezionato = &o;
        s.attiva = [&o](int m) { return ManigliaRidimensionaAllarme(o, m); };
    }
    return s;
}

// Returns a factory that owns a share of the session; each window it makes receives a share of its
// own.
std::function<QWidget*(progetto::ui::DocumentoQt&, QSize)> CorpoEditorAllarmi(std::shared_ptr<SessioneGrafica> sessione) {
    return [sessione = std::move(sessione)](progetto::ui::DocumentoQt& documento, QSize) -> QWidget* {
        // Read again for each window and before the constructor, which sizes the canvas from it. A
        // stored "2.7" is cut to 2 and then passed through ZoomValido.
        sessione->strumenti.FattoreZoom = ZoomValido(comune::AInt32(std::trunc(comune::Val(platform::GetSetting("Inizializzazione", "Zoom", "1")))));
        auto* f = new frmAllarmiGraph(documento.Documento(), *sessione, nullptr, false);
        // The holder is a child of the window, and Qt deletes children after the window's own
        // destructor has run, so that destructor can still use the session.
        TieniSessione(*f, sessione);
        // With f as the context object Qt drops the connection when the window dies, so the
        // captured pointer is not used afterwards.
        QObject::connect(&documento, &progetto::ui::DocumentoQt::cambiato, f,
                         [f](unsigned parti) { f->DocumentoCambiato(parti); });
        return f;
    };
}

comune::ui::TabellaRoutineCorpo RoutineEditorAllarmi() { return comune::ui::RoutineDi(frmAllarmiGraph::Routine()); }

}  // namespace parvela::grafico::ui
