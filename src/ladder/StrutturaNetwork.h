#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ladder/Ladder.h"
#include "ladder/SimboliAppunti.h"

namespace parvela::ladder {

// Grid edits of one network. Components are moved, never copied anew: each keeps its element,
// operands, comment and wire flags; row comments (CommLinea) follow their rows.

// Empty cells in columns 0..Dimensione_X-1 of row y / rows 0..Dimensione_Y-1 of column x.
void CreaRigaVuotaComponenti(CNetwork& n, int32_t y);
void CreaColonnaVuotaComponenti(CNetwork& n, int32_t x);

// Shifts. The insert shifts expect the new last row/column already created and the size raised;
// they leave row/column `da` without components. The delete shifts drop row/column `da` and leave
// the last one without components; the caller lowers the size.
void Ins_SpostaRighe(CNetwork& n, int32_t da);
void Ins_SpostaColonne(CNetwork& n, int32_t da);
void Del_SpostaRighe(CNetwork& n, int32_t da);
void Del_SpostaColonne(CNetwork& n, int32_t da);

// The largest grid an edit may make: what the ladder file reader accepts back.
struct LimitiGriglia {
    static constexpr int32_t kMaxColonne = 1024;
    static constexpr int32_t kMaxRighe = 65535;
    static constexpr int64_t kMaxCelle = 1 << 20;
};
// Whether one more row (or column) keeps the network and the program within the limits, and their
// file and snapshots readable back.
bool RigaAmmessa(const CProgetto& p, const CNetwork& n);
bool ColonnaAmmessa(const CProgetto& p, const CNetwork& n);

// Whether the program, with `incollata` in place of its network `attuale` (a network paste), stays
// within the limits and its file and snapshots readable back.
bool IncollaReteAmmessa(const CProgetto& p, const CNetwork& attuale, const CNetwork& incollata);

// Inserts an empty row at row r (clamped to 0..), or appends one when `inFondo`; likewise columns.
void InserisciRiga(CNetwork& n, int32_t r, bool inFondo);
void InserisciColonna(CNetwork& n, int32_t c, bool inFondo);
// Drops row r / column c and lowers the size.
void EliminaRiga(CNetwork& n, int32_t r);
void EliminaColonna(CNetwork& n, int32_t c);
// Moves cells c..X-2 of row r one column right; the last column's element is lost.
void InserisciCellaVuota(CNetwork& n, int32_t c, int32_t r);

// The first free "Net_nnnn" (0..9999, names compared exactly), or nothing when all are taken.
std::optional<std::string> PrimoNomeLibero(const CProgetto& p);
// Index in Networks of the network at that position, or -1.
int IndicePosizione(const CProgetto& p, int32_t posizione);
int IndiceNome(const CProgetto& p, const std::string& nome);
// The network of that name; of several (a file may repeat a name), the one at that position.
int IndiceNome(const CProgetto& p, const std::string& nome, int32_t posizione);

// Makes `dest` a copy of `orig`: sizes, name, position, title, comments, mask and every cell.
void CopiaNetwork(CNetwork& dest, const CNetwork& orig);

// The cell fields a copy takes (never the mask); `coordinate` also copies Coord_X/Coord_Y.
CComponente CopiaCella(const CComponente& c, bool coordinate);
// Empties a cell in place, without touching its neighbours.
void SvuotaCella(CComponente& c);

// The rectangular cell selection, in network coordinates.
struct SelezioneCelle {
    bool visibile = false;
    int16_t inCorso = 0;  // 1: the first corner is placed
    int32_t ancoraX = 0, ancoraY = 0, angoloX = 0, angoloY = 0;
    int32_t daX = 0, daY = 0, aX = 0, aY = 0;

    // A right-click on cell (x, y): first corner, or second corner and the ordered rectangle.
    void Clic(int32_t x, int32_t y);
    void Nascondi() { *this = SelezioneCelle{}; }
};

// The window's own clipboard of cells and networks.
struct AppuntiLadder {
    std::optional<CComponente> cella;   // single-cell copy
    std::vector<CComponente> celle;     // rectangle or whole-network copy, with coordinates
    bool rettangolo = false;            // a cell paste uses `celle`
    std::optional<CNetwork> network;    // the copied network's header (no cells)
    // The symbols and MOVT tables the copied cells name, for a paste into another program.
    SimboliCopiati simboliCella, simboliCelle;

    // Copies the cell unless it is empty (picture 1). True when copied.
    bool CopiaComponente(const CComponente& c);
    // Copies the rectangle column by column, each column from the top (a cut then empties them).
    void CopiaSelezione(CNetwork& n, const SelezioneCelle& s);
    // Copy of the whole network: header and every cell in collection order.
    void CopiaRete(const CNetwork& n);
    // Pastes the list with its first entry at (x, y); entries outside the network are dropped.
    // True when the list was used (even if every entry was dropped).
    bool IncollaLista(CNetwork& n, int32_t x, int32_t y) const;
    // Pastes the copied network over `n`, which keeps its name and position. False when none.
    bool IncollaRete(CNetwork& n) const;
};

}  // namespace parvela::ladder
