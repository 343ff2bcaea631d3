#pragma once
// The project text table without windows: every text of one language as a list of rows, in a fixed
// order that fill and write-back share (row k is the k-th text and nothing else records it), and
// the mark of texts imported but not applied.
#include <functional>
#include <string>
#include <vector>

#include "project/DocumentoProgetto.h"
#include "project/ProfiloTerminale.h"

namespace parvela::text {

// Whether a variable on a page of the project shows entry `indice` of language 1's string list
// (tipo "STR") or bit-string list (tipo "BIT_STR"): text pages, and graphic pages through VAR objects.
bool ControllaUsoVarStringa(const progetto::ModelloProgetto& p, int indice, const std::string& tipo);
bool ControllaUsoVarStringaGraph(const progetto::ModelloProgetto& p, int indice, const std::string& tipo);

// The rows of language `lingua`: pages, alarms, the used string and bit-string variables and, on
// graphic projects, the touch-key faces. No rows without a display.
std::vector<std::string> RigheTabella(const progetto::ModelloProgetto& p, const progetto::ProfiloTerminale& t,
                                      int lingua);

// What a row can carry once written back: at most `massimo` characters, and whether it is a row of
// page or alarm cells, where code 0 marks an empty cell (elsewhere code 0 would end the text on the
// terminal, and the project file would not keep it).
struct LimiteRiga {
    std::size_t massimo = 0;
    bool celle = false;
    // When set, how many characters of a text, from its first, its place holds (a touch-key face:
    // what fits the key's width in its font); the row then carries no more than that.
    std::function<std::size_t(const std::string&)> entra;
};

// How many characters of `testo`, from its first, face text `faccia` of touch key `tasto` of page
// `pagina` holds within the key's width in language `lingua`: its place and size from language 1,
// its font from `lingua`. Every character when no KEYS object of the page names the key.
std::size_t CaratteriFacciaNelTasto(const progetto::ModelloProgetto& p, const progetto::ProfiloTerminale& t, int lingua,
                                    int pagina, int tasto, int faccia, const std::string& testo);
// Where a graphic text object may lie, display pixels, edges included: the display, or for an alarm's
// text the window's area as far as the alarm editor lets it reach at any zoom.
struct StanzaTesto {
    int sinistra = 0, alto = 0, destra = 0, basso = 0;
};
StanzaTesto StanzaTestoGrafico(const progetto::ProfiloTerminale& t, bool allarme);
// The characters a graphic text from X (display pixels) has room for up to the right edge of its
// place, at the width multiplier of its size field (`attr3`'s second character): a pixel each on a
// colour display (no glyph is narrower), a text cell each without colours; 0 from past the edge.
std::size_t CaratteriTestoGrafico(const progetto::ProfiloTerminale& t, long x, const std::string& attr3, bool allarme);

// One display line, in characters: what a string, a bit-string text or a face text may hold. The
// columns of a text display; on a graphic display the pixels across (no glyph is narrower than one
// pixel) or, without colours, the text cells across.
std::size_t CaratteriLineaTesto(const progetto::ProfiloTerminale& t);
// The menu editor's field takes this many characters per item.
inline constexpr std::size_t kMaxVoceMenu = 20;

// The limit of each row of RigheTabella, in the same order: a cell row its display's columns, a graphic
// text what the display can draw from the object's place at its size, a menu item what its editor
// takes, any other text one display line.
std::vector<LimiteRiga> LimitiTabella(const progetto::ModelloProgetto& p, const progetto::ProfiloTerminale& t,
                                      int lingua);

// The first row of `nuove` that differs from `prima` and that its limit cannot carry: its number from
// 1 and the reason in English; riga 0 when every changed row fits. Rows left as they were are not
// judged, so a table exported and imported again always goes back.
struct RigaRifiutata {
    std::size_t riga = 0;
    std::string motivo;
};
RigaRifiutata ControllaRigheImportate(const std::vector<std::string>& prima, const std::vector<std::string>& nuove,
                                      const std::vector<LimiteRiga>& limiti);

// Writes the rows back into language `lingua`, row k into the k-th text, through the document.
// Rows missing at the end, and rows as the table shows them now, leave their texts as they are; in
// a changed row of cells, a cell whose character is as shown keeps its text (a reverse mark).
void ScriviTabella(progetto::DocumentoProgetto& d, const progetto::ProfiloTerminale& t, int lingua,
                   const std::vector<std::string>& righe);

// The mark of imported texts that were not applied: set by every import (toolbar or key), cleared at
// loading and by a confirmed Apply. Closing with the mark set asks first, on every way out.
class StatoTabella {
public:
    void Caricata() { modificata_ = false; }
    void Importata() { modificata_ = true; }
    void Applicata() { modificata_ = false; }
    bool Modificata() const { return modificata_; }

private:
    bool modificata_ = false;
};

}  // namespace parvela::text
