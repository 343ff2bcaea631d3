/*
 * Checks the ladder model from the single cell up to the whole network: the links and symbol a
 * picture number stands for, the cell collection with its lookup, the instruction table in its two
 * forms, and the wiring check with its message. Networks are mostly built with Rete from a size
 * and a short list of cells, and the remaining grid is left to the model. Collection order matters
 * throughout, because removing and re-adding a cell sends it to the end and the wiring check
 * reports the first failing cell it meets in that order.
 */
#include <gtest/gtest.h>

#include "common/TabellaStringhe.h"
#include "ladder/ControlloNetwork.h"
#include "ladder/Ladder.h"
#include "ladder/ReteDiProva.h"
#include "ladder/TabellaIstruzioni.h"

namespace parvela::ladder::test {
namespace {

// ImpostaContatti turns a picture number into the four link flags, and ScomponiBitmap splits the
// same number into a link picture (part 1) and a symbol picture (part 2). Picture 2, for example,
// has links left and right and splits into 2 and 15; picture 41 has top, left and bottom and
// splits into 10 and 1, with 1 where there is no symbol.
TEST(Ladder, PicturesGiveFlagsAndImages) {
    struct Caso {
        int32_t immagine;
        const char* fili;  // expected flags after ImpostaContatti
        int collegamento, simbolo;
    };
    const Caso casi[] = {
        {1, "", 1, 1},     {2, "LR", 2, 15},  {4, "RB", 5, 15},  {18, "B", 5, 17},   {44, "TB", 8, 1},
        {61, "LR", 1, 20}, {42, "L", 1, 21},  {43, "L", 1, 21},  {45, "L", 1, 21},   {41, "TLB", 10, 1},
        {60, "TLRB", 4, 14}, {47, "LR", 2, 19}, {22, "TLB", 4, 17}, {29, "TLB", 4, 18}, {37, "B", 22, 1},
    };
    for (const Caso& c : casi) {
        CComponente cella;
        // All four flags start true, so a flag missing from fili has to be cleared actively and
        // not merely left unset.
        cella.Contact_Top = cella.Contact_Bottom = cella.Contact_Left = cella.Contact_Right = true;
        ImpostaContatti(c.immagine, cella);
        const std::string f = c.fili;
        EXPECT_EQ(cella.Contact_Left, f.find('L') != std::string::npos) << c.immagine;
        EXPECT_EQ(cella.Contact_Right, f.find('R') != std::string::npos) << c.immagine;
        EXPECT_EQ(cella.Contact_Top, f.find('T') != std::string::npos) << c.immagine;
        EXPECT_EQ(cella.Contact_Bottom, f.find('B') != std::string::npos) << c.immagine;
        EXPECT_EQ(ScomponiBitmap(c.immagine, 1), c.collegamento) << c.immagine;
        EXPECT_EQ(ScomponiBitmap(c.immagine, 2), c.simbolo) << c.immagine;
    }
    // Numbers without a picture, 46 among them although it lies between valid ones, leave the
    // flags exactly as they were. Two flags start true and two false so that both clearing and
    // setting would be noticed; both parts come back as 1.
    for (int32_t fuori : {0, 46, 62, -5}) {
        CComponente cella;
        cella.Contact_Top = cella.Contact_Right = true;
        ImpostaContatti(fuori, cella);
        EXPECT_TRUE(cella.Contact_Top && cella.Contact_Right && !cella.Contact_Left && !cella.Contact_Bottom);
        EXPECT_EQ(ScomponiBitmap(fuori, 1), 1);
        EXPECT_EQ(ScomponiBitmap(fuori, 2), 1);
    }
}

TEST(Ladder, NewProgramAndCollection) {
    const CProgetto p = NuovoProgramma("");
    EXPECT_EQ(p.Nome, "Ladder");
    ASSERT_EQ(p.Networks.size(), 1u);
    const CNetwork& n = p.Networks[0];
    EXPECT_EQ(n.Nome, "Net_0000");
    EXPECT_EQ(n.Dimensione_X, 12);
    EXPECT_EQ(n.Dimensione_Y, 3);
    // A 12 by 3 grid is filled completely, 36 cells, of which the three in column 0 carry the
    // instructions checked below.
    EXPECT_EQ(n.NumeroCelle(), 36u);
    const char* attese[3][2] = {{"END", ""}, {"SBR", "INITIALIZE"}, {"ENDSBR", ""}};
    for (int y = 0; y < 3; ++y) {
        const CComponente* c = n.Componente(0, y);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Indirizzo, attese[y][0]);
        EXPECT_EQ(c->Dato1, attese[y][1]);
        EXPECT_EQ(c->BitMap, 42);
        EXPECT_TRUE(c->Contact_Left && !c->Contact_Right && !c->Contact_Top && !c->Contact_Bottom);
    }
    CNetwork m = n;
    EXPECT_EQ(m.Componente(-1, 0), nullptr);
    // Add and Remove return the cell count after the call, so a refused call shows as an unchanged
    // 36.
    EXPECT_EQ(m.Remove(0, -1), 36u);
    EXPECT_EQ(m.Add(CComponente::Vuoto(0, 0), -1, 5), 36u);
    EXPECT_EQ(m.Add(CComponente::Vuoto(0, 0), 0, 0), 36u);  // key already held
    EXPECT_EQ(m.Remove(3, 1), 35u);
    EXPECT_EQ(m.Add(CComponente::Vuoto(3, 1), 3, 1), 36u);
    EXPECT_EQ(m.Componenti().back()->Coord_X, 3);  // re-added cells go to the end of the collection
    EXPECT_EQ(n.Componente(3, 1)->Coord_X, 3);     // the copy is independent

    // Program order follows Posizione, not the collection.
    CProgetto q;
    CNetwork due = Rete(1, 1, {}, "Net_0002");
    due.Posizione = 0;
    CNetwork zero = Rete(1, 1, {}, "Net_0000");
    zero.Posizione = 1;
    q.Add(due);
    q.Add(zero);
    EXPECT_EQ(q.InOrdine()[0]->Nome, "Net_0002");
}

// Lookups stay right as a network grows past the size where it starts keeping an index and
// shrinks below it again, after copies and after the grid is cut down.
TEST(Ladder, CellLookupAcrossNetworkSizes) {
    CNetwork n;
    std::vector<std::pair<int32_t, int32_t>> tenute;  // expected cells, in collection order
    // Besides finding each cell, it compares the pointer with the collection's own element at that
    // place. An index left over from a removal, or shared with the network a copy came from, would
    // return a different object and fail.
    auto verifica = [&](const CNetwork& r, const char* dove) {
        SCOPED_TRACE(dove);
        ASSERT_EQ(r.NumeroCelle(), tenute.size());
        for (size_t i = 0; i < tenute.size(); ++i) {
            const auto [x, y] = tenute[i];
            const CComponente* c = r.Componente(x, y);
            ASSERT_NE(c, nullptr) << x << "," << y;
            EXPECT_EQ(c, r.Componenti()[i].get());
            // Packs both coordinates into one number, which is unambiguous because they stay far
            // below 100.
            EXPECT_EQ(c->Coord_X * 100 + c->Coord_Y, x * 100 + y);
        }
        EXPECT_EQ(r.Componente(99, 99), nullptr);
    };
    // Fills rows of 8, so i = 10 is cell (2, 1). The checks fall at 11, 17, 18 and 40 cells.
    for (int32_t i = 0; i < 40; ++i) {
        n.Add(CComponente::Vuoto(i % 8, i / 8), i % 8, i / 8);
        tenute.push_back({i % 8, i / 8});
        if (i == 10 || i == 16 || i == 17 || i == 39) verifica(n, "growing");
    }
    verifica(CNetwork(n), "copy of a large network");
    // Removing from the front shifts each remaining cell's place in the collection, the hardest
    // case for an index. Four cells are left, (4, 4) to (7, 4), which is why adding (7, 4) again
    // below has to change nothing.
    for (int32_t i = 0; i < 36; ++i) {
        const auto [x, y] = tenute.front();
        n.Remove(x, y);
        tenute.erase(tenute.begin());
        EXPECT_EQ(n.Componente(x, y), nullptr);
    }
    verifica(n, "shrunk");
    n.Add(CComponente::Vuoto(7, 4), 7, 4);  // held already: nothing
    verifica(n, "double add");
    n.Dimensione_X = 3;
    n.Dimensione_Y = 2;
    n.AdattaGriglia();  // everything dropped, a 3 x 2 grid of empty cells
    tenute.clear();
    // The new cells are expected row by row, x running fastest; the four old ones in row 4 lie
    // outside two rows and are gone.
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x) tenute.push_back({x, y});
    verifica(n, "cut down");
    verifica(CNetwork(n), "copy of a small network");
}

TEST(Ladder, InstructionTableForms) {
    const TabellaIstruzioni si = CreaTabellaIstruzioni(true, false, 16);
    const TabellaIstruzioni no = CreaTabellaIstruzioni(false, false, 0);
    // Rows 0 to 94 hold instructions, and row 95 is an empty entry whose index doubles as the
    // not-found result of CercaIstruzione.
    EXPECT_EQ(si[0].Nome, "END");
    EXPECT_EQ(si[94].Nome, "LSCMP");
    EXPECT_EQ(si[95].Nome, "");
    EXPECT_EQ(si[95].NumOperandi, 0);
    EXPECT_EQ(si[71].Nome, "RESFLAG");
    // The second argument changes the name in row 71, and the third ends up in the operand area of
    // row 73 as NUM=.
    EXPECT_EQ(CreaTabellaIstruzioni(true, true, 0)[71].Nome, "RESFLAGS");
    EXPECT_EQ(no[71].Nome, "RES_FLAG");
    EXPECT_EQ(si[73].AreeOperandi, "NUM=16");
    EXPECT_EQ(no[73].AreeOperandi, "NUM=0");
    // Rows whose operand count changes with the form.
    struct Caso { int riga; const char* nomeSi; int opsSi; const char* nomeNo; int opsNo; };
    for (const Caso& c : {Caso{8, "DJNZ", 2, "C_CALL", 1}, Caso{9, "DECNZ", 1, "RFSH_INP", 0},
                          Caso{69, "LBTW", 3, "CMPZ", 1}, Caso{70, "CMPB", 3, "CMPF", 1},
                          Caso{32, "BCLR", 2, "BRES", 2}, Caso{74, "ATOL", 2, "RD_ADC", 2}}) {
        EXPECT_EQ(si[c.riga].Nome, c.nomeSi);
        EXPECT_EQ(si[c.riga].NumOperandi, c.opsSi);
        EXPECT_EQ(no[c.riga].Nome, c.nomeNo);
        EXPECT_EQ(no[c.riga].NumOperandi, c.opsNo);
    }
    EXPECT_FALSE(si[42].Condizionale);
    EXPECT_TRUE(si[43].Condizionale);
    for (int r : {0, 5, 6, 45, 46, 52}) EXPECT_FALSE(si[r].RefreshAmmesso) << r;
    EXPECT_EQ(CercaIstruzione(si, "JMP_NOT"), 95);  // the other form is not found on this terminal
    EXPECT_EQ(CercaIstruzione(no, "JMP_NOT"), 2);
    EXPECT_EQ(CercaIstruzione(si, "mov"), 95);      // letter case counts
    // Every mnemonic is unique within one form.
    for (const auto* t : {&si, &no})
        for (int i = 0; i < 95; ++i) EXPECT_EQ(CercaIstruzione(*t, (*t)[i].Nome), i) << (*t)[i].Nome;
}

TEST(Ladder, WiringCheck) {
    struct Caso {
        const char* nome;
        CNetwork rete;
        bool valido;
        int riga, colonna;
    };
    // Its right link has no partner at (1, 0), which would fail for an active cell; being masked,
    // it is skipped.
    Cella mascherato{0, 0, 2, "INP.01", "LRB"};
    mascherato.mascherato = true;
    // Cells are given as column, row, kind, address and links, while the result gives row first:
    // {11, 1, ...} fails as riga 1, colonna 11. Right links out of the last column and bottom
    // links out of the last row fail, but left in column 0 and top in row 0 are accepted. A
    // missing partner is reported at the cell that has the link, not at the neighbour lacking it.
    const Caso casi[] = {
        {"empty", Rete(12, 2, {}), true, 0, 0},
        {"masked only", Rete(12, 2, {mascherato}), true, 0, 0},
        {"coil in the last column", Rete(12, 1, {{11, 0, 4, "OUT.01", ""}}), true, 0, 0},
        {"contact leaving the last column", Rete(12, 2, {{11, 1, 2, "INP.01", "R"}}), false, 1, 11},
        {"link leaving the last row", Rete(3, 2, {{1, 1, 2, "INP.01", "B"}}), false, 1, 1},
        {"top in row 0 and left in column 0", Rete(3, 2, {{0, 0, 2, "INP.01", "TL"}}), true, 0, 0},
        {"box to nowhere", Rete(3, 1, {{1, 0, 7, "MOV", "R"}}), true, 0, 0},
        {"timer to nowhere", Rete(3, 1, {{1, 0, 8, "TIM.01", "R"}}), false, 0, 1},
        {"left without a partner", Rete(5, 2, {{3, 1, 2, "INP.01", "L"}}), false, 1, 3},
        {"right without a partner", Rete(5, 2, {{2, 1, 2, "INP.01", "R"}, {3, 1, 2, "INP.02", ""}}), false, 1, 2},
        {"wire kind 0 is never checked", Rete(5, 2, {{3, 1, 0, "", "LTRB"}}), true, 0, 0},
        {"horizontal wire is", Rete(5, 2, {{3, 1, 6, "", "L"}}), false, 1, 3},
    };
    for (const Caso& c : casi) {
        const EsitoControllo e = ControllaNetwork(c.rete);
        EXPECT_EQ(e.valido, c.valido) << c.nome;
        if (!c.valido) {
            EXPECT_EQ(e.riga, c.riga) << c.nome;
            EXPECT_EQ(e.colonna, c.colonna) << c.nome;
        }
    }
    // The first failing cell in collection order is reported.
    CNetwork n = Rete(5, 2, {{3, 1, 2, "INP.01", "L"}, {1, 0, 2, "INP.02", "L"}});
    // Copied by value before Remove, since the pointer belongs to the cell being taken out.
    // Re-adding puts (3, 1) last, so the failure at (1, 0) is met first; moving (1, 0) to the end
    // afterwards reverses that.
    CComponente spostata = *n.Componente(3, 1);
    n.Remove(3, 1);
    n.Add(spostata, 3, 1);
    EXPECT_EQ(ControllaNetwork(n).colonna, 1);
    CComponente altra = *n.Componente(1, 0);
    n.Remove(1, 0);
    n.Add(altra, 1, 0);
    EXPECT_EQ(ControllaNetwork(n).colonna, 3);

    // The bottom link in the last row fails at row 2, column 4, and the message prints these
    // indexes as they are, counted from zero.
    CNetwork r = Rete(5, 3, {{4, 2, 2, "INP.01", "B"}}, "Net_0003");
    EXPECT_EQ(MessaggioControllo(r, ControllaNetwork(r), 10000),
              "Network : Net_0003" + std::string(comune::TestoTabella(10515)) + "2 - " + std::string(comune::TestoTabella(10434)) +
                  " : 4 !");
    // In Polish the table's letters survive and the project's single-byte name becomes UTF-8.
    r.Nome = "Pr\xEA" "dko\x9C\xE6";
    // The name is decoded as Windows-1252 even here: byte 9C becomes U+0153, written C5 93 in
    // UTF-8. The literals are split before a letter d because the hex escape would otherwise take
    // it in as another digit.
    EXPECT_EQ(MessaggioControllo(r, ControllaNetwork(r), 20000),
              "Network : Pr\xC3\xAA" "dko\xC5\x93\xC3\xA6 jest nieprawid\xC5\x82owy ! B\xC5\x82\xC4\x85" "d w wierszu : 2 - "
              "Kolumna : 4 !");
}

}  // namespace
}  // namespace parvela::ladder::test
