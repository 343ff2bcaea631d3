#include <gtest/gtest.h>

#include "ladder/OperandiEstranei.h"
#include "ladder/ReteDiProva.h"
#include "ladder/TabellaSimboli.h"

namespace parvela::ladder::test {
namespace {

ModelloSimboli Modello(const char* nome, bool interpretato = true) {
    ModelloSimboli m;
    m.lineaModello = std::string("Model=") + nome;
    m.prefissi = catalogo::CalcolaPrefissiAree(interpretato);
    comune::DimensioniTerminale& d = m.dimensioni;
    d.NumData = 20;
    d.NumIngressi = 4;
    d.NumUscite = 3;
    d.NumTimer = 2;
    d.NumContatori = 2;
    d.NumFlag = 16;
    d.NumSys = 8;
    d.NumTastiFunzione = 16;
    d.NumTastiSistema = 5;
    d.NumLed = 2;
    return m;
}

TEST(SymbolTable, LayoutFollowsTheAreasAndTheModel) {
    BasiAree b;
    auto v = IndirizziOperandi(Modello("QO_711"), b);
    // 20 + 4 + 3 + 3*2 + 2*2 + 16 + 8 + 16 + 5 + 2*2
    ASSERT_EQ(v.size(), 86u);
    EXPECT_EQ(v[0], "DATA.00");
    EXPECT_EQ(v[19], "DATA.19");
    EXPECT_EQ(v[b.Inp], "INP.00");
    EXPECT_EQ(v[b.Tim + 2], "TIMER.00");
    EXPECT_EQ(v[b.Counter], "COUNTER.00");
    EXPECT_EQ(v[b.Key], "KEY.01");
    EXPECT_EQ(v[b.Key + 15], "KEY.16");
    EXPECT_EQ(v[b.Key + 16], "KEY.16");  // first other key
    EXPECT_EQ(v[b.Led], "LED.01");
    EXPECT_EQ(v[b.Blink], "BLINK.01");

    EXPECT_EQ(IndirizziOperandi(Modello("QO_721"), b)[b.Key + 15], "KEY.00");
    EXPECT_EQ(IndirizziOperandi(Modello("QO_721R"), b)[b.Led], "LED.00");
    EXPECT_EQ(IndirizziOperandi(Modello("QO_719"), b)[b.Key + 16 + 3], "KEY.21");
    v = IndirizziOperandi(Modello("QO_722"), b);
    EXPECT_EQ(v[b.Key + 16 + 1], "KEY.18");
    EXPECT_EQ(v[b.Key + 16 + 2], "KEY.19");
    v = IndirizziOperandi(Modello("QO_735", false), b);
    EXPECT_EQ(v[20], "DATA_10000");
    EXPECT_EQ(v[26], "DATA_10006");
    EXPECT_EQ(v[b.Inp], "INP_00");

    // Expansion modules: 8 inputs and outputs from 32, unless the terminal is on the fieldbus.
    ModelloSimboli m = Modello("QO_711");
    m.dimensioni.NumIngressiEspansione = m.dimensioni.NumUsciteEspansione = 8;
    v = IndirizziOperandi(m, b);
    EXPECT_EQ(v.size(), 86u + 16u);
    EXPECT_EQ(v[b.Inp + 4], "INP.32");
    EXPECT_EQ(v[b.Out + 3 + 7], "OUT.39");
    m.canOpen = true;
    EXPECT_EQ(IndirizziOperandi(m, b).size(), 86u + 8u);
}

TEST(SymbolTable, LookupsStayInsideTheirArea) {
    ModelloSimboli m = Modello("QO_735");
    BasiAree b;
    std::vector<RecordSimbolo> t;
    RicostruisciTabella(t, m, true, b);
    t[5].Simbolico = "FIVE";
    t[23].Simbolico = "EXTRA3";
    t[b.Inp + 1].Simbolico = "START";
    t[b.Inp + 1].Commento = "start button";
    struct Caso { const char* indirizzo; bool trovato; int indice; };
    const Caso casi[] = {
        {"DATA.05", true, 5},     {"DATA.005", true, 5},   {"DATX.05", true, 5},  {"DATA.5", false, 0},
        {"DATA.-5", false, 0},    {"DATA.10003", true, 23}, {"FLAG.10003", false, 0},
        // A number past its area is refused, not read as the entry at that distance from the area's
        // start: that entry is another operand, whose symbol the element would show and then follow
        // (see SymbolPropagation.AnAddressPastItsAreaKeepsItsOperand). The extra data words of this
        // model are data words, so a flag number does not reach them.
        {"DATA.20", false, 0},    {"DATA.27", false, 0},   {"FLAG.16", false, 0},
        {"inp.01", true, 0},      {"INP.09", false, 0},    {"#12", false, 0},     {"", false, 0},
        {"SYS.07", true, 0},      {"SYS.08", false, 0},    {"XYZ.01", false, 0},
    };
    for (const Caso& c : casi) {
        EsitoRicercaOperando e;
        e.IndiceSimbolo = -7;
        AnalizzaIndirizzo(c.indirizzo, t, b, m, e);
        EXPECT_EQ(e.Trovato, c.trovato) << c.indirizzo;
        const int atteso = c.trovato ? (c.indice ? c.indice : e.IndiceSimbolo) : -7;
        EXPECT_EQ(e.IndiceSimbolo, atteso) << c.indirizzo;
    }
    EsitoRicercaOperando e;
    AnalizzaIndirizzo("INP.01", t, b, m, e);
    EXPECT_EQ(e.SimbolicoTrovato, "START");
    EXPECT_EQ(e.CommentoTrovato, "start button");
    EXPECT_EQ(CercaIndirizzoSimbolico("start", 0, false, t, e), "INP.01");
    EXPECT_EQ(CercaIndirizzoSimbolico("start", 0, true, t, e), "start button");
    EXPECT_EQ(CercaIndirizzoSimbolico("nothing", 0, false, t, e), "");
    EXPECT_FALSE(e.Trovato);
    EXPECT_TRUE(EsisteOperando("counter.01", t));
    EXPECT_FALSE(EsisteOperando("COUNTER.02", t));
}

// Symbols are held as Windows-1252 and compared without regard to letter case, accented capitals
// too: in an Italian, German or Polish project "MÜHLE" and "mühle" are one symbol, while letters
// that are no case pair (ß and SS, × and ÷) stay apart.
TEST(SymbolTable, SymbolsCompareWithTheLettersOfTheirCodePage) {
    struct Caso {
        const char* a;
        const char* b;
        bool uguali;
    };
    const Caso casi[] = {
        {"M\xDCHLE", "m\xFChle", true},        {"CITT\xC0", "citt\xE0", true},   {"\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF", true},
        {"MOTOR", "motor", true},              {"STRA\xDF" "E", "STRASSE", false}, {"A\xD7" "B", "A\xF7" "B", false},
        {"M\xDCHLE", "MUHLE", false},          {"MOTOR", "MOTOR1", false},
    };
    for (const Caso& c : casi) EXPECT_EQ(SimboliUguali(c.a, c.b), c.uguali) << c.a << " " << c.b;

    std::vector<RecordSimbolo> t = {{"INP.01", "M\xDCHLE", "mill"}, {"INP.02", "", ""}};
    EsitoRicercaOperando e;
    EXPECT_EQ(CercaIndirizzoSimbolico("m\xFChle", 0, false, t, e), "INP.01");
    EXPECT_TRUE(e.Trovato);
    EXPECT_EQ(CercaIndirizzoSimbolico("MUHLE", 0, false, t, e), "");
}

TEST(SymbolTable, RebuildKeepsSymbolsOnTheirOperands) {
    ModelloSimboli m = Modello("QO_711");
    BasiAree b;
    std::vector<RecordSimbolo> t;
    RicostruisciTabella(t, m, true, b);
    t[3].Simbolico = "D3";
    t[b.Inp + 3].Simbolico = "IN3";
    t[b.Out].Simbolico = "OUT0";
    t[b.Key].Commento = "F1 key";
    // KEY.16 stands twice, the sixteenth function key and the first other one: each place keeps its own.
    t[b.Key + 15].Simbolico = "F16";
    t[b.Key + 16].Simbolico = "ENTER";
    t[b.Key + 16].Commento = "front";
    const auto tasti16 = [&] {
        ASSERT_EQ(t[b.Key + 16].Indirizzo, "KEY.16");
        EXPECT_EQ(t[b.Key + 15].Simbolico, "F16");
        EXPECT_EQ(t[b.Key + 15].Commento, "");
        EXPECT_EQ(t[b.Key + 16].Simbolico, "ENTER");
        EXPECT_EQ(t[b.Key + 16].Commento, "front");
    };

    // Same counts: everything stays.
    RicostruisciTabella(t, m, false, b);
    EXPECT_EQ(t[3].Simbolico, "D3");
    EXPECT_EQ(t[b.Inp + 3].Simbolico, "IN3");
    tasti16();

    // An expansion module moves the later areas: symbols follow their addresses.
    m.dimensioni.NumIngressiEspansione = m.dimensioni.NumUsciteEspansione = 8;
    RicostruisciTabella(t, m, false, b);
    EXPECT_EQ(t[3].Simbolico, "D3");
    EXPECT_EQ(t[b.Inp + 3].Simbolico, "IN3");
    EXPECT_EQ(t[b.Out].Simbolico, "OUT0");
    EXPECT_EQ(t[b.Key].Commento, "F1 key");
    EXPECT_EQ(t[b.Inp + 4].Simbolico, "");  // INP.32 is new
    tasti16();
    // More data words: the new ones start empty, the inputs that stood at their places keep theirs.
    const int32_t dati = m.dimensioni.NumData;
    m.dimensioni.NumData = dati + 5;
    RicostruisciTabella(t, m, false, b);
    EXPECT_EQ(t[3].Simbolico, "D3");
    for (int32_t i = dati; i < dati + 5; ++i) EXPECT_EQ(t[static_cast<size_t>(i)].Simbolico, "") << t[static_cast<size_t>(i)].Indirizzo;
    EXPECT_EQ(t[b.Inp + 3].Simbolico, "IN3");
    EXPECT_EQ(t[b.Out].Simbolico, "OUT0");
    EXPECT_EQ(t[b.Key].Commento, "F1 key");
    // The extra data words of the model that has them stand after the data words: they follow their
    // addresses when the data words grow, and the new data words start empty.
    {
        ModelloSimboli q = Modello("QO_735");
        BasiAree bq;
        std::vector<RecordSimbolo> tq;
        RicostruisciTabella(tq, q, true, bq);
        const size_t extra = static_cast<size_t>(q.dimensioni.NumData) + 3;
        ASSERT_EQ(tq[extra].Indirizzo, "DATA.10003");
        tq[extra].Simbolico = "EXTRA3";
        tq[2].Simbolico = "D2";
        q.dimensioni.NumData += 5;
        RicostruisciTabella(tq, q, false, bq);
        EXPECT_EQ(tq[2].Simbolico, "D2");
        EXPECT_EQ(tq[extra].Simbolico, "") << tq[extra].Indirizzo;
        EXPECT_EQ(tq[extra + 5].Indirizzo, "DATA.10003");
        EXPECT_EQ(tq[extra + 5].Simbolico, "EXTRA3");
    }
    // A count change of more than 500 and a change of prefix form still keep them.
    m.dimensioni.NumFlag = 1000;
    m.prefissi = catalogo::CalcolaPrefissiAree(false);
    RicostruisciTabella(t, m, false, b);
    EXPECT_EQ(t[b.Inp + 3].Indirizzo, "INP_03");
    EXPECT_EQ(t[b.Inp + 3].Simbolico, "IN3");
    EXPECT_EQ(t[b.Out].Simbolico, "OUT0");
    // Starting afresh keeps nothing.
    RicostruisciTabella(t, m, true, b);
    for (const auto& r : t) EXPECT_TRUE(r.Simbolico.empty() && r.Commento.empty()) << r.Indirizzo;
}

}  // namespace
}  // namespace parvela::ladder::test

// A program of another model names operands the table does not hold: another separator, an index
// past the area, and symbol lines of such addresses. An address the lookup finds by number in its own
// area and form is held; constants and empty fields are no operands.
namespace parvela::ladder::test {
namespace {

TEST(ForeignOperands, AreTheOnesTheTableDoesNotHold) {
    const ModelloSimboli m = Modello("QO_711");
    BasiAree b;
    std::vector<RecordSimbolo> tabella;
    for (const std::string& a : IndirizziOperandi(m, b)) tabella.push_back({a, "", ""});
    Cella timer(2, 1, StrTimer, "TIMER.00", "L");
    timer.d2 = "100";
    CProgetto p;
    p.Add(Rete(4, 2,
               {{0, 0, StrContattoAperto, "INP.00", "LR"}, {1, 0, StrContattoAperto, "INP_00", "LR"},
                {2, 0, StrContattoAperto, "inp.07", "LR"}, {3, 0, StrBobina, "OUT.00", "L"},
                {0, 1, StrContattoAperto, "DATA.005", "LR"}, {1, 1, StrContattoAperto, "FLAG_10", "LR"}, timer}));
    const std::string lad = "Project_Name=x\r\nOperands:\r\nOUT.00=Pump\r\nOUT_01=Valve\r\nINP_00=Again\r\nEnd_Operands\r\n"
                            "Commenti:\r\nSYS.99=far\r\nEnd_Commenti\r\n";
    EXPECT_EQ(OperandiEstranei(p, lad, {}, tabella, b, m),
              (std::vector<std::string>{"INP_00", "inp.07", "FLAG_10", "OUT_01", "SYS.99"}));
    // The model's own program is held whole.
    CProgetto proprio;
    proprio.Add(Rete(2, 1, {{0, 0, StrContattoAperto, "INP.03", "LR"}, {1, 0, StrBobina, "OUT.02", "L"}}));
    EXPECT_EQ(OperandiEstranei(proprio, "Operands:\r\nINP.03=Start\r\nEnd_Operands\r\n", {}, tabella, b, m),
              std::vector<std::string>{});
}

}  // namespace
}  // namespace parvela::ladder::test
