#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "common/OffsetLingua.h"
#include "common/RagioneFile.h"
#include "ladder/FileLadder.h"
#include "ladder/ReteDiProva.h"
#include "ladder/Reti.h"
#include "ladder/StrutturaNetwork.h"
#include "ladder/Subroutine.h"
#include "ladder/Traduzione.h"
#include "support/GiriFuzz.h"
#include "support/Mutazioni.h"
#include "support/TempFolder.h"

namespace parvela::ladder::test {
namespace {

// A program that uses every field: two networks stored out of position order, masked cells,
// flags, negative Casella, values holding "=", edges and a box with four operands.
CProgetto ProgrammaCompleto() {
    CProgetto p;
    p.Nome = "Impianto";
    Cella salita{0, 0, 2, "INP.01", "LR"};
    salita.stato = 1;
    salita.d1 = "START";
    Cella movind{1, 1, 7, "MOVIND", "L"};
    movind.d1 = "DATA.01", movind.d2 = "DATA.02", movind.d3 = "DATA.03", movind.d4 = "DATA.04";
    movind.refresh = true;
    Cella mascherato{2, 0, 3, "INP.02", "LR"};
    mascherato.mascherato = true;
    CNetwork a = Rete(12, 2, {salita, {1, 0, 2, "INP.03", "LR"}, mascherato, {3, 0, 4, "OUT.01", "L"},
                              {0, 1, 2, "INP.04", "LR"}, movind},
                      "Net_0001");
    a.Titolo = "Pumps = on";
    a.Commento = "a=b";
    a.CommLinea = "0000#first0001#";
    a.Posizione = 1;
    a.Componente(1, 0)->Casella = -1;
    a.Componente(1, 0)->Commento = "x=y";
    CNetwork b = NuovoProgramma("").Networks[0];
    b.Commentato = true;
    b.Posizione = 0;
    p.Add(a);
    p.Add(b);
    return p;
}

std::vector<RecordSimbolo> Simboli() {
    return {{"DATA.00", "", ""}, {"DATA.01", "SPEED", "motor speed"}, {"DATA.02", "", "spare = free"},
            {"INP.01", "ABCDEFGHIJKLMNO", ""}, {"OUT.01", "LAMP", "red"}};
}

std::string SenzaData(std::string s) {
    const size_t p = s.find("Current_Date=");
    const size_t f = s.find("\r\n", p);
    return s.erase(p, f - p);
}

TEST(LadderFile, WriteReadWriteGivesTheSameBytes) {
    const CProgetto p = ProgrammaCompleto();
    auto simboli = Simboli();
    const std::string primo = TestoLad(p, simboli, "20240131 235959");
    EXPECT_EQ(simboli[3].Simbolico, "ABCDEFGHIJKL");  // cut in the table before writing

    EXPECT_NE(primo.find("Project_Name=Impianto\r\nCurrent_Date=20240131 235959\r\nLadder_Version=2.3.28\r\nN_Number=2\r\n"
                         "N_Name=Net_0001\r\nN_X=12\r\nN_Y=2\r\nN_Title=Pumps = on\r\nN_Comment=a=b\r\nN_Commentato=False\r\n"
                         "N_CommLinea=0000#first0001#\r\nN_Position=1\r\nC_Number=24\r\nC_Address=INP.01\r\n"),
              std::string::npos);
    EXPECT_NE(primo.find("C_Dato2=DATA.02\r\nC_Dato4=DATA.04\r\nC_Dato3=DATA.03\r\n"), std::string::npos);
    EXPECT_NE(primo.find("C_Box=-1\r\n"), std::string::npos);
    EXPECT_NE(primo.find("Operands:\r\nDATA.01=SPEED\r\nINP.01=ABCDEFGHIJKL\r\nOUT.01=LAMP\r\nEnd_Operands\r\n"
                         "Commenti:\r\nDATA.01=motor speed\r\nDATA.02=spare = free\r\nOUT.01=red\r\nEnd_Commenti\r\n"),
              std::string::npos);
    // Empty cells are never written: 5 + 3 placed cells.
    size_t blocchi = 0;
    for (size_t i = primo.find("C_Address="); i != std::string::npos; i = primo.find("C_Address=", i + 1)) ++blocchi;
    EXPECT_EQ(blocchi, 9u);

    const EsitoCaricamento letto = CaricaLad(primo);
    ASSERT_TRUE(letto.riuscito);
    EXPECT_TRUE(letto.avvisi.empty());
    auto simboliLetti = Simboli();
    CaricaSimboliLadder(primo, simboliLetti);
    EXPECT_EQ(simboliLetti, simboli);
    const std::string secondo = TestoLad(letto.programma, simboliLetti, "20991231 000000");
    EXPECT_EQ(SenzaData(secondo), SenzaData(primo));
    // The program read translates as the original.
    EXPECT_EQ(GeneraListaIstruzioni(letto.programma, {}).righe, GeneraListaIstruzioni(p, {}).righe);
}

TEST(LadderFile, ReaderRules) {
    const std::string testo =
        "project_name=P\r\n"
        "NETWORK_NAME=Net_0001\r\nn_x=3\r\nN_Y=1\r\nN_COMMENTATO=vero\r\nN_Position=1\r\n"
        "COMPONENT_ADDRESS=INP.01\r\nC_Comment=a=b\r\nC_X=1\r\nC_Y=0\r\nC_Bitmap=2\r\nC_Flag_Top=True\r\n"
        "C_Commentato=TRUE \r\nC_Refresh=0\r\nC_Object=2\r\nC_State=2.5\r\ncomponent_dato3=\r\nC_Dato4=late\r\n"
        "junk line without equals\r\nUNKNOWN_KEY=1\r\n"
        "N_Name=Net_0000\r\nN_X=2\r\nN_Y=2\r\nN_Commentato=\r\nN_Position=0\r\n";
    const EsitoCaricamento e = CaricaLad(testo);
    ASSERT_TRUE(e.riuscito);
    const CProgetto& p = e.programma;
    EXPECT_EQ(p.InOrdine()[0]->Nome, "Net_0000");
    const CNetwork& n = p.Networks[0];
    EXPECT_TRUE(n.Commentato);
    EXPECT_FALSE(p.Networks[1].Commentato);
    EXPECT_EQ(p.Networks[1].NumeroCelle(), 4u);
    const CComponente* c = n.Componente(1, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Commento, "a=b");
    EXPECT_FALSE(c->Commentato);           // "TRUE " with a blank is not true
    EXPECT_FALSE(c->Contact_Top);          // flags come from the picture
    EXPECT_TRUE(c->Contact_Left && c->Contact_Right);
    EXPECT_EQ(c->Stato, 2);                // 2.5 rounds half to even
    EXPECT_EQ(c->Dato4, "late");           // a line after C_Dato3 still reaches the placed cell
    // Collection order: the remaining empty cells row by row, then the placed cells in file order.
    EXPECT_EQ(n.Componenti().back().get(), c);
    EXPECT_EQ(n.Componenti()[0]->Coord_X, 0);
    EXPECT_EQ(n.Componenti()[1]->Coord_X, 2);

    EXPECT_FALSE(p.Networks[1].Commentato);  // an empty value is false
}

TEST(LadderFile, SingleNetworkReadBackWithoutAppending) {
    // The undo of one network: a read with the add flag false and no Project_Name line leaves the
    // program alone and hands the network over.
    LettoreLad l;
    std::vector<RecordSimbolo> simboli;
    ASSERT_TRUE(l.AnalizzaFile(TestoLad(ProgrammaCompleto(), simboli, "20240101 000000"), true));
    const size_t prima = l.ProgettoCaricato()->Networks.size();
    l.NumeroNetwork[1] = l.NumeroNetwork[0];
    l.NumeroNetwork[0] = 0;
    std::string uno = "N_Number=1\r\n";
    ScriviNetwork(uno, ProgrammaCompleto().Networks[0], false);
    uno += "Fine\r\n";
    EXPECT_FALSE(l.AnalizzaFile(uno, false));
    EXPECT_EQ(l.ProgettoCaricato()->Networks.size(), prima);
    ASSERT_NE(l.NetworkCaricato(), nullptr);
    EXPECT_EQ(l.NetworkCaricato()->Nome, "Net_0001");
    EXPECT_EQ(l.NetworkCaricato()->NumeroCelle(), 24u);
    EXPECT_EQ(l.NetworkCaricato()->Componente(0, 1)->Indirizzo, "INP.04");
    EXPECT_EQ(l.NumeroNetwork[0], 2);
}

TEST(LadderFile, SymbolSections) {
    std::vector<RecordSimbolo> s = {{"DATA.00", "OLD", "old"}, {"DATA.04", "", ""}, {"DATA.08", "", ""},
                                    {"INP.01", "", ""}};
    CaricaSimboliLadder(
        "N_Title=Operands of the plant\r\nN_Comment=End_Operands and Commenti here\r\n"
        "Operands:\r\ndata.08=EIGHT\r\nDATA.04=FOUR\r\nINP.01=FIFTEEN_CHARS_\r\nEnd_Operands\r\n"
        "Commenti:\r\nDATA.04=four = 4\r\nEnd_Commenti\r\nINP.01=after the end\r\n",
        s);
    EXPECT_EQ(s[0].Simbolico, "");  // everything is emptied first
    EXPECT_EQ(s[0].Commento, "");
    EXPECT_EQ(s[2].Simbolico, "EIGHT");
    EXPECT_EQ(s[1].Simbolico, "");  // came after a later entry: dropped
    EXPECT_EQ(s[3].Simbolico, "FIFTEEN_CHAR");
    EXPECT_EQ(s[1].Commento, "four = 4");
    EXPECT_EQ(s[3].Commento, "");

    CaricaSimboliLadder("Project_Name=x\r\n", s);
    for (const auto& r : s) EXPECT_TRUE(r.Simbolico.empty() && r.Commento.empty());
}

// A cell line after the cell's C_Dato3 still reaches the placed cell, but neither moves it off its
// place nor leaves its wires apart from its picture: what is read is what its save reopens to, and
// no cell takes another's place on reopening.
TEST(LadderFile, LinesAfterAPlacedCellKeepItsPlaceAndItsWires) {
    const std::string testa = "Project_Name=P\r\nN_Name=Net_0000\r\nN_X=3\r\nN_Y=2\r\nN_Position=0\r\n"
                              "C_Address=INP.01\r\nC_X=0\r\nC_Y=0\r\nC_Bitmap=2\r\nC_Object=2\r\nC_Dato3=\r\n";
    const std::string coda = "C_Address=OUT.01\r\nC_X=1\r\nC_Y=0\r\nC_Bitmap=16\r\nC_Object=4\r\nC_Dato3=\r\n";
    for (const char* dopo : {"C_X=1", "C_Y=1", "C_X=-1", "C_X=7", "C_Bitmap=9", "C_Bitmap=18", "C_Bitmap=46",
                             "C_Flag_Top=True", "C_Flag_Right=False", "C_Dato4=late"}) {
        SCOPED_TRACE(dopo);
        const EsitoCaricamento e = CaricaLad(testa + dopo + "\r\n" + coda);
        ASSERT_TRUE(e.riuscito);
        const CNetwork& n = e.programma.Networks[0];
        const CComponente* a = n.Componente(0, 0);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->Indirizzo, "INP.01");
        for (int y = 0; y < n.Dimensione_Y; ++y)
            for (int x = 0; x < n.Dimensione_X; ++x) {
                const CComponente* c = n.Componente(x, y);
                EXPECT_EQ(c->Coord_X, x);
                EXPECT_EQ(c->Coord_Y, y);
                CComponente fili = *c;
                ImpostaContatti(c->BitMap, fili);
                EXPECT_EQ(fili, *c) << x << "," << y;
            }
        std::vector<RecordSimbolo> simboli;
        const EsitoCaricamento riaperto = CaricaLad(TestoLad(e.programma, simboli, "20240101 000000"));
        ASSERT_TRUE(riaperto.riuscito);
        EXPECT_EQ(riaperto.programma, e.programma);
    }
}

// Size lines that come after the network's N_Position line (no writer puts them there) still size
// the grid before the cells that follow them are placed: a cell inside the final grid is never lost
// for the order of its network's lines.
TEST(LadderFile, SizeLinesAfterThePositionStillHoldTheirCells) {
    const std::string cella = "C_Address=INP.01\r\nC_X=1\r\nC_Y=1\r\nC_Bitmap=2\r\nC_Object=2\r\nC_Dato3=\r\n";
    for (const std::string& rete : {"N_Position=0\r\nN_X=2\r\nN_Y=2\r\n" + cella,
                                    "N_X=2\r\nN_Position=0\r\nN_Y=2\r\n" + cella,
                                    "N_X=2\r\nN_Y=1\r\nN_Position=0\r\nN_Y=2\r\n" + cella,
                                    "N_X=1\r\nN_Y=2\r\nN_Position=0\r\nN_X=2\r\n" + cella}) {
        SCOPED_TRACE(rete);
        const EsitoCaricamento e = CaricaLad("Project_Name=P\r\nN_Name=Net_0000\r\n" + rete);
        ASSERT_TRUE(e.riuscito);
        const CNetwork& n = e.programma.Networks[0];
        EXPECT_EQ(n.NumeroCelle(), 4u);
        ASSERT_NE(n.Componente(1, 1), nullptr);
        EXPECT_EQ(n.Componente(1, 1)->Indirizzo, "INP.01");
        EXPECT_TRUE(e.avvisi.empty());
    }
    // A size beyond the limits met so is still refused.
    EXPECT_EQ(CaricaLad("Project_Name=P\r\nN_Name=Net_0000\r\nN_Position=0\r\nN_X=2000\r\nN_Y=1\r\n" + cella).messaggio, 512);
}

// The empty picture is the empty cell, which no writer writes: a cell read with it, however it
// came so (a damaged picture number, a later C_Bitmap line), is read as the empty cell its save
// reopens to, not as an element that the diagram hides, the cross references list and a save drops.
TEST(LadderFile, ACellOfTheEmptyPictureReadsAsTheEmptyCell) {
    const std::string testa = "Project_Name=P\r\nN_Name=Net_0000\r\nN_X=3\r\nN_Y=1\r\nN_Position=0\r\n";
    const std::string bobina = "C_Address=OUT.01\r\nC_Comment=lamp\r\nC_X=1\r\nC_Y=0\r\nC_Commentato=True\r\n"
                               "C_Object=4\r\nC_Dato1=LAMP\r\n";
    for (const std::string& celle : {bobina + "C_Bitmap=1\r\nC_Dato3=\r\n",
                                     bobina + "C_Bitmap=16\r\nC_Dato3=\r\nC_Bitmap=1\r\n",
                                     bobina + "C_Bitmap=16\r\nC_Dato3=\r\nC_Bitmap=1\r\nC_Dato4=late\r\n"}) {
        SCOPED_TRACE(celle);
        const EsitoCaricamento e = CaricaLad(testa + celle);
        ASSERT_TRUE(e.riuscito);
        EXPECT_EQ(*e.programma.Networks[0].Componente(1, 0), CComponente::Vuoto(1, 0));
        std::vector<RecordSimbolo> simboli;
        const EsitoCaricamento riaperto = CaricaLad(TestoLad(e.programma, simboli, "20240101 000000"));
        ASSERT_TRUE(riaperto.riuscito);
        EXPECT_EQ(*riaperto.programma.Networks[0].Componente(1, 0), *e.programma.Networks[0].Componente(1, 0));
    }
}

// Numbers are read as the general number rule reads them, whatever their form.
TEST(LadderFile, NumbersOfEveryFormReadAsTheGeneralRule) {
    for (const char* v : {"0", "7", "-7", "007", "-0", "+5", " 5", "5 ", "123456789", "-123456789", "1234567890",
                          "2147483647", "2147483648", "-2147483649", "99999999999", "32767", "32768", "-32769",
                          "2.5", "3.5", "-2.5", "1e3", "&H10", "&HFFFFFFFF", "&O17", "12abc", "abc", "", "-", "1-"}) {
        SCOPED_TRACE(std::string("value '") + v + "'");
        const std::string testo = std::string("Project_Name=P\r\nN_Name=N\r\nN_X=1\r\nN_Y=1\r\nN_Position=0\r\n") +
                                  "C_Address=A\r\nC_X=0\r\nC_Y=0\r\nC_Box=" + v + "\r\nC_Object=" + v +
                                  "\r\nC_State=" + v + "\r\nC_Dato3=\r\n";
        const EsitoCaricamento e = CaricaLad(testo);
        ASSERT_TRUE(e.riuscito);
        const CComponente* c = e.programma.Networks[0].Componente(0, 0);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Casella, comune::AInt32(comune::Val(v)));
        EXPECT_EQ(c->Strumento, comune::AInt32(comune::Val(v)));
        EXPECT_EQ(c->Stato, comune::AInt16(comune::Val(v)));
    }
}

// Keys that are only a prefix, or unknown, are passed over; only a cell line with no cell to
// reach is reported.
TEST(LadderFile, PrefixOnlyAndUnknownKeys) {
    const struct {
        const char* riga;
        size_t avvisi;
    } casi[] = {{"N_=1", 0},         {"NETWORK_=1", 0}, {"C_=1", 0},         {"COMPONENT_=1", 0},
                {"N_Unknown=1", 0}, {"C_Number=4", 0}, {"c_unknown=1", 1},  {"COMPONENT_FOO=1", 1},
                {"C_X=1", 1},       {"N_X=1", 1},      {"network_x=1", 1},  {"Project_Namex=1", 0}};
    for (const auto& k : casi) {
        SCOPED_TRACE(k.riga);
        const EsitoCaricamento e = CaricaLad(std::string("Project_Name=P\r\n") + k.riga + "\r\n");
        ASSERT_TRUE(e.riuscito);
        EXPECT_EQ(e.avvisi.size(), k.avvisi);
        if (k.avvisi) {
            EXPECT_EQ(e.avvisi[0].riga, 2u);
        }
    }
}

// An address the table holds more than once: each line fills the next place of its address after
// the place filled last, the search never going back; a line more than the places left rewrites the
// place just filled.
TEST(LadderFile, SymbolsOfARepeatedAddressFillForward) {
    std::vector<RecordSimbolo> s = {{"X.1", "", ""}, {"Y.1", "", ""}, {"x.1", "", ""}, {"Z.1", "", ""}, {"X.1", "", ""}};
    CaricaSimboliLadder("Operands:\r\nX.1=A\r\nX.1=B\r\nZ.1=C\r\nY.1=D\r\nX.1=E\r\nX.1=F\r\nEnd_Operands\r\n"
                        "Commenti:\r\nz.1=c\r\nX.1=e\r\nEnd_Commenti\r\n",
                        s);
    const std::vector<std::string> simbolici = {"A", "", "B", "C", "F"}, commenti = {"", "", "", "c", "e"};
    for (size_t i = 0; i < s.size(); ++i) {
        EXPECT_EQ(s[i].Simbolico, simbolici[i]) << i;
        EXPECT_EQ(s[i].Commento, commenti[i]) << i;
    }
}

// A key that is both the sixteenth function key and the first other one stands twice in the table:
// each of its places keeps its own symbol and comment through a save and a reopening, and the file
// comes back byte for byte.
TEST(LadderFile, AnAddressHeldTwiceKeepsEachPlaceThroughASave) {
    using T = std::vector<RecordSimbolo>;
    struct Caso {
        T tabella, letta;  // letta: the table read back, when not the same
    };
    const Caso casi[] = {
        {{{"KEY.15", "F_15", ""}, {"KEY.16", "ENTER", ""}, {"KEY.16", "ENTER", ""}, {"KEY.17", "CANCEL", ""}}, {}},
        {{{"KEY.15", "", ""}, {"KEY.16", "F_16", "function"}, {"KEY.16", "OK", "front"}, {"KEY.17", "", "x"}}, {}},
        {{{"KEY.16", "", "only the first"}, {"KEY.16", "", ""}, {"KEY.17", "C", ""}}, {}},
        // A line names no place: the second's text alone is read into the first, the file the same.
        {{{"KEY.16", "", ""}, {"KEY.16", "SECOND", "second"}, {"KEY.17", "", ""}},
         {{"KEY.16", "SECOND", "second"}, {"KEY.16", "", ""}, {"KEY.17", "", ""}}},
    };
    const CProgetto p = ProgrammaCompleto();
    for (const Caso& c : casi) {
        T tabella = c.tabella;
        const std::string primo = TestoLad(p, tabella, "20240131 235959");
        T letti = c.tabella;
        comune::RigheConservate conservate;
        CaricaSimboliLadder(primo, letti, &conservate);
        EXPECT_TRUE(conservate.Vuote());
        EXPECT_EQ(letti, c.letta.empty() ? c.tabella : c.letta);
        EXPECT_EQ(TestoLad(p, letti, "20240131 235959", &conservate), primo);
    }
}

// The room taken before writing holds every line of a network at its widest.
TEST(LadderFile, RoomTakenBeforeWritingHoldsTheNetwork) {
    CProgetto p = ProgrammaCompleto();
    CNetwork& n = p.Networks[0];
    n.Dimensione_X = INT32_MIN;
    n.Dimensione_Y = INT32_MAX;
    n.Posizione = INT32_MIN;
    for (const auto& c : n.Componenti()) {
        if (c->BitMap == 1) continue;
        c->Coord_X = c->Coord_Y = c->Casella = c->Strumento = INT32_MIN;
        c->BitMap = INT32_MIN;
        c->Stato = INT16_MIN;
        c->Commentato = c->Contact_Top = c->Contact_Bottom = c->Contact_Left = c->Contact_Right = c->Refresh = false;
    }
    std::string scritto;
    ScriviNetwork(scritto, n, true);
    EXPECT_GE(MisuraNetwork(n), scritto.size());
}

TEST(LadderFile, BadInputIsRefusedOrRepairedNeverFatal) {
    // Cells outside the grid, lines without their object, a missing N_Position and a cell without
    // C_Dato3: the program still loads, full-grid, with warnings.
    const std::string storto =
        "C_Address=orphan\r\nN_X=4\r\nProject_Name=P\r\nC_Dato3=x\r\n"
        "N_Name=Net_0000\r\nN_X=2\r\nN_Y=1\r\nN_Position=0\r\n"
        "C_Address=INP.01\r\nC_X=5\r\nC_Y=0\r\nC_Bitmap=2\r\nC_Dato3=\r\n"
        "C_Address=INP.02\r\nC_X=-1\r\nC_Y=0\r\nC_Bitmap=2\r\nC_Dato3=\r\n"
        "C_Address=INP.03\r\nC_X=1\r\nC_Bitmap=2\r\n"
        "N_Name=Net_0001\r\nN_X=3\r\nN_Y=2\r\n"
        "C_Address=INP.04\r\nC_X=2\r\nC_Y=1\r\nC_Bitmap=2\r\nC_Dato3=\r\n";
    EsitoCaricamento e = CaricaLad(storto);
    ASSERT_TRUE(e.riuscito);
    EXPECT_GE(e.avvisi.size(), 4u);
    ASSERT_EQ(e.programma.Networks.size(), 2u);
    for (const CNetwork& n : e.programma.Networks) {
        EXPECT_EQ(n.NumeroCelle(), static_cast<size_t>(n.Dimensione_X * n.Dimensione_Y));
        for (int y = 0; y < n.Dimensione_Y; ++y)
            for (int x = 0; x < n.Dimensione_X; ++x) EXPECT_NE(n.Componente(x, y), nullptr);
    }
    EXPECT_EQ(e.programma.Networks[1].Componente(2, 1)->Indirizzo, "INP.04");
    EXPECT_EQ(e.programma.Networks[1].Posizione, 1);

    // Huge or negative sizes: refused with message 512.
    for (const char* dimensioni : {"N_X=99999999999999999999\r\nN_Y=5\r\n", "N_X=12\r\nN_Y=2147483647\r\n",
                                   "N_X=-3\r\nN_Y=2\r\n", "N_X=1024\r\nN_Y=4096\r\n",
                                   // Within the cell limit, but far beyond what so short a text can mean.
                                   "N_X=1000\r\nN_Y=1000\r\n"}) {
        e = CaricaLad(std::string("Project_Name=P\r\nN_Name=Net_0000\r\n") + dimensioni + "N_Position=0\r\n");
        EXPECT_FALSE(e.riuscito) << dimensioni;
        EXPECT_EQ(e.messaggio, 512) << dimensioni;
        EXPECT_EQ(e.riga, 5u) << dimensioni;  // the grid's N_Position line, for the message
        // A network with no N_Position line is named by its N_Name line.
        e = CaricaLad(std::string("Project_Name=P\r\nN_Name=Net_0000\r\nN_X=1\r\nN_Y=1\r\nN_Position=0\r\n"
                                  "N_Name=Net_0001\r\n") + dimensioni);
        EXPECT_EQ(e.messaggio, 512) << dimensioni;
        EXPECT_EQ(e.riga, 6u) << dimensioni;
    }
    // A large, mostly empty grid in a short text is still a program.
    e = CaricaLad("Project_Name=P\r\nN_Name=Net_0000\r\nN_X=256\r\nN_Y=256\r\nN_Position=0\r\n");
    EXPECT_TRUE(e.riuscito);
    // Empty text: 512; no Project_Name: not loaded and silent.
    EXPECT_EQ(CaricaLad("").messaggio, 512);
    e = CaricaLad("N_Name=Net_0000\r\nN_X=1\r\nN_Y=1\r\nN_Position=0\r\n");
    EXPECT_FALSE(e.riuscito);
    EXPECT_EQ(e.messaggio, 0);
    // Positions with gaps or repeats are renumbered in their order.
    e = CaricaLad("Project_Name=P\r\nN_Name=A\r\nN_Position=7\r\nN_Name=B\r\nN_Position=7\r\nN_Name=C\r\nN_Position=2\r\n");
    ASSERT_TRUE(e.riuscito);
    EXPECT_EQ(e.programma.Networks[2].Posizione, 0);
    EXPECT_EQ(e.programma.Networks[0].Posizione, 1);
    EXPECT_EQ(e.programma.Networks[1].Posizione, 2);
}

// A text cut short is told by the line where it breaks off: a cell never closed (its C_Address
// line), fewer networks than announced (the N_Number line), a section never closed (its first
// line). A whole text, in any line ends, with or without its last one, is whole.
TEST(LadderFile, TextCutShortIsToldByItsLine) {
    auto simboli = Simboli();
    const std::string intero = TestoLad(ProgrammaCompleto(), simboli, "20240101 000000");
    // The 1-based number of the n-th line that starts with `inizio`, and the text before it.
    auto riga = [&intero](const std::string& inizio, int n) {
        size_t numero = 1, p = 0;
        for (;; p = intero.find("\r\n", p) + 2, ++numero)
            if (intero.compare(p, inizio.size(), inizio) == 0 && --n == 0) return std::pair{numero, intero.substr(0, p)};
    };
    std::string soloLf = intero;
    for (size_t p; (p = soloLf.find('\r')) != std::string::npos;) soloLf.erase(p, 1);
    const auto [numeroCella, primaDelDato3] = riga("C_Dato3=", 5);
    const auto [numeroIndirizzo, primaDellIndirizzo] = riga("C_Address=", 5);
    // The fifth cell with one of its lines given another value.
    auto Cambia = [&, &prima = primaDellIndirizzo](const std::string& chiave, const std::string& valore) {
        std::string t = intero;
        const size_t a = t.find(chiave, prima.size());
        return t.replace(a, t.find("\r\n", a) - a, chiave + valore);
    };
    const auto [numeroRete, primaDellaRete] = riga("N_Name=", 2);
    const auto [numeroAnnuncio, finoAllAnnuncio] = riga("N_Number=", 1);
    const auto [numeroOperandi, finoAgliOperandi] = riga("Operands:", 1);
    const auto [numeroSimbolo, primaDelSimbolo] = riga("INP.01=", 1);
    const size_t numeroFineOperandi = riga("End_Operands", 1).first;
    const size_t numeroUltima = riga("End_Commenti", 1).first;
    auto Senza = [](std::string t, const std::string& linea) { return t.erase(t.find(linea), linea.size()); };
    (void)numeroCella, (void)numeroRete, (void)finoAllAnnuncio, (void)finoAgliOperandi, (void)numeroSimbolo;
    const struct {
        const char* nome;
        std::string testo;
        size_t riga;
    } casi[] = {
        {"whole", intero, 0},
        {"whole, LF only", soloLf, 0},
        {"whole, no last line end", intero.substr(0, intero.size() - 2), 0},
        {"cut inside the last cell", primaDelDato3, numeroIndirizzo},
        {"cut inside the last cell, mid-line", primaDelDato3 + "C_Dat", numeroIndirizzo},
        {"cut before the second network", primaDellaRete, numeroAnnuncio},
        {"cut inside the symbols", primaDelSimbolo + "INP.01=ABC", numeroOperandi},
        // A cell left open before the next network is told too, where it used to vanish unseen.
        {"cell broken off by a network", primaDelDato3 + intero.substr(primaDellaRete.size()), numeroIndirizzo},
        // Whole lines lost or repeated: the symbol reader would drop a section, or read comments as
        // symbols, and the next save write the table so.
        {"cut after the symbols", intero.substr(0, intero.find("Commenti:")), numeroFineOperandi},
        {"no End_Operands", Senza(intero, "End_Operands\r\n"), numeroOperandi + 4},
        {"symbols repeated after the comments", intero + "Operands:\r\nINP.01=OTHER\r\nEnd_Operands\r\n",
         numeroUltima + 1},
        {"a second program after the first", intero + intero, numeroUltima + 1},
        // A cell its network's grid does not hold would be dropped, and the next save lose it.
        {"a cell past the last column", Cambia("C_X=", "12"), numeroIndirizzo},
        {"a cell above the first row", Cambia("C_Y=", "-1"), numeroIndirizzo},
        {"comments before the symbols", finoAgliOperandi + "Commenti:\r\nEnd_Commenti\r\n" + intero.substr(finoAgliOperandi.size()),
         numeroOperandi},
    };
    for (const auto& c : casi) {
        const EsitoCaricamento e = CaricaLad(c.testo);
        ASSERT_TRUE(e.riuscito) << c.nome;
        EXPECT_EQ(RigaTroncata(e.avvisi), c.riga) << c.nome;
    }
}

TEST(LadderFile, FuzzedInputNeverBreaksTheReaderOrTheTranslation) {
    auto simboli = Simboli();
    const std::string base = TestoLad(ProgrammaCompleto(), simboli, "20240101 000000");
    std::vector<std::string> righe;
    for (size_t p = 0, f; p < base.size(); p = f + 2) {
        f = base.find("\r\n", p);
        righe.push_back(base.substr(p, f - p));
    }
    const char* valori[] = {"", "-1", "0", "99999999999999", "-2147483649", "2.5", "4e9", "NaN", "True", "x=y=z",
                            "\xff\xfe", "13", "700", "61", "46"};
    std::mt19937 rng(12345);
    const ::parvela::test::GiriFuzz giri(3000);
    for (int giro = 0; giri.Ancora(giro); ++giro) {
        std::vector<std::string> v = righe;
        const int mutazioni = 1 + static_cast<int>(rng() % 6);
        for (int m = 0; m < mutazioni && !v.empty(); ++m) {
            const size_t i = rng() % v.size();
            switch (rng() % 6) {
                case 0: v.erase(v.begin() + static_cast<long>(i)); break;
                case 1: v.insert(v.begin() + static_cast<long>(rng() % v.size()), v[i]); break;
                case 2: {
                    const size_t u = v[i].find('=');
                    if (u != std::string::npos) v[i] = v[i].substr(0, u + 1) + valori[rng() % std::size(valori)];
                    break;
                }
                case 3: if (!v[i].empty()) v[i][rng() % v[i].size()] = static_cast<char>(rng()); break;
                case 4: v.resize(i); break;  // truncated
                default: std::swap(v[i], v[rng() % v.size()]); break;
            }
        }
        std::string testo;
        for (const auto& r : v) testo += r + "\r\n";
        if (rng() % 4 == 0 && !testo.empty()) testo.resize(rng() % testo.size());  // cut mid-line
        const EsitoCaricamento e = CaricaLad(testo);
        if (!e.riuscito) continue;
        for (const CNetwork& n : e.programma.Networks)
            ASSERT_EQ(n.NumeroCelle(), static_cast<size_t>(n.Dimensione_X) * static_cast<size_t>(n.Dimensione_Y));
        // What was read can be checked, translated and written again.
        for (bool interpretato : {true, false}) {
            OpzioniTraduzione o;
            o.interpretato = interpretato;
            (void)GeneraListaIstruzioni(e.programma, o);
        }
        auto s = Simboli();
        CaricaSimboliLadder(testo, s);
        (void)TestoLad(e.programma, s, "20240101 000000");
    }
}

// Empty cells are not written, and the reader takes a large grid only from a text in proportion to
// it: a row or column the editor lets the user add must leave a program that opens again. Sparse
// networks at that edge, grown while the editor allows it.
TEST(LadderFile, AProgramTheEditorMayGrowOpensAgain) {
    const struct {
        int w, h;
        bool colonna;
    } casi[] = {{1024, 63, false}, {12, 5460, false}, {63, 1000, true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        CProgetto p;
        p.Nome = "P";
        p.Add(Rete(c.w, c.h, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 4, "OUT.01", "L"}}));
        CNetwork& n = p.Networks[0];
        int aggiunte = 0;
        for (; aggiunte < 8 && (c.colonna ? ColonnaAmmessa(p, n) : RigaAmmessa(p, n)); ++aggiunte) {
            if (c.colonna) InserisciColonna(n, 0, true);
            else InserisciRiga(n, 0, true);
        }
        EXPECT_GT(aggiunte, 0);  // the edge is within the limits: growth up to it is allowed
        std::vector<RecordSimbolo> simboli;
        const EsitoCaricamento e = CaricaLad(TestoLad(p, simboli, "20240101 000000"));
        ASSERT_TRUE(e.riuscito) << n.Dimensione_X << "x" << n.Dimensione_Y;
        EXPECT_EQ(e.programma.Networks[0].NumeroCelle(), n.NumeroCelle());
    }
}

// Seeded damage of every kind to a sound program, and to the subroutine merged into it: what is read
// writes back to a text that reads again to the same bytes, and a merge that loads keeps every
// network the program had.
TEST(LadderFile, DamagedProgramsAndSubroutinesAreRefusedOrReadWhole) {
    auto simboli = Simboli();
    const CProgetto programma = ProgrammaCompleto();
    const std::string base = TestoLad(programma, simboli, "20240101 000000");
    const std::string sub = TestoSub(programma, 0, 1);
    parvela::test::Mutatore m(2026);
    const ::parvela::test::GiriFuzz giri(80, std::chrono::seconds(20), 40);
    int letti = 0, fusi = 0;
    for (int giro = 0; giri.Ancora(giro); ++giro) {
        const std::string testo = m.Muta(base);
        const EsitoCaricamento e = CaricaLad(testo);
        if (e.riuscito) {
            ++letti;
            // What is read is written again with its symbols; that text must load.
            const auto riscritto = [](const std::string& letto, const CProgetto& p) {
                auto s = Simboli();
                CaricaSimboliLadder(letto, s);
                return TestoLad(p, s, "20240101 000000");
            };
            const std::string primo = riscritto(testo, e.programma);
            const EsitoCaricamento e2 = CaricaLad(primo);
            // Except a large sparse grid the text held in proportion only through lines a save does
            // not write back (left as it is: such a text is no writer's).
            int64_t celle = 0;
            for (const CNetwork& n : e.programma.Networks) celle += static_cast<int64_t>(n.NumeroCelle());
            if (e2.riuscito || LettoreLad::InProporzione(celle, static_cast<int64_t>(primo.size()))) {
                ASSERT_TRUE(e2.riuscito) << giro;
                // A flag line after a cell's last line sets the placed cell, and the text written from
                // it reads with the flags its picture gives: from the second writing on, it reads and
                // writes alike.
                const std::string secondo = riscritto(primo, e2.programma);
                const EsitoCaricamento e3 = CaricaLad(secondo);
                ASSERT_TRUE(e3.riuscito) << giro;
                ASSERT_EQ(riscritto(secondo, e3.programma), secondo) << giro;
            }
        }
        const EsitoFusione f = FondiSubroutine(base, m.Muta(sub), programma, giro % 2 == 0, 1);
        if (f.esito != EsitoFusione::Fusa) continue;
        // The import loads the merged text before it takes it, and refuses what does not load.
        const EsitoCaricamento fusa = CaricaLad(f.testo);
        if (!fusa.riuscito) continue;
        ++fusi;
        ASSERT_EQ(fusa.programma.Networks.size(), programma.Networks.size() + size_t(f.quanti)) << giro;
        for (const CNetwork& n : programma.Networks) {
            const auto stessa = std::find_if(fusa.programma.Networks.begin(), fusa.programma.Networks.end(),
                                             [&](const CNetwork& x) { return x.Nome == n.Nome; });
            ASSERT_NE(stessa, fusa.programma.Networks.end()) << giro << " " << n.Nome;
            ASSERT_EQ(stessa->NumeroCelle(), n.NumeroCelle()) << giro << " " << n.Nome;
        }
    }
    // Both roads were walked: a reader that refused every damaged text would pass unseen otherwise.
    EXPECT_GT(letti, 0);
    EXPECT_GT(fusi, 0);
}

// A large program is read, its symbols looked up and a subroutine merged at its end, whole. Each
// of these once grew with the square of the networks; their times are BenchLettura's to measure (a
// timed test would let a busy machine decide).
TEST(LadderFile, LargeProgramsAreReadLookedUpAndMergedWhole) {
    constexpr int kReti = 20000;
    std::string lad = "Project_Name=P\r\nN_Number=" + std::to_string(kReti) + "\r\n";
    for (int i = 0; i < kReti; ++i)
        // Names that end in no number: the merge numbers the imported network after none of them.
        lad += "N_Name=R" + std::to_string(i) + "_net\r\nN_X=2\r\nN_Y=1\r\nN_Position=" + std::to_string(i) +
               "\r\nC_Address=INP.01\r\nC_X=0\r\nC_Y=0\r\nC_Bitmap=2\r\nC_Dato3=\r\n";
    lad += "Operands:\r\n";
    for (int i = 0; i < kReti; ++i) lad += "NOPE." + std::to_string(i) + "=x\r\n";
    lad += "INP.01=start\r\nEnd_Operands\r\nCommenti:\r\nEnd_Commenti\r\n";

    EsitoCaricamento e = CaricaLad(lad);
    ASSERT_TRUE(e.riuscito);
    ASSERT_EQ(e.programma.Networks.size(), size_t(kReti));
    EXPECT_EQ(e.programma.Networks.back().Componente(0, 0)->Indirizzo, "INP.01");

    std::vector<RecordSimbolo> simboli;
    for (int i = 0; i < kReti / 5; ++i) simboli.push_back({"DATA." + std::to_string(i), "", ""});
    simboli.push_back({"inp.01", "", ""});
    CaricaSimboliLadder(lad, simboli);
    EXPECT_EQ(simboli.back().Simbolico, "start");

    const std::string sub = "N_Name=S\r\nN_X=1\r\nN_Y=1\r\nN_Position=0\r\nEND\r\n";
    const EsitoFusione f = FondiSubroutine(lad, sub, e.programma, true, kReti - 1);
    EXPECT_EQ(f.esito, EsitoFusione::Fusa);
    EXPECT_NE(f.testo.find("N_Position=" + std::to_string(kReti)), std::string::npos);
}

TEST(LadderFile, LineBreaksInTextsCannotForgeLines) {
    CProgetto p = ProgrammaCompleto();
    p.Networks[0].Commento = "first\r\nC_Address=forged\nN_Name=Net_9999";
    std::vector<RecordSimbolo> simboli = {{"INP.01", "A", "two\nlines"}};
    const std::string lad = TestoLad(p, simboli, "20240101 000000");
    const EsitoCaricamento e = CaricaLad(lad);
    ASSERT_TRUE(e.riuscito);
    EXPECT_EQ(e.programma.Networks.size(), 2u);
    EXPECT_EQ(e.programma.Networks[0].Commento, "first  C_Address=forged N_Name=Net_9999");
    const std::string plc = TestoPlc(GeneraListaIstruzioni(p, {}).righe);
    EXPECT_NE(plc.find(";;;  FIRST  C_ADDRESS=FORGED N_NAME=NET_9999\r\n"), std::string::npos);
}

// A row's comment is read no longer than its box takes typed, so what the editor shows and stores
// is what the file holds; a text within that bound is kept byte for byte, however it is laid out.
TEST(LadderFile, RowCommentsAreReadAsLongAsTheirBoxTakes) {
    const auto Leggi = [](int righe, const std::string& commLinea) {
        const std::string testo = "Project_Name=P\r\nN_Name=Net_0000\r\nN_X=1\r\nN_Y=" + std::to_string(righe) +
                                  "\r\nN_CommLinea=" + commLinea + "\r\nN_Position=0\r\n";
        EsitoCaricamento e = CaricaLad(testo);
        EXPECT_TRUE(e.riuscito);
        return e.riuscito ? e.programma.Networks[0].CommLinea : std::string();
    };
    const std::string pieno(kMaxCommentoRiga, 'a');
    const std::string mega(1 << 20, 'a');
    const std::string piu = "0000#" + pieno + "0001#b";
    // Compared whole, not shown: the texts are long.
    EXPECT_TRUE(Leggi(2, piu) == piu);  // at the bound, whole
    const std::string strano = "xx0001#b0000#" + pieno.substr(10);  // row 1 reads on over row 0's piece
    EXPECT_TRUE(Leggi(2, strano) == strano);  // any layout within the bound
    const std::string letto = Leggi(2, "0000#" + mega + "0001#b");
    EXPECT_EQ(letto.size(), piu.size());
    EXPECT_TRUE(letto == piu);
    EXPECT_EQ(CommentoRiga(letto, 1), "b");
    EXPECT_TRUE(Leggi(2, "0000#0001#" + mega) == "0000#0001#" + pieno);  // the last row, to the end
    // Text no row reads (a network of no rows, stray text around its pieces) is dropped past the bound.
    EXPECT_EQ(Leggi(0, mega), "");
    EXPECT_TRUE(Leggi(1, "0000#x" + std::string(4 * kMaxCommentoRiga, '#')) ==
                "0000#x" + std::string(kMaxCommentoRiga - 1, '#'));
}

TEST(LadderFile, SaveGoesThroughTheRollBackFolder) {
    parvela::test::TempFolder cartella;
    auto simboli = Simboli();
    const auto destinazione = cartella / "prog.lad";
    ASSERT_TRUE(SalvaProgettoLadder(ProgrammaCompleto(), simboli, cartella.path(), destinazione));
    const std::string scritto = parvela::test::ReadFileBytes(destinazione);
    EXPECT_EQ(scritto, parvela::test::ReadFileBytes(cartella / "Roll-Back" / "TmpLadder.lad"));
    EXPECT_TRUE(CaricaLad(scritto).riuscito);
    // A target that cannot be written is reported, with the reason, and nothing is left behind.
    std::string perche;
    EXPECT_FALSE(
        SalvaProgettoLadder(ProgrammaCompleto(), simboli, cartella.path(), cartella / "no" / "prog.lad", &perche));
    EXPECT_EQ(perche.find((cartella / "no" / "prog.lad").string()), 0u) << perche;
    // The user's own files beside the target are not used as scratch space.
    parvela::test::WriteFileBytes(cartella / "prog.lad.tmp", "mine");
    ASSERT_TRUE(SalvaProgettoLadder(ProgrammaCompleto(), simboli, cartella.path(), destinazione));
    EXPECT_EQ(parvela::test::ReadFileBytes(cartella / "prog.lad.tmp"), "mine");
    // A read-only program is refused as such.
    const std::string prima = parvela::test::ReadFileBytes(destinazione);
    std::filesystem::permissions(destinazione, std::filesystem::perms::owner_read);
    EXPECT_FALSE(SalvaProgettoLadder(ProgrammaCompleto(), simboli, cartella.path(), destinazione, &perche));
    EXPECT_EQ(perche, parvela::comune::RagioneFile(destinazione, EACCES));
    EXPECT_EQ(parvela::test::ReadFileBytes(destinazione), prima);
}

// The recovery copy is the program folder's: one that takes nothing there (here a file holds the
// folder's name, which stops root too) still saves the program where the user asked.
TEST(LadderFile, ASaveWithoutItsRecoveryCopyStillWritesTheTarget) {
    parvela::test::TempFolder programma, utente;
    parvela::test::WriteFileBytes(programma / "Roll-Back", "not a folder");
    auto simboli = Simboli();
    const auto destinazione = utente / "prog.lad";
    std::string perche;
    ASSERT_TRUE(SalvaProgettoLadder(ProgrammaCompleto(), simboli, programma.path(), destinazione, &perche)) << perche;
    EXPECT_TRUE(CaricaLad(parvela::test::ReadFileBytes(destinazione)).riuscito);
    EXPECT_EQ(parvela::test::ReadFileBytes(programma / "Roll-Back"), "not a folder");
}

// A large sparse grid read from a text that stands for it only through lines a save does not write
// back (empty cells, which are not written) would be saved to a file that never opens again: the
// save is refused with its reason and the file it would replace stays as it was.
TEST(LadderFile, ASaveThatWouldNotOpenAgainReplacesNothing) {
    parvela::test::TempFolder cartella;
    std::string lad = "Project_Name=P\r\nN_Name=Net_0000\r\nN_X=1024\r\nN_Y=100\r\nN_Position=0\r\n"
                      "C_Address=INP.01\r\nC_X=0\r\nC_Y=0\r\nC_Bitmap=2\r\nC_Object=2\r\nC_Dato3=\r\n";
    for (int i = 0; i < 1200; ++i)
        lad += "C_Address=\r\nC_X=" + std::to_string(1 + i % 1000) + "\r\nC_Y=" + std::to_string(i / 1000) +
               "\r\nC_Bitmap=1\r\nC_Dato3=\r\n";
    const EsitoCaricamento e = CaricaLad(lad);
    ASSERT_TRUE(e.riuscito);
    std::vector<RecordSimbolo> simboli;
    ASSERT_FALSE(CaricaLad(TestoLad(e.programma, simboli, "20240101 000000")).riuscito);  // what it would write
    const auto destinazione = cartella / "prog.lad";
    parvela::test::WriteFileBytes(destinazione, lad);
    std::string perche;
    EXPECT_FALSE(SalvaProgettoLadder(e.programma, simboli, cartella.path(), destinazione, &perche));
    EXPECT_EQ(parvela::test::ReadFileBytes(destinazione), lad);
    EXPECT_EQ(perche.find(destinazione.string()), 0u) << perche;
    EXPECT_NE(perche.find(comune::TestoLingua(kMsgNonRiapribile)), std::string::npos) << perche;
    // The program with the cells its save stands for saves and opens again.
    CProgetto ridotto = e.programma;
    ridotto.Networks[0].Dimensione_Y = 60;
    ridotto.Networks[0].AdattaGriglia();
    ASSERT_TRUE(SalvaProgettoLadder(ridotto, simboli, cartella.path(), destinazione, &perche)) << perche;
    EXPECT_TRUE(CaricaLad(parvela::test::ReadFileBytes(destinazione)).riuscito);
}

// The ladder inside the real projects, read and written again, gives its own bytes but for the
// moment of writing.
TEST(LadderFile, ReadThenWriteGivesTheFileBack) {
    const std::filesystem::path dati(PARVELA_TEST_DATA);
    for (const auto& file : {dati / "real/plc_ladder_hov610.vrl", dati / "real/graphic_colour_qo721.vrl"}) {
        SCOPED_TRACE(file.string());
        std::string testo = parvela::test::ReadFileBytes(file);
        const size_t inizio = testo.find("Project_Name=");
        ASSERT_NE(inizio, std::string::npos);
        const size_t fine = testo.find("End_Commenti\r\n", inizio);
        ASSERT_NE(fine, std::string::npos);
        testo = testo.substr(inizio, fine + 14 - inizio);
        // The table holds the addresses the file names, in its order: each symbol line's (an address
        // may come twice, as in the shipped tables), then those only a comment names.
        std::vector<RecordSimbolo> simboli;
        bool commenti = false;
        for (size_t a = testo.find("Operands:\r\n"); a < testo.size();) {
            const size_t e = std::min(testo.find("\r\n", a), testo.size());
            const std::string riga = testo.substr(a, e - a);
            a = e + 2;
            if (riga == "Commenti:") commenti = true;
            const size_t uguale = riga.find('=');
            if (uguale == std::string::npos) continue;
            const std::string indirizzo = riga.substr(0, uguale);
            if (!commenti || std::none_of(simboli.begin(), simboli.end(), [&](const RecordSimbolo& r) { return r.Indirizzo == indirizzo; }))
                simboli.push_back({indirizzo, "", ""});
        }
        const EsitoCaricamento letto = CaricaLad(testo);
        ASSERT_TRUE(letto.riuscito);
        EXPECT_TRUE(letto.avvisi.empty());
        CaricaSimboliLadder(testo, simboli);
        EXPECT_EQ(SenzaData(TestoLad(letto.programma, simboli, "20991231 000000")), SenzaData(testo));
    }
}

}  // namespace
}  // namespace parvela::ladder::test
