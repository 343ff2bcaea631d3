#pragma once
// The mouse and keys of a graphic editor's canvas, one state machine for the page and the alarm
// editor: press, move, release, the drag of the selection, the creation band, the line, the pen, the
// right-button band selection and the keys. What sets the editors apart is data (RegoleInterazione);
// the view behind it (OspiteInterazione) draws, asks and creates. Plain C++: positions are canvas
// pixels, buttons 1 left, 2 right, 4 middle.
#include <string>
#include <vector>

#include "graphic/CRect.h"
#include "graphic/EditorPagina.h"
#include "graphic/StrumentiGrafici.h"

namespace parvela::progetto {
class DocumentoProgetto;
}

namespace parvela::grafico {

namespace Bottone {
constexpr unsigned Sinistro = 1, Destro = 2, Centrale = 4;
}

enum class TastoGrafico { Altro, Invio, Canc, PaginaSu, PaginaGiu, Fine, Inizio };
// Where a paging key goes: next, previous, last, first.
enum class Sfoglio { Avanti, Indietro, Ultima, Prima };

struct PuntoTela {
    double x = -1, y = -1;
    bool operator==(const PuntoTela&) const = default;
};

// What differs between the page editor and the alarm editor.
struct RegoleInterazione {
    ListaPagine pagine = &progetto::Lingua::Pagine;
    // A press outside the context's area is ignored; bands, lines and drags stay inside it.
    bool confinata = false;
    // The tools that draw a band (or the line) from the press.
    bool (*strumentoBanda)(int strumento) = nullptr;
    // The tools whose point snaps to the display grid at the press, and while the pointer moves.
    bool (*allineaPressione)(int strumento) = nullptr;
    bool (*allineaMovimento)(int strumento) = nullptr;
    // Any button starts a drawing tool's band (and the pen's right button paints the background);
    // otherwise the left one only.
    bool bandaOgniBottone = false;
    // Every left press runs the hit scan (and turns its direction), whatever the tool; otherwise only
    // the select and erase tools do.
    bool scansioneOgniStrumento = false;
    // The band selection's last object becomes the selected one; otherwise none is selected.
    bool bandaSelezionaUltimo = false;
    // Enter edits the variable of a selected VAR object.
    bool invioApreVariabile = false;
    // Tools 17-24 put the palette's text size back to 1 x 1 when they start.
    bool testoUnitario = false;
    // The page editor's creation shapes: a circle centred on the press, a text or variable band one
    // text line high and one text cell wide at least, a touch key one display cell at least.
    bool formeCreazione = false;
    // The hit test and the resize handles, by the kinds the page list holds.
    int (*trova)(const Pagina& l1, double x, double y, int zoom, bool& crescente, CRect& r) = nullptr;
    bool (*maniglia)(const Pagina& l1, const FunzioneGrafica& f, int maniglia) = nullptr;
    // The objects a band selection from one corner to the other takes.
    std::vector<int> (*selezioneBanda)(const Pagina& l1, PuntoTela da, PuntoTela a, int zoom) = nullptr;
};

RegoleInterazione RegolePagina();
RegoleInterazione RegoleAllarme();

// The band a creation with `strumento` makes, in canvas pixels, from the press point to the pointer,
// with the fill the tool gives and the palette's colours. Its corners are the display pixels under the
// two points; it covers the pixels of both corners at the zoom (`RegolaDimensioneShape`: zoom - 1
// more each way) but not past the display's far edges; a press that did not move stays one pixel.
Banda BandaCreazione(const RegoleInterazione& r, int strumento, PuntoTela inizio, PuntoTela fine,
                     const ContestoEditor& c, const StrumentiGrafici& s);

// The pointer as a creation with `strumento` from `inizio` takes it (`AggiornaShapeInCreazione`): the
// text and variable tools hold the band to one text line from the press and at least one text cell
// wide, on the pointer's side; the touch key at least one display cell each way. Other tools: as it is.
PuntoTela PuntoCreazione(int strumento, PuntoTela inizio, PuntoTela p, const ContestoEditor& c);
// The circle tools' shape: centred on the press, the pointer's distance as radius, kept inside the
// display (`RegolaDimensioneShapeCerchio`).
Banda BandaCerchio(PuntoTela centro, PuntoTela p, const ContestoEditor& c);

// The picture of the mouse pointer over the canvases with `strumento` in force
// (`ImpostaCursoreStrumento`): its key among the shipped cursor pictures, empty for the standard arrow.
std::string ChiaveCursoreStrumento(int strumento);

// The view behind the interaction.
class OspiteInterazione {
public:
    virtual ~OspiteInterazione() = default;
    virtual ContestoEditor Contesto() const = 0;
    // The current page of the page list.
    virtual int PaginaCorrente() const = 0;
    // Makes this editor the one the palette and the property window serve.
    virtual void Attiva() = 0;
    // The whole picture from the model; the overlay only.
    virtual void Ridisegna() = 0;
    virtual void Aggiorna() = 0;
    // Draws or takes off the drag outline (inverting).
    virtual void ContornoXor(const CRect& r) = 0;
    // One pen pixel, in ink or in the background.
    virtual void Penna(double x, double y, bool inchiostro) = 0;
    // The selected object changed (-1 none; a click that starts a move is under way while the
    // interaction says Trascinando); the band selection's objects.
    virtual void Selezionato(int indice) = 0;
    virtual void BandaScelta(const std::vector<int>& oggetti) = 0;
    // Deletes object `indice`: after the question when `chiedi` (the Delete key), else as the eraser does.
    virtual void Elimina(int indice, bool chiedi) = 0;
    // Creates the tool's object from the band (or the line); the new index, 0 none, -1 when the view
    // selects it itself later.
    virtual int Crea(int strumento, PuntoTela inizio, PuntoTela fine) = 0;
    // A press with a tool refused on the current page: the message id, 0 when it may start.
    virtual int Rifiuto(int strumento) = 0;
    virtual void Messaggio(int id) = 0;
    // A paging key: the page editor turns pages, the alarm editor alarms.
    virtual void Sfoglia(Sfoglio verso) = 0;
    virtual void ApriVariabileSelezionata() = 0;
};

class InterazioneGrafica {
public:
    // `strumenti`: the palette's values the editors share; they outlive the interaction.
    InterazioneGrafica(RegoleInterazione regole, progetto::DocumentoProgetto& doc, OspiteInterazione& ospite,
                       StrumentiGrafici& strumenti);

    void Premi(unsigned bottone, double x, double y);
    void Muovi(unsigned bottoni, double x, double y);
    void Rilascia(unsigned bottone, double x, double y);
    void Tasto(TastoGrafico t);

    const RegoleInterazione& Regole() const { return regole_; }
    const StrumentiGrafici& Strumenti() const { return strumenti_; }
    int Selezionato() const { return selezionato_; }
    // A new selection shows its handles.
    void ImpostaSelezionato(int indice) {
        selezionato_ = indice;
        maniglieNascoste_ = false;
    }
    // The selected object's handles are shown: not while it is dragged, nor after its text was edited,
    // until the next press or selection.
    bool ManiglieMostrate() const { return selezionato_ > 0 && !Trascinando() && !maniglieNascoste_; }
    void NascondiManiglie() { maniglieNascoste_ = true; }
    const std::vector<int>& Marcati() const { return marcati_; }
    void SvuotaMarcati() { marcati_.clear(); }
    // The band (or line) under way: its tool, 0 none; its corners.
    int StrumentoBanda() const { return strumentoBanda_; }
    bool BandaSelezione() const { return strumentoBanda_ == Strumento::Seleziona; }
    PuntoTela Inizio() const { return inizio_; }
    PuntoTela Fine() const { return fine_; }
    const Trascinamento& Trascina() const { return trascina_; }
    bool Trascinando() const { return trascina_.modo != ModoTrascinamento::Nessuno; }
    // The drag outline after a redraw: drawn again when a drag runs.
    void RidisegnaContorno();
    // The project changed under a drag (another page shown, an object deleted or cut by a key): its
    // object may be gone or renumbered, so the drag ends here and its release writes nothing.
    void InterrompiTrascinamento();

private:
    const Pagina* Pagina1() const;
    void Xor();
    // Tells the property window the outline drawn, or that the drag ended.
    void MostraContorno(bool attivo);

    RegoleInterazione regole_;
    progetto::DocumentoProgetto& doc_;
    OspiteInterazione& ospite_;
    StrumentiGrafici& strumenti_;
    int selezionato_ = -1;
    bool maniglieNascoste_ = false;
    std::vector<int> marcati_;
    bool crescente_ = false;
    Trascinamento trascina_;
    bool contorno_ = false;
    PuntoTela inizio_, fine_;
    int strumentoBanda_ = 0;
    unsigned bottoneBanda_ = 0;
    bool rilascioInCorso_ = false;
};

}  // namespace parvela::grafico
