/*
 * Checks the operand lists that CaricaElencoOperandi returns for a mask. ModelloFlag builds a
 * small terminal model, Elenco rebuilds a fresh symbol table and area bases from it and asks for
 * the list, and the tests compare the strings, order included, with literals or with another
 * mask's list. Each call starts from empty containers, so nothing carries over between lists.
 */
#include <gtest/gtest.h>

#include "ladder/ElencoOperandi.h"

namespace parvela::ladder::test {
namespace {

ModelloSimboli ModelloFlag(const char* nome, int flag) {
    ModelloSimboli m;
    m.lineaModello = std::string("Model=") + nome;
    m.prefissi = catalogo::CalcolaPrefissiAree(true);
    comune::DimensioniTerminale& d = m.dimensioni;
    d.NumData = 3;
    d.NumIngressi = 2;
    d.NumIngressiEspansione = 1;
    d.NumUscite = 1;
    d.NumTimer = 2;
    d.NumFlag = static_cast<int16_t>(flag);
    d.NumRtf = 2;
    d.NumTastiFunzione = 16;
    d.NumLed = 1;
    return m;
}

std::vector<std::string> Elenco(const std::string& maschera, const ModelloSimboli& m, int posizione = 0,
                                bool canOpen = false) {
    BasiAree b;
    std::vector<RecordSimbolo> t;
    RicostruisciTabella(t, m, true, b);
    // One symbol is enough to show both entry forms: "DATA.01 - SPEED" with a symbol, the bare
    // address without.
    for (auto& r : t)
        if (r.Indirizzo == "DATA.01") r.Simbolico = "SPEED";
    return CaricaElencoOperandi(maschera, posizione, m, canOpen, t, b);
}

using V = std::vector<std::string>;

TEST(OperandList, MasksListTheirAreasInAFixedOrder) {
    const ModelloSimboli m = ModelloFlag("QO_711", 0);
    EXPECT_EQ(Elenco("INP+OUT", m), (V{"INP.00", "INP.01", "INP.32", "OUT.00"}));
    EXPECT_EQ(Elenco("OUT+INP", m), Elenco("INP+OUT", m));
    EXPECT_EQ(Elenco("DATA", m), (V{"DATA.00", "DATA.01 - SPEED", "DATA.02"}));
    // The model sets no counters, so COUNTER adds nothing and the list ends with the timers.
    EXPECT_EQ(Elenco("DATA+TIMER+COUNTER", m), (V{"DATA.00", "DATA.01 - SPEED", "DATA.02", "TIMER.00", "TIMER.01"}));
    EXPECT_EQ(Elenco("NUM=3", m), (V{"0", "1", "2"}));
    EXPECT_EQ(Elenco("NUM=0", m), V{});
    EXPECT_EQ(Elenco("NUM", m), V{});
    EXPECT_EQ(Elenco("LABEL", m), V{});
    EXPECT_EQ(Elenco("ALL_IN+ALL_OU", m), (V{"INPUT", "OUTPUT"}));
    EXPECT_EQ(Elenco("BIT", m, 0).front(), "#0");
    EXPECT_EQ(Elenco("BIT", m, 0).size(), 16u);
    EXPECT_EQ(Elenco("BIT", m, 1), Elenco("DATA", m));
    EXPECT_EQ(Elenco("KEY", m).back(), "KEY.16");
    // Same counts as the line above; only the model name differs, and it alone moves the last key
    // from KEY.16 to KEY.00.
    EXPECT_EQ(Elenco("KEY", ModelloFlag("QO_705", 0)).back(), "KEY.00");
    EXPECT_EQ(Elenco("DATA", ModelloFlag("QO_735", 0)).back(), "DATA.10006");
    // Position 1 of BIT stays at the NumData words, 3 here, while the DATA mask on this model runs
    // on to DATA.10006.
    EXPECT_EQ(Elenco("BIT", ModelloFlag("QO_735", 0), 1).size(), 3u);
    EXPECT_EQ(Elenco("FLAG", ModelloFlag("QO_711", 2), 0, true), (V{"FLAG.00", "FLAG.01", "RTF.00", "RTF.01"}));
}

// The chooser numbers the keys as the symbol table does: the element dialogs accept only an address
// the table holds, so a key listed under another number would be refused once chosen.
TEST(OperandList, KeysAreNumberedAsTheSymbolTableHoldsThem) {
    ModelloSimboli m = ModelloFlag("QO_683M", 0);
    m.domotica = true;
    m.dimensioni.NumTastiFunzione = 0;
    m.dimensioni.NumTastiSistema = 8;
    BasiAree b;
    std::vector<RecordSimbolo> t;
    RicostruisciTabella(t, m, true, b);
    const V tasti = Elenco("KEY", m);
    // The order is not ascending: six keys from 16 to 21 come first, then 09 and 10.
    EXPECT_EQ(tasti, (V{"KEY.16", "KEY.17", "KEY.18", "KEY.19", "KEY.20", "KEY.21", "KEY.09", "KEY.10"}));
    for (const std::string& k : tasti) EXPECT_TRUE(EsisteOperando(k, t)) << k;
}

TEST(OperandList, FlagWordGroups) {
    EXPECT_EQ(Elenco("FLG_16", ModelloFlag("X", 40)), (V{"FLAG.00..15", "FLAG.16..31", "FLAG.32..47"}));
    // 24 and 40 both leave 8 flags over after whole groups of 16, yet 40 lists a third group and
    // 24 only its first, so the remainder alone does not decide.
    EXPECT_EQ(Elenco("FLG_16", ModelloFlag("X", 24)).size(), 1u);
    EXPECT_EQ(Elenco("FLG_16", ModelloFlag("X", 48)).size(), 3u);
    EXPECT_EQ(Elenco("FLG_16", ModelloFlag("X", 0)).size(), 0u);
}

}  // namespace
}  // namespace parvela::ladder::test
