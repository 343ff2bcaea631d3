#pragma once
// The graphic alarm editor's logic: the terminal's alarm window and the area objects must stay in,
// creation, lines and drags confined to it, the moves between alarms, deletion, the band selection
// and the clipboards. An alarm is a Pagina of the languages' alarm pages; the page editor's routines
// do the object work on it, given the alarm page list. Plain C++: the window wraps each edit in
// DocumentoProgetto::Esegui.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graphic/EditorPagina.h"
#include "graphic/SelezioneGrafica.h"

namespace parvela::grafico {

// The terminal's alarm window and the editable area inside it, canvas pixels (display pixels times
// the zoom); the area's edges belong to it.
struct GeometriaAllarme {
    int X = 0, Y = 0, larghezza = 0, altezza = 0;
    CRect area;
};
// `DimensionaFinestraDisponibile`: W, H the display's pixels (X_max + 1, Y_max + 1 as the catalogue
// gives them), c, r its text cell. `modello` is the model name, with or without "Model=".
GeometriaAllarme DimensionaFinestraDisponibile(const std::string& modello, int W, int H, int c, int r, int zoom);

// The text cell in display pixels: pixels over cells, rounded halves to even.
int CellaPixel(int pixel, int celle);

// The frame style of the alarm window (4 or 6).
int StileCorniceAllarme(const std::string& modello);

// The counter marker drawn over the window (never stored).
struct MarcatoreAllarme {
    std::string testo = "All:***/***";
    bool scatola = false;       // a box opens the frame first
    double bx = 0, by = 0, bw = 0, bh = 0;  // the box, display pixels
    bool scatolaForeScritta = false;        // the box takes the alarm's counter colour
    int x = 0, y = 0;           // the text, canvas pixels
    int dx = 1, dy = 1;
};
MarcatoreAllarme MarcatoreContatore(const std::string& modello, bool colori, int c, int r, int zoom);

// The eight kinds a graphic alarm holds.
bool TipoOggettoAllarme(const std::string& tipo);
// The tools the palette offers on an alarm: 1-14 and 16.
bool StrumentoAllarme(int strumento);

// The page routines serve the alarms through this page list (`ContestoEditor::pagine`).
inline const ListaPagine kPagineAllarmi = &progetto::Lingua::PagineAllarmi;

int NumeroAllarmi(const ModelloProgetto& p);
int NumeroOggettiAllarme(const ModelloProgetto& p, int allarme);
// The alarm's language-1 page, or null.
const Pagina* Allarme1(const ModelloProgetto& p, int allarme);
// A project with no alarm page (one read back from a terminal that held none) gets its first, in every
// language, named and coloured as a new project's; true when it was made. `TogliPrimoAllarme` takes
// it away again, for an edit that made it and then nothing in it.
bool CreaPrimoAllarme(ModelloProgetto& p, bool colori, int offsetLingua);
void TogliPrimoAllarme(ModelloProgetto& p);

// ---- Moves between alarms (never wrapping) ----
enum class MossaAllarme { Avanti, Indietro, Prima, Ultima };
int AllarmeDopo(int corrente, int numero, MossaAllarme m);

// ---- Creation, confined to `c.area` ----
// The band cut to the area; the new object's index, 0 when nothing was made. A text too near the
// area's right edge is refused; one whose bottom passes the area is moved up (one pixel on colour
// displays, one cell row on monochrome ones).
int CreaOggettoAllarme(ModelloProgetto& p, int allarme, int strumento, Banda b, const ContestoEditor& c,
                       const DialoghiCreazione& d);
int CreaLineaAllarme(ModelloProgetto& p, int allarme, double x1, double y1, double x2, double y2, bool inchiostro,
                     const ContestoEditor& c);
// A canvas point held inside the area.
std::pair<double, double> NellArea(const CRect& area, double x, double y);
bool DentroArea(const CRect& area, double x, double y);

// ---- Hit test and drag ----
// The alarm-kind object under the point, alternating the scan as the page editor does.
int TrovaOggettoAllarme(const ModelloProgetto& p, int allarme, double x, double y, int zoom, bool& crescente, CRect& r);
// Handles of an alarm object: none resize a TEXT or an IMAGE; WINKEYGRID only the right and bottom ones.
bool ManigliaRidimensionaAllarme(const FunzioneGrafica& f, int maniglia);
// Writes the drag's rectangle back into the alarm's object.
void TerminaTrascinamentoAllarme(Trascinamento& t, ModelloProgetto& p, int allarme);

// ---- Deletion ----
// Removes object `indice` (an alarm kind) from every language; false when nothing was removed.
bool CancellaControlloAllarme(ModelloProgetto& p, int allarme, int indice);
// `CancellaTutto`: every object of the alarm.
void CancellaTuttoAllarme(ModelloProgetto& p, int allarme);
// The question's text ("Delete " + kind + "_" + index + "?"), given string 145.
std::string DomandaCancella(const std::string& testo145, const std::string& tipo, int indice);

// ---- Band selection ----
// `MultiSelezione`: the objects a probe of the band (every 10 canvas pixels from its corner + 1) falls
// on, in index order.
std::vector<int> MultiSelezioneAllarme(const Pagina& l1, const CRect& banda, int zoom);

// ---- Clipboards ----
// The alarm editor's own copy list; the cut store and `Stato` are the shared Appunti (3 copied, 4 cut).
struct AppuntiAllarme {
    std::vector<std::pair<int, int>> lista;  // (alarm, object)
    bool allarmeCopiato = false, allarmeTagliato = false;
};

void CopiaZonaAllarme(AppuntiAllarme& aa, Appunti& a, const std::vector<std::pair<int, int>>& selezione);
void TagliaZonaAllarme(ModelloProgetto& p, int allarme, int indice, const ContestoEditor& c, AppuntiAllarme& aa,
                       Appunti& a);
void CopiaAllarmeGraph(const ModelloProgetto& p, int allarme, AppuntiAllarme& aa, Appunti& a);
void TagliaAllarmeGraph(ModelloProgetto& p, int allarme, const ContestoEditor& c, AppuntiAllarme& aa, Appunti& a);
// Zone paste by `a.Stato` (3 the copy list, 4 the cut store, else nothing).
EsitoIncolla IncollaZonaAllarme(ModelloProgetto& p, int allarme, const ContestoEditor& c, const AppuntiAllarme& aa,
                                const Appunti& a);
EsitoIncolla IncollaAllarmeGraph(ModelloProgetto& p, int allarme, const ContestoEditor& c, const AppuntiAllarme& aa,
                                 const Appunti& a);

}  // namespace parvela::grafico
