#pragma once
// The graphic page editor (frmDisplayGraph): the canvas at the zoom, the mouse and keys over the
// editing logic, the handles of the selection. Every edit goes through the project document.
#include <QCursor>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/ui/TabellaRoutine.h"
#include "graphic/BersaglioVariabile.h"
#include "graphic/EditorPagina.h"
#include "graphic/InterazioneGrafica.h"
#include "graphic/SessioneGrafica.h"
#include "graphic/draw/DisegnoPagina.h"
#include "graphic/draw/Pittore.h"
#include "graphic/ui/TelaGrafica.h"
#include "project/DocumentoProgetto.h"

namespace parvela::progetto::ui {
class DocumentoQt;
}

namespace parvela::grafico::ui {

// The injected dialogs (`iniettati`, the session's), the editor's own where none was injected, which
// read the project of `documento` (its character set, terminal and folder); it outlives them.
DialoghiCreazione DialoghiFinestra(QWidget* padre, const progetto::DocumentoProgetto& documento,
                                   const DialoghiCreazione& iniettati);

// The double click's dialog on a TEXT (text input) or IMAGE (picture choice) object, shared by the page
// and alarm editors: `pagina` is one of the pages of `c.pagine`. True when the object changed; other
// kinds do nothing. The dialogs are those of `iniettati` where it has them.
bool ModificaTestoOImmagine(QWidget* padre, progetto::DocumentoProgetto& doc, int pagina, int oggetto,
                            const ContestoEditor& c, const DialoghiCreazione& iniettati);

// The editor values of the project's terminal, with the palette's values `s`; without them the
// palette's start values (zoom 1, the smallest text); the drawing values from them.
ContestoEditor ContestoTerminale(const catalogo::StatoTerminale& terminale, const StrumentiGrafici& s = {});
ParametriDisegno ParametriDisegnoDa(const ContestoEditor& c, const progetto::ModelloProgetto& m);
// The canvas and text paper of monochrome pages by the program's light or dark background setting.
ColoreRGB SfondoEditor();
// The mouse pointer over the canvases while `strumento` is in force: its shipped picture, the arrow
// for the tools that have none.
QCursor CursoreStrumento(int strumento);
// A Qt key code as the canvas interaction knows it.
TastoGrafico TastoDaQt(int tasto);

class FinestraGrafica : public QWidget, public OspiteTela, public OspiteInterazione {
public:
    // `ascolta`: follow the document's change notices directly; the main window's editor passes false and
    // forwards them from the Qt document instead, which it may destroy before this window. `sessione`,
    // shared with the other graphic windows, outlives this one.
    FinestraGrafica(progetto::DocumentoProgetto& documento, SessioneGrafica& sessione, QWidget* genitore = nullptr,
                    bool ascolta = true);
    ~FinestraGrafica() override;

    // A change of the document: a new page, language or project redraws.
    void DocumentoCambiato(unsigned parti);
    // Redraws the current page of the current language (`DisegnaOggetti` and the handles).
    void Ridisegna() override;
    // `Attiva_DisplayGraph`: the palette's page tools and the property window for the page, once per
    // change of the active editor.
    void Attiva() override;
    // The routines the command dispatcher calls by name; nullopt for a name this editor lacks.
    std::optional<int> Chiama(std::string_view routine, int argomento = 0);
    static const comune::ui::TabellaRoutine<FinestraGrafica>& Routine();

    TelaGrafica* Tela() const { return tela_; }
    SessioneGrafica& Sessione() const { return sessione_; }
    const catalogo::StatoTerminale& Terminale() const { return doc_.Terminale(); }
    const progetto::DocumentoProgetto& Documento() const { return doc_; }
    const PittoreImmagine& Immagine() const { return pittore_; }
    int OggettoSelezionato() const { return interazione_.Selezionato(); }
    // The values the editor reads from the terminal and the palette, as now.
    ContestoEditor Contesto() const override;
    ParametriDisegno Parametri() const;
    // Milliseconds of the last drawing pass.
    double UltimoDisegnoMs() const { return ultimoMs_; }

    // Opens the variable editor on a page variable of the current page and its object; true when the
    // variable was stored. The main window's editor sets it; without it a variable tool makes nothing.
    std::function<bool(const BersaglioVariabile&)> ApriVariabile;
    // The objects of the right-button band, marked on the canvas until the next press or redraw.
    const std::vector<int>& Marcati() const { return interazione_.Marcati(); }

    // Mouse and keys of the canvas, in canvas pixels (the canvas widget forwards them).
    void Premi(Qt::MouseButton b, QPointF pos) override;
    void Muovi(Qt::MouseButtons b, QPointF pos) override;
    void Rilascia(Qt::MouseButton b, QPointF pos) override;
    void Tasto(int tasto) override;
    void DoppioClic(QPointF pos);
    void DoppioClicTela(QPointF pos) override { DoppioClic(pos); }
    void DipingiContenuto(QPainter& p) override;
    SopraTela Sopra() const override;

private:
    int Pagina() const;
    void VaiAPagina(int pagina);  // clamped to the pages there are
    int UltimaPagina() const;
    using Incolla_ = EsitoIncolla (*)(progetto::ModelloProgetto&, int, const ContestoEditor&, const Appunti&);
    void Incolla(Incolla_ incolla);
    void Seleziona(int indice);
    void Mostra(int messaggio);
    // `ModificaVariabileGrafica`: the variable editor on the selected VAR object, then its placeholder.
    void ModificaVariabileGrafica();
    bool StrisciaHO610() const;
    void AdattaTela();

    // What the canvas interaction asks of this view.
    int PaginaCorrente() const override { return Pagina(); }
    void Aggiorna() override;
    void ContornoXor(const CRect& r) override;
    // The free-hand pen: one canvas pixel, never stored.
    void Penna(double x, double y, bool inchiostro) override;
    void Selezionato(int indice) override;
    void BandaScelta(const std::vector<int>& oggetti) override;
    void Elimina(int indice, bool chiedi) override;
    int Crea(int strumento, PuntoTela inizio, PuntoTela fine) override;
    int Rifiuto(int strumento) override;
    void Messaggio(int id) override { Mostra(id); }
    void Sfoglia(Sfoglio verso) override;
    void ApriVariabileSelezionata() override;

    progetto::DocumentoProgetto& doc_;
    SessioneGrafica& sessione_;
    int chiaveStrumenti_ = 0;
    int chiaveDocumento_ = 0;
    int chiaveEditore_ = 0;
    int chiaveSelezione_ = 0;
    bool marcando_ = false;  // the band is handing its marks to the shared selection
    unsigned numerazione_ = 0;  // the document's page numbering the selection was made in
    TelaGrafica* tela_ = nullptr;
    PittoreImmagine pittore_{1, 1};
    InterazioneGrafica interazione_;
    double ultimoMs_ = 0;
};

// Opens the variable editor modally on a variable of the document's current page; true when it was
// stored. The editor belongs to an area above this one.
using ApertoreVariabile = std::function<bool(QWidget* padre, progetto::ui::DocumentoQt& documento,
                                             const BersaglioVariabile& bersaglio)>;

// What the main window's editor registry needs for frmDisplayGraph; its variables open with `apri`.
// The main window's page editor over `sessione`, which each editor made keeps alive while it exists.
std::function<QWidget*(progetto::ui::DocumentoQt&, QSize)> CorpoEditorGrafico(std::shared_ptr<SessioneGrafica> sessione,
                                                                               ApertoreVariabile apri);
comune::ui::TabellaRoutineCorpo RoutineEditorGrafico();

}  // namespace parvela::grafico::ui
