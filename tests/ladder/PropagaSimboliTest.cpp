#include <gtest/gtest.h>

#include "ladder/PropagaSimboli.h"
#include "ladder/ReteDiProva.h"

namespace parvela::ladder::test {
namespace {

// A small terminal: ten data words, 32 flags, four timers and four counters.
struct Tabella {
    Tabella() {
        m.lineaModello = "Model=QO_711";
        m.prefissi = catalogo::CalcolaPrefissiAree(true);
        m.dimensioni.NumData = 10;
        m.dimensioni.NumFlag = 32;
        m.dimensioni.NumTimer = 4;
        m.dimensioni.NumContatori = 4;
        RicostruisciTabella(t, m, true, b);
    }
    RecordSimbolo& operator()(const std::string& a) {
        for (auto& r : t)
            if (r.Indirizzo == a) return r;
        throw std::runtime_error(a);
    }
    std::vector<std::string> Simboli() const {
        std::vector<std::string> v;
        for (const auto& r : t) v.push_back(r.Simbolico);
        return v;
    }
    ModelloSimboli m;
    BasiAree b;
    std::vector<RecordSimbolo> t;
};

TEST(SymbolPropagation, ElementsFollowTheirSymbols) {
    Tabella tab;
    auto& t = tab.t;
    const auto& m = tab.m;
    const auto& b = tab.b;
    auto& voce = tab;
    voce("DATA.05").Simbolico = "SPEED";
    voce("FLAG.03").Simbolico = "RUN";
    voce("FLAG.01").Simbolico = "OLDNAME";
    voce("FLAG.06").Simbolico = "GONE";
    std::vector<std::string> prima;
    for (const auto& r : t) prima.push_back(r.Simbolico);

    Cella run{0, 0, 2, "FLAG.03", "LR"};
    run.d1 = "RUN";
    Cella rinominato{0, 1, 2, "FLAG.01", "LR"};
    rinominato.d1 = "OLDNAME";
    Cella perso{0, 2, 2, "FLAG.06", "LR"};
    perso.d1 = "GONE";
    Cella box{1, 0, 7, "MOV", "L"};
    box.d1 = "DATA.05", box.d2 = "#5", box.d3 = "LAB";
    CProgetto p;
    p.Add(Rete(2, 3, {run, rinominato, perso, box}));

    // SPEED moves from DATA.05 to DATA.07, RUN from FLAG.03 to FLAG.04, FLAG.01 is renamed and
    // FLAG.06 loses its symbol.
    voce("DATA.05").Simbolico.clear();
    voce("DATA.07").Simbolico = "SPEED";
    voce("FLAG.03").Simbolico.clear();
    voce("FLAG.04").Simbolico = "RUN";
    voce("FLAG.04").Commento = "running";
    voce("FLAG.01").Simbolico = "NEWNAME";
    voce("FLAG.06").Simbolico.clear();
    PropagaSimboliLadder(p, t, prima, b, m);

    const CNetwork& n = p.Networks[0];
    EXPECT_EQ(n.Componente(0, 0)->Indirizzo, "FLAG.04");
    EXPECT_EQ(n.Componente(0, 0)->Commento, "running");
    EXPECT_EQ(n.Componente(0, 1)->Indirizzo, "FLAG.01");
    EXPECT_EQ(n.Componente(0, 1)->Dato1, "NEWNAME");
    EXPECT_EQ(n.Componente(0, 2)->Indirizzo, "FLAG.06");
    EXPECT_EQ(n.Componente(0, 2)->Dato1, "");
    EXPECT_EQ(n.Componente(1, 0)->Dato1, "DATA.07");
    EXPECT_EQ(n.Componente(1, 0)->Dato2, "#5");
    EXPECT_EQ(n.Componente(1, 0)->Dato3, "LAB");
}

// An element on a number past its area (a program written for a larger terminal) must not take the
// symbol of the entry at that distance from the area's start: the next pass would move it there.
TEST(SymbolPropagation, AnAddressPastItsAreaKeepsItsOperand) {
    Tabella tab;
    tab("TIM.02").Simbolico = "PUMP";  // entry 12: the ten data words come first
    ASSERT_EQ(tab.t[12].Indirizzo, "TIM.02");
    const std::vector<std::string> prima = tab.Simboli();
    CProgetto p;
    p.Add(Rete(1, 1, {Cella{0, 0, 2, "DATA.12", "LR"}}));
    for (int passo = 0; passo < 2; ++passo) PropagaSimboliLadder(p, tab.t, prima, tab.b, tab.m);
    const CComponente& c = *p.Networks[0].Componente(0, 0);
    EXPECT_EQ(c.Indirizzo, "DATA.12");
    EXPECT_EQ(c.Dato1, "");
}

// The fixed names give one name to a word and to a bit (Allarm PID 0 to DATA.1004 and SYS.29): a
// later pass leaves an element, a box operand and a page variable on either of the two where it is,
// since its own operand still carries its symbol.
TEST(SymbolPropagation, ASymbolCarriedTwiceMovesNothing) {
    Tabella tab;
    tab.m.dimensioni.NumSys = 8;
    RicostruisciTabella(tab.t, tab.m, true, tab.b);
    tab("DATA.04").Simbolico = "Allarm PID 0";
    tab("SYS.05").Simbolico = "Allarm PID 0";
    tab("FLAG.01").Simbolico = "OLDNAME";
    const std::vector<std::string> prima = tab.Simboli();
    Cella bit{0, 0, 2, "SYS.05", "LR"};
    bit.d1 = "Allarm PID 0";
    Cella box{1, 0, 7, "SET", "L"};
    box.d1 = "SYS.05";
    CProgetto p;
    p.Add(Rete(2, 1, {bit, box}));
    tab("FLAG.01").Simbolico = "NEWNAME";  // an edit elsewhere
    PropagaSimboliLadder(p, tab.t, prima, tab.b, tab.m);
    const CNetwork& n = p.Networks[0];
    EXPECT_EQ(n.Componente(0, 0)->Indirizzo, "SYS.05");
    EXPECT_EQ(n.Componente(0, 0)->Dato1, "Allarm PID 0");
    EXPECT_EQ(n.Componente(1, 0)->Dato1, "SYS.05");
    EXPECT_EQ(RisolviSimboloIndirizzo("allarm pid 0", "SYS.05", tab.t, tab.b, tab.m).indirizzo, "SYS.05");
    EXPECT_EQ(RisolviSimboloIndirizzo("Allarm PID 0", "FLAG.02", tab.t, tab.b, tab.m).indirizzo, "DATA.04");
}

// A symbol the symbol editor stored with blanks at its ends moves its users as any other: the
// texts compare without those blanks, as the cells show them.
TEST(SymbolPropagation, ASymbolWithEndBlanksMovesItsUsers) {
    Tabella tab;
    tab("DATA.05").Simbolico = " PUMP ";
    tab("FLAG.03").Simbolico = "SPEED  ";
    const std::vector<std::string> prima = tab.Simboli();
    Cella box{1, 0, 7, "MOV", "L"};
    box.d1 = "DATA.05";
    Cella coil{2, 0, 3, "FLAG.03", "L"};
    coil.d1 = "SPEED";
    CProgetto p;
    p.Add(Rete(3, 1, {box, coil}));
    tab("DATA.05").Simbolico.clear();
    tab("DATA.07").Simbolico = " PUMP ";
    tab("FLAG.03").Simbolico.clear();
    tab("FLAG.04").Simbolico = "SPEED  ";
    PropagaSimboliLadder(p, tab.t, prima, tab.b, tab.m);
    const CNetwork& n = p.Networks[0];
    EXPECT_EQ(n.Componente(1, 0)->Dato1, "DATA.07");
    EXPECT_EQ(n.Componente(2, 0)->Indirizzo, "FLAG.04");
    EXPECT_EQ(n.Componente(2, 0)->Dato1, "SPEED");
}

// The numbers of the variable editor for the terminal above (timers from 500, counters from 600).
ladder::ConfigurazioneNumeri Numeri() {
    ladder::ConfigurazioneNumeri c;
    c.D = 10, c.T = 4, c.C = 4, c.Tb = 500, c.Cb = 600, c.NF = 32;
    c.prefissoData = "DATA.", c.prefissoTimer = "TIMER.", c.prefissoCounter = "COUNTER.";
    return c;
}

TEST(SymbolPropagation, NumberOfAnAddress) {
    const auto c = Numeri();
    const struct {
        const char* indirizzo;
        const char* atteso;
    } casi[] = {
        {"DATA.07", "7"},      {"TIMER.03", "503"}, {"TIM", "500"},   {"COUNTER.02", "602"}, {"INPUT", "10000"},
        {"OUTPUT", "11000"},   {"FLAG.24", "12002"}, {"FLAG.08", "12000"},  // halves to the even word
        {"FLAG.16..FLAG.31", "12001"}, {"SYS.01", "42"}, {"KEY.03", "42"},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.indirizzo);
        EXPECT_EQ(IdVariabileDaIndirizzo(k.indirizzo, "42", c), k.atteso);
    }
}

// A page variable of `celle` cells from cell `da`.
void Piazza(progetto::Pagina& pg, int da, int celle, const std::string& tipo, const std::string& id,
            const std::string& com = "INTERNAL", int16_t indPlc = 0) {
    for (int k = da; k < da + celle; ++k) {
        progetto::Variabile& v = pg.Celle[static_cast<size_t>(k)].Var.Modifica();
        v.tipoVar = tipo, v.idVariabile = id, v.valCom = com, v.indPlc = indPlc;
        v.inizioVariabile = static_cast<int16_t>(da);
    }
}

template <class R>
R Lista(const std::string& nome, const std::string& com, const std::string& indPlc) {
    R r;
    r.NomeVar = nome, r.Com = com, r.IndPlc = indPlc;
    return r;
}

TEST(SymbolPropagation, PageVariablesAndListNamesFollowTheirSymbols) {
    Tabella tab;
    tab("DATA.05").Simbolico = "SPEED";
    tab("DATA.03").Simbolico = "LEVEL";
    tab("DATA.02").Simbolico = "GONE";
    tab("TIMER.01").Simbolico = "DELAY";
    tab("DATA.08").Simbolico = "BITS";
    tab("FLAG.03").Simbolico = "RUN";
    const auto prima = tab.Simboli();

    progetto::Lingua l;
    l.Pagine.resize(3);
    for (auto& pg : l.Pagine) pg.Celle.resize(41);
    progetto::Pagina& pg = l.Pagine[1];
    Piazza(pg, 1, 3, "STR", "5");                // on DATA.05, three cells
    Piazza(pg, 5, 1, "NUM", "3");                // LEVEL renamed in place
    Piazza(pg, 6, 1, "NUM", "2");                // GONE deleted
    Piazza(pg, 7, 1, "NUM", "501");              // TIMER.01
    Piazza(pg, 8, 1, "NUM", "5", "COM1");        // another port: never moves
    Piazza(pg, 9, 1, "NUM", "12000");            // a flag word: no address, never moves
    Piazza(pg, 10, 2, "BIT_STR", "8", "INTERNAL", 1);
    Piazza(l.Pagine[0], 1, 1, "NUM", "5");       // the scratch page is not a page
    Piazza(l.Pagine[2], 1, 1, "OBJ", "5");
    l.VarStringhe.push_back(Lista<progetto::VarStringa>("STR5", "COM1", "0"));     // wrong port
    l.VarStringhe.push_back(Lista<progetto::VarStringa>("STR5", "INTERNAL", "")); // no PLC index
    l.VarStringhe.push_back(Lista<progetto::VarStringa>("STR15", "INTERNAL", "0"));
    l.VarStringhe.push_back(Lista<progetto::VarStringa>("S5TR5", "INTERNAL", "0"));  // tail "5TR5"
    l.VarStringhe.push_back(Lista<progetto::VarStringa>("STR5", "INTERNAL", " 0"));
    l.VarStringhe.push_back(Lista<progetto::VarStringa>("STR5", "INTERNAL", "0"));  // only the first
    l.VarBitStringhe.push_back(Lista<progetto::VarBitStringa>("B8", "INTERNAL", "0"));
    l.VarBitStringhe.push_back(Lista<progetto::VarBitStringa>("B8", "INTERNAL", "1"));
    l.ObjStringhe.push_back(Lista<progetto::VarStringa>("OBJ5", "INTERNAL", "0"));
    const progetto::Lingua originale = l;

    tab("DATA.05").Simbolico.clear();
    tab("DATA.07").Simbolico = "SPEED";
    tab("DATA.03").Simbolico = "TANK";
    tab("DATA.02").Simbolico.clear();
    tab("TIMER.01").Simbolico.clear();
    tab("TIMER.03").Simbolico = "DELAY";
    tab("DATA.08").Simbolico.clear();
    tab("DATA.09").Simbolico = "BITS";
    tab("FLAG.03").Simbolico.clear();
    tab("FLAG.04").Simbolico = "RUN";
    EXPECT_TRUE(PropagaSimboliPagine(l, tab.t, prima, tab.b, tab.m, Numeri()));

    const auto id = [&pg](int k) { return pg.Celle[static_cast<size_t>(k)].Var->idVariabile; };
    EXPECT_EQ(id(1), "7");
    EXPECT_EQ(id(2), "7");  // the copies follow the first cell
    EXPECT_EQ(id(3), "7");
    EXPECT_EQ(id(5), "3");
    EXPECT_EQ(id(6), "2");
    EXPECT_EQ(id(7), "503");
    EXPECT_EQ(id(8), "5");
    EXPECT_EQ(id(9), "12000");
    EXPECT_EQ(id(10), "9");
    EXPECT_EQ(l.Pagine[0].Celle[1].Var->idVariabile, "5");
    EXPECT_EQ(l.Pagine[2].Celle[1].Var->idVariabile, "7");
    std::vector<std::string> nomi;
    for (const auto& r : l.VarStringhe) nomi.push_back(r.NomeVar);
    EXPECT_EQ(nomi, (std::vector<std::string>{"", "STR5", "STR5", "STR15", "S5TR5", "STR7", "STR5"}));
    EXPECT_EQ(l.VarBitStringhe[1].NomeVar, "B8");
    EXPECT_EQ(l.VarBitStringhe[2].NomeVar, "B9");
    EXPECT_EQ(l.ObjStringhe[1].NomeVar, "OBJ7");

    // Run again with nothing moved since: nothing changes.
    progetto::Lingua dopo = l;
    EXPECT_FALSE(PropagaSimboliPagine(dopo, tab.t, tab.Simboli(), tab.b, tab.m, Numeri()));
    EXPECT_EQ(dopo, l);
    EXPECT_NE(l, originale);
}

}  // namespace
}  // namespace parvela::ladder::test
