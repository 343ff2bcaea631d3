/*
 * Drives the window that shows and edits one graphic page. Mouse and keys go to the interaction
 * object, changes to the project run inside the document's Esegui, and Ridisegna then paints the
 * page from the model into an off-screen picture that the canvas copies to the screen. After an
 * edit the order is redraw first, select second, because the redraw clears the marks. Tools,
 * clipboard, selection and active editor live in the session and are shared with other windows, so
 * the constructor subscribes to them and the destructor unsubscribes. The free functions build the
 * dialogs, terminal context and drawing parameters that do not depend on this window.
 */
#include "graphic/ui/FinestraGrafica.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <cmath>
#include <algorithm>
#include <utility>
#include <optional>

#include "common/draw/ImmagineEsterna.h"
#include "common/ui/Dialoghi.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/MessaggioRisorsa.h"
#include "common/ListaIntervalli.h"
#include "catalogue/FileConfigurazione.h"
#include "common/Testo.h"
#include "common/Codifica.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "graphic/EditorAllarme.h"
#include "graphic/SessioneGrafica.h"
#include "graphic/StrumentiGrafici.h"
#include "graphic/ui/EditorAttivo.h"
#include "graphic/ui/FileImmagini.h"
#include "graphic/ui/TitolareSessione.h"
#include "graphic/ui/frmInput.h"
#include "graphic/ui/frmMacroPulsanteGraph.h"
#include "graphic/ui/frmMenuGraph.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/DocumentoProgetto.h"
#include "project/ui/DocumentoQt.h"

namespace parvela::grafico::ui {

using progetto::FunzioneGrafica;
using progetto::ModelloProgetto;
using progetto::Ub;

// The HO_610 window is 20 pixels taller for the strip of arrow keys under the display.
constexpr int kAltezzaStriscia = 20;
// The touch-key dialog's message for a file that is no picture, with the file named.
constexpr int kMsgFileNonImmagine = 9825;

// The window's own dialogs where no answer was injected.
DialoghiCreazione DialoghiFinestra(QWidget* padre, const progetto::DocumentoProgetto& documento,
                                    const DialoghiCreazione& iniettati) {
    // Injected answers win, since only the empty entries are filled below. The functions made here
    // keep `padre` and a reference to `documento`, so the returned set must not be used after
    // either is gone.
    DialoghiCreazione d = iniettati;
    if (!d.Testo)
        d.Testo = [padre, &documento](DatiInput& dati) {
            dati.titolo = std::string(comune::TestoLingua(255));
            dati.prompt = std::string(comune::TestoLingua(254));
            dati.graficoTesto = true;
            MostraInput(padre, documento, dati);
        };
    if (!d.Codifica)
        d.Codifica = [padre](const progetto::Pixel& img, bool colori) {
            // The wait window shows the share of pixels read; only its own painting runs meanwhile,
            // never a click or a key that could edit the project the picture is going into.
            comune::ui::frmWait attesa(padre);
            attesa.show();
            // The repaint shows the emptied label at once: the encoding that follows holds the
            // event loop until its first progress call.
            attesa.Label2->clear();
            attesa.repaint();
            const std::string s = progetto::CreaStringaImmagine(img, colori, [&](int percento) {
                attesa.Label2->setText(QString::number(percento) + " %");
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
            attesa.repaint();
            return s;
        };
    if (!d.Immagine)
        d.Immagine = [padre, &documento](progetto::Pixel& img) {
            // The shared bitmap chooser: its title and filter, and the folder it remembers.
            const std::string nome = ScegliFileBmp(padre, documento);
            // A cancelled choice returns before `img` is touched, and so do the two refusals
            // below.
            if (nome.empty()) return false;
            std::string rifiuto;
            QImage q = comune::ImmagineEsterna(nome, &rifiuto);
            if (!rifiuto.empty()) {
                // A device, a pipe, a folder or an oversized file: named, and nothing is read.
                platform::MsgBox(rifiuto, platform::Stile::Exclamation);
                return false;
            }
            if (q.isNull()) {
                // Not a picture: the object stays as it was, and the user is told which file.
                comune::MessaggioRisorsa(kMsgFileNonImmagine, 0, platform::Stile::Exclamation, "\n" + nome);
                return false;
            }
            q = q.convertToFormat(QImage::Format_RGB32);
            // Pixels are appended row by row from the top, so pixel (x, y) ends at index y * width
            // + x. In a picture 3 wide and 2 high, pixel (1, 1) is number 4.
            img = progetto::Pixel{q.width(), q.height(), {}};
            for (int y = 0; y < q.height(); ++y)
                for (int x = 0; x < q.width(); ++x) img.rgb.push_back(static_cast<int32_t>(ColoreDaQt(q.pixel(x, y))));
            return true;
        };
    return d;
}

DialoghiCreazione DialoghiFinestra(FinestraGrafica* padre) {
    // This overload adds the two dialogs that need the editor window itself. The session's
    // injected answers pass through the first overload and are kept.
    DialoghiCreazione d = DialoghiFinestra(static_cast<QWidget*>(padre), padre->Documento(), padre->Sessione().dialoghi);
    // The variable editor opens on the new object (the last of the page) and its new page variable.
    if (!d.Variabile && padre->ApriVariabile)
        d.Variabile = [padre](ModelloProgetto& p, int pagina, int m, const std::string& tipo) {
            BersaglioVariabile b;
            b.cella = m;
            b.oggetto = NumeroOggetti(p, pagina);
            b.tipoOggetto = tipo;
            b.nuovo = true;
            // The size the band was drawn at.
            const StrumentiGrafici& s = padre->Sessione().strumenti;
            // The text size is a D followed by the width and height factors: width 2 and height 1
            // give D21.
            b.dimensioneTesto = "D" + std::to_string(s.FattoreLarghezzaTesto) + std::to_string(s.FattoreAltezzaTesto);
            return padre->ApriVariabile(b);
        };
    // A key just drawn is the page's last object; the dialog's answer joins the edit that made it.
    if (!d.Pulsante)
        d.Pulsante = [padre](ModelloProgetto& p, int pagina, int) {
            ModificaPulsanteGrafico(padre, padre->Documento(), p, pagina, NumeroOggetti(p, pagina), ContestoTerminale(padre->Terminale(), padre->Sessione().strumenti),
                                    padre->Sessione().dialoghi);
        };
    return d;
}

// The canvas is made before the subscriptions because their callbacks use it, and the first redraw
// comes last, when all is connected. With `ascolta` false the window does not listen to the
// document, and its creator must forward the changes to DocumentoCambiato, as CorpoEditorGrafico
// does.
FinestraGrafica::FinestraGrafica(progetto::DocumentoProgetto& documento, SessioneGrafica& sessione, QWidget* genitore,
                                 bool ascolta)
    : QWidget(genitore), doc_(documento), sessione_(sessione),
      interazione_(RegolePagina(), documento, *this, sessione.strumenti) {
    // The page numbering as it stands now; DocumentoCambiato compares against it to notice
    // inserted or deleted pages.
    numerazione_ = doc_.Numerazione(progetto::DocumentoProgetto::Elenco::Pagine);
    setObjectName("frmDisplayGraph");
    tela_ = TelaGrafica::Metti(*this, *this);
    // The corrected zoom is written back to the shared tools, so other readers of the session see
    // the value used here.
    sessione_.strumenti.FattoreZoom = ZoomValido(sessione_.strumenti.FattoreZoom);
    tela_->setCursor(CursoreStrumento(sessione_.strumenti.StrumentoGrafico));
    chiaveStrumenti_ = sessione_.strumenti.Ascolta([this] {
        tela_->setCursor(CursoreStrumento(sessione_.strumenti.StrumentoGrafico));
        // A differing canvas width is the sign of a new zoom; any other tool change needs only a
        // repaint. Ridisegna can itself notify the tools and so re-enter this callback, but
        // AdattaTela has resized the picture by then, so the nested call takes the short branch
        // and the recursion ends.
        if (Parametri().LarghezzaTela() != pittore_.Larghezza()) {
            // A new zoom: the window follows its canvas.
            Ridisegna();
            SeguiZoom(*this, EditoreGraficoAttivo(sessione_) == 0);
        } else {
            tela_->update();
        }
    });
    if (ascolta) chiaveDocumento_ = doc_.Ascolta([this](unsigned parti) { DocumentoCambiato(parti); });
    // The alarm editor's activation leaves nothing selected here.
    chiaveEditore_ = AscoltaEditoreAttivo(sessione_, [this] {
        if (EditoreGraficoAttivo(sessione_) == 1 && interazione_.Selezionato() > 0) Seleziona(-1);
    });
    // An object chosen in the property window's list becomes the selected one. A band's own marks
    // are not a choice: they stay marks, even when the band caught one object.
    chiaveSelezione_ = sessione_.selezionePagina.Ascolta([this] {
        const int n = sessione_.selezionePagina.Unico();
        // Comparing with the current number stops the echo of Selezionato, which writes to this
        // same selection. A running drag is left alone. The number is set directly on the
        // interaction object, because Seleziona would publish the selection a second time.
        if (!marcando_ && n > 0 && n != interazione_.Selezionato() && !interazione_.Trascinando()) {
            interazione_.ImpostaSelezionato(n);
            interazione_.SvuotaMarcati();
            tela_->update();
        }
    });
    // The property window's Enter and Delete on one of this page's objects.
    RegistraAzioniEditore(sessione_, 0, {[this](int n) {
                                  Seleziona(n);
                                  DoppioClic({});
                              },
                              [this](int n) { Elimina(n, true); }, this});
    Ridisegna();
}

void FinestraGrafica::Attiva() { AttivaEditoreGrafico(sessione_, 0); }

// Handles a document change according to the parts named in `parti`. Changes outside the four
// parts tested below cause no redraw here: methods that edit objects, such as Elimina and Incolla,
// redraw for themselves after Esegui. A running drag is stopped first, before the selection and
// the picture change under it.
void FinestraGrafica::DocumentoCambiato(unsigned parti) {
    // Pages inserted or deleted: the selected object's number may name another object of the page shown.
    const unsigned numerazione = doc_.Numerazione(progetto::DocumentoProgetto::Elenco::Pagine);
    // The new stamp is stored in the same step as the comparison, so one renumbering is noticed by
    // one call and not again by the next.
    const bool rinumerate = std::exchange(numerazione_, numerazione) != numerazione;
    if (rinumerate || (parti & (progetto::ParteLingue | progetto::ParteSessione | progetto::ParteFile)))
        interazione_.InterrompiTrascinamento();
    if (!(parti & (progetto::ParteSessione | progetto::ParteLingue | progetto::ParteFile | progetto::ParteImmagini)))
        return;
    // The selection goes before the redraw, which draws the selected outline again. A change of
    // language or pictures alone keeps the selection, unless the pages were renumbered.
    if (rinumerate || (parti & (progetto::ParteSessione | progetto::ParteFile))) Seleziona(-1);
    Ridisegna();
}

// The callbacks hold `this` while the session can outlive the window, so each subscription is
// withdrawn here. The selection is emptied last, when this window no longer listens to it.
FinestraGrafica::~FinestraGrafica() {
    TogliAzioniEditore(sessione_, 0, this);
    SmettiEditoreAttivo(sessione_, chiaveEditore_);
    sessione_.selezionePagina.Smetti(chiaveSelezione_);
    sessione_.strumenti.Smetti(chiaveStrumenti_);
    if (chiaveDocumento_) doc_.Smetti(chiaveDocumento_);
    sessione_.selezionePagina.Svuota();
}

// Pages count from 1, and a session value of 0 or less reads as page 1. There is no upper limit
// here, so callers compare the result with Ub before using it as an index.
int FinestraGrafica::Pagina() const { return std::max(1, doc_.Sessione().PaginaCorrente); }

// Built afresh at each call, so it follows the terminal, zoom and tools of the moment. A method
// that needs the same values before and after an edit keeps its own copy.
ContestoEditor FinestraGrafica::Contesto() const {
    ContestoEditor c = ContestoTerminale(doc_.Terminale(), sessione_.strumenti);
    // New objects on colour displays take the project's colours of new objects (the palette's).
    c.foreNuovi = doc_.Modello().Dati.ForeColorSelected;
    c.backNuovi = doc_.Modello().Dati.BackColorSelected;
    return c;
}

ContestoEditor ContestoTerminale(const catalogo::StatoTerminale& terminale, const StrumentiGrafici& s) {
    const auto& t = terminale.ConfigurazioneTerminale;
    ContestoEditor c;
    c.zoom = ZoomInUso(s.FattoreZoom);
    // The lower limit of 1 keeps the divisions by columns and rows below from dividing by zero
    // when the terminal's configuration is empty.
    c.display = {std::max(1, t.X_max), std::max(1, t.Y_max), std::max(1, t.N_cols), std::max(1, t.N_rows),
                 comune::Maiuscolo(t.DisplayColori) == "YES"};
    // X_max is the last pixel, not the count, hence the + 1: X_max 239 with 40 columns gives 240 /
    // 40 = 6 pixels per column. A display with more columns than pixels still gets 1.
    c.PixelPerColonna = std::max(1, static_cast<int>(comune::ArrotondaPari(double(c.display.X_max + 1) / c.display.N_cols)));
    c.PixelPerRiga = std::max(1, static_cast<int>(comune::ArrotondaPari(double(c.display.Y_max + 1) / c.display.N_rows)));
    c.inGriglia = s.InGriglia;
    c.touch = comune::Maiuscolo(t.Keys) == "TOUCH";
    c.modello = t.LineaModello;
    c.fattoreLarghezza = s.FattoreLarghezzaTesto;
    c.fattoreAltezza = s.FattoreAltezzaTesto;
    c.formaPulsante = s.FormaPulsante;
    // Only the entries INTERNAL and those beginning with COM_ are taken as ports. They are stored
    // in upper case, so com_1 becomes COM_1 and later comparisons need not care about case.
    for (std::string v : comune::EspandiLista(catalogo::TrovaChiaveModello(terminale, "Var_Attr"))) {
        v = comune::Maiuscolo(comune::TrimSpazi(v));
        if (v == "INTERNAL" || v.rfind("COM_", 0) == 0) c.porte.push_back(v);
    }
    c.plc = t.PlcPresente;
    // Here YES may stand anywhere in the value, while the colour and touch settings above must
    // match as a whole.
    c.cpuArm = comune::Maiuscolo(t.CpuARM).find("YES") != std::string::npos;
    return c;
}

ParametriDisegno FinestraGrafica::Parametri() const { return ParametriDisegnoDa(Contesto(), doc_.Modello()); }

ColoreRGB SfondoEditor() { return comune::Comune().Impostazioni.SFONDO == 2 ? kSfondoScuro : kSfondoChiaro; }

// Puts together what the drawing needs from the editor context, the model and the user's settings.
// It takes no window, so the same parameters can be made for any context.
ParametriDisegno ParametriDisegnoDa(const ContestoEditor& c, const progetto::ModelloProgetto& m) {
    ParametriDisegno d;
    d.zoom = c.zoom;
    d.colori = c.Colori();
    d.X_max = c.display.X_max;
    d.Y_max = c.display.Y_max;
    d.PixelPerColonna = c.PixelPerColonna;
    d.PixelPerRiga = c.PixelPerRiga;
    d.sfondoEditor = SfondoEditor();
    // The grid setting is read at each call, so a changed setting shows at the next redraw without
    // a restart.
    d.tipoGriglia = comune::AInt32(std::trunc(comune::Val(platform::GetSetting("Startup", "Griglia", "0"))));
    // The language is held between 1 and the last one: with 3 languages, 5 becomes 3 and 0 becomes
    // 1. The inner max keeps the upper bound at 1 when the project has no language, since
    // std::clamp requires bounds in order.
    d.lingua = std::clamp(m.Flag.LinguaCorrente, 1, std::max(1, Ub(m.Lingue)));
    return d;
}

bool FinestraGrafica::StrisciaHO610() const { return doc_.Terminale().ConfigurazioneTerminale.LineaModello == "Model=HO_610"; }

// Matches the picture and the canvas widget to the current zoom and display. The picture is
// resized only when its size differs. The strip belongs to the widget alone, so the picture's
// height stays the display's.
void FinestraGrafica::AdattaTela() {
    const ParametriDisegno d = Parametri();
    if (pittore_.Larghezza() != d.LarghezzaTela() || pittore_.Altezza() != d.AltezzaTela())
        pittore_.Ridimensiona(d.LarghezzaTela(), d.AltezzaTela(), 0xFFFFFF);
    // The HO_610 shows its strip of arrow keys under the display.
    tela_->setFixedSize(d.LarghezzaTela(), d.AltezzaTela() + (StrisciaHO610() ? kAltezzaStriscia : 0));
}

// Rebuilds the picture from the model and brings the variable tools in line with the page. The
// size is settled first because the drawing goes into that picture. Marks are lost here, so
// callers that want a selection set it afterwards.
void FinestraGrafica::Ridisegna() {
    AdattaTela();
    interazione_.SvuotaMarcati();
    QElapsedTimer t;
    t.start();
    // The result is what the variable limit is tested against below; the time kept in ultimoMs_ is
    // in milliseconds and covers this drawing call only.
    const int var = DisegnaOggetti(pittore_, doc_.Modello(), Pagina(), Parametri());
    ultimoMs_ = static_cast<double>(t.nsecsElapsed()) / 1e6;
    StrumentiGrafici& s = sessione_.strumenti;
    const bool abilitati = var < kMaxVariabiliPagina;
    // The variable tools are Variabile and everything from IstoOrizzontale upwards except Pulsante
    // and Menu. The test relies on the order of the tool numbers: a tool added after
    // IstoOrizzontale counts as a variable tool unless it is excluded here.
    const bool variabile = s.StrumentoGrafico == Strumento::Variabile || (s.StrumentoGrafico >= Strumento::IstoOrizzontale &&
                                                                          s.StrumentoGrafico != Strumento::Pulsante &&
                                                                          s.StrumentoGrafico != Strumento::Menu);
    // Listeners are told only when something changes: the enabled state, or a variable tool that
    // is active while they are disabled and must give way to Seleziona. Notifying at each redraw
    // would call back into this window for nothing.
    if (s.StrumentiVariabiliAbilitati != abilitati || (!abilitati && variabile)) {
        s.StrumentiVariabiliAbilitati = abilitati;
        if (!abilitati && variabile) s.StrumentoGrafico = Strumento::Seleziona;
        s.Notifica();
    }
    // The drawing above has painted over the selection outline, so it is put back before the
    // canvas is updated.
    interazione_.RidisegnaContorno();
    tela_->update();
}

// Sets the number in the interaction object and then publishes it to the session. Selezionato does
// the publishing alone. Zero or a negative number means that nothing is selected.
void FinestraGrafica::Seleziona(int indice) {
    interazione_.ImpostaSelezionato(indice);
    Selezionato(indice);
}

void FinestraGrafica::Selezionato(int indice) {
    if (indice > 0) sessione_.selezionePagina.Imposta({indice});
    else sessione_.selezionePagina.Svuota();
    tela_->update();
}

void FinestraGrafica::BandaScelta(const std::vector<int>& oggetti) {
    // No single object is selected: the band's objects are the selection the copy takes.
    marcando_ = true;
    // The flag is up just around this call, because the constructor's listener tests it to tell a
    // band's marks from a choice made in the property window.
    sessione_.selezionePagina.Imposta(oggetti);
    marcando_ = false;
}

void FinestraGrafica::Aggiorna() { tela_->update(); }

// An XOR outline drawn a second time over the same pixels restores them, so drawing and removing
// are the same call with the same rectangle.
void FinestraGrafica::ContornoXor(const CRect& r) { pittore_.ContornoXor(r.Left, r.Top, r.Right, r.Bottom); }

void FinestraGrafica::Mostra(int messaggio) {
    const int stile = messaggio == kMsgNienteDaIncollare ? platform::Stile::Information : platform::Stile::Exclamation;
    comune::MessaggioRisorsa(messaggio, 0, stile);
}

// Deletes one object of the current page. `chiedi` decides two things: whether the user is asked
// first, and whether the removal is CancellaOggetto or the eraser's CancellaConGomma. An index
// outside the page is ignored, which covers the -1 of an empty selection.
void FinestraGrafica::Elimina(int indice, bool chiedi) {
    const int n = NumeroOggetti(doc_.Modello(), Pagina());
    if (indice < 1 || indice > n) return;
    const std::string tipo = doc_.Modello().Lingue[1].Pagine[size_t(Pagina())].FunzioniGrafiche[size_t(indice)].Tipo;
    if (chiedi) {
        const int r = comune::MessaggioRisorsa(145, 144, platform::Stile::YesNo + platform::Stile::Question,
                                               tipo + "_" + std::to_string(indice) + " ?");
        if (r != platform::Risposta::Yes) return;
    }
    const bool touch = Contesto().touch;
    const int pagina = Pagina();
    // Deselecting comes before the edit, so that the interaction object does not hold the number
    // of an object that has gone.
    Seleziona(-1);
    doc_.Esegui([&](ModelloProgetto& p) {
        if (chiedi) CancellaOggetto(p, pagina, indice, touch);
        else CancellaConGomma(p, pagina, indice, touch);
    });
    // The copied list names objects by page and number, as CopiaSelezioneInAppunti fills it, and a
    // deletion can make those numbers wrong.
    DimenticaCopia(sessione_.appunti);
    Ridisegna();
}

// Returns 0 when the tool may be used and otherwise the number of the message that explains the
// refusal. A page holds one graphic menu, so the menu tool is refused when the page in language 1
// already has one.
int FinestraGrafica::Rifiuto(int strumento) {
    const auto& pg1 = doc_.Modello().Lingue[1].Pagine;
    if (strumento == Strumento::Menu && Pagina() <= Ub(pg1) && Ub(pg1[size_t(Pagina())].MenuGrafici) >= 1)
        return kMsgMenuPresente;
    return 0;
}

// Creates the object for tool `t` from the two ends of the drag and returns its number. A return
// of -1 means that no object exists yet, because the menu editor is still open and its callback
// finishes the work.
int FinestraGrafica::Crea(int t, PuntoTela inizio, PuntoTela fine) {
    const ContestoEditor c = Contesto();
    const StrumentiGrafici& s = sessione_.strumenti;
    const int pagina = Pagina();
    int nuovo = 0;
    if (t == Strumento::Linea) {
        // On a colour display a line is always ink. On the others it is ink only when the active
        // colour is the ink colour, so a line can also be drawn to erase.
        const bool inchiostro = c.Colori() ? true : s.ColoreAttivo == s.ColoreInchiostro;
        doc_.Esegui([&](ModelloProgetto& p) {
            nuovo = CreaLinea(p, pagina, inizio.x, inizio.y, fine.x, fine.y, inchiostro, c);
        });
        return nuovo;
    }
    const Banda banda = BandaCreazione(interazione_.Regole(), t, inizio, fine, c, s);
    const DialoghiCreazione d = DialoghiFinestra(this);
    // An injected menu answer skips this branch and goes through CreaOggetto like the other tools.
    if (t == Strumento::Menu && !d.Menu) {
        // The menu editor is window-modal: the object comes when it closes with OK.
        CreaMenuGrafico(this, doc_, pagina, banda, c, [this](int n) {
            // Redraw first, then select, since the redraw clears the marks. A number of 0 or less
            // from the editor leaves nothing selected.
            Ridisegna();
            Seleziona(n > 0 ? n : -1);
        });
        return -1;
    }
    // The dialogs are passed into the open edit, so the object and the answers about it are stored
    // as one edit.
    doc_.Esegui([&](ModelloProgetto& p) { nuovo = CreaOggetto(p, pagina, t, banda, c, d); });
    return nuovo;
}

void FinestraGrafica::Premi(Qt::MouseButton b, QPointF pos) { interazione_.Premi(unsigned(b), pos.x(), pos.y()); }

void FinestraGrafica::Muovi(Qt::MouseButtons b, QPointF pos) { interazione_.Muovi(unsigned(b), pos.x(), pos.y()); }

void FinestraGrafica::Rilascia(Qt::MouseButton b, QPointF pos) { interazione_.Rilascia(unsigned(b), pos.x(), pos.y()); }

QCursor CursoreStrumento(int strumento) {
    const std::string chiave = ChiaveCursoreStrumento(strumento);
    if (chiave.empty()) return QCursor(Qt::ArrowCursor);
    // Read once per picture file; kept until the end, past the application object.
    static auto& letti = *new std::map<std::string, QCursor>;
    const std::string file = platform::FindInProgramFolder("Pictures/Cursori/" + chiave + ".png").string();
    if (const auto i = letti.find(file); i != letti.end()) return i->second;
    // A picture that cannot be read is not remembered, so its file is tried again the next time
    // this tool's cursor is wanted.
    const QPixmap immagine = comune::FiguraEsterna(file);
    // A missing picture leaves the arrow; the pictures point with their top-left corner.
    if (immagine.isNull()) return QCursor(Qt::ArrowCursor);
    return letti.emplace(file, QCursor(immagine, 0, 0)).first->second;
}

TastoGrafico TastoDaQt(int tasto) {
    switch (tasto) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return TastoGrafico::Invio;
    case Qt::Key_Delete: return TastoGrafico::Canc;
    case Qt::Key_PageUp: return TastoGrafico::PaginaSu;
    case Qt::Key_PageDown: return TastoGrafico::PaginaGiu;
    case Qt::Key_End: return TastoGrafico::Fine;
    case Qt::Key_Home: return TastoGrafico::Inizio;
    default: return TastoGrafico::Altro;
    }
}

void FinestraGrafica::Tasto(int tasto) { interazione_.Tasto(TastoDaQt(tasto)); }

void FinestraGrafica::ApriVariabileSelezionata() {
    // Enter opens the variable of a VAR object only; a double click also takes the gauge kinds.
    const auto& pg1 = doc_.Modello().Lingue[1].Pagine;
    const int n = OggettoSelezionato();
    // Each size is tested before the index that depends on it, and the && stops at the first
    // failure. The first test covers the case of nothing selected.
    if (n >= 1 && Pagina() <= Ub(pg1) && n <= Ub(pg1[size_t(Pagina())].FunzioniGrafiche) &&
        pg1[size_t(Pagina())].FunzioniGrafiche[size_t(n)].Tipo == "VAR")
        ModificaVariabileGrafica();
}

// Opens the editor that fits the selected object's kind: variable, key, menu, or text and picture.
// It works only with the selection tool, so a double click made while drawing opens nothing.
void FinestraGrafica::DoppioClic(QPointF) {
    // The press before the double click has selected the object under the pointer.
    const int selezionato = OggettoSelezionato();
    if (sessione_.strumenti.StrumentoGrafico != Strumento::Seleziona || selezionato < 1) return;
    const auto& pg1 = doc_.Modello().Lingue[1].Pagine;
    if (Pagina() > Ub(pg1) || selezionato > Ub(pg1[size_t(Pagina())].FunzioniGrafiche)) return;
    // The type is copied, not referenced, because it is read again after the edit has changed the
    // model.
    const std::string tipo = pg1[size_t(Pagina())].FunzioniGrafiche[size_t(selezionato)].Tipo;
    if (TipoConVariabile(tipo)) ModificaVariabileGrafica();
    else if (tipo == "KEYS") {
        ModificaPulsanteGrafico(this, doc_, Pagina(), selezionato, Contesto(), sessione_.dialoghi);
        // Whatever the key dialog answered, the page is redrawn and the key selected again.
        Ridisegna();
        Seleziona(selezionato);
    } else if (tipo == "MENU")
        // The page is shown again afterwards with nothing selected, OK or not.
        ModificaMenuGrafico(this, doc_, Pagina(), selezionato, [this] {
            Seleziona(-1);
            Ridisegna();
        });
    else if (ModificaTestoOImmagine(this, doc_, Pagina(), selezionato, Contesto(), sessione_.dialoghi)) {
        const int n = selezionato;
        Ridisegna();
        Seleziona(n);
        // An edited text stays selected with its handles hidden; a new picture keeps them.
        if (tipo == "TEXT") interazione_.NascondiManiglie();
    }
}

// Edits a text or picture object of a page or an alarm; `c.pagine` picks which of the two lists is
// used. The result tells whether a text or picture changed and so whether the caller must redraw.
// It is false for other kinds, even when their empty colours were filled.
bool ModificaTestoOImmagine(QWidget* padre, progetto::DocumentoProgetto& doc, int pagina, int oggetto,
                            const ContestoEditor& c, const DialoghiCreazione& iniettati) {
    const ModelloProgetto& m = doc.Modello();
    if (Ub(m.Lingue) < 1) return false;
    // No dialog while a long operation holds the model: its answer could not be stored.
    if (!progetto::DocumentoProgetto::Modificabile()) {
        progetto::SegnalaProgettoFermo();
        return false;
    }
    const auto& pagine = Pagine(m.Lingue[1], c.pagine);
    if (pagina < 1 || pagina > Ub(pagine) || oggetto < 1 || oggetto > Ub(pagine[size_t(pagina)].FunzioniGrafiche))
        return false;
    const std::string tipo = pagine[size_t(pagina)].FunzioniGrafiche[size_t(oggetto)].Tipo;
    // The check at the top has made sure of at least one language, so the bounds of the clamp are
    // in order.
    const int lingua = std::clamp(m.Flag.LinguaCorrente, 1, Ub(m.Lingue));
    auto esegui = [&](const std::function<void(ModelloProgetto&)>& f) { doc.Esegui(f); };
    const DialoghiCreazione d = DialoghiFinestra(padre, doc, iniettati);
    bool cambiato = false;
    if (tipo == "TEXT") {
        DatiInput dati;
        // The dialog stands between two separate edits: the first collects the object's present
        // values, the second applies the answer. No edit is held open while the user types.
        esegui([&](ModelloProgetto& p) { dati = InputOggettoTesto(p, pagina, oggetto, lingua, c); });
        d.Testo(dati);
        esegui([&](ModelloProgetto& p) { cambiato = ApplicaInputTesto(p, pagina, oggetto, lingua, dati, c); });
    } else if (tipo == "IMAGE") {
        progetto::Pixel img;
        // Leaving before Esegui means that a cancelled or refused picture stores nothing.
        if (!d.Immagine(img)) return false;
        esegui([&](ModelloProgetto& p) { SostituisciImmagine(p, pagina, oggetto, img, c, &d); });
        cambiato = true;
    } else if (c.pagine != kPagineAllarmi) {
        // Nothing is asked: only the empty colours of a page's shape are filled, and only a real change
        // is stored. An alarm's other objects have nothing a double click changes.
        const auto& f = pagine[size_t(pagina)].FunzioniGrafiche[size_t(oggetto)];
        if (c.Colori() && FormaSenzaDialogo(tipo) && (f.ThirdColor.empty() || f.FourthColor.empty()))
            esegui([&](ModelloProgetto& p) { ColoriVuotiAZero(p, pagina, oggetto, c); });
    }
    return cambiato;
}

// Opens the variable behind the selected object. The way leads from the object's Map text to a
// cell of the page and from there to the cell's variable; a break at any step ends the method
// without a message.
void FinestraGrafica::ModificaVariabileGrafica() {
    const int pagina = Pagina(), n = OggettoSelezionato();
    const auto& pg1 = doc_.Modello().Lingue[1].Pagine;
    if (n < 1 || pagina > Ub(pg1) || n > Ub(pg1[size_t(pagina)].FunzioniGrafiche) || !ApriVariabile) return;
    const auto& pg = pg1[size_t(pagina)];
    const FunzioneGrafica& f = pg.FunzioniGrafiche[size_t(n)];
    if (!TipoConVariabile(f.Tipo)) return;
    const long m = comune::ParteIntera(comune::Val(f.Map));
    // The range is tested on the long value before it is narrowed to int. Cells count from 1, so a
    // Map of 0 names none.
    if (m < 1 || m > Ub(pg.Celle)) return;
    BersaglioVariabile b;
    b.cella = static_cast<int>(m);
    b.oggetto = n;
    // Bars, graphs and gauges keep their kind; the editor lets only a graph change its type.
    const std::string tipoVar = comune::Maiuscolo(pg.Celle[size_t(m)].Var->tipoVar);
    // Three kinds are found by a part of the name, so variants of them match too, while SLIDE must
    // match whole. For the remaining kinds tipoOggetto is left as it was.
    if (tipoVar.find("ISTO") != std::string::npos || tipoVar.find("GRAPH") != std::string::npos ||
        tipoVar.find("TACHI") != std::string::npos || tipoVar == "SLIDE")
        b.tipoOggetto = tipoVar;
    ApriVariabile(b);
    // OK or not, the placeholder and the size follow the variable as it is now.
    const ContestoEditor c = Contesto();
    // The editor may have changed the model, so from here on the object is reached by page and
    // number and not through the references taken above.
    doc_.Esegui([&](ModelloProgetto& p) { AggiornaOggettoVariabile(p, pagina, n, c); });
    Ridisegna();
    Seleziona(n);
}

// Sets one pixel of the picture. Ink uses the ink colour; without ink the pixel takes the
// background, which is the page's own on a colour display and the editor's otherwise.
void FinestraGrafica::Penna(double px, double py, bool inchiostro) {
    // The strokes live on the canvas only: the next redraw clears them.
    const ContestoEditor c = Contesto();
    ColoreRGB colore = static_cast<ColoreRGB>(sessione_.strumenti.ColoreInchiostro);
    if (!inchiostro) {
        colore = Parametri().sfondoEditor;
        const auto& pg1 = doc_.Modello().Lingue[1].Pagine;
        if (c.Colori() && Pagina() <= Ub(pg1)) colore = static_cast<ColoreRGB>(comune::Val(pg1[size_t(Pagina())].ColoreSfondo));
    }
    const int x = static_cast<int>(comune::ArrotondaPari(px)), y = static_cast<int>(comune::ArrotondaPari(py));
    // Points outside the picture are dropped: at a width of 240, x may be 0 to 239. The arrow
    // strip lies below the picture and so cannot be drawn on.
    if (x < 0 || y < 0 || x >= pittore_.Larghezza() || y >= pittore_.Altezza()) return;
    pittore_.Punto(x, y, colore);
    tela_->update();
}

std::optional<int> FinestraGrafica::Chiama(std::string_view r, int argomento) {
    return comune::ui::ChiamaTabella(Routine(), *this, r, argomento);
}

// The number is held between 1 and the last page: with 5 pages, 6 goes to page 5 and 0 to page 1.
// Without a language or a page nothing happens.
void FinestraGrafica::VaiAPagina(int p) {
    const int ultima = Ub(doc_.Modello().Lingue) >= 1 ? Ub(doc_.Modello().Lingue[1].Pagine) : 0;
    if (ultima >= 1) doc_.ImpostaPagina(std::clamp(p, 1, ultima));
}

int FinestraGrafica::UltimaPagina() const {
    return Ub(doc_.Modello().Lingue) >= 1 ? Ub(doc_.Modello().Lingue[1].Pagine) : 0;
}

// The common course of the three pastes, with the paste itself handed in as a function. The
// notices come after the edit has closed. The last pasted object is selected only if the paste
// gave no message, and after the redraw, which would clear the marks.
void FinestraGrafica::Incolla(Incolla_ incolla) {
    const int pagina = Pagina();
    const ContestoEditor c = Contesto();
    EsitoIncolla e;
    doc_.Esegui([&](ModelloProgetto& p) { e = incolla(p, pagina, c, sessione_.appunti); });
    if (e.messaggio) Mostra(e.messaggio);
    AvvisaElencoIncolla(e, kMsgPorteCambiate, e.porteCambiate);
    AvvisaElencoIncolla(e, kMsgIncollatiSpostati, e.spostati);
    AvvisaElencoIncolla(e, kMsgIncollatiTroppoGrandi, e.troppoGrandi);
    AvvisaElencoIncolla(e, kMsgFigureConvertite, e.figureConvertite);
    Ridisegna();
    if (!e.messaggio && e.ultimo > 0) Seleziona(e.ultimo);
}

// Steps past either end need no test here, because VaiAPagina brings the number back into range:
// going back from page 1 asks for 0 and stays on 1.
void FinestraGrafica::Sfoglia(Sfoglio verso) {
    switch (verso) {
        case Sfoglio::Avanti: return VaiAPagina(Pagina() + 1);
        case Sfoglio::Indietro: return VaiAPagina(Pagina() - 1);
        case Sfoglio::Ultima: return VaiAPagina(UltimaPagina());
        case Sfoglio::Prima: return VaiAPagina(1);
    }
}

// Maps routine names to actions. The functions capture nothing and receive the window as an
// argument, so one static table serves every window. The actions return 0.
const comune::ui::TabellaRoutine<FinestraGrafica>& FinestraGrafica::Routine() {
    using F = FinestraGrafica;
    auto ridisegna = [](F& f, int) {
        f.Ridisegna();
        return 0;
    };
    static const comune::ui::TabellaRoutine<F> tabella = {
        {"PaginaAvanti", [](F& f, int) { f.Sfoglia(Sfoglio::Avanti); return 0; }},
        {"PaginaIndietro", [](F& f, int) { f.Sfoglia(Sfoglio::Indietro); return 0; }},
        {"PaginaPrima", [](F& f, int) { f.Sfoglia(Sfoglio::Prima); return 0; }},
        {"PaginaUltima", [](F& f, int) { f.Sfoglia(Sfoglio::Ultima); return 0; }},
        {"CaricaPaginaGrafica", [](F& f, int n) { f.VaiAPagina(n > 0 ? n : f.Pagina()); return 0; }},
        {"RidisegnaTutto", ridisegna},
        {"DisegnaOggetti", ridisegna},
        {"CopiaSelezioneInAppunti", [](F& f, int) {
             std::vector<std::pair<int, int>> sel;
             // Only page and object numbers are copied, not the objects, which is why Elimina has
             // the copy forgotten.
             for (int i : f.sessione_.selezionePagina.Indici()) sel.emplace_back(f.Pagina(), i);
             CopiaSelezione(f.sessione_.appunti, sel);
             return 0;
         }},
        {"TagliaZonaSelezionata", [](F& f, int) {
             // The number must be read before the deselection below, which would leave nothing to
             // cut.
             const int s = f.OggettoSelezionato(), pagina = f.Pagina();
             const ContestoEditor c = f.Contesto();
             Appunti& a = f.sessione_.appunti;
             f.Seleziona(-1);
             f.doc_.Esegui([&](ModelloProgetto& p) { TagliaZonaSelezionata(p, pagina, s, c, a); });
             // The shared state becomes 2, the mark of a cut, only if the clipboard reports a cut.
             // CopiaPaginaGraph sets 1 for a copy.
             if (a.Stato == 2) f.sessione_.Finestre().StatoAppuntiOggetti = 2;
             f.Ridisegna();
             return 0;
         }},
        {"CopiaPaginaGraph", [](F& f, int) {
             Appunti& a = f.sessione_.appunti;
             CopiaPaginaGraph(f.doc_.Modello(), f.Pagina(), f.Contesto(), a);
             f.sessione_.Finestre().StatoAppuntiOggetti = 1;
             std::vector<int> tutti;
             for (const auto& cp : a.Lista) tutti.push_back(cp.second);
             // The copied objects are shown as marks. Without the flag, a page with a single
             // object would have it turned into the selected one.
             f.marcando_ = true;
             f.sessione_.selezionePagina.Imposta(tutti);
             f.marcando_ = false;
             return 0;
         }},
        {"TagliaPaginaGraph", [](F& f, int) {
             const int pagina = f.Pagina();
             const ContestoEditor c = f.Contesto();
             // As in the cut of a zone, the selection is dropped before its objects leave the
             // page.
             f.Seleziona(-1);
             f.doc_.Esegui([&](ModelloProgetto& p) { TagliaPaginaGraph(p, pagina, c, f.sessione_.appunti); });
             f.sessione_.Finestre().StatoAppuntiOggetti = 2;
             f.Ridisegna();
             return 0;
         }},
        {"IncollaZonaCopiata", [](F& f, int) { f.Incolla(IncollaZonaCopiata); return 0; }},
        {"IncollaZonaTagliata", [](F& f, int) { f.Incolla(IncollaZonaTagliata); return 0; }},
        {"IncollaPaginaGraph", [](F& f, int) { f.Incolla(IncollaPaginaGraph); return 0; }},
        {"CancellaOggetto", [](F& f, int) { f.Elimina(f.OggettoSelezionato(), true); return 0; }},
        {"Attiva", [](F& f, int) { f.Attiva(); return 0; }},
    };
    return tabella;
}

// ---- What the canvas shows ----

void FinestraGrafica::DipingiContenuto(QPainter& p) {
    p.drawImage(0, 0, pittore_.Immagine());
    if (!StrisciaHO610()) return;
    // The blue edge line, then the six arrow keys under it.
    const int y = pittore_.Altezza(), z = Contesto().zoom;
    p.fillRect(0, y, tela_->width(), tela_->height() - y, tela_->palette().window());
    p.setPen(QPen(QColor(0x00, 0x00, 0xC0), 3));
    p.drawLine(0, y, pittore_.Larghezza() - 2, y);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::darkGray);
    for (int k : {15, 57, 98, 140, 182, 223}) {
        // Each arrow is 16 pixels wide and centred on k times the zoom; only its place scales, not
        // its size. With k 15 and zoom 2, x0 is 22 and the tip is at x 30. The tip lies 16 pixels
        // below the picture, inside the strip's 20.
        const double x0 = k * z - 8, y0 = y + 2;
        const QPointF freccia[3] = {{x0, y0 + 4}, {x0 + 16, y0 + 4}, {x0 + 8, y0 + 14}};
        p.drawPolygon(freccia, 3);
    }
}

// Collects what is painted over the picture: the band, the marked objects and the handles. The
// result holds pointers and references into the model, so it is good only until the next edit and
// must be asked for again at each painting.
SopraTela FinestraGrafica::Sopra() const {
    const ContestoEditor c = Contesto();
    // A tool's band is in the active colour; a circle's is the square around its centre.
    const int t = interazione_.StrumentoBanda();
    const auto [da, a] = AngoliBanda(interazione_, c);
    SopraTela s = SopraConBanda(
        c.zoom, t, da, a,
        interazione_.BandaSelezione() ? PennaBanda(c.Colori(), c.zoom, true)
                        : QPen(QColor::fromRgb(QtDaColore(static_cast<ColoreRGB>(sessione_.strumenti.ColoreAttivo))), c.zoom));
    const auto& pg1 = doc_.Modello().Lingue[1].Pagine;
    // With no such page the band is still returned, just without marks or handles.
    if (Pagina() > Ub(pg1)) return s;
    const progetto::Pagina& pagina = pg1[size_t(Pagina())];
    for (int i : interazione_.Marcati())
        if (i >= 1 && i <= Ub(pagina.FunzioniGrafiche)) s.marcati.push_back(&pagina.FunzioniGrafiche[size_t(i)]);
    // The handles of the selected object, while they are shown.
    const int sel = OggettoSelezionato();
    if (interazione_.ManiglieMostrate() && sel <= Ub(pagina.FunzioniGrafiche)) {
        const FunzioneGrafica& o = pagina.FunzioniGrafiche[size_t(sel)];
        s.selezionato = &o;
        s.attiva = [&pagina, &o](int m) { return ManigliaRidimensiona(pagina, o, m); };
    }
    return s;
}

// Returns a function that builds the editor window for a document. Both the returned function and
// each window it makes hold the shared session, so the session lives as long as any of them needs
// it.
std::function<QWidget*(progetto::ui::DocumentoQt&, QSize)> CorpoEditorGrafico(std::shared_ptr<SessioneGrafica> sessione,
                                                                               ApertoreVariabile apri) {
    return [sessione = std::move(sessione), apri = std::move(apri)](progetto::ui::DocumentoQt& documento, QSize) -> QWidget* {
        sessione->strumenti.FattoreZoom = ZoomValido(comune::AInt32(std::trunc(comune::Val(platform::GetSetting("Inizializzazione", "Zoom", "1")))));
        // The last argument turns off the window's own listening. The signal connected below
        // brings the same changes, and with both active each change would be handled twice.
        auto* f = new FinestraGrafica(documento.Documento(), *sessione, nullptr, false);
        TieniSessione(*f, sessione);
        // The window is the connection's context object, so Qt drops the connection when the
        // window is destroyed and the captured pointer is not used afterwards.
        QObject::connect(&documento, &progetto::ui::DocumentoQt::cambiato, f,
                         [f](unsigned parti) { f->DocumentoCambiato(parti); });
        // The guarded pointer turns null if the document goes first; opening a variable then
        // returns false instead of reaching a destroyed object.
        QPointer<progetto::ui::DocumentoQt> doc(&documento);
        f->ApriVariabile = [f, doc, apri](const BersaglioVariabile& b) {
            return doc && apri && apri(f, *doc, b);
        };
        return f;
    };
}

comune::ui::TabellaRoutineCorpo RoutineEditorGrafico() { return comune::ui::RoutineDi(FinestraGrafica::Routine()); }

}  // namespace parvela::grafico::ui
