#include <gtest/gtest.h>

#include <map>

#include "project/FileProgetto.h"
#include "project/ProfiliTest.h"
#include "project/VariabiliEsterne.h"
#include "support/TempFolder.h"

using namespace parvela::progetto;

namespace {

// A symbol table of DATA words 0..ultimo, recording what is written.
struct Simboli {
    std::map<int, std::string> voci;
    SimboliData Dati(int ultimo) {
        return {ultimo, [this](int n, const std::string& s) { voci[n] = s; }};
    }
};

TEST(ExternalVariables, AddNamesLimitsAndSymbols) {
    Simboli simboli;
    std::vector<VariabileEsterna> lista(1);
    EXPECT_EQ(NomePredefinito(ListaEsterna::Esterne, int(lista.size())), "EXTERNAL_001");
    EXPECT_EQ(AggiungiVariabile(lista, ListaEsterna::Esterne, "", "DATA.", simboli.Dati(1023)), EsitoLista::Annullato);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(AggiungiVariabile(lista, ListaEsterna::Esterne, "V", "DATA.", simboli.Dati(1023)), EsitoLista::Fatto);
    EXPECT_EQ(NomePredefinito(ListaEsterna::Esterne, int(lista.size())), "EXTERNAL_004");
    EXPECT_EQ(NomePredefinito(ListaEsterna::Configurazione, 4), "CONFIG_004");
    EXPECT_EQ(lista[3].Id, 3);
    EXPECT_EQ(lista[3].Com, "COM_0");
    EXPECT_EQ(lista[3].Data, "DATA.600");
    EXPECT_EQ(simboli.voci[600], "V");  // duplicate names are accepted
    EXPECT_EQ(RigaLista(ListaEsterna::Esterne, 3, "V"), "EXT_VAR_003 : V");
    const VariabileEsterna c = NuovaVariabile(ListaEsterna::Configurazione, 1, "C", "DATA_");
    EXPECT_EQ(c.Com, "CAN_0");
    EXPECT_EQ(c.Attr, "0");

    lista.resize(255);
    EXPECT_EQ(AggiungiVariabile(lista, ListaEsterna::Esterne, "X", "DATA.", simboli.Dati(1023)), EsitoLista::Fatto);
    EXPECT_EQ(lista.size(), 256u);
    EXPECT_EQ(AggiungiVariabile(lista, ListaEsterna::Esterne, "Y", "DATA.", simboli.Dati(1023)), EsitoLista::Piena);
    EXPECT_EQ(lista.size(), 256u);
}

TEST(ExternalVariables, SymbolWritesStayInsideTheDataArea) {
    Simboli simboli;
    SaveNameVarExt_Simbolic(simboli.Dati(1023), "POMPA", "DATA.610", "DATA.600");
    EXPECT_EQ(simboli.voci[600], "");
    EXPECT_EQ(simboli.voci[610], "POMPA");
    Simboli piccola;
    SaveNameVarExt_Simbolic(piccola.Dati(255), "POMPA", "DATA_600", "DATA_99999");
    EXPECT_TRUE(piccola.voci.empty());  // a model with 256 DATA words has no word 600
    EXPECT_EQ(NumeroData("DATA.12"), 12);
    EXPECT_EQ(NumeroData("DATA."), -1);
}

TEST(ExternalVariables, DeleteRenumbersAndKeepsASharedSymbol) {
    Simboli simboli;
    std::vector<VariabileEsterna> lista(1);
    for (const char* n : {"A", "B", "C", "D", "E"})
        AggiungiVariabile(lista, ListaEsterna::Esterne, n, "DATA.", simboli.Dati(1023));
    lista[3].Data = "DATA.700";
    lista[2].Data = "DATA.701";
    simboli.voci[701] = "B";
    EXPECT_EQ(EliminaVariabile(lista, 0, simboli.Dati(1023)), EsitoLista::NessunaSelezione);
    EXPECT_EQ(EliminaVariabile(lista, 2, simboli.Dati(1023)), EsitoLista::Fatto);
    ASSERT_EQ(lista.size(), 5u);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(lista[size_t(i)].Id, i);
    EXPECT_EQ(lista[2].Nome, "C");
    EXPECT_EQ(lista[2].Data, "DATA.700");
    EXPECT_EQ(simboli.voci[701], "");
    // Entries 1, 3 and 4 still use DATA 600: its symbol stays when entry 1 goes.
    EliminaVariabile(lista, 1, simboli.Dati(1023));
    EXPECT_EQ(simboli.voci[600], "E");
    EXPECT_EQ(RinominaVariabile(lista, 1, "Z"), EsitoLista::Fatto);
    EXPECT_EQ(RinominaVariabile(lista, 9, "Z"), EsitoLista::NessunaSelezione);
}

// A name typed with blanks at its end is stored, and its symbol written, as the file gives it back.
TEST(ExternalVariables, NamesAreStoredWithoutTheBlanksThatEndThem) {
    Simboli simboli;
    std::vector<VariabileEsterna> lista(1);
    EXPECT_EQ(AggiungiVariabile(lista, ListaEsterna::Esterne, "   ", "DATA.", simboli.Dati(1023)), EsitoLista::Annullato);
    EXPECT_EQ(AggiungiVariabile(lista, ListaEsterna::Esterne, "Pompa  ", "DATA.", simboli.Dati(1023)), EsitoLista::Fatto);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[1].Nome, "Pompa");
    EXPECT_EQ(simboli.voci[600], "Pompa");
    EXPECT_EQ(RinominaVariabile(lista, 1, "  "), EsitoLista::Annullato);
    EXPECT_EQ(RinominaVariabile(lista, 1, " Valvola "), EsitoLista::Fatto);
    EXPECT_EQ(lista[1].Nome, " Valvola");
    std::vector<NodoCan> nodi(1);
    EXPECT_EQ(AggiungiNodo(nodi, " "), EsitoLista::Annullato);
    EXPECT_EQ(AggiungiNodo(nodi, "Asse 1 "), EsitoLista::Fatto);
    EXPECT_EQ(nodi[1].Nome, "Asse 1");
}

// A name becomes its DATA word's symbol, which holds twelve characters: a longer one is refused on
// add and on rename, nothing changed, where it would otherwise be cut when the symbols are saved.
// Blanks the file would not give back do not count.
TEST(ExternalVariables, ANameLongerThanASymbolIsRefused) {
    Simboli simboli;
    std::vector<VariabileEsterna> lista(1);
    const std::string dodici(kMaxNomeEsterna, 'N'), tredici = dodici + "X";
    for (ListaEsterna l : {ListaEsterna::Esterne, ListaEsterna::Configurazione})
        EXPECT_EQ(AggiungiVariabile(lista, l, tredici, "DATA.", simboli.Dati(1023)), EsitoLista::NomeLungo);
    EXPECT_EQ(lista.size(), 1u);
    EXPECT_TRUE(simboli.voci.empty());
    EXPECT_EQ(AggiungiVariabile(lista, ListaEsterna::Esterne, dodici + "   ", "DATA.", simboli.Dati(1023)), EsitoLista::Fatto);
    EXPECT_EQ(simboli.voci[600], dodici);
    EXPECT_EQ(RinominaVariabile(lista, 1, tredici), EsitoLista::NomeLungo);
    EXPECT_EQ(lista[1].Nome, dodici);
    EXPECT_EQ(RinominaVariabile(lista, 1, "B"), EsitoLista::Fatto);
}

TEST(ExternalVariables, PackedPos) {
    struct Caso { int32_t pos; int fuori; int alto, basso; };
    for (const Caso& k : {Caso{37, 1, 2, 5}, {300, 1, 1, 12}, {300, 0, 0, 12}, {52, 0, 3, 4}, {-5, 1, 0, 1}}) {
        const PosDiviso d = DividiPos(k.pos, k.fuori);
        EXPECT_EQ(d.alto, k.alto) << k.pos;
        EXPECT_EQ(d.basso, k.basso) << k.pos;
        EXPECT_EQ(UnisciPos(d, k.pos), k.pos) << "stored back unchanged";
    }
    PosDiviso d = DividiPos(300, 0);
    d.basso = 4;
    EXPECT_EQ(UnisciPos(d, 300), 18 * 16 + 4);
    d.alto = 3;
    d.fuoriAlto = false;
    EXPECT_EQ(UnisciPos(d, 300), 52);
}

TEST(CanNodes, AddDeleteAndDefaults) {
    std::vector<NodoCan> nodi(1);
    EXPECT_EQ(NomeNodoPredefinito(1), "NODE_CAN_001");
    for (const char* n : {"a", "b", "c"}) EXPECT_EQ(AggiungiNodo(nodi, n), EsitoLista::Fatto);
    EXPECT_TRUE(nodi[1].Abi);
    EXPECT_EQ(nodi[1].Addr, "0");
    EXPECT_EQ(nodi[1].AddrPDO[1], "DATA.500");
    EXPECT_EQ(nodi[1].AddrPDO[4], "DATA.503");
    EXPECT_EQ(EliminaNodo(nodi, 2), EsitoLista::Fatto);
    ASSERT_EQ(nodi.size(), 3u);
    EXPECT_EQ(nodi[2].Nome, "c");
    EXPECT_EQ(nodi[2].Id, 2);
    nodi.resize(129);
    EXPECT_EQ(AggiungiNodo(nodi, "x"), EsitoLista::Piena);
}

// The editor: what an entry shows and what storing the fields back writes, per port and kind.
TEST(ExternalVariableEditor, ShowAndStoreByPortAndKind) {
    ContestoVariabili c;
    c.protocolli = {"SLAVE", "RTU_MASTER_CMD"};
    c.sceltePorta = ScelteCom("COM_0,COM_1", true);
    c.scelteDimensione = ScelteDimensione(true);
    auto var = [](const char* com, const char* attr, int32_t pos) {
        VariabileEsterna v = NuovaVariabile(ListaEsterna::Esterne, 1, "V", "DATA.");
        v.Com = com;
        v.Attr = attr;
        v.Pos = pos;
        return v;
    };
    struct Caso {
        const char* com; const char* attr; int32_t pos;
        int alto, basso;        // the 0..15 lists shown
        const char* dataPos;    // the sub-index box shown
        bool combinate, sottoIndice; int etichetta;
    };
    const Caso casi[] = {
        {"CAN_0", "PDO", 37, 2, 5, "0", true, false, 806},
        {"CAN_0", "PDO", 300, 1, 12, "0", true, false, 806},  // 300/16 is out of range: shows 1
        {"CAN_0", "SDO", 9, 0, 0, "9", false, true, 373},
        {"COM_1", "PDO", 300, 0, 12, "0", true, false, 158},  // RTU master commands
        {"COM_0", "PDO", 44, 0, 0, "44", false, false, 158},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::string(k.com) + " " + k.attr + " " + std::to_string(k.pos));
        VariabileEsterna v = var(k.com, k.attr, k.pos);
        const CampiVariabile f = MostraVariabile(v, CampiVariabile{}, c);
        EXPECT_EQ(f.pos.alto, k.alto);
        EXPECT_EQ(f.pos.basso, k.basso);
        EXPECT_EQ(f.dataPos, k.dataPos);
        const VistaVariabile vista = CalcolaVista(f.com, f.attr, c);
        EXPECT_EQ(vista.combinate, k.combinate);
        EXPECT_EQ(vista.sottoIndice, k.sottoIndice);
        EXPECT_EQ(vista.etichettaCoef, k.etichetta);
        EXPECT_FALSE(VariabileModificata(v, f, c));  // shown and stored back unchanged
        VariabileEsterna salvata = v;
        EXPECT_EQ(SalvaVariabile(salvata, f, c), "DATA.600");
        EXPECT_EQ(salvata.Pos, k.pos);
    }
    // Storing write command 3 and read command 4 on the RTU port gives 52.
    VariabileEsterna rtu = var("COM_1", "PDO", 300);
    CampiVariabile f = MostraVariabile(rtu, CampiVariabile{}, c);
    f.pos = {3, 4, false, false};
    SalvaVariabile(rtu, f, c);
    EXPECT_EQ(rtu.Pos, 52);
    // A plain COM port keeps its POS: the sub-index box last held another entry's value.
    VariabileEsterna com = var("CAN_0", "SDO", 77);
    f = MostraVariabile(com, CampiVariabile{}, c);
    f.com = "COM_0";
    f.dataPos = "5";
    SalvaVariabile(com, f, c);
    EXPECT_EQ(com.Pos, 77);
    EXPECT_EQ(com.Com, "COM_0");
}

TEST(ExternalVariableEditor, ChoicesEmptyModeAndTheWindowsVariant) {
    ContestoVariabili c;
    c.protocolli = {"SLAVE"};
    c.sceltePorta = ScelteCom("COM_0,INTERNAL", false);
    c.scelteDimensione = ScelteDimensione(false);
    EXPECT_EQ(c.sceltePorta, std::vector<std::string>{"COM_0"});
    EXPECT_EQ(c.scelteDimensione.back(), "FLOAT_WIDE");
    EXPECT_EQ(ScelteNumData().size(), 17u);
    VariabileEsterna v = NuovaVariabile(ListaEsterna::Esterne, 1, "V", "DATA.");
    v.Com = "CAN_0";  // not offered here
    v.Read = "";
    v.Dim = "DOUBLE_WIDE";
    CampiVariabile f = MostraVariabile(v, CampiVariabile{}, c);
    EXPECT_EQ(f.com, "");
    EXPECT_EQ(f.read, 0);
    EXPECT_EQ(v.Read, "0");
    EXPECT_EQ(f.dim, "");
    {
        // Neither shows an entry nobody can choose, so storing the entry keeps both.
        VariabileEsterna w = v;
        f.indiceData = "610";
        SalvaVariabile(w, f, c);
        EXPECT_EQ(w.Com, "CAN_0");
        EXPECT_EQ(w.Dim, "DOUBLE_WIDE");
        EXPECT_EQ(w.Data, "DATA.610");
    }
    c.primaDimensione = true;  // the window shows the first size instead, and stores it
    f = MostraVariabile(v, CampiVariabile{}, c);
    EXPECT_EQ(f.dim, "BYTE_WIDE");
    EXPECT_TRUE(VariabileModificata(v, f, c));
    SalvaVariabile(v, f, c);
    EXPECT_EQ(v.Dim, "BYTE_WIDE");
    EXPECT_EQ(v.Com, "CAN_0");
    // An empty mode read from a file is no edit by itself; a name is not the editor's.
    VariabileEsterna vuota = NuovaVariabile(ListaEsterna::Esterne, 1, "V", "DATA.");
    vuota.Read = "";
    VariabileEsterna mostrata = vuota;
    f = MostraVariabile(mostrata, CampiVariabile{}, c);
    EXPECT_FALSE(VariabileModificata(vuota, f, c));
    vuota.Nome = "ALTRO";
    EXPECT_FALSE(VariabileModificata(vuota, f, c));
    f.indiceData = "610";
    EXPECT_TRUE(VariabileModificata(vuota, f, c));
    // A node or DATA count the list does not offer shows none and is kept: showing it is no edit.
    // (A count of 40 still fits the terminal's five bits of halved count.)
    struct NonOfferto {
        std::string VariabileEsterna::*campo;
        std::string CampiVariabile::*mostrato;
        const char* valore;
    };
    const NonOfferto nonOfferti[] = {{&VariabileEsterna::Node, &CampiVariabile::node, "07"},
                                     {&VariabileEsterna::Node, &CampiVariabile::node, "200"},
                                     {&VariabileEsterna::NumDataRead, &CampiVariabile::numDataRead, "40"},
                                     {&VariabileEsterna::NumDataRead, &CampiVariabile::numDataRead, "08"}};
    for (const auto& [campo, mostrato, valore] : nonOfferti) {
        VariabileEsterna n = NuovaVariabile(ListaEsterna::Esterne, 1, "V", "DATA.");
        n.*campo = valore;
        f = MostraVariabile(n, CampiVariabile{}, c);
        EXPECT_EQ(f.*mostrato, "");
        EXPECT_FALSE(VariabileModificata(n, f, c)) << valore;
        f.indiceData = "610";
        SalvaVariabile(n, f, c);
        EXPECT_EQ(n.*campo, valore);
    }
}

TEST(ExternalVariableEditor, ConfigurationVariableFields) {
    ContestoVariabili c;
    c.lista = ListaEsterna::Configurazione;
    c.sceltePorta = ScelteCom("COM_0", true);
    c.scelteDimensione = ScelteDimensione(true);
    VariabileEsterna v = NuovaVariabile(ListaEsterna::Configurazione, 1, "C", "DATA.");
    CampiVariabile f = MostraVariabile(v, CampiVariabile{}, c);
    EXPECT_EQ(f.com, "CAN_0");
    EXPECT_EQ(f.dim, "WORD_WIDE");
    EXPECT_EQ(f.dataPos, "0");
    const VistaVariabile vista = CalcolaVista(f.com, f.attr, c);
    EXPECT_TRUE(vista.valore && vista.sottoIndice);
    EXPECT_FALSE(vista.attributo || vista.combinate || vista.dataVisibile || vista.modi);
    f.dataPos = "07";
    f.valore = "2147483647";
    EXPECT_TRUE(VariabileModificata(v, f, c));
    SalvaVariabile(v, f, c);
    EXPECT_EQ(v.Attr, "7");
    EXPECT_EQ(v.Pos, 2147483647);
    f.valore = "99999999999";
    SalvaVariabile(v, f, c);
    EXPECT_EQ(v.Pos, 2147483647);  // held at the 32-bit bound

    // A value from 0x80000000 up, as a project file holds it, is shown and stored back as it is:
    // showing it is no edit, and storing another field keeps it.
    for (const int32_t pos : {-1, -2147483647 - 1}) {
        v.Pos = pos;
        CampiVariabile g = MostraVariabile(v, CampiVariabile{}, c);
        EXPECT_EQ(g.valore, std::to_string(pos));
        EXPECT_FALSE(VariabileModificata(v, g, c)) << pos;
        g.node = "9";
        SalvaVariabile(v, g, c);
        EXPECT_EQ(v.Pos, pos);
    }
}

TEST(NodeEditor, ShowNormalisesAndStoreWritesThePrefix) {
    std::vector<NodoCan> nodi(1);
    AggiungiNodo(nodi, "a");
    NodoCan n = nodi[1];
    n.VarPDO[1] = "2";
    n.VarPDO[2] = "";
    n.NumBytePDO[3] = "";
    n.AddrPDO[4] = "";
    n.Type = "4";
    const NodoCan letto = n;
    const CampiNodo f = MostraNodo(n);
    EXPECT_EQ(n.VarPDO[1], "0");
    EXPECT_EQ(n.VarPDO[2], "0");
    EXPECT_EQ(n.NumBytePDO[3], "0");
    EXPECT_EQ(n.AddrPDO[4], "DATA.603");
    EXPECT_EQ(f.tipo, 4);
    EXPECT_EQ(f.addrPdo[0], "500");
    EXPECT_TRUE(f.abi);
    EXPECT_FALSE(NodoModificato(letto, f, "DATA."));  // the defaults of showing are no edit
    CampiNodo g = f;
    g.addr = "10";
    EXPECT_TRUE(NodoModificato(letto, g, "DATA."));
    g.pdo[1] = true;
    SalvaNodo(n, g, "DATA.");
    EXPECT_EQ(n.Addr, "10");
    EXPECT_EQ(n.VarPDO[2], "1");
    EXPECT_EQ(n.Type, "4");
    EXPECT_EQ(RigaNodo(1, "a"), "NODE_001 : a");
    NodoCan strano = nodi[1];
    // A type the list does not hold shows none, asks no question and stays through a store.
    for (const char* tipo : {"9", "", "x"}) {
        strano.Type = tipo;
        const NodoCan prima = strano;
        CampiNodo s = MostraNodo(strano);
        EXPECT_EQ(s.tipo, -1) << tipo;
        EXPECT_FALSE(NodoModificato(prima, s, "DATA.")) << tipo;
        s.addr = "7";
        SalvaNodo(strano, s, "DATA.");
        EXPECT_EQ(strano.Type, tipo);
        EXPECT_EQ(strano.Addr, "7");
    }
}

// Names as the input boxes take them come back from the saved file as they were: leading blanks, a
// tab, an equals sign, a section header, a comment mark, accented letters and a long text; the file
// saved again is the same.
TEST(ExternalVariables, NamesTheInputBoxesGiveSurviveSaveAndReopen) {
    const std::string file = parvela::test::ReadFileBytes(std::string(PARVELA_TEST_DATA) + "/project/gfx_colour_3lang.vrl");
    EsitoLettura r = LeggiProgetto(file, test::ProfiloFixture);
    ASSERT_TRUE(r.ok) << r.dettaglio;
    DatiPlc& plc = r.modello.Plc;
    ASSERT_GE(plc.VariabiliEsterne.size(), 2u);
    ASSERT_GE(plc.VariabiliCan.size(), 2u);
    ASSERT_GE(plc.Nodi.size(), 2u);
    const std::string nomi[] = {"TAB\tHERE", "  LEADING", "A=B", "[Nodes]", ";NOTE", "Temp\xe8ratura \x80", std::string(300, 'N'), "#"};
    for (const std::string& nome : nomi) {
        SCOPED_TRACE(nome);
        plc.VariabiliEsterne[1].Nome = plc.VariabiliCan[1].Nome = plc.Nodi[1].Nome = nome;
        const std::string salvato = ScriviProgetto(r.modello, r.profilo);
        EsitoLettura letto = LeggiProgetto(salvato, test::ProfiloFixture);
        ASSERT_TRUE(letto.ok) << letto.dettaglio;
        EXPECT_EQ(letto.modello.Plc.VariabiliEsterne[1].Nome, nome);
        EXPECT_EQ(letto.modello.Plc.VariabiliCan[1].Nome, nome);
        EXPECT_EQ(letto.modello.Plc.Nodi[1].Nome, nome);
        EXPECT_TRUE(letto.modello.Plc == plc);
        EXPECT_EQ(ScriviProgetto(letto.modello, letto.profilo), salvato);
    }
}

}  // namespace
