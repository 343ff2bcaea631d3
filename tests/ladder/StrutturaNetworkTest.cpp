/*
 * Checks the edits that change the shape of a ladder network: rows, columns and cells inserted or
 * deleted, cells and whole networks copied and pasted, free names, the two-click selection and the
 * key map. Most tests start from a grid whose cells are labelled with their first position, run an
 * edit, then test the grid invariant before reading labels back to see where the cells went. Row
 * comments travel in one string of numbered keys, so the row tests compare that string as well. A
 * second, slower set of edits in a nested namespace acts as the model against which the real ones
 * are compared on irregular networks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "ladder/StrutturaNetwork.h"
#include "ladder/Reti.h"
#include "ladder/TastiLadder.h"
#include "ladder/EditorLadder.h"

namespace parvela::ladder::test {
namespace {

// A w x h network whose cells carry their original place as operand ("x,y"), so every move shows.
CNetwork Segnata(int w, int h, const std::string& comm = "") {
    CNetwork n;
    n.Nome = "Net_0000";
    n.Dimensione_X = w;
    n.Dimensione_Y = h;
    // The size has to be set before this call, and the loop below relies on it having made a cell
    // for every position, since it uses the pointers unchecked.
    n.CreaGrigliaVuota();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            CComponente* c = n.Componente(x, y);
            c->Indirizzo = std::to_string(x) + "," + std::to_string(y);
            // Differs from the picture 1 that the row test expects in a newly made empty cell, so
            // a moved cell cannot pass for a new one.
            c->BitMap = 9;
            c->Strumento = StrContattoAperto;
        }
    n.CommLinea = comm;
    return n;
}

// The grid invariant: one cell per key inside the size, coordinates equal to the key.
void ControllaGriglia(const CNetwork& n) {
    // The loop below looks only inside the size, so this count is what catches a cell left outside
    // it or held twice. A failed ASSERT leaves this function only; the calling test carries on.
    ASSERT_EQ(n.NumeroCelle(), static_cast<size_t>(n.Dimensione_X * n.Dimensione_Y));
    for (int y = 0; y < n.Dimensione_Y; ++y)
        for (int x = 0; x < n.Dimensione_X; ++x) {
            const CComponente* c = n.Componente(x, y);
            ASSERT_NE(c, nullptr) << x << "," << y;
            EXPECT_EQ(c->Coord_X, x);
            EXPECT_EQ(c->Coord_Y, y);
        }
}

// Needs a cell at (x, y), as there is no null check. The tests call ControllaGriglia first for
// that reason.
std::string Op(const CNetwork& n, int x, int y) { return n.Componente(x, y)->Indirizzo; }

TEST(NetworkStructure, LinesWithComments) {
    struct Caso {
        const char* nome;
        bool inserisci;
        int riga;
        // When true the new row goes to the end and riga has no effect: the append case passes 1
        // and still finds the empty row at 3.
        bool inFondo;
        std::string comm, atteso;
        std::vector<std::string> colonna0;  // operands down column 0 afterwards ("" = new empty row)
    };
    // In the middle case row 1 gets the key "0001#" with no text, and "b" moves on to "0002#".
    // Appending adds no key, so the text stays the same. Deleting a row takes its key and its
    // text, and the later keys move down by one.
    const std::vector<Caso> casi = {
        {"insert at 0", true, 0, false, "0000#a0001#b0002#c", "0000#0001#a0002#b0003#c", {"", "0,0", "0,1", "0,2"}},
        {"insert in the middle", true, 1, false, "0000#a0001#b0002#c", "0000#a0001#0002#b0003#c", {"0,0", "", "0,1", "0,2"}},
        {"append", true, 1, true, "0000#a0001#b0002#c", "0000#a0001#b0002#c", {"0,0", "0,1", "0,2", ""}},
        {"no comments yet", true, 0, false, "", "", {"", "0,0", "0,1", "0,2"}},
        {"digits in a comment", true, 0, false, "0000#12 apples", "0000#0001#12 apples", {"", "0,0", "0,1", "0,2"}},
        {"delete the first", false, 0, false, "0000#a0001#b0002#c", "0000#b0001#c", {"0,1", "0,2"}},
        {"delete the middle", false, 1, false, "0000#a0001#b0002#c", "0000#a0001#c", {"0,0", "0,2"}},
        {"delete the last", false, 2, false, "0000#a0001#b0002#c", "0000#a0001#b", {"0,0", "0,1"}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        CNetwork n = Segnata(2, 3, k.comm);
        if (k.inserisci) InserisciRiga(n, k.riga, k.inFondo);
        else EliminaRiga(n, k.riga);
        ControllaGriglia(n);
        EXPECT_EQ(n.CommLinea, k.atteso);
        // An ASSERT, because the loop indexes colonna0 by row and would run past its end if the
        // network had more rows than expected.
        ASSERT_EQ(n.Dimensione_Y, static_cast<int>(k.colonna0.size()));
        for (int y = 0; y < n.Dimensione_Y; ++y) {
            EXPECT_EQ(Op(n, 0, y), k.colonna0[static_cast<size_t>(y)]) << y;
            // An empty operand marks the inserted row. Its second cell is checked too, so that a
            // row filled only in column 0 would fail.
            if (k.colonna0[static_cast<size_t>(y)].empty()) {
                EXPECT_EQ(n.Componente(1, y)->BitMap, 1);
                EXPECT_FALSE(n.Componente(1, y)->Contact_Bottom);
            }
        }
    }
}

// Keys grow to five digits at row 10000 and shrink back: inserting and deleting rows across it moves
// every comment with its row, none of them gaining or losing a character.
TEST(NetworkStructure, RowCommentsAcrossRow10000) {
    // Rows 0 to 10000, so the last key is the only one with five digits. Inserting at row 5 moves
    // "b" from 9999 to 10000, where its key gains a digit, and "c" to 10001.
    std::vector<std::string> note(10001);
    note[9998] = "a";
    note[9999] = "b";
    note[10000] = "c";
    const std::string prima = ComponiCommLinea(note);
    CNetwork n = Segnata(1, 10001, prima);
    // Compared whole but not printed: the texts run to some 50,000 characters.
    const auto uguale = [&n](const std::vector<std::string>& attese) {
        EXPECT_EQ(ScomponiCommLinea(n.CommLinea, n.Dimensione_Y), attese);
        return n.CommLinea == ComponiCommLinea(attese);
    };
    InserisciRiga(n, 5, false);
    note.insert(note.begin() + 5, std::string());
    EXPECT_TRUE(uguale(note));
    EliminaRiga(n, 5);
    EXPECT_TRUE(n.CommLinea == prima);
    EliminaRiga(n, 10000);
    // Takes back the entry inserted for row 5; pop_back then drops "c", whose row 10000 was just
    // deleted.
    note.erase(note.begin() + 5);
    note.pop_back();
    EXPECT_TRUE(uguale(note));
}

TEST(NetworkStructure, ColumnsMoveTheCellsWithTheWires) {
    CNetwork n = Segnata(3, 2);
    n.Componente(1, 0)->Contact_Right = true;
    // The old columns 1 and 2 move to 2 and 3, and the wire flag set on (1, 0) has to arrive with
    // its cell at (2, 0).
    InserisciColonna(n, 1, false);
    ControllaGriglia(n);
    EXPECT_EQ(Op(n, 0, 0), "0,0");
    EXPECT_EQ(Op(n, 1, 0), "");
    EXPECT_EQ(Op(n, 2, 0), "1,0");
    EXPECT_TRUE(n.Componente(2, 0)->Contact_Right);
    EXPECT_EQ(Op(n, 3, 1), "2,1");
    // Removes the old column 0, so the empty column inserted before becomes the first one and
    // "2,1" moves back from column 3 to 2.
    EliminaColonna(n, 0);
    ControllaGriglia(n);
    EXPECT_EQ(n.Dimensione_X, 3);
    EXPECT_EQ(Op(n, 0, 0), "");
    EXPECT_EQ(Op(n, 2, 1), "2,1");
    // With the last argument true the index 0 is ignored and the empty column lands at 3.
    InserisciColonna(n, 0, true);
    ControllaGriglia(n);
    EXPECT_EQ(Op(n, 3, 0), "");
}

// The grid edits as cell-by-cell removes and adds with a text search per row key: what the edits
// must give, collection order and row comments byte for byte, on any network.
namespace riferimento {

// Renames the first match anywhere in the text, even one that lies inside a comment or a longer
// key, and does nothing when there is none. The edits under test must give the same result in
// those cases too.
void Rinomina(std::string& comm, int32_t a, int32_t b) {
    const std::string chiave = Marcatore(a);
    const size_t p = comm.find(chiave);
    if (p != std::string::npos) comm.replace(p, chiave.size(), Marcatore(b));
}

// Works on a copy, so the source cell stays where it is until the caller removes it on a later
// pass. A missing source leaves the target place empty, which the callers have already cleared.
void Sposta(CNetwork& n, int32_t dx, int32_t dy, int32_t x, int32_t y) {
    const CComponente* da = n.Componente(dx, dy);
    if (!da) return;
    CComponente c = *da;
    c.Coord_X = x;
    c.Coord_Y = y;
    n.Add(c, x, y);
}

// Goes from the bottom up, so each row is read before it is overwritten. With "0000#a0001#b0002#c"
// and da = 1, key 2 becomes 3, then 1 becomes 2, and "0001#" is put in front of "0002#", giving
// "0000#a0001#0002#b0003#c".
void InserisciRiga(CNetwork& n, int32_t da) {
    CreaRigaVuotaComponenti(n, n.Dimensione_Y);
    ++n.Dimensione_Y;
    for (int32_t i = n.Dimensione_Y - 1; i >= da; --i) {
        if (i > da) Rinomina(n.CommLinea, i - 1, i);
        for (int32_t x = 0; x < n.Dimensione_X; ++x) {
            n.Remove(x, i);
            if (i > da) Sposta(n, x, i - 1, x, i);
        }
    }
    if (!n.CommLinea.empty()) {
        // The old row da now carries the key da + 1. If that key is not in the text, the new row
        // gets no key either.
        const size_t p = n.CommLinea.find(Marcatore(da + 1));
        if (p != std::string::npos) n.CommLinea.insert(p, Marcatore(da));
    }
    CreaRigaVuotaComponenti(n, da);
}

// Cuts the row's comment first, then moves the later rows up from the top down. With
// "0000#a0001#b0002#c" and da = 1 the cut leaves "0000#a0002#c", and renaming 2 to 1 gives
// "0000#a0001#c".
void EliminaRiga(CNetwork& n, int32_t da) {
    const size_t p1 = n.CommLinea.find(Marcatore(da));
    if (p1 != std::string::npos) {
        const size_t p2 = n.CommLinea.find(Marcatore(da + 1));
        // Without a next key further on, as for the last row, the cut runs to the end of the text.
        n.CommLinea.erase(p1, p2 != std::string::npos && p2 > p1 ? p2 - p1 : std::string::npos);
    }
    for (int32_t r = da; r < n.Dimensione_Y; ++r) {
        if (r > da) Rinomina(n.CommLinea, r, r - 1);
        for (int32_t x = 0; x < n.Dimensione_X; ++x) {
            n.Remove(x, r);
            if (r < n.Dimensione_Y - 1) Sposta(n, x, r + 1, x, r);
        }
    }
    // Lowered only after the loop, which needs the old height to clear the last row.
    --n.Dimensione_Y;
}

// Runs from right to left for the same reason that rows go bottom up. Row comments are not
// touched, since they belong to rows.
void InserisciColonna(CNetwork& n, int32_t da) {
    CreaColonnaVuotaComponenti(n, n.Dimensione_X);
    ++n.Dimensione_X;
    for (int32_t x = n.Dimensione_X - 1; x >= da; --x)
        for (int32_t y = 0; y < n.Dimensione_Y; ++y) {
            n.Remove(x, y);
            if (x > da) Sposta(n, x - 1, y, x, y);
        }
    CreaColonnaVuotaComponenti(n, da);
}

void EliminaColonna(CNetwork& n, int32_t da) {
    for (int32_t x = da; x < n.Dimensione_X; ++x)
        for (int32_t y = 0; y < n.Dimensione_Y; ++y) {
            n.Remove(x, y);
            if (x < n.Dimensione_X - 1) Sposta(n, x + 1, y, x, y);
        }
    --n.Dimensione_X;
}

// Shifts row r alone, from the right end to column c. The width stays, so the element in the last
// column is lost.
void InserisciCellaVuota(CNetwork& n, int32_t c, int32_t r) {
    for (int32_t i = n.Dimensione_X - 1; i >= c; --i) {
        n.Remove(i, r);
        if (i > c) Sposta(n, i - 1, r, i, r);
        else n.Add(CComponente::Vuoto(i, r), i, r);
    }
}

}  // namespace riferimento

// Networks as files and edits leave them: cells in no row-by-row order, a cell missing, and row
// comments with digits, stray "#", keys out of order, a key inside a comment and five-digit keys.
TEST(NetworkStructure, RowAndColumnEditsGiveTheCellByCellResult) {
    // One generator with a fixed seed serves both the texts and the networks, so adding a draw or
    // a case changes the data of those after it.
    std::mt19937 caso(7);
    const auto rete = [&caso](int w, int h, std::string comm) {
        std::vector<std::pair<int, int>> posti;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) posti.emplace_back(x, y);
        std::shuffle(posti.begin(), posti.end(), caso);
        // Drops one cell at random after the shuffle. A network with no columns has none to drop.
        if (!posti.empty()) posti.pop_back();
        CNetwork n;
        n.Dimensione_X = w;
        n.Dimensione_Y = h;
        for (const auto& [x, y] : posti) {
            CComponente c = CComponente::Vuoto(x, y);
            c.Indirizzo = std::to_string(x) + "," + std::to_string(y);
            n.Add(c, x, y);
        }
        n.CommLinea = std::move(comm);
        return n;
    };
    const auto testo = [&caso](size_t lunghezza) {
        // Thirteen characters, "#" twice to make stray separators more frequent. The modulus takes
        // one off sizeof for the closing zero byte.
        static const char kSegni[] = "0123456789##a";
        std::string s;
        for (size_t i = 0; i < lunghezza; ++i) s += kSegni[caso() % (sizeof kSegni - 1)];
        return s;
    };
    std::vector<std::string> note(10003);
    // Steps of one to three rows leave some rows without a comment; the texts have 0 to 7
    // characters.
    for (size_t r = 0; r < note.size(); r += 1 + caso() % 3) note[r] = testo(caso() % 8);
    note[0] = "1";
    note[9999] = "1";  // before key 10000: "10000#" holds "0000#"
    // The long network moves only its last rows: the reference's search per cell would take long.
    struct Caso {
        std::string comm;
        int righe, colonne;
        std::vector<int> da;
    };
    const std::vector<Caso> casi = {
        {"0000#a0001#b0002#c0003#d0004#e", 5, 4, {0, 1, 3, 4}},
        {"0002#x0000#0001#10001#0003#00002#", 5, 4, {0, 1, 3, 4}},
        {testo(60), 5, 4, {0, 2, 4}},
        {"00000#0001##0002#0002#0003#", 5, 4, {0, 1, 4}},
        {ComponiCommLinea(note), 10003, 1, {9998, 9999, 10000, 10002}},
        // No cells, every row renamed: "1" before "0001#" reads as key 10001 too.
        {ComponiCommLinea(note), 10003, 0, {1}},
    };
    // Each edit at row or column `da` (a column edit at the last column when `da` is past it).
    using Modifica = std::function<void(CNetwork&, int)>;
    struct Passo {
        const char* nome;
        Modifica fatta, attesa;
        bool colonne;
    };
    // The unqualified names are the edits under test, those in riferimento the model. For the cell
    // insert da is a column, and the row is always 2.
    const std::vector<Passo> passi = {
        {"insert row", [](CNetwork& n, int da) { InserisciRiga(n, da, false); }, riferimento::InserisciRiga, false},
        {"delete row", EliminaRiga, riferimento::EliminaRiga, false},
        {"insert column", [](CNetwork& n, int da) { InserisciColonna(n, da, false); }, riferimento::InserisciColonna, true},
        {"delete column", EliminaColonna, riferimento::EliminaColonna, true},
        {"insert cell", [](CNetwork& n, int da) { InserisciCellaVuota(n, da, 2); },
         [](CNetwork& n, int da) { riferimento::InserisciCellaVuota(n, da, 2); }, true},
    };
    for (const Caso& k : casi)
        for (int da : k.da)
            for (const Passo& p : passi) {
                // Leaves the long networks to the row edits. It also keeps out the one with no
                // columns, for which the line below would give column -1.
                if (p.colonne && k.righe > 100) continue;
                SCOPED_TRACE(std::string(p.nome) + ", " + std::to_string(k.righe) + " rows, at " + std::to_string(da) +
                             ": " + k.comm.substr(0, 40));
                const int dove = p.colonne ? std::min(da, k.colonne - 1) : da;
                CNetwork fatta = rete(k.colonne, k.righe, k.comm);
                // Copied, not built by a second call: rete draws from the generator, so another
                // call would give a different cell order and a different missing cell.
                CNetwork attesa = fatta;
                p.fatta(fatta, dove);
                p.attesa(attesa, dove);
                EXPECT_TRUE(fatta == attesa);
            }
}

TEST(NetworkStructure, EmptyCellInserted) {
    struct Caso {
        int colonna;
        std::vector<std::string> riga0;
    };
    const std::vector<Caso> casi = {
        {3, {"0,0", "1,0", "2,0", ""}},      // last column: its element is replaced
        {2, {"0,0", "1,0", "", "2,0"}},      // second-to-last: moves to the last
        {0, {"", "0,0", "1,0", "2,0"}},      // first: the whole row moves, the last element is lost
    };
    for (const Caso& k : casi) {
        CNetwork n = Segnata(4, 2);
        InserisciCellaVuota(n, k.colonna, 0);
        ControllaGriglia(n);
        for (int x = 0; x < 4; ++x) EXPECT_EQ(Op(n, x, 0), k.riga0[static_cast<size_t>(x)]) << k.colonna << " " << x;
        // The row that was not edited must keep its last element.
        EXPECT_EQ(Op(n, 3, 1), "3,1");
    }
}

TEST(NetworkStructure, FirstFreeName) {
    CProgetto p;
    for (const char* nome : {"Net_0000", "Net_0001", "Net_0003", "NET_0002"}) {
        CNetwork n;
        n.Nome = nome;
        p.Add(n);
    }
    // Letter case counts: NET_0002 does not hold number 2.
    EXPECT_EQ(PrimoNomeLibero(p), "Net_0002");
    p.Networks.clear();
    for (int i = 0; i <= 9999; ++i) {
        CNetwork n;
        // Pads to four digits: 7 gives "Net_0007", 42 gives "Net_0042". With 0 to 9999 all taken,
        // the search has to come back empty.
        n.Nome = "Net_" + std::string(i < 10 ? "000" : i < 100 ? "00" : i < 1000 ? "0" : "") + std::to_string(i);
        p.Add(std::move(n));
    }
    EXPECT_FALSE(PrimoNomeLibero(p));
}

TEST(NetworkStructure, OrderedSelection) {
    struct Caso {
        int x1, y1, x2, y2, daX, daY, aX, aY;
    };
    // The two clicks may be any opposite corners: (3,1) then (1,4) gives 1,1 to 3,4. Two clicks on
    // one cell select just that cell.
    for (const Caso& k : std::vector<Caso>{{1, 1, 3, 4, 1, 1, 3, 4}, {3, 4, 1, 1, 1, 1, 3, 4}, {3, 1, 1, 4, 1, 1, 3, 4},
                                           {2, 2, 2, 2, 2, 2, 2, 2}}) {
        SelezioneCelle s;
        s.Clic(k.x1, k.y1);
        EXPECT_EQ(s.inCorso, 1);
        s.Clic(k.x2, k.y2);
        EXPECT_EQ(s.inCorso, 0);
        EXPECT_TRUE(s.visibile);
        EXPECT_EQ(std::vector<int>({s.daX, s.daY, s.aX, s.aY}), std::vector<int>({k.daX, k.daY, k.aX, k.aY}));
    }
}

TEST(NetworkStructure, CellClipboard) {
    CNetwork n = Segnata(4, 4);
    n.Componente(0, 0)->Commentato = true;
    SelezioneCelle s;
    s.Clic(0, 0);
    s.Clic(1, 2);
    AppuntiLadder a;
    a.CopiaSelezione(n, s);
    // Columns 0 to 1 by rows 0 to 2 make six cells.
    ASSERT_EQ(a.celle.size(), 6u);
    EXPECT_EQ(a.celle[1].Indirizzo, "0,1");  // column by column
    EXPECT_FALSE(a.celle[0].Commentato);
    // Pasted with its corner in the last column: only the first column lands.
    CNetwork t = Segnata(4, 4);
    t.Componente(3, 1)->Commentato = true;
    // The copied column 0 fills rows 1 to 3 of column 3, so (3,3) receives "0,2"; the copied
    // column 1 would fall at x = 4, outside the grid.
    EXPECT_TRUE(a.IncollaLista(t, 3, 1));
    ControllaGriglia(t);
    EXPECT_EQ(Op(t, 3, 1), "0,0");
    EXPECT_TRUE(t.Componente(3, 1)->Commentato);  // the target's mask stays
    EXPECT_EQ(Op(t, 3, 3), "0,2");
    EXPECT_EQ(Op(t, 2, 1), "2,1");
    // An empty cell is never copied.
    CComponente vuota = CComponente::Vuoto(0, 0);
    EXPECT_FALSE(a.CopiaComponente(vuota));
    EXPECT_FALSE(a.cella);
    // The refused copy leaves the earlier rectangle on the clipboard.
    EXPECT_TRUE(a.rettangolo);
}

TEST(NetworkStructure, PastedNetworkTakesTheCopiedSize) {
    CNetwork sorgente = Segnata(3, 2, "0000#uno0001#due");
    sorgente.Titolo = "copied";
    sorgente.Commentato = true;
    sorgente.Componente(1, 1)->Commentato = true;
    AppuntiLadder a;
    // Nothing has been copied yet, so the paste must report failure.
    EXPECT_FALSE(a.IncollaRete(sorgente));
    a.CopiaRete(sorgente);
    // A larger target has to lose cells, a smaller one to gain them, and the last already has the
    // right size.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{5, 4}, {2, 1}, {3, 2}}) {
        CNetwork t = Segnata(w, h);
        t.Componente(0, 0)->Commentato = true;  // in the row the paste keeps
        t.Nome = "Net_0007";
        t.Posizione = 7;
        ASSERT_TRUE(a.IncollaRete(t));
        // No cell may stay outside the new size: the file and the snapshots would carry it.
        ControllaGriglia(t);
        EXPECT_EQ(t.Dimensione_X, 3);
        EXPECT_EQ(t.Dimensione_Y, 2);
        EXPECT_EQ(t.Nome, "Net_0007");
        EXPECT_EQ(t.Posizione, 7);
        EXPECT_EQ(t.Titolo, "copied");
        EXPECT_EQ(t.CommLinea, "0000#uno0001#due");
        EXPECT_EQ(Op(t, 2, 1), "2,1");
        // The network's own mask is copied, but the cell masks are cleared, both the one set in
        // the target and the one set in the source. Pasting a cell list differs: there the
        // target's mask stays.
        EXPECT_TRUE(t.Commentato);
        EXPECT_FALSE(t.Componente(0, 0)->Commentato);
        EXPECT_FALSE(t.Componente(1, 1)->Commentato);
    }
}

TEST(LadderKeys, Map) {
    using A = AzioneTasto;
    struct Caso {
        Tasto t;
        char l;
        bool shift, ctrl;
        bool annulla;
        A atteso;
    };
    // An empty {} expects no action: A picks a tool but Shift+A does nothing, and Ctrl+Z gives the
    // undo command only when annulla is true.
    const std::vector<Caso> casi = {
        {Tasto::Su, 0, true, false, false, {A::Cursore, 0}},
        {Tasto::Destra, 0, false, true, false, {A::Cursore, 3}},
        {Tasto::Lettera, 'A', false, false, false, {A::Strumento, ToolContattoAperto}},
        {Tasto::Lettera, 'T', false, false, false, {A::Strumento, ToolTimer}},
        {Tasto::Lettera, 'A', true, false, false, {}},
        {Tasto::Lettera, 'V', false, false, false, {}},
        {Tasto::Lettera, 'X', false, false, false, {}},
        {Tasto::Lettera, 'Q', false, true, false, {A::Selezione, 0}},
        {Tasto::Lettera, 'Z', false, true, false, {}},
        {Tasto::Lettera, 'Z', false, true, true, {A::Comando, ComandiLadder::CmdAnnulla}},
        {Tasto::Meno, 0, false, false, false, {A::Strumento, ToolFiloOrizzontale}},
        {Tasto::BarraTastierino, 0, false, false, false, {A::Strumento, ToolNega}},
        {Tasto::F6, 0, false, false, false, {A::Inserisci, 1}},
        {Tasto::F7, 0, false, false, false, {A::Inserisci, 2}},
        {Tasto::Ins, 0, false, false, false, {A::Comando, ComandiLadder::CmdInsCella}},
        {Tasto::PagSu, 0, false, false, false, {A::Comando, ComandiLadder::CmdNextNet}},
        {Tasto::PagGiu, 0, false, false, false, {A::Comando, ComandiLadder::CmdPrevNet}},
        {Tasto::Invio, 0, false, false, false, {A::DoppioClic, 0}},
    };
    for (const Caso& k : casi)
        EXPECT_EQ(MappaTasti(k.t, k.l, k.shift, k.ctrl, false, k.annulla, false), k.atteso)
            << static_cast<int>(k.t) << " " << k.l;
}

}  // namespace
}  // namespace parvela::ladder::test
