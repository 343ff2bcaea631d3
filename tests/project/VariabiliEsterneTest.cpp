#include <gtest/gtest.h>

#include <map>

#include "project/VariabiliEsterne.h"

using namespace parvela::progetto;

namespace {

// A symbol table of DATA words 0..ultimo, recording what is written.
struct Simboli {
    std::map<int, std::string> voci;
    SimboliData Dati(int ultimo) {
        return {ultimo, [this](int n, const std::string& s) { voci[n] = s; }};
    }
};

TEST(VariabiliEsterne, AddNamesLimitsAndSymbols) {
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

TEST(VariabiliEsterne, SymbolWritesStayInsideTheDataArea) {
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

TEST(VariabiliEsterne, DeleteRenumbersAndKeepsASharedSymbol) {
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

TEST(VariabiliEsterne, PackedPos) {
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

TEST(NodiCan, AddDeleteAndDefaults) {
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

}  // namespace
