/*
 * Checks how the uses of PLC addresses are gathered from display pages, ladder networks and
 * instruction-list files, then sorted and searched. The tests build a small project, network or
 * text file in memory or in a temporary folder, run one collector on it and compare the resulting
 * lists, one per address area. A row is a vector of texts with the address first, followed by its
 * place and, for collected uses, the symbol and unit supplied by a look-up function. Page rows
 * have ten columns and ladder and instruction-list rows seven, so an index into a row depends on
 * the collector that made it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "ladder/ReteDiProva.h"
#include "ladder/StatoLadder.h"
#include "support/TempFolder.h"
#include "xref/IndiceArea.h"
#include "xref/RicercaRiferimenti.h"
#include "xref/RiferimentiProgetto.h"
#include "xref/UsiLadder.h"
#include "xref/UsiPagine.h"

namespace parvela::xref {
namespace {

using progetto::ModelloProgetto;
using progetto::Redim;

// A symbol table of one entry, and a count of look-ups.
struct Simboli {
    int chiamate = 0;
    // The returned function holds a pointer to this object and counts into it, so the object must
    // outlive the function and stay where it is.
    CercaSimbolo Cerca() {
        return [this](const std::string& a) {
            ++chiamate;
            return a == "DATA_05" || a == "DATA.05" ? std::make_pair(std::string("PRESSIONE"), std::string("bar"))
                                                    : std::make_pair(std::string(), std::string());
        };
    }
};

// Takes column 0 of the rows in list order, so comparing its result checks the sorting as well as
// the contents.
std::vector<std::string> Indirizzi(const Lista& l) {
    std::vector<std::string> v;
    for (const Riga& r : l) v.push_back(r[0]);
    return v;
}

TEST(AreaIndex, PrefixesGiveTheirAreaAndAnythingElseNone) {
    // The text must be exactly the three upper-case letters: "dat" and "DATA" both give -1.
    // Counters have two spellings, CNT and COU, that share index 8.
    const std::pair<const char*, int> casi[] = {
        {"DAT", 0}, {"FLA", 1}, {"SYS", 2}, {"KEY", 3}, {"LED", 4}, {"INP", 5}, {"OUT", 6}, {"TIM", 7},
        {"CNT", 8}, {"COU", 8}, {"BLI", 9}, {"FRZ", 10}, {"RTF", 11}, {"dat", -1}, {"", -1}, {"DATA", -1},
        {" DA", -1}, {"#10", -1}, {"INT", -1}};
    for (const auto& [testo, area] : casi) EXPECT_EQ(IndiceArea(testo), area) << '"' << testo << '"';
    // A whole address is judged by its first three letters in either case, so "data.05" and even
    // "DATALOG" belong to area 0, while "DA" is too short to have an area.
    EXPECT_EQ(AreaIndirizzo("data.05"), 0);
    EXPECT_EQ(AreaIndirizzo("DATALOG"), 0);
    EXPECT_EQ(AreaIndirizzo("COUNTER_03"), 8);
    EXPECT_EQ(AreaIndirizzo("DA"), -1);
}

// ---- uses on display pages ---------------------------------------------------------------------

ContestoPagine Testo40(Simboli& s) {
    // The expected values below follow from these numbers. Variable ids from Tb = 1000 are timers,
    // so 1005 is timer 5, and ids from F = 12000 are words of sixteen flags, limited by NF = 100
    // flags. With 40 columns, cell 86 lies on row 2, column 5, both counted from 0.
    ContestoPagine c;
    c.display = "TEXT";
    c.keys = "F_1..F_4";
    c.nCols = 40;
    c.numeri.D = 200, c.numeri.T = 32, c.numeri.C = 16, c.numeri.Tb = 1000, c.numeri.Cb = 2000;
    c.numeri.F = 12000, c.numeri.NF = 100;
    c.simbolo = s.Cerca();
    return c;
}

// The start cell is stored in the variable itself, apart from the cells that hold it, so a test
// passes the same number here and to Metti.
progetto::Variabile Var(const std::string& id, int inizio, const std::string& com = "INTERNAL") {
    progetto::Variabile v;
    v.idVariabile = id;
    v.tipoVar = "INT";
    v.valCom = com;
    v.inizioVariabile = static_cast<int16_t>(inizio);
    return v;
}

// Pages and cells are used from index 1, and Redim is given the highest index wanted. The default
// of 160 cells makes four rows of 40.
ModelloProgetto Pagine(int n, int celle = 160) {
    ModelloProgetto p;
    Redim(p.Lingue[1].Pagine, n);
    for (int i = 1; i <= n; ++i) Redim(p.Lingue[1].Pagine[size_t(i)].Celle, celle);
    return p;
}

// Copies the variable into consecutive cells, as one that is several characters wide appears on a
// page. The last cell, prima + celle - 1, must not exceed the size given to Pagine, since the
// index is not checked.
void Metti(progetto::Pagina& pg, const progetto::Variabile& v, int prima, int celle) {
    for (int i = prima; i < prima + celle; ++i) pg.Celle[size_t(i)].Var = v;
}

TEST(PageUses, TextVariablesGiveOneRowForTheirFirstCell) {
    Simboli s;
    ModelloProgetto p = Pagine(2);
    auto& pg = p.Lingue[1].Pagine[1];
    Metti(pg, Var("5", 86), 86, 4);       // one variable over four cells
    Metti(pg, Var("7", 90), 90, 2);       // its neighbour
    Metti(pg, Var("8", 100, "COM_0"), 100, 2);  // read over a serial port
    Metti(p.Lingue[1].Pagine[2], Var("1005", 1), 1, 2);  // timer 5
    const Liste l = UsiPagine(p, Testo40(s));
    ASSERT_EQ(l[AreaData].size(), 2u);
    // Page 1 is written as "0" because rows count pages from 0. The place comes from the start
    // cell: (86 - 1) / 40 = 2 and (86 - 1) % 40 = 5. The other three cells of the variable add no
    // row.
    EXPECT_EQ(l[AreaData][0], (Riga{"DATA_05", "0", "Variable", "INT", "2", "5", "PRESSIONE", "bar", "86", "86"}));
    EXPECT_EQ(l[AreaData][1][0], "DATA_07");
    EXPECT_EQ(l[AreaData][1][4], "2");
    // The neighbour starts at cell 90, and (90 - 1) % 40 = 9. The variable at cell 100 is missing
    // from the list because its valCom is not "INTERNAL".
    EXPECT_EQ(l[AreaData][1][5], "9");
    ASSERT_EQ(l[AreaTimer].size(), 1u);
    EXPECT_EQ(l[AreaTimer][0][0], "TIMER_05");
    // The timer sits on the second page, which is number 1 when counted from 0.
    EXPECT_EQ(l[AreaTimer][0][1], "1");
}

TEST(PageUses, FlagWordsExpandToSixteenFlagsWhollyWithinTheFlags) {
    Simboli s;
    ModelloProgetto p = Pagine(1);
    auto& pg = p.Lingue[1].Pagine[1];
    // The id less 12000 gives the word, and sixteen times that its first flag: 12002 is word 2,
    // flags 32 to 47.
    Metti(pg, Var("12002", 1), 1, 1);
    Metti(pg, Var("12000", 3), 3, 1);
    Metti(pg, Var("12005", 5), 5, 1);  // flags 80..95 of 100
    Metti(pg, Var("12006", 7), 7, 1);  // flags 96..99: not a whole word
    Metti(pg, Var("10000", 9), 9, 1);  // the inputs word has no address
    const Liste l = UsiPagine(p, Testo40(s));
    const auto a = Indirizzi(l[AreaFlag]);
    // Three whole words of sixteen flags remain. The word starting at flag 96 would run to 111,
    // past the 100 flags, and is dropped entirely instead of giving its first four.
    ASSERT_EQ(a.size(), 48u);
    EXPECT_EQ(a.front(), "FLAG_00");
    // The words were placed on the page as 32, 0 and 80, but the list is sorted by address, so
    // entry 16 is the first flag of the second word in that order.
    EXPECT_EQ(a[16], "FLAG_32");
    EXPECT_EQ(a[31], "FLAG_47");
    EXPECT_EQ(a.back(), "FLAG_95");
    ContestoPagine senza = Testo40(s);
    // With no flags declared, no word can fit, and the same page gives no flag rows.
    senza.numeri.NF = 0;
    EXPECT_TRUE(UsiPagine(p, senza)[AreaFlag].empty());
}

// Parameters are stored from index 1, so p1 and p2 go to slots 1 and 2. A key carries two macros,
// each with its own parameters, and both are searched for operands.
progetto::PulsantePagina Tasto(const char* nome, const char* macroP, const char* p1, const char* p2,
                               const char* macroR, const char* r1) {
    progetto::PulsantePagina t;
    t.NomeTasto = nome;
    t.MacroP = macroP;
    t.ParametriP[1] = p1;
    t.ParametriP[2] = p2;
    t.MacroR = macroR;
    t.ParametriR[1] = r1;
    return t;
}

// Coordinates and Map are kept as text, which lets a test pass an empty or non-numeric value.
progetto::FunzioneGrafica Oggetto(const char* tipo, const char* x, const char* y, const char* map) {
    progetto::FunzioneGrafica f;
    f.Tipo = tipo;
    f.X = x;
    f.Y = y;
    f.Map = map;
    return f;
}

TEST(PageUses, KeyMacrosGiveTheirOperandParameters) {
    Simboli s;
    ModelloProgetto p = Pagine(1);
    auto& tasti = p.Lingue[1].Pagine[1].Pulsanti;
    Redim(tasti, 4);
    // Both operands of MAC_MOVE name address 5, and both must give a row. The empty parameter of
    // MAC_ADD reads as 0 and gives DATA_00.
    tasti[1] = Tasto("F_1", "MAC_MOVE", "5", "5", "MAC_ADD", "");
    tasti[2] = Tasto("F_2", "MAC_NULL", "", "", "MAC_SETOUT", "3");
    // The 12 of MAC_PAGE is not an operand address, so it must appear in none of the lists
    // compared below.
    tasti[3] = Tasto("F_3", "MAC_SETFLG", "7", "", "MAC_PAGE", "12");
    tasti[4] = Tasto("F_4", "MAC_WRITE", "123", "", "", "");
    ContestoPagine c = Testo40(s);
    const Liste l = UsiPagine(p, c);
    // Addresses are padded to at least two digits, and a longer number such as 123 keeps its
    // length.
    EXPECT_EQ(Indirizzi(l[AreaData]), (std::vector<std::string>{"DATA_00", "DATA_05", "DATA_05", "DATA_123"}));
    // On a text display a key has no coordinates: its name takes the first place column and "x"
    // the second. The last two columns hold the key's index.
    EXPECT_EQ(l[AreaData][1], (Riga{"DATA_05", "0", "Key", "MAC_MOVE", "F_1", "x", "PRESSIONE", "bar", "1", "1"}));
    EXPECT_EQ(l[AreaData][0][3], "MAC_ADD");
    ASSERT_EQ(l[AreaOutput].size(), 1u);
    EXPECT_EQ(l[AreaOutput][0][0], "OUT_03");
    EXPECT_EQ(l[AreaOutput][0][3], "MAC_SETOUT");
    EXPECT_EQ(l[AreaOutput][0][8], "2");
    EXPECT_EQ(Indirizzi(l[AreaFlag]), std::vector<std::string>{"FLAG_07"});

    // The prefix includes the separator, so changing it replaces "FLAG_" as a whole and leaves the
    // number's padding alone.
    c.prefissoFlag = "FLAG.";
    EXPECT_EQ(Indirizzi(UsiPagine(p, c)[AreaFlag]), std::vector<std::string>{"FLAG.07"});
}

TEST(PageUses, GraphicPagesTakePlaceAndNumbersFromTheirObjects) {
    Simboli s;
    ModelloProgetto p = Pagine(1, 10);
    auto& pg = p.Lingue[1].Pagine[1];
    Redim(pg.PulsantiGrafici, 2);
    pg.PulsantiGrafici[2].MacroP = "MAC_TOGFLG";
    pg.PulsantiGrafici[2].ParametriP[1] = "9";
    pg.Celle[4].Var = Var("5", 4);
    // Map links an object to what it shows: the KEYS object with "2" places button 2, and the VAR
    // object with "4" places the variable of cell 4. Map "99" lies beyond the ten cells and "x" is
    // no number, so those two objects give no row.
    pg.FunzioniGrafiche = {{}, Oggetto("TEXT", "", "", ""), Oggetto("KEYS", "30", "40", "2"),
                           Oggetto("VAR", "100", "20", "4"), Oggetto("VAR", "", "", "99"), Oggetto("KEYS", "", "", "x")};
    ContestoPagine c = Testo40(s);
    c.display = "GRAPHIC";
    c.keys = "TOUCH";
    const Liste l = UsiPagine(p, c);
    // The place is now the object's X and Y instead of a row and column worked out from the cell.
    // The last two columns are the cell, 4, and the object's index in FunzioniGrafiche, 3.
    EXPECT_EQ(l[AreaData], (Lista{{"DATA_05", "0", "Variable", "INT", "100", "20", "PRESSIONE", "bar", "4", "3"}}));
    EXPECT_EQ(l[AreaFlag], (Lista{{"FLAG_09", "0", "Key", "MAC_TOGFLG", "30", "40", "", "", "2", "2"}}));

    // A display that is neither text nor graphic gives empty lists, even though the page still
    // holds variables and keys.
    c.display = "NONE";
    for (const Lista& area : UsiPagine(p, c)) EXPECT_TRUE(area.empty());
}

TEST(PageUses, RowsSortOverEveryColumnNumbersAsNumbers) {
    Simboli s;
    ModelloProgetto p = Pagine(11);
    // Pages are filled from last to first, so the expected order cannot come from the order of
    // collection.
    Metti(p.Lingue[1].Pagine[11], Var("11", 1), 1, 1);
    Metti(p.Lingue[1].Pagine[10], Var("11", 1), 1, 1);
    Metti(p.Lingue[1].Pagine[1], Var("100", 1), 1, 1);
    const Liste l = UsiPagine(p, Testo40(s));
    ASSERT_EQ(l[AreaData].size(), 3u);
    EXPECT_EQ(l[AreaData][0][0], "DATA_100");  // addresses compare as text
    EXPECT_EQ(l[AreaData][1][1], "9");         // pages 9 and 10 as numbers
    EXPECT_EQ(l[AreaData][2][1], "10");
    // Two cells compare as numbers when both read wholly as numbers, signs and decimals included.
    // "10x" does not, so "9" against "10x" compares as text and comes after it.
    EXPECT_EQ(ConfrontaCelle("9", "10"), -1);
    EXPECT_EQ(ConfrontaCelle("9", "10x"), 1);
    EXPECT_EQ(ConfrontaCelle("-2", "1.5"), -1);
}

// The order a cell-by-cell stable sort gives, comparing every pair of cells with ConfrontaCelle.
std::vector<Riga> OrdineCellaPerCella(std::vector<Riga> righe) {
    // Serves as the slow reference for OrdinaLista. The first differing cell decides, and the sort
    // is stable, so rows that compare equal keep their input order.
    std::stable_sort(righe.begin(), righe.end(), [](const Riga& a, const Riga& b) {
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            if (const int c = ConfrontaCelle(a[i], b[i])) return c < 0;
        // When the shared cells are equal, the shorter row comes first.
        return a.size() < b.size();
    });
    return righe;
}

TEST(ListOrder, SortingGivesTheOrderOfACellByCellSort) {
    // Texts that read as numbers, equal numbers written apart, texts that begin with digits (a
    // column of them and of numbers has no ranking), and rows of unequal lengths.
    const char* const misti[] = {"9", "10", "10x", "5a", "05", "5", " 7", "-2", "1.5", "+3", "x", "F_1", "", "1x"};
    struct Caso {
        const char* nome;
        int righe;
        std::function<std::string(uint32_t, int)> cella;  // from a random number and the column
        // When true, rows get from one to seven cells; otherwise they have seven.
        bool lunghezze;
    };
    const Caso casi[] = {
        {"numbers and texts apart", 2000,
         [](uint32_t v, int c) { return c % 2 ? std::to_string(v % 40) : "NET_" + std::to_string(v % 30); }, false},
        {"mixed columns", 2000, [&misti](uint32_t v, int) { return std::string(misti[v % std::size(misti)]); }, true},
        {"more distinct cells than a key holds", 4000,
         [](uint32_t v, int c) { return c == 6 ? std::to_string(v % 3) : "T" + std::to_string(v % 4000); }, false},
        {"mixed after a wide column", 3000,
         [&misti](uint32_t v, int c) {
             return c == 0 ? "A" + std::to_string(v % 50) : std::string(misti[v % std::size(misti)]);
         },
         true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The seed restarts for each case, so its data is the same in every run and does not
        // depend on the cases before it.
        uint32_t seme = 12345;
        // A linear congruential generator whose unsigned product wraps at 32 bits. The shift
        // discards the lowest eight bits, which repeat after short periods and would show up in
        // the remainders taken by the cases.
        const auto caso = [&seme] { return (seme = seme * 1103515245u + 12345u) >> 8; };
        std::vector<Riga> righe;
        Lista lista;
        for (int r = 0; r < c.righe; ++r) {
            Riga riga;
            const int colonne = c.lunghezze ? 1 + int(caso() % 7) : 7;
            for (int k = 0; k < colonne; ++k) riga.push_back(c.cella(caso(), k));
            // The rows are kept twice in the same input order, because the reference and the
            // tested sort must start from the same sequence for ties to match.
            righe.push_back(riga);
            lista.push_back(riga);
        }
        OrdinaLista(lista);
        const std::vector<Riga> attese = OrdineCellaPerCella(righe);
        ASSERT_EQ(lista.size(), attese.size());
        // The fatal assertion stops at the first differing row, which avoids thousands of
        // follow-on failures.
        for (size_t r = 0; r < attese.size(); ++r) ASSERT_EQ(lista[r], attese[r]) << "row " << r;
    }
}

TEST(PageUses, ARepeatedAddressCopiesTheSymbolInsteadOfLookingItUp) {
    Simboli s;
    ModelloProgetto p = Pagine(1);
    // Start cells 2, 4, 6, 8 and 10 make these five separate variables with one address, so they
    // give five rows for a single look-up.
    for (int i = 1; i <= 5; ++i) Metti(p.Lingue[1].Pagine[1], Var("5", i * 2), i * 2, 1);
    const Liste l = UsiPagine(p, Testo40(s));
    ASSERT_EQ(l[AreaData].size(), 5u);
    EXPECT_EQ(s.chiamate, 1);
    for (const Riga& r : l[AreaData]) EXPECT_EQ(r[6], "PRESSIONE");
}

// ---- uses in the ladder program ---------------------------------------------------------------

using ladder::test::Cella;

// Operands left out stay empty, so a call lists just the ones its element needs. x is the column
// and y the row, while the rows under test give the row first.
Cella Con(int x, int y, int kind, std::string ind, std::string d1 = {}, std::string d2 = {}, std::string d3 = {},
          std::string d4 = {}) {
    Cella c(x, y, kind, std::move(ind));
    c.d1 = std::move(d1), c.d2 = std::move(d2), c.d3 = std::move(d3), c.d4 = std::move(d4);
    return c;
}

TEST(LadderUses, EveryOperandOfEveryElementGivesARow) {
    Simboli s;
    ladder::CProgetto prg;
    // The instruction table decides which operands count. MOV has two, so DATA.09 in its third
    // place is not listed, and the lower-case "mov" is not recognised and gives nothing. Constants
    // such as "#100" have no area. The counter and timer are listed under their own addresses too.
    prg.Add(ladder::test::Rete(12, 4,
                               {Con(4, 1, 2, "INP.03"), Con(5, 1, 7, "MOV", "DATA.01", "DATA.02", "DATA.09"),
                                Con(6, 1, 7, "MOV", "#100", "DATALOG"), Con(7, 1, 7, "mov", "DATA.03", "DATA.04"),
                                Con(8, 1, 9, "CNT.02", "Pezzi", "DATA.10", "FLAG.05"),
                                Con(9, 1, 8, "TIM.01", "Attesa", "DATA.05", "FLAG.06"), Con(10, 1, 4, "inp.03"),
                                Con(2, 2, 2, "#10")},
                               "Net_0002"));
    ladder::CComponente* vuota = prg.Networks[0].Componente(3, 3);
    vuota->Indirizzo = "DATA.77";  // an empty cell keeps text it no longer shows
    const auto tabella = ladder::CreaTabellaIstruzioni(true, false, 32);
    const Liste l = UsiLadder(prg, tabella, s.Cerca());
    // Column 4 is "x" when the address is the element's own, and otherwise names the element that
    // uses it. The spelling of the address is kept, even in lower case.
    EXPECT_EQ(l[AreaInput], (Lista{{"INP.03", "Net_0002", "1", "4", "x", "", ""},
                                   {"inp.03", "Net_0002", "1", "10", "x", "", ""}}));
    EXPECT_EQ(l[AreaData], (Lista{{"DATA.01", "Net_0002", "1", "5", "MOV", "", ""},
                                  {"DATA.02", "Net_0002", "1", "5", "MOV", "", ""},
                                  {"DATA.05", "Net_0002", "1", "9", "TIM.01", "PRESSIONE", "bar"},
                                  {"DATA.10", "Net_0002", "1", "8", "CNT.02", "", ""},
                                  {"DATALOG", "Net_0002", "1", "6", "MOV", "", ""}}));
    EXPECT_EQ(l[AreaCounter], (Lista{{"CNT.02", "Net_0002", "1", "8", "x", "", ""}}));
    // The third operand of the counter is listed, whereas FLAG.06 in the same place on the timer
    // is not.
    EXPECT_EQ(l[AreaFlag], (Lista{{"FLAG.05", "Net_0002", "1", "8", "CNT.02", "", ""}}));
    EXPECT_EQ(Indirizzi(l[AreaTimer]), std::vector<std::string>{"TIM.01"});
}

TEST(LadderUses, AnEmptyProgramGivesEmptyLists) {
    Simboli s;
    const auto tabella = ladder::CreaTabellaIstruzioni(true, false, 32);
    ladder::CProgetto vuoto;
    // A network without elements must give the same result as a program without networks, which is
    // checked next.
    vuoto.Add(ladder::test::Rete(12, 3, {}));
    for (const Lista& area : UsiLadder(vuoto, tabella, s.Cerca())) EXPECT_TRUE(area.empty());
    for (const Lista& area : UsiLadder({}, tabella, s.Cerca())) EXPECT_TRUE(area.empty());
}

// The program's uses are those of the document asked about, never of another project beside it.
TEST(LadderUses, TheUsesAreThoseOfTheProgramOfTheDocumentAsked) {
    ModelloProgetto con, senza;
    // Both projects get the same Programmazione, so the difference in results comes from the
    // ladder held for each document.
    con.Dati.Programmazione = senza.Dati.Programmazione = 1;
    progetto::DocumentoProgetto conProgramma(con), altro(senza);
    ladder::LadderDi(conProgramma).ProgettoCorrente.Add(ladder::test::Rete(12, 3, {Con(0, 0, 2, "FLAG.01")}, "Net_0002"));
    // Starts from a value other than the expected one, so the check proves that the call sets it.
    EsitoLista esito = EsitoLista::Mancante;
    EXPECT_EQ(Indirizzi(UsiProgrammaCorrenti(conProgramma, esito)[AreaFlag]), std::vector<std::string>{"FLAG.01"});
    EXPECT_EQ(esito, EsitoLista::Letto);
    for (const Lista& area : UsiProgrammaCorrenti(altro, esito)) EXPECT_TRUE(area.empty());
    // Reads through a const reference after the query, to show that asking for the uses left the
    // second document's program without networks.
    EXPECT_TRUE(ladder::LadderDi(std::as_const(altro)).ProgettoCorrente.Networks.empty());
}

TEST(LadderUses, TheSameOperandTwiceSortsByNetworkRowAndColumn) {
    Simboli s;
    ladder::CProgetto prg;
    // Columns, rows and networks are all added out of order, so sorting has to use each of the
    // three in turn.
    prg.Add(ladder::test::Rete(12, 3, {Con(7, 2, 2, "FLAG.01"), Con(1, 2, 2, "FLAG.01"), Con(3, 0, 2, "FLAG.01")},
                               "Net_0010"));
    prg.Add(ladder::test::Rete(12, 3, {Con(0, 0, 2, "FLAG.01")}, "Net_0002"));
    const Liste l = UsiLadder(prg, ladder::CreaTabellaIstruzioni(true, false, 32), s.Cerca());
    ASSERT_EQ(l[AreaFlag].size(), 4u);
    // Joins network, row and column: the element built with x 3 and y 0 reads "Net_0010/0/3".
    const auto pos = [&](size_t i) { return l[AreaFlag][i][1] + "/" + l[AreaFlag][i][2] + "/" + l[AreaFlag][i][3]; };
    EXPECT_EQ(pos(0), "Net_0002/0/0");
    EXPECT_EQ(pos(1), "Net_0010/0/3");
    EXPECT_EQ(pos(2), "Net_0010/2/1");
    EXPECT_EQ(pos(3), "Net_0010/2/7");
}

TEST(InstructionListUses, EachLineGivesItsFirstOperandByTheWordOrder) {
    struct Caso {
        const char* riga;
        bool interpretato;
        int area;
        const char* indirizzo;  // null: no row
    };
    // The flag chooses the separator, a dot when true and an underscore when false, so "LD
    // DATA.05" with false gives nothing. Area words are tried in a fixed order, and DATA.07 wins
    // over the earlier FLAG.01. The number ends at the first non-digit, giving "DATA.5" for
    // "DATA.5X" and a bare "DATA." for "DATA.X". Matching is case-sensitive, and text after a
    // semicolon is scanned too.
    const Caso casi[] = {
        {"LD DATA.05", true, AreaData, "DATA.05"},
        {"MOV DATA.01,DATA.02", true, AreaData, "DATA.01"},
        {"OR FLAG.01 DATA.07", true, AreaData, "DATA.07"},
        {"LD_NOT INP_01", false, AreaInput, "INP_01"},
        {"LD TIMER.05", true, AreaTimer, "TIMER.05"},
        {"LD COUNTER_05", false, AreaCounter, "COUNTER_05"},
        {"LD DATA.5X", true, AreaData, "DATA.5"},
        {"LD DATA.X", true, AreaData, "DATA."},
        {"ld data.05", true, -1, nullptr},
        {"; commento su DATA.05", true, AreaData, "DATA.05"},
        {"LD DATA.05", false, -1, nullptr},
        {"NOP", true, -1, nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.riga);
        Simboli s;
        Raccolta r(5, s.Cerca());
        ScansionaRiga(c.riga, 7, c.interpretato, r);
        const Liste l = r.Fine();
        size_t righe = 0;
        // Rows are counted over all areas, so one filed in the wrong list is noticed as well.
        for (const Lista& a : l) righe += a.size();
        if (!c.indirizzo) {
            EXPECT_EQ(righe, 0u);
            continue;
        }
        ASSERT_EQ(righe, 1u);
        ASSERT_EQ(l[size_t(c.area)].size(), 1u);
        const Riga& riga = l[size_t(c.area)][0];
        EXPECT_EQ(riga[0], c.indirizzo);
        // An instruction list has no network, column or element, so those places hold "x", and the
        // line number 7 takes the row's place.
        EXPECT_EQ((Riga{riga[1], riga[2], riga[3], riga[4]}), (Riga{"x", "7", "x", "x"}));
    }
}

TEST(InstructionListUses, TheFileCountsEveryLineAndReportsAMissingOrEmptyFile) {
    test::TempFolder dir;
    const auto file = dir.path() / "Plc.plc";
    std::ofstream(file, std::ios::binary) << "; prova\r\n\r\nLD DATA.05\r\nOUT OUT.01\rAND INP.02\n\nLD DATA.05";
    Simboli s;
    Liste l;
    ASSERT_EQ(UsiListaIstruzioni(file, true, s.Cerca(), l), EsitoLista::Letto);
    EXPECT_EQ(l[AreaData], (Lista{{"DATA.05", "x", "3", "x", "x", "PRESSIONE", "bar"},
                                  {"DATA.05", "x", "7", "x", "x", "PRESSIONE", "bar"}}));
    EXPECT_EQ(l[AreaOutput][0][2], "4");
    EXPECT_EQ(l[AreaInput][0][2], "5");

    EXPECT_EQ(UsiListaIstruzioni(dir.path() / "manca.plc", true, s.Cerca(), l), EsitoLista::Mancante);
    EXPECT_EQ(UsiListaIstruzioni({}, true, s.Cerca(), l), EsitoLista::Mancante);
    // A folder is reported like a missing file, as is the empty path above.
    EXPECT_EQ(UsiListaIstruzioni(dir.path(), true, s.Cerca(), l), EsitoLista::Mancante);
    // The temporary stream creates the file and closes it at the end of the statement, leaving it
    // with no bytes.
    std::ofstream(dir.path() / "vuoto.plc");
    EXPECT_EQ(UsiListaIstruzioni(dir.path() / "vuoto.plc", true, s.Cerca(), l), EsitoLista::Vuoto);
    // The same lists were filled by the first call, so this shows that old rows do not survive a
    // call that finds nothing to read.
    for (const Lista& a : l) EXPECT_TRUE(a.empty());
}

// ---- search -----------------------------------------------------------------------------------

Lista Righe(std::initializer_list<const char*> indirizzi) {
    Lista l;
    int n = 0;
    for (const char* a : indirizzi) l.push_back({a, std::to_string(++n)});
    return l;
}

TEST(AddressSearch, TheKeyIsAreaWordSeparatorAndTextMatchedUpperCased) {
    // True selects the dot and false the underscore. The text is used as typed, and an area
    // outside the known ones gives an empty key.
    EXPECT_EQ(ChiaveRicerca(AreaData, true, "12"), "DATA.12");
    EXPECT_EQ(ChiaveRicerca(AreaInput, false, "05"), "INP_05");
    EXPECT_EQ(ChiaveRicerca(AreaCounter, true, "05"), "CNT.05");
    EXPECT_EQ(ChiaveRicerca(12, true, "05"), "");

    const Lista dati = Righe({"DATA.12", "data.12", "DATA.120", "DATA.012", "DATA_12"});
    // The row's address is upper-cased before comparing, but the result keeps its spelling. The
    // match covers the whole address, so DATA.120 and DATA.012 are left out.
    EXPECT_EQ(Cerca(dati, AreaData, true, "12"), (Lista{{"DATA.12", "1"}, {"data.12", "2"}}));
    const Lista ingressi = Righe({"INP.3", "INP.03"});
    // No zeros are added or dropped: "3" and "03" find different rows.
    EXPECT_EQ(Cerca(ingressi, AreaInput, true, "3"), (Lista{{"INP.3", "1"}}));
    EXPECT_EQ(Cerca(ingressi, AreaInput, true, "03"), (Lista{{"INP.03", "2"}}));
    // Empty search text matches nothing instead of listing the whole area.
    EXPECT_TRUE(Cerca(dati, AreaData, true, "").empty());
    EXPECT_TRUE(Cerca(dati, AreaData, true, "99").empty());
    EXPECT_TRUE(Cerca(dati, -1, true, "12").empty());
}

TEST(AddressSearch, EveryMatchIsKeptAndLongTimerAndCounterWordsMatch) {
    const Lista dati = Righe({"DATA_05", "DATA_05", "DATA_05"});
    EXPECT_EQ(Cerca(dati, AreaData, false, "05").size(), 3u);
    const Lista timer = Righe({"TIMER_03", "TIM_03", "TIMER.03", "TIM_04"});
    // The long and short words are equivalent, but the separator must still agree, which excludes
    // TIMER.03 here.
    EXPECT_EQ(Cerca(timer, AreaTimer, false, "03"), (Lista{{"TIMER_03", "1"}, {"TIM_03", "2"}}));
    const Lista contatori = Righe({"COUNTER.07", "CNT.07"});
    EXPECT_EQ(Cerca(contatori, AreaCounter, true, "07").size(), 2u);
}

}  // namespace
}  // namespace parvela::xref
