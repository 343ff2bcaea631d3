#pragma once
// The graphic page editor's logic: objects held in every language, the hit test, creation from a
// band and a tool, the line tool, drag and resize of the working rectangle, delete and the touch-key
// clean-up, and the object clipboard with its pastes. Plain C++ over the project model: the window
// wraps each edit in DocumentoProgetto::Esegui and shows what the routines report.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graphic/CRect.h"
#include "graphic/Griglia.h"
#include "graphic/InputTesto.h"
#include "project/Progetto.h"
#include "project/StringaImmagine.h"

namespace parvela::grafico {

using progetto::FunzioneGrafica;
using progetto::ModelloProgetto;
using progetto::Pagina;

// The page list an editor works on in every language: the display pages or the graphic alarm pages.
using ListaPagine = std::vector<Pagina> progetto::Lingua::*;
inline std::vector<Pagina>& Pagine(progetto::Lingua& l, ListaPagine lp) { return l.*lp; }
inline const std::vector<Pagina>& Pagine(const progetto::Lingua& l, ListaPagine lp) { return l.*lp; }

// What the editor reads from the terminal and the tool palette.
struct ContestoEditor {
    int zoom = 1;
    GrigliaDisplay display;      // X_max, Y_max, cells, colour flag
    int PixelPerColonna = 6;     // text cell of the display
    int PixelPerRiga = 8;
    bool inGriglia = false;      // the palette's grid option
    bool touch = false;          // the terminal's Keys capability is TOUCH
    std::string modello;         // the project's model line ("Model=...")
    int32_t foreNuovi = 16777215, backNuovi = 0;  // colours of new objects
    int fattoreLarghezza = 1, fattoreAltezza = 1; // the palette's text size
    int formaPulsante = 0;                         // frame style of new touch keys
    // Where objects must stay, canvas pixels, edges included (an alarm's window area); none: the display.
    std::optional<CRect> area;
    ListaPagine pagine = &progetto::Lingua::Pagine;
    // The model's ports (INTERNAL, COM_0..COM_3 of its Var_Attr, in that order) and whether its
    // terminal has a PLC; no ports: not known, pasted variables keep theirs.
    std::vector<std::string> porte;
    bool plc = false;
    bool cpuArm = false;  // the model's CpuARM says YES

    bool Colori() const { return display.Colori; }
    MisureDisplay Misure() const { return {display.X_max, display.Y_max, PixelPerColonna, PixelPerRiga}; }
};

// The palette tools (`StrumentoGrafico`).
namespace Strumento {
constexpr int Seleziona = 1, Cancella = 2, Zoom = 3, Penna = 4, Testo = 5, Linea = 6, Poligono = 7,
              Rettangolo = 8, RettangoloPieno = 9, Cerchio = 10, CerchioPieno = 11, Arrotondato = 12,
              ArrotondatoPieno = 13, Cornice = 14, Variabile = 15, Immagine = 16, IstoOrizzontale = 17,
              IstoVerticale = 18, Grafico = 19, Pulsante = 20, Menu = 21, Tachimetro = 22, Slide = 23,
              Tachimetro2 = 24;
}

// The thirteen kinds that delete and cut act on.
bool TipoEliminabile(const std::string& tipo);

// ---- Objects in every language ----
int NumeroOggetti(const ModelloProgetto& p, int pagina, ListaPagine lp = &progetto::Lingua::Pagine);
// Appends an empty object to the page in every language; its index.
int AggiungiOggetto(ModelloProgetto& p, int pagina, ListaPagine lp = &progetto::Lingua::Pagine);
// Removes object `indice` in every language, closing the gap (`CancellaControllo` without the views).
void RimuoviOggetto(ModelloProgetto& p, int pagina, int indice, ListaPagine lp = &progetto::Lingua::Pagine);
// The type of a VAR object's page variable (language 1); empty for other kinds.
std::string TipoVariabileOggetto(const Pagina& l1, const FunzioneGrafica& f);

// ---- Hit test ----
// The object under the canvas point, scanning down from the last when `crescente` is false, up from
// the first when true; `crescente` flips at every call. 0 when none; `r` holds the hit's rectangle.
int TrovaOggetto(const Pagina& l1, double x, double y, int zoom, bool& crescente, CRect& r);

// ---- Creation ----
// What a creation's dialogs answer; a missing function is a cancelled dialog.
struct DialoghiCreazione {
    // Text input over `dati`: it opens with the initial text, size code, colours and font there and
    // leaves the result, the size, colours and font chosen (a cancel gives back the initial text; the
    // colours and font picked before it stay).
    std::function<void(DatiInput& dati)> Testo;
    // Variable editor on page variable `m` of the current page (preset type, or empty): fills the
    // variable in language 1; false when cancelled.
    std::function<bool(ModelloProgetto& p, int pagina, int m, const std::string& tipo)> Variabile;
    // Image file choice: the picture's pixels; false when no file was chosen.
    std::function<bool(progetto::Pixel& immagine)> Immagine;
    // The image string of a chosen picture, made under the wait window; none: made at once.
    std::function<std::string(const progetto::Pixel& immagine, bool colori)> Codifica;
    // Menu editor on menu `m`: false when cancelled.
    std::function<bool(ModelloProgetto& p, int pagina, int m)> Menu;
    // Touch-key editor on key `k` (its outcome never removes the key).
    std::function<void(ModelloProgetto& p, int pagina, int k)> Pulsante;
};

// The band of a creation in canvas pixels, as the mouse left it, with the fill the tool gives and the
// band's fill colour (the palette's active swatch).
struct Banda {
    double left = 0, top = 0, width = 0, height = 0;
    bool pieno = false;
    int32_t colore = 0;
    int32_t inchiostro = 0;  // ColoreInchiostro
};

// Creates the tool's object from the band (`VisualizzaStopShape`); the new object's index, 0 when
// nothing was created or the dialog was cancelled (then the object is removed again).
int CreaOggetto(ModelloProgetto& p, int pagina, int strumento, const Banda& b, const ContestoEditor& c,
                const DialoghiCreazione& d);
// The LINE object from the rubber line (`VisualizzaStopLinea`), canvas points; its index.
int CreaLinea(ModelloProgetto& p, int pagina, double x1, double y1, double x2, double y2, bool inchiostro,
              const ContestoEditor& c);
// After the variable editor closed on VAR object `oggetto`, OK or not: its placeholder from the
// variable as it is now and, for the numeric kinds, its text size in every language.
void AggiornaOggettoVariabile(ModelloProgetto& p, int pagina, int oggetto, const ContestoEditor& c);
// Whether a double click opens the variable editor on the kind (VAR and the gauge words).
bool TipoConVariabile(const std::string& tipo);
// Tools 17-24 set the palette's text size to 1 x 1 when they start (`VisualizzaStartShape`).
bool StrumentoTestoUnitario(int strumento);
// Whether the tool snaps its start point; the menu tool is refused on a page with a menu.
bool StrumentoAllinea(int strumento);

// ---- Text objects ----
// A text cut at the right edge is said (string kMsgTestoTagliato with what is left); one of which no
// character fits is not placed (kMsgTestoFuori).
constexpr int kMsgTestoTagliato = 8100, kMsgTestoFuori = 8101;
// The size code's multipliers ("D21": width 2, height 1), each 1..4.
std::pair<int, int> CifreDimensione(const std::string& dimensione);
// `RidimensionaLarghezzaTestoGrafico` and `RidimensionaAltezzaTestoGrafico` on object `oggetto` in
// language `lingua`: X follows language 1; the text, cut where it passes the right edge (of the
// display or `c.area`), goes into Car and its width into Attr; the height is the line of the
// object's font on colour displays (fonts 1-8) or the size's text rows, never below those rows; a
// bottom past the lower edge moves the object up (a pixel on colour displays, a row otherwise).
// True when the text was cut.
bool RidimensionaTestoGrafico(ModelloProgetto& p, int pagina, int oggetto, int lingua, const std::string& testo,
                              const std::string& dimensione, const ContestoEditor& c);
// What the text dialog opens with on TEXT object `oggetto` in language `lingua` (`SaveColorObject`):
// its text, language 1's size code and, on colour displays, that language's colours and font (an
// empty third or fourth colour is first set to "0" in the record).
DatiInput InputOggettoTesto(ModelloProgetto& p, int pagina, int oggetto, int lingua, const ContestoEditor& c);
// The dialog's answer on that object: the text, colours and font into language `lingua`, the size
// into language 1, then every language re-sized from its own text. False when nothing differed.
bool ApplicaInputTesto(ModelloProgetto& p, int pagina, int oggetto, int lingua, const DatiInput& d,
                       const ContestoEditor& c);
// A chosen picture on IMAGE object `oggetto` (language 1; X and Y stay): "DEL", the size rounded up to
// whole text cells, the image found in or added to the registry.
void SostituisciImmagine(ModelloProgetto& p, int pagina, int oggetto, const progetto::Pixel& immagine, const ContestoEditor& c,
                         const DialoghiCreazione* d = nullptr);
// A double click on a line, a rectangle, a circle or a key window opens nothing, but on a colour
// display it gives language 1's record a third and fourth colour "0" where they are empty. True
// when anything changed.
bool ColoriVuotiAZero(ModelloProgetto& p, int pagina, int oggetto, const ContestoEditor& c);
// The kinds of that rule.
bool FormaSenzaDialogo(const std::string& tipo);

// ---- Multiple selection ----
// The creation shape between the press point and the pointer (`RegolaDimensioneShape`): it covers
// the pixels of both corners at the zoom. Canvas pixels.
struct RettangoloShape {
    double left = 0, top = 0, width = 0, height = 0;
};
RettangoloShape RegolaDimensioneShape(double xStart, double yStart, double x, double y, int zoom);
// `MultiSelezione`: the objects of the page that a sample point of the band touches, every 10 canvas
// pixels from (left + 1, top + 1), in ascending order.
std::vector<int> MultiSelezione(const Pagina& l1, const RettangoloShape& banda, int zoom);
// Top-left corners of the eight squares of side 3 x zoom around the rectangle L, T, W, H (canvas
// pixels), clockwise from the top left: the one rule of the handles (`ShowHandles`) and of the band
// selection's markers (`AggiungiSelezioneMultipla`). For a line W and H run to its second end, so 0
// and 4 sit on its ends.
std::vector<std::pair<double, double>> PosizioniQuadrati(double L, double T, double W, double H, int zoom);
// The markers of an object, from its language-1 fields (a circle is W square).
std::vector<std::pair<double, double>> PosizioniMarcatori(const FunzioneGrafica& f, int zoom);

// ---- String objects of OBJ and BIT_OBJ variables ----
// The 1-based string object (bit-string object) of language 1 that belongs to page variable `n` of
// the page, 0 when none does (`TrovaIdArrayObj`, `TrovaIdArrayBitObj`).
int TrovaIdArrayObj(const ModelloProgetto& p, int pagina, int n, ListaPagine lp = &progetto::Lingua::Pagine);
int TrovaIdArrayBitObj(const ModelloProgetto& p, int pagina, int n, ListaPagine lp = &progetto::Lingua::Pagine);

// ---- Drag and resize ----
enum class ModoTrascinamento { Nessuno = 0, Sposta = 1, Ridimensiona = 2 };

// Whether handle 0..7 resizes the object.
bool ManigliaRidimensiona(const Pagina& l1, const FunzioneGrafica& f, int maniglia);
// The handles shown: both ends of a line, all eight otherwise.
std::vector<int> ManigliaVisibili(const FunzioneGrafica& f);
// The handles around the working rectangle (PosizioniQuadrati of CRect).
std::vector<std::pair<double, double>> PosizioniManiglie(const CRect& r, int zoom);
// The shown handle of the object under the canvas point, -1 for none.
int ManigliaInPunto(const FunzioneGrafica& f, int zoom, double x, double y);

class Trascinamento {
public:
    ModoTrascinamento modo = ModoTrascinamento::Nessuno;
    int maniglia = 0;
    CRect r;

    // `DragBegin`: moving the object whose rectangle `r0` the hit test loaded.
    void IniziaSposta(const Pagina& l1, int oggetto, const CRect& r0, double x, double y, const ContestoEditor& c);
    // A handle's press; false when that handle does not resize the object.
    bool IniziaRidimensiona(const Pagina& l1, int oggetto, int maniglia, const ContestoEditor& c);
    // `TrascinaSelezione` with the left button held.
    void Muovi(double x, double y);
    // The outline as drawn (`DrawDragRect`): the six text-like kinds get their minimum size and snap.
    CRect Contorno() const;
    // The property window's four fields for the outline last drawn, in display pixels (the remainder
    // dropped, sizes as absolute values): left, top, width and height, a line's X1, Y1, X2 and Y2.
    // They are taken after the minimum size and before the snap.
    std::array<int, 4> Campi() const;
    // The release: writes the rectangle back into the object of the page list of the press's
    // context (or `lp`) and ends the drag.
    void Termina(ModelloProgetto& p, int pagina);
    void Termina(ModelloProgetto& p, int pagina, ListaPagine lp);

private:
    int oggetto_ = 0;
    std::string tipo_, tipoVar_;
    int font_ = 0;
    ContestoEditor c_;
    int presaX_ = 0, presaY_ = 0;
    int32_t limiteDestro_ = 0, limiteBasso_ = 0;  // where the pointer is confined while moving
    int32_t minX_ = 0, minY_ = 0;
    CRect mostrato_;  // the outline before its snap
    // The outline at least one text cell, for the six text-like kinds.
    CRect AlMinimo(CRect q) const;
    void Mostra() { mostrato_ = AlMinimo(r); }
};

// ---- Delete ----
// `CancellaOggetto` once the user said Yes: the menu goes with a MENU object; touch keys are cleaned.
void CancellaOggetto(ModelloProgetto& p, int pagina, int indice, bool touch);
// The eraser on object `indice`, with no question: the menu goes with a MENU object; touch keys are
// cleaned only after the kinds that may show or hide one (never after a line or a plain shape).
void CancellaConGomma(ModelloProgetto& p, int pagina, int indice, bool touch);
// `CancellaTutto`: every object, touch key and menu of the page.
void CancellaTutto(ModelloProgetto& p, int pagina, ListaPagine lp = &progetto::Lingua::Pagine);

// ---- Clipboard ----
struct TestoTagliato {
    std::string Car;
    int16_t Font = 0;
    std::string ForeColor, BackColor, ThirdColor, FourthColor;
    // Font and colours were taken (a colour display): a cut without them pasted on a colour display
    // keeps the record's.
    bool colori = false;
};

struct Appunti {
    int Stato = 0;  // 0 nothing, 1 page objects copied, 2 page objects cut (3, 4: alarm editor)
    std::vector<std::pair<int, int>> Lista;  // copied (page, object) pairs, from 0
    bool PaginaCopiata = false, PaginaTagliata = false;
    // Cut stores, one entry per cut object (from 0); per-language vectors indexed by language.
    std::vector<FunzioneGrafica> Oggetti;
    std::vector<std::vector<TestoTagliato>> Testi;
    std::vector<progetto::Cella> Variabili;
    std::vector<std::vector<progetto::PulsanteGrafico>> Pulsanti;  // a cut KEYS object's key, per language
    // The pictures a cut entry names by number (an IMAGE object's; a key's picture and colour picture,
    // per language), kept by their content: a save before the paste drops the pictures nothing in the
    // project uses and renumbers the others, and another project's numbers name other pictures.
    // A cut OBJ or BIT_OBJ variable's string object goes too when nothing else shows it: it comes back
    // with the paste when it is gone, its pictures by content in place of their numbers.
    struct FigureTaglio {
        std::string oggetto;
        std::vector<std::pair<std::string, std::string>> tasti;  // (Immagine, Img_Back) per language
        std::optional<progetto::VarStringa> stringhe;
        std::optional<progetto::VarBitStringa> bitStringhe;
    };
    std::vector<FigureTaglio> Figure;
    std::vector<progetto::MenuGrafico> Menu;  // per language
    // The text cells and display family the cut was taken on: a paste on other ones measures its texts
    // again.
    struct MisureTaglio {
        int colonna = 0, riga = 0;
        bool colori = false;
        bool operator==(const MisureTaglio&) const = default;
    } Misure;
    // The physical-key macros of a copied or cut page (key terminals), which a page paste restores.
    std::vector<progetto::PulsantePagina> MacroTasti;
};

// Copy command: the multi-selection's pairs.
void CopiaSelezione(Appunti& a, const std::vector<std::pair<int, int>>& selezione);
// Language `lingua` was deleted and the later ones moved down: the cut stores drop what they hold of it,
// so that a paste gives every remaining language its own texts, keys and menu.
void TogliLinguaAppunti(Appunti& a, int lingua);
// The copied pairs no longer name what was copied (an object removed, another project): the copy is
// forgotten, a whole-page copy with it, so that a page paste never clears a page for a copy that is
// gone. The cut stores stay.
void DimenticaCopia(Appunti& a);
// `TagliaZonaSelezionata`.
void TagliaZonaSelezionata(ModelloProgetto& p, int pagina, int indice, const ContestoEditor& c, Appunti& a);
// The whole page; on key terminals its key macros are saved (and reset by the cut).
void CopiaPaginaGraph(const ModelloProgetto& p, int pagina, const ContestoEditor& c, Appunti& a);
void TagliaPaginaGraph(ModelloProgetto& p, int pagina, const ContestoEditor& c, Appunti& a);

// Outcome of a paste: the string number of the message to show (0: none) and the last pasted object.
struct EsitoIncolla {
    int messaggio = 0;
    int ultimo = 0;
    // Pasted variables moved off a port the terminal lacks: "INTERNAL -> COM_0", one a variable.
    std::vector<std::string> porteCambiate;
    // Pasted objects moved in onto the display: "3: RECTA 300,10 -> 220,10", language 1's.
    std::vector<std::string> spostati;
    // Pasted objects larger than the display or the alarm's area, which pass its right or bottom edge
    // where the move left them: "3: RECTA 0,10 300x20".
    std::vector<std::string> troppoGrandi;
    // Pasted objects whose pictures were cut on a display of the other family (colour or monochrome)
    // and were made again in this display's form: "4: IMAGE 10,20".
    std::vector<std::string> figureConvertite;
};
// One of the paste's lists told in a warning of its own, one line an entry; nothing when the list is
// empty or the paste was refused (its message says why).
void AvvisaElencoIncolla(const EsitoIncolla& e, int messaggio, const std::vector<std::string>& righe);
EsitoIncolla IncollaZonaCopiata(ModelloProgetto& p, int pagina, const ContestoEditor& c, const Appunti& a);
EsitoIncolla IncollaZonaTagliata(ModelloProgetto& p, int pagina, const ContestoEditor& c, const Appunti& a);
EsitoIncolla IncollaPaginaGraph(ModelloProgetto& p, int pagina, const ContestoEditor& c, const Appunti& a);

// Message numbers of the string table.
constexpr int kMsgNienteDaIncollare = 697, kMsgMenuPresente = 812, kMsgTroppeVariabili = 847;
constexpr int kMsgPorteCambiate = 8102, kMsgIncollatiSpostati = 9610, kMsgIncollatiNellArea = 9633;
constexpr int kMsgIncollatiTroppoGrandi = 9663, kMsgIncollatiOltreArea = 9664, kMsgFigureConvertite = 9927;
constexpr int kMaxVariabiliPagina = 32;

}  // namespace parvela::grafico
