#include <gtest/gtest.h>

#include "common/OffsetLingua.h"
#include "project/CelleVariabile.h"
#include "project/FileProgetto.h"
#include "graphic/ListaImmagini.h"
#include "text/EditorVariabile.h"
#include "text/TerminaleProva.h"

namespace parvela::text {
namespace {

using progetto::ModelloProgetto;

class EditorVariabileTest : public ::testing::Test {
protected:
    TerminaleVariabili t = TerminaleProva();
    ModelloProgetto p;
    progetto::DocumentoProgetto d{p};

    void SetUp() override {
        comune::ImpostaOffsetLingua(10000);
        Progetto();
    }
    void TearDown() override { comune::ImpostaOffsetLingua(0); }
    void Progetto() {
        p = ModelloProgetto{};
        progetto::Redim(p.Lingue, 2);
        const int celle = t.profilo.N_cols * t.profilo.N_rows;
        for (auto& l : p.Lingue) {
            progetto::Redim(l.Pagine, 1);
            l.Pagine[1].Celle.assign(size_t(celle + 1), progetto::Cella{" ", {}});
        }
        p.Flag.PaginaCorrente = 1;
    }
    progetto::Cella& Cella(int lingua, int c) { return p.Lingue[size_t(lingua)].Pagine[1].Celle[size_t(c)]; }
    // A graphic page with one object of `tipo` sized w x h at x, and its record 1.
    void PaginaGrafica(const std::string& tipo, int x, int w, int h) {
        t.profilo.Display = "GRAPHIC";
        for (auto& l : p.Lingue) {
            l.Pagine[1].Celle.assign(2, progetto::Cella{" ", {}});
            progetto::Redim(l.Pagine[1].FunzioniGrafiche, 1);
            auto& o = l.Pagine[1].FunzioniGrafiche[1];
            o.Tipo = "VAR", o.X = std::to_string(x), o.Attr = std::to_string(w), o.Attr2 = std::to_string(h), o.Map = "1";
            o.Attr3 = "D11";
        }
        (void)tipo;
    }
    EditorVariabile Apri(int cella, std::string oggetto = {}, bool nuovo = false) {
        return EditorVariabile(t, p, {cella, oggetto.empty() && t.profilo.Display == "TEXT" ? 0 : 1, std::move(oggetto), nuovo});
    }
    std::string Run(int lingua, int da, int n) {
        std::string s;
        for (int c = da; c < da + n; ++c) s += Cella(lingua, c).Carattere + "|";
        return s;
    }
};

using VariableEditorTest = EditorVariabileTest;

TEST_F(VariableEditorTest, NewVariableStartsFromTheCellWithTheDefaults) {
    t.profilo.N_cols = 20;
    Progetto();
    auto e = Apri(45);
    EXPECT_TRUE(e.Nuova());
    EXPECT_EQ(e.Valori().riga, 2);
    EXPECT_EQ(e.Valori().colonna, 4);
    EXPECT_EQ(e.Valori().tipo, "INT");
    EXPECT_EQ(e.Valori().com, "INTERNAL");
    EXPECT_EQ(e.Valori().indirizzo, "DATA_00");
    EXPECT_TRUE(e.Valori().Attr(Attributo::RFS));
    EXPECT_FALSE(e.Valori().Attr(Attributo::ENA));
    EXPECT_EQ(e.Valori().minimo, "0");
    EXPECT_EQ(e.Valori().eng, (std::array<std::string, 3>{"0", "0", "0"}));
    EXPECT_EQ(e.MascheraPulsanti(), 3);
    // Ticking ENG turns the zero divisor into 1.
    e.ImpostaAttributo(Attributo::ENG, true);
    EXPECT_EQ(e.Valori().eng[1], "1");
    // COM_4 is no port; the operand list runs data, timers, counters, INPUT, OUTPUT, flag words.
    EXPECT_EQ(e.Liste().porte, (std::vector<std::string>{"INTERNAL", "COM_0"}));
    const auto& op = e.Liste().operandi;
    ASSERT_EQ(op.size(), 100u + 32 + 16 + 2 + 4);
    EXPECT_EQ(op[132], "COUNTER_00");
    EXPECT_EQ(op[148], "INPUT");
    EXPECT_EQ(op.back(), "FLAG_48..63");
}

TEST_F(VariableEditorTest, PortFillsPlcAddressesAndAreas) {
    auto e = Apri(1);
    EXPECT_EQ(e.Liste().indPlc.size(), 32u);
    EXPECT_EQ(e.Valori().indPlc, "0");
    EXPECT_EQ(e.Liste().aree, std::vector<std::string>{"None"});
    EXPECT_TRUE(e.Visibile(Campo::Operando));
    e.CambiaPorta("COM_0");
    EXPECT_EQ(e.Valori().indPlc, "1");  // 0..31,(1)
    EXPECT_EQ(e.Valori().varInt, "FLAG");
    EXPECT_FALSE(e.Visibile(Campo::Operando));
    EXPECT_TRUE(e.Visibile(Campo::IndirizzoNumerico));
    struct Caso { std::string lista; std::vector<std::string> voci; std::string scelta; };
    for (const Caso& c : {Caso{"1,2,3,(7)", {"1", "2", "3"}, "1"}, Caso{"(5),4,5,6", {"4", "5", "6"}, "5"},
                          Caso{"(1),(2)", {}, ""}}) {
        t.porte[0].plcAddr = c.lista;
        auto f = Apri(1);
        f.CambiaPorta("COM_0");
        EXPECT_EQ(f.Liste().indPlc, c.voci) << c.lista;
        EXPECT_EQ(f.Valori().indPlc, c.scelta) << c.lista;
    }
}

// The fields each kind of type shows, on text and graphic displays.
TEST_F(VariableEditorTest, VisibleFieldsByType) {
    struct Caso {
        std::string display, tipo, oggetto;
        std::vector<Campo> visibili, nascosti;
    };
    const std::vector<Caso> casi{
        {"TEXT", "INT", "", {Campo::Dimensione, Campo::Cifre, Campo::Punti, Campo::Minimo, Campo::Massimo, Campo::DimTesto, Campo::RigaColonna, Campo::Operando},
         {Campo::Bit, Campo::Curve, Campo::Riferimenti}},
        {"TEXT", "TIMER", "", {Campo::Cifre, Campo::RigaColonna, Campo::Operando}, {Campo::Dimensione, Campo::Punti, Campo::Minimo, Campo::Massimo}},
        {"TEXT", "DATE", "", {Campo::Cifre}, {Campo::Operando, Campo::IndirizzoNumerico, Campo::Minimo}},
        {"TEXT", "STR", "", {Campo::Massimo, Campo::Aiuto}, {Campo::Minimo, Campo::Bit}},
        {"TEXT", "BIT_STR", "", {Campo::Bit, Campo::Massimo}, {Campo::Minimo}},
        {"TEXT", "NOENTRY", "", {Campo::Operando}, {Campo::Area, Campo::Minimo, Campo::Dimensione}},
        {"GRAPHIC", "GRAPH", "GRAPH", {Campo::Riferimenti, Campo::Curve, Campo::DivX, Campo::DivY, Campo::TempoGrafico},
         {Campo::Punti, Campo::DimTesto, Campo::RigaColonna}},
        {"GRAPHIC", "GRAPH_GAUSS", "GRAPH", {Campo::Curve}, {Campo::Riferimenti, Campo::Cifre}},
        {"GRAPHIC", "TACHI_2", "TACHI_2", {Campo::DivX}, {Campo::DivY, Campo::Cifre}},
        {"GRAPHIC", "H_ISTO", "H_ISTO", {Campo::Byte, Campo::Minimo}, {Campo::Cifre, Campo::Punti, Campo::DimTesto}},
    };
    for (const auto& c : casi) {
        t.profilo.Display = c.display;
        if (c.display == "GRAPHIC") PaginaGrafica(c.tipo, 0, 100, 60);
        else Progetto();
        auto e = Apri(1, c.oggetto, true);
        e.CambiaTipo(c.tipo);
        ASSERT_EQ(e.Valori().tipo, c.tipo);
        for (Campo f : c.visibili) EXPECT_TRUE(e.Visibile(f)) << c.tipo << " field " << int(f);
        for (Campo f : c.nascosti) EXPECT_FALSE(e.Visibile(f)) << c.tipo << " field " << int(f);
    }
}

TEST_F(VariableEditorTest, AttributesFollowTypeModelAndCanOpen) {
    auto e = Apri(1);
    EXPECT_TRUE(e.Abilitato(Attributo::ENA));
    EXPECT_FALSE(e.Abilitato(Attributo::PWD));     // named, but not on a Can_Open terminal
    EXPECT_FALSE(e.Abilitato(Attributo::OMR_HEX));  // not named by the type
    t.profilo.Can_Open = "YES";
    auto f = Apri(1);
    EXPECT_TRUE(f.Abilitato(Attributo::PWD));
    EXPECT_FALSE(f.Abilitato(Attributo::RFS));
    EXPECT_FALSE(f.Valori().Attr(Attributo::RFS));
    // Bars: ENA and IMM named but cleared and disabled; ENG stays.
    PaginaGrafica("H_ISTO", 0, 100, 20);
    t.profilo.Can_Open = "NO";
    auto g = Apri(1, "H_ISTO", true);
    EXPECT_FALSE(g.Abilitato(Attributo::ENA));
    EXPECT_FALSE(g.Abilitato(Attributo::IMM));
    EXPECT_TRUE(g.Abilitato(Attributo::ENG));
    EXPECT_FALSE(g.TipoModificabile());
}

// Bars, sliders and graphs keep their references and size in the index fields of the record and the
// project file: IND is not offered there, so what the editor stores is what the saved project gives
// back. A dial keeps its index.
TEST_F(VariableEditorTest, IndexOnlyWhereTheRecordKeepsIt) {
    for (const char* tipo : {"H_ISTO", "SLIDE", "GRAPH", "TACHI"}) {
        SCOPED_TRACE(tipo);
        t = TerminaleProva();
        t.varAttrTipi[tipo] = "NONE,WORD_WIDE,DIG1..DIG5,RFS,IND,ENG,CAL";
        Progetto();
        PaginaGrafica(tipo, 10, 60, 40);
        auto e = Apri(1, tipo, true);
        const bool dial = std::string(tipo) == "TACHI";
        EXPECT_EQ(e.Abilitato(Attributo::IND), dial);
        e.ImpostaAttributo(Attributo::IND, true);
        e.Valori().index = {"12", "3"};
        ASSERT_TRUE(e.Salva(d).ok);
        const progetto::Variabile& r = Cella(1, 1).Var;
        EXPECT_EQ(r.index, dial ? 1 : 0);
        const auto letto = progetto::LeggiProgetto(progetto::ScriviProgetto(p, t.profilo),
                                                   [this](const std::string&, progetto::ProfiloTerminale& out) {
                                                       out = t.profilo;
                                                       return true;
                                                   });
        ASSERT_TRUE(letto.ok) << letto.dettaglio;
        const progetto::Variabile& riletto = letto.modello.Lingue[1].Pagine[1].Celle[1].Var;
        EXPECT_EQ(riletto.index, r.index);
        if (dial) { EXPECT_EQ(riletto.indIndex, "12"); }
    }
}

TEST_F(VariableEditorTest, TypeChangeCarriesLimitsAndDigits) {
    auto e = Apri(1);
    e.Valori().minimo = "-5", e.Valori().massimo = "100";
    e.Valori().cifre = "3", e.Valori().punti = "1";
    e.CambiaTipo("INT_0");
    EXPECT_EQ(e.Valori().minimo, "-5");
    EXPECT_EQ(e.Valori().cifre, "3");
    EXPECT_EQ(e.Valori().punti, "1");
    e.CambiaTipo("WORD");
    EXPECT_EQ(e.Valori().minimo, "0");
    EXPECT_EQ(e.Valori().massimo, "100");
    e.CambiaTipo("STR");
    EXPECT_EQ(e.Valori().minimo, "0");
    EXPECT_EQ(e.Valori().massimo, "0");
    e.Valori().cifre = "7";
    e.CambiaTipo("INT");
    EXPECT_EQ(e.Valori().cifre, "1");  // 7 is not offered: the first entry
    e.Valori().massimo = "255";
    e.CambiaTipo("HEXA");
    EXPECT_EQ(e.Valori().massimo, "FF");
    EXPECT_TRUE(e.LimitiEsadecimali());
}

TEST_F(VariableEditorTest, Placeholders) {
    struct Caso { std::string tipo; int cifre, punti; std::string atteso; };
    for (const Caso& c : {Caso{"INT", 3, 1, "+VVV.V"}, Caso{"INT_0", 2, 0, "+VV"}, Caso{"HEXA", 4, 0, "VVVV"},
                          Caso{"TIMER", 9, 9, "VV:VV"}, Caso{"TIME", 1, 0, "VV:VV:VV"}, Caso{"DATE", 1, 0, "VV-VV-VVVV"},
                          Caso{"DOW", 1, 0, "VVV"}, Caso{"WORD", 2, 2, "VV.VV"}})
        EXPECT_EQ(progetto::SegnapostoTesto(c.tipo, c.cifre, c.punti), c.atteso) << c.tipo;
}

TEST_F(VariableEditorTest, SavesInEveryLanguageAndTheRecordInTheFirst) {
    auto e = Apri(45);
    e.Valori().cifre = "3", e.Valori().punti = "1";
    e.ImpostaOperando("data_05");
    e.ConfermaOperando();
    EXPECT_EQ(e.Valori().indirizzo, "DATA_05");
    EXPECT_EQ(e.Valori().simbolico, "PRESSIONE");
    ASSERT_TRUE(e.Salva(d).ok);
    EXPECT_TRUE(d.Modificato());
    for (int l : {1, 2}) EXPECT_EQ(Run(l, 45, 7), "+R|VR|VR|VR|.R|VR| |") << l;
    for (int c = 45; c <= 50; ++c) {
        EXPECT_EQ(Cella(1, c).Var->inizioVariabile, 45);
        EXPECT_EQ(Cella(1, c).Var->idVariabile, "5");
        EXPECT_EQ(Cella(2, c).Var, progetto::Variabile{});
    }
    // Opening any cell of it opens it from its first cell; shrinking it empties the old cells.
    auto f = Apri(47);
    EXPECT_FALSE(f.Nuova());
    EXPECT_EQ(f.CellaVariabile(), 45);
    EXPECT_EQ(f.Valori().indirizzo, "DATA_05");
    f.Valori().cifre = "1", f.Valori().punti = "0";
    ASSERT_TRUE(f.Salva(d).ok);
    for (int l : {1, 2}) EXPECT_EQ(Run(l, 45, 7), "+R|VR| | | | | |") << l;
    EXPECT_EQ(Cella(1, 47).Var->inizioVariabile, 0);
}

// A type that offers no digits has an empty placeholder: its variable still takes the cell it starts
// in, as the project reader and the page image give it back.
TEST_F(VariableEditorTest, AVariableWithoutDigitsTakesItsFirstCell) {
    t.varForm.push_back("NODIG");
    t.varAttrTipi["NODIG"] = "NONE,WORD_WIDE,ENA";
    auto e = Apri(45);
    e.CambiaTipo("NODIG");
    ASSERT_EQ(e.Segnaposto(), "");
    ASSERT_TRUE(e.Salva(d).ok);
    EXPECT_EQ(Cella(1, 45).Var->inizioVariabile, 45);
    EXPECT_EQ(Cella(1, 45).Var->tipoVar, "NODIG");
    EXPECT_EQ(Run(2, 45, 2), "R| |");
    EXPECT_EQ(Cella(1, 46).Var->inizioVariabile, 0);
}

TEST_F(VariableEditorTest, NoRoomRefusesWithoutTouchingThePage) {
    Cella(1, 8).Carattere = "X";  // a plain character ends the room
    auto e = Apri(5);
    e.Valori().cifre = "4";  // +VVVV: 5 cells, 3 free (5, 6, 7)
    const auto prima = progetto::ContenutoProgetto::Da(p);
    const auto esito = e.Salva(d);
    EXPECT_FALSE(esito.ok);
    EXPECT_EQ(esito.messaggio,
              "Insufficient space to place the variable\r\nAvailable space    : 3 characters\r\n"
              "Space requested  : 5 characters\r\n");
    EXPECT_EQ(esito.campo, Campo::RigaColonna);
    EXPECT_EQ(progetto::ContenutoProgetto::Da(p), prima);
    EXPECT_FALSE(d.Modificato());
}

// Another variable's cell ends the room even where it shows a blank (as a stored file may have it).
TEST_F(VariableEditorTest, AnotherVariablesBlankCellEndsTheRoom) {
    auto& v = Cella(1, 8).Var.Modifica();
    v.inizioVariabile = 8, v.tipoVar = "WORD", v.cifreVar = 1;
    auto e = Apri(5);
    e.Valori().cifre = "4";
    const auto prima = progetto::ContenutoProgetto::Da(p);
    const auto esito = e.Salva(d);
    EXPECT_FALSE(esito.ok);
    EXPECT_NE(esito.messaggio.find(": 3 characters"), std::string::npos) << esito.messaggio;
    EXPECT_EQ(progetto::ContenutoProgetto::Da(p), prima);
}

// The run is written in every language: a text of another language ends the room as well.
TEST_F(VariableEditorTest, TextOfAnotherLanguageEndsTheRoom) {
    Cella(2, 8).Carattere = "X";
    auto e = Apri(5);
    e.Valori().cifre = "4";  // +VVVV: 5 cells, 3 free in the second language
    const auto prima = progetto::ContenutoProgetto::Da(p);
    const auto esito = e.Salva(d);
    EXPECT_FALSE(esito.ok);
    EXPECT_NE(esito.messaggio.find(": 3 characters"), std::string::npos) << esito.messaggio;
    EXPECT_EQ(progetto::ContenutoProgetto::Da(p), prima);
    e.Valori().cifre = "2";
    ASSERT_TRUE(e.Salva(d).ok);
    EXPECT_EQ(Run(2, 5, 4), "+R|VR|VR|X|");
    // Its own cells stay free for it in every language.
    auto f = Apri(6);
    f.Valori().cifre = "2";
    EXPECT_TRUE(f.Verifica().ok);
}

TEST_F(VariableEditorTest, LimitAndAddressEncodings) {
    auto e = Apri(1);
    e.CambiaTipo("HEXA");
    e.Valori().cifre = "2";
    e.Valori().minimo = "0", e.Valori().massimo = "FF";
    EXPECT_EQ(e.Record().massimo, "255");
    e.CambiaTipo("INT");
    e.ImpostaAttributo(Attributo::REM, true);
    EXPECT_TRUE(e.Visibile(Campo::MinimoREM));
    EXPECT_FALSE(e.Visibile(Campo::Minimo));
    e.Valori().minimoREM = 3, e.Valori().massimoREM = 7;
    EXPECT_EQ(e.Record().minimo, "3");
    EXPECT_EQ(e.Record().massimo, "7");
    struct Caso { std::string operando, id; };
    for (const Caso& c : {Caso{"DATA_00", "0"}, Caso{"TIMER_03", "1003"}, Caso{"COUNTER_02", "2002"},
                          Caso{"INPUT", "10000"}, Caso{"FLAG_16..31", "12001"}}) {
        e.ImpostaOperando(c.operando);
        EXPECT_EQ(e.Record().idVariabile, c.id) << c.operando;
    }
    // A stored HEXA -1 shows as eight hexadecimal digits.
    Cella(1, 1).Var.Modifica().inizioVariabile = 1, Cella(1, 1).Var.Modifica().tipoVar = "HEXA", Cella(1, 1).Var.Modifica().minimo = "-1";
    Cella(1, 1).Var.Modifica().valCom = "INTERNAL";
    EXPECT_EQ(Apri(1).Valori().minimo, "FFFFFFFF");
    // The same bits written unsigned, as the project file also reads them, show as such and are
    // stored as written while left alone; a limit typed anew is stored signed.
    Cella(1, 1).Var.Modifica().minimo = "4294967295", Cella(1, 1).Var.Modifica().massimo = "2147483648";
    auto h = Apri(1);
    EXPECT_EQ(h.Valori().minimo, "FFFFFFFF");
    EXPECT_EQ(h.Valori().massimo, "80000000");
    EXPECT_EQ(h.Record().minimo, "4294967295");
    EXPECT_EQ(h.Record().massimo, "2147483648");
    h.Valori().minimo = "FFFFFFFE", h.Valori().massimo = "80000001";
    EXPECT_EQ(h.Record().minimo, "-2");
    EXPECT_EQ(h.Record().massimo, "-2147483647");
}

// A flag the type allows and only the model's list leaves out keeps its tick, disabled, through a
// store; a flag the type rules out is cleared.
TEST_F(VariableEditorTest, FlagOnlyTheModelLeavesOutKeepsItsTick) {
    t.varAttr.erase(std::find(t.varAttr.begin(), t.varAttr.end(), "IMM"));
    Progetto();
    for (int c = 1; c <= 4; ++c) {
        auto& v = Cella(1, c).Var.Modifica();
        v.inizioVariabile = 1, v.tipoVar = "INT", v.valCom = "INTERNAL", v.cifreVar = 3, v.IMM = 1, v.ENA = 1;
    }
    auto e = Apri(1);
    EXPECT_FALSE(e.Abilitato(Attributo::IMM));
    EXPECT_TRUE(e.Valori().Attr(Attributo::IMM));
    e.ImpostaAttributo(Attributo::IMM, false);  // a disabled box is not changed
    EXPECT_TRUE(e.Valori().Attr(Attributo::IMM));
    ASSERT_TRUE(e.Salva(d).ok);
    EXPECT_EQ(Cella(1, 1).Var->IMM, 1);
    EXPECT_EQ(Cella(1, 1).Var->ENA, 1);
    auto h = Apri(1);
    h.CambiaTipo("HEXA");  // its entry names ENA only
    EXPECT_FALSE(h.Valori().Attr(Attributo::IMM));
    EXPECT_TRUE(h.Valori().Attr(Attributo::ENA));
}

// SCALE and the engineering units exclude each other: ticking SCALE clears ENG.
TEST_F(VariableEditorTest, ScaleClearsEngineeringUnits) {
    auto e = Apri(1);
    e.ImpostaAttributo(Attributo::ENG, true);
    ASSERT_TRUE(e.Valori().Attr(Attributo::ENG));
    e.ImpostaAttributo(Attributo::CAL, true);
    EXPECT_FALSE(e.Valori().Attr(Attributo::ENG));
    EXPECT_TRUE(e.Visibile(Campo::Scala));
    ASSERT_TRUE(e.Salva(d).ok);
    EXPECT_EQ(Cella(1, 1).Var->ENG, 0);
    EXPECT_EQ(Cella(1, 1).Var->CAL, 1);
}

TEST_F(VariableEditorTest, GraphAndNeedleCodes) {
    struct Caso { std::string tipo; int w, h; bool plc; int curve, rif; int16_t codice; };
    for (const Caso& c : {Caso{"TACHI", 100, 60, true, 0, 0, 28}, Caso{"TACHI", 100, 56, true, 0, 0, 22},
                          Caso{"TACHI_2", 40, 40, true, 0, 0, 38}, Caso{"TACHI_2", 2, 40, true, 0, 0, 1},
                          Caso{"GRAPH", 100, 60, true, 1, 1, 21}, Caso{"GRAPH", 100, 60, false, 1, 1, 1}}) {
        t = TerminaleProva();
        t.profilo.Plc = c.plc ? "YES" : "NONE";
        t.profilo.DisplayColori = "YES";
        Progetto();
        PaginaGrafica(c.tipo, 0, c.w, c.h);  // 240 x 64 pixels on 40 x 8 cells: 6 x 8 pixel cells
        t.profilo.N_rows = 8;
        auto e = Apri(1, c.tipo, true);
        e.CambiaTipo(c.tipo);
        e.Valori().numCurve = c.curve, e.Valori().numRef = c.rif;
        const auto r = e.Record();
        EXPECT_EQ(r.Num_Ref, c.codice) << c.tipo << " " << c.w << "x" << c.h;
        EXPECT_EQ(r.bitIndex, std::to_string(c.w));
        EXPECT_EQ(r.tMaxENG, c.h);
    }
}

TEST_F(VariableEditorTest, RoomOnAGraphicPageWithDoubleText) {
    PaginaGrafica("", 200, 30, 10);  // 40 pixels from the right edge, 6-pixel cells: 7 free
    auto e = Apri(1, "", true);
    e.CambiaTipo("WORD");
    e.Valori().cifre = "4", e.Valori().punti = "0", e.Valori().varDim = "D21";
    const auto esito = e.Verifica();
    EXPECT_FALSE(esito.ok);
    EXPECT_NE(esito.messaggio.find(": 7 characters"), std::string::npos);
    EXPECT_NE(esito.messaggio.find(": 8 characters"), std::string::npos);
    e.Valori().varDim = "D11";
    EXPECT_TRUE(e.Verifica().ok);
}

// A date whose terminal gives it eight digits shows eight cells on a graphic page (its object's
// placeholder, its compiled width): nine free cells hold it, though its text pattern has ten.
TEST_F(VariableEditorTest, RoomOnAGraphicPageCountsADatesDigits) {
    PaginaGrafica("", 186, 30, 10);  // 54 pixels from the right edge, 6-pixel cells: 9 free
    auto e = Apri(1, "", true);
    e.CambiaTipo("DATE");
    ASSERT_EQ(e.Valori().cifre, "8");
    EXPECT_TRUE(e.Verifica().ok) << e.Verifica().messaggio;
    e.Valori().varDim = "D21";  // sixteen cells wanted
    const auto esito = e.Verifica();
    EXPECT_FALSE(esito.ok);
    EXPECT_NE(esito.messaggio.find(": 16 characters"), std::string::npos) << esito.messaggio;
}
// The limits are not compared with each other: a minimum above the maximum is stored as entered.
TEST_F(VariableEditorTest, MinimumAboveMaximumStoredAsEntered) {
    auto e = Apri(1);
    e.Valori().minimo = "50", e.Valori().massimo = "10";
    const auto esito = e.Salva(d);
    ASSERT_TRUE(esito.ok) << esito.messaggio;
    EXPECT_EQ(Cella(1, 1).Var->minimo, "50");
    EXPECT_EQ(Cella(1, 1).Var->massimo, "10");
}

// Bad input is refused naming the field, and the project stays as it was.
TEST_F(VariableEditorTest, InvalidInputsRefused) {
    struct Caso {
        std::function<void(EditorVariabile&)> imposta;
        Campo campo;
        int messaggio;
    };
    const std::vector<Caso> casi{
        {[](EditorVariabile& e) { e.Valori().minimo = "12a"; }, Campo::Minimo, kMsgValoreNonValido},
        {[](EditorVariabile& e) { e.Valori().massimo = "3000000000"; }, Campo::Massimo, kMsgValoreNonValido},
        {[](EditorVariabile& e) { e.CambiaTipo("WORD"), e.Valori().minimo = "-1"; }, Campo::Minimo, kMsgValoreNonValido},
        {[](EditorVariabile& e) { e.ImpostaOperando("DATA_100"); }, Campo::Operando, kMsgFuoriArea},
        {[](EditorVariabile& e) { e.CambiaPorta("COM_0"), e.Valori().indVariabile = "70000"; }, Campo::IndirizzoNumerico, kMsgValoreNonValido},
        {[](EditorVariabile& e) { e.ImpostaAttributo(Attributo::ENG, true), e.Valori().eng[1] = "0"; }, Campo::Eng, kMsgValoreNonValido},
        // Values the record carries in one byte: the element count, the digits with their decimals, the PLC.
        {[](EditorVariabile& e) { e.ImpostaAttributo(Attributo::IND, true), e.Valori().index[1] = "256"; }, Campo::Index, kMsgValoreNonValido},
        {[](EditorVariabile& e) { e.Valori().cifre = "31", e.Valori().punti = "8"; }, Campo::Punti, 9541},
        {[](EditorVariabile& e) { e.Valori().cifre = "300", e.Valori().punti = "0"; }, Campo::Cifre, 9541},
        // A negative count passed their sum beside a larger other, as the compile let it.
        {[](EditorVariabile& e) { e.Valori().cifre = "40", e.Valori().punti = "-1"; }, Campo::Punti, 9541},
        {[](EditorVariabile& e) { e.Valori().cifre = "-1", e.Valori().punti = "1"; }, Campo::Cifre, 9541},
        {[](EditorVariabile& e) { e.Valori().indPlc = "256"; }, Campo::IndPlc, 9541},
        // More strings than the project file numbers: it would not open again.
        {[](EditorVariabile& e) { e.CambiaTipo("STR"), e.Valori().massimo = "9999"; }, Campo::Massimo, kMsgValoreNonValido},
    };
    for (size_t i = 0; i < casi.size(); ++i) {
        auto e = Apri(1);
        casi[i].imposta(e);
        const auto prima = progetto::ContenutoProgetto::Da(p);
        const auto esito = e.Salva(d);
        EXPECT_FALSE(esito.ok) << i;
        EXPECT_EQ(esito.campo, casi[i].campo) << i;
        EXPECT_EQ(esito.messaggio.rfind(std::string(comune::TestoLingua(casi[i].messaggio)), 0), 0u) << i << esito.messaggio;
        EXPECT_EQ(progetto::ContenutoProgetto::Da(p), prima) << i;
    }
}

TEST_F(VariableEditorTest, MissingPicturesRefused) {
    auto e = Apri(1);
    e.CambiaTipo("OBJ");
    const auto esito = e.Salva(d);
    EXPECT_FALSE(esito.ok);
    EXPECT_EQ(esito.messaggio, std::string(comune::TestoLingua(994)));
}


// The pictures applied in the picture-list editor (its Apply names the list by the area and the number,
// as the page and the compiler find it) let the variable be saved: its save looked for a list named by
// the operand as written and refused every variable with "No images!".
TEST_F(VariableEditorTest, PicturesAppliedInTheListEditorLetTheVariableBeSaved) {
    t.varForm.push_back("BIT_OBJ");
    for (auto [tipo, porta] : {std::pair{"OBJ", "INTERNAL"}, {"BIT_OBJ", "INTERNAL"}, {"OBJ", "COM_0"}, {"BIT_OBJ", "COM_0"}}) {
        SCOPED_TRACE(std::string(tipo) + " " + porta);
        Progetto();
        PaginaGrafica("VAR", 0, 36, 32);
        auto e = Apri(1, "", true);
        e.CambiaTipo(tipo);
        if (std::string(porta) != "INTERNAL") e.CambiaPorta(porta), e.Valori().indVariabile = "12";
        ASSERT_EQ(e.Valori().tipo, tipo);
        EXPECT_FALSE(e.Verifica().ok);  // no pictures yet
        grafico::EditorListaImmagini lista(e.ChiaveImmagini(), {240, 64, 40, 4, true}, {});
        lista.Inserisci({progetto::Pixel{2, 2, {0, 0, 0, 0}}, {}}, true);
        lista.Applica(p, nullptr);
        if (!lista.Massimo().empty()) e.Valori().massimo = lista.Massimo();
        const auto esito = e.Salva(d);
        EXPECT_TRUE(esito.ok) << esito.messaggio;
    }
}

// A picture variable stores its picture's size in character cells and its last picture number as the
// upper scale term: the compiled record gives the terminal these.
TEST_F(VariableEditorTest, PictureVariableStoresItsSizeInCells) {
    PaginaGrafica("VAR", 0, 36, 32);  // cells of 240/40 by 64/4 pixels: 6 by 2 cells
    auto e = Apri(1, "", true);
    e.CambiaTipo("OBJ");
    ASSERT_EQ(e.Valori().tipo, "OBJ");
    progetto::Redim(p.Lingue[1].ObjStringhe, 1);
    auto& lista = p.Lingue[1].ObjStringhe[1];
    lista.NomeVar = e.Valori().indirizzo, lista.Com = "INTERNAL", lista.Stringhe = {"", "1", "2", "3"};
    e.Valori().massimo = "3";
    e.Valori().eng = {"5", "6", "7"};
    e.Valori().strumento = "8";
    const auto esito = e.Salva(d);
    ASSERT_TRUE(esito.ok) << esito.messaggio;
    const progetto::Variabile& v = *p.Lingue[1].Pagine[1].Celle[1].Var;
    EXPECT_EQ(v.cifreVar, 6);
    EXPECT_EQ(v.nEleIndex, 2);
    EXPECT_EQ(v.massimo, "2");
    EXPECT_EQ(v.sMinENG, 0);
    EXPECT_EQ(v.sMaxENG, 2);
    EXPECT_EQ(v.tMinENG, 0);
    EXPECT_EQ(v.tMaxENG, 0);
}

// The colour area on colour displays: colours for every kind, the fourth only for two-curve graphs,
// the font list and blink for the kinds drawn with text.
TEST_F(VariableEditorTest, ColourAreaByType) {
    struct Caso {
        std::string tipo, oggetto;
        bool curva2, font, lampeggio;
    };
    for (const Caso& c : {Caso{"INT", "", false, true, true}, Caso{"STR", "", false, true, true},
                          Caso{"TACHI", "TACHI", false, true, false}, Caso{"TACHI_2", "TACHI_2", false, false, false},
                          Caso{"H_ISTO", "H_ISTO", false, false, false}, Caso{"SLIDE", "SLIDE", false, false, false},
                          Caso{"GRAPH", "GRAPH", true, false, false}, Caso{"GRAPH_XY", "GRAPH", true, false, false},
                          Caso{"GRAPH_GAUSS", "GRAPH", false, false, false}}) {
        for (const char* colori : {"YES", "NO"}) {
            t = TerminaleProva();
            t.profilo.DisplayColori = colori;
            Progetto();
            PaginaGrafica(c.tipo, 0, 100, 60);
            auto e = Apri(1, c.oggetto, true);
            e.CambiaTipo(c.tipo);
            ASSERT_EQ(e.Valori().tipo, c.tipo);
            const bool si = std::string(colori) == "YES";
            EXPECT_EQ(e.Visibile(Campo::Colori), si) << c.tipo << colori;
            EXPECT_EQ(e.Visibile(Campo::Curva2), si && c.curva2) << c.tipo << colori;
            EXPECT_EQ(e.Visibile(Campo::Font), si && c.font) << c.tipo << colori;
            EXPECT_EQ(e.Visibile(Campo::Lampeggio), si && c.lampeggio) << c.tipo << colori;
        }
    }
}

// A font other than the standard one drops the sizes with a "1" and, for strings, the box.
TEST_F(VariableEditorTest, FontFiltersSizesAndBoxes) {
    t.profilo.DisplayColori = "YES";
    PaginaGrafica("", 0, 30, 10);
    auto e = Apri(1, "", true);
    e.CambiaTipo("STR");
    e.Valori().varDim = "D22";
    e.ImpostaAttributo(Attributo::BOX, true);
    ASSERT_TRUE(e.Valori().Attr(Attributo::BOX));
    e.CambiaFont(1);
    EXPECT_EQ(e.Liste().dimTesto, (std::vector<std::string>{"D22"}));
    EXPECT_EQ(e.Valori().varDim, "D22");
    EXPECT_FALSE(e.Abilitato(Attributo::BOX));
    EXPECT_FALSE(e.Valori().Attr(Attributo::BOX));
    e.CambiaFont(0);
    EXPECT_EQ(e.Liste().dimTesto, t.varDim);
    EXPECT_EQ(e.Valori().varDim, "D22");
    EXPECT_TRUE(e.Abilitato(Attributo::BOX));
    EXPECT_FALSE(e.Valori().Attr(Attributo::BOX));  // enabled again, still cleared
    // A size the font leaves out gives way to the first one offered.
    e.Valori().varDim = "D11";
    e.CambiaFont(3);
    EXPECT_EQ(e.Valori().varDim, "D22");
    // Monochrome displays filter nothing.
    t.profilo.DisplayColori = "NO";
    auto m = Apri(1, "", true);
    m.CambiaFont(2);
    EXPECT_EQ(m.Liste().dimTesto, t.varDim);
}

// The colours and font come from the object and go back into every language's copy of it, on
// colour displays only; on an object just drawn unset fields take the graphic editors' last colours.
TEST_F(VariableEditorTest, ColoursFromAndToTheObject) {
    t.profilo.DisplayColori = "YES";
    PaginaGrafica("", 0, 30, 10);
    p.Dati.ForeColorSelected = 111, p.Dati.BackColorSelected = 222;
    auto& o = p.Lingue[1].Pagine[1].FunzioniGrafiche[1];
    o.ForeColor = "255", o.ThirdColor = "65280", o.Font = 4;
    auto e = Apri(1, "", true);
    const auto& c = e.Valori().colori;
    EXPECT_EQ(c.ForeColor, 255);
    EXPECT_EQ(c.BackColor, 222);
    EXPECT_EQ(c.ThirdColor, 65280);
    EXPECT_EQ(c.FourthColor, 111);
    EXPECT_EQ(c.Font, 4);
    e.CambiaTipo("WORD");
    e.Valori().cifre = "3";
    e.Valori().colori = {1, 2, 3, 4, 7};
    ASSERT_TRUE(e.Salva(d).ok);
    for (int l : {1, 2}) {
        const auto& x = p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche[1];
        EXPECT_EQ(std::vector<std::string>({x.ForeColor, x.BackColor, x.ThirdColor, x.FourthColor}),
                  std::vector<std::string>({"1", "2", "3", "4"})) << l;
        EXPECT_EQ(x.Font, 7) << l;
    }
    // Reopened, it shows what was stored; on a monochrome display the object keeps its colours.
    EXPECT_EQ(Apri(1).Valori().colori.FourthColor, 4);
    t.profilo.DisplayColori = "NO";
    auto m = Apri(1);
    m.Valori().colori = {9, 9, 9, 9, 0};
    ASSERT_TRUE(m.Salva(d).ok);
    EXPECT_EQ(p.Lingue[1].Pagine[1].FunzioniGrafiche[1].ForeColor, "1");
    EXPECT_EQ(p.Lingue[1].Pagine[1].FunzioniGrafiche[1].Font, 7);
}

// An existing object's colour fields left empty (objects pasted without their colours) read as
// colour 0: opening and storing its variable leaves them 0, whatever colours the graphic editors
// chose last.
TEST_F(VariableEditorTest, EmptyColoursOfAnExistingObjectStayZero) {
    t.profilo.DisplayColori = "YES";
    PaginaGrafica("", 0, 30, 10);
    p.Dati.ForeColorSelected = 111, p.Dati.BackColorSelected = 222;
    for (auto& l : p.Lingue) {
        auto& o = l.Pagine[1].FunzioniGrafiche[1];
        o.ForeColor = "255", o.BackColor = o.ThirdColor = o.FourthColor = "";
    }
    auto& v = Cella(1, 1).Var.Modifica();
    v.inizioVariabile = 1, v.tipoVar = "WORD", v.valCom = "INTERNAL", v.cifreVar = 3, v.varDim = "D11";
    auto e = Apri(1);
    ASSERT_FALSE(e.Nuova());
    const auto& c = e.Valori().colori;
    EXPECT_EQ(std::vector<int32_t>({c.ForeColor, c.BackColor, c.ThirdColor, c.FourthColor}), std::vector<int32_t>({255, 0, 0, 0}));
    ASSERT_TRUE(e.Salva(d).ok);
    const auto& x = p.Lingue[1].Pagine[1].FunzioniGrafiche[1];
    EXPECT_EQ(std::vector<std::string>({x.ForeColor, x.BackColor, x.ThirdColor, x.FourthColor}),
              std::vector<std::string>({"255", "0", "0", "0"}));
}

// The link to an external variable lives in the address alone.
TEST_F(VariableEditorTest, ExternalVariableLinkedFromTheAddress) {
    t.profilo.Ladder_Interpretato = "YES";
    progetto::Redim(p.Plc.VariabiliEsterne, 3);
    auto& x = p.Plc.VariabiliEsterne;
    x[1].Nome = "EXTERNAL_001", x[1].Data = "DATA_07";
    x[2].Nome = "EXTERNAL_002", x[2].Data = "DATA_09";
    x[3].Nome = "EXTERNAL_003", x[3].Data = "DATA_07";
    auto e = Apri(1);
    EXPECT_TRUE(e.EsternaAbilitata());
    EXPECT_TRUE(e.Visibile(Campo::Esterna));
    EXPECT_EQ(e.VociEsterne(), (std::vector<std::string>{"DATA_07 - EXTERNAL_001", "DATA_09 - EXTERNAL_002",
                                                          "DATA_07 - EXTERNAL_003"}));
    e.CambiaTipo("WORD");
    e.Valori().cifre = "4", e.Valori().massimo = "900";
    e.ScegliEsterna("DATA_07 - EXTERNAL_003");
    EXPECT_EQ(e.Valori().indirizzo, "DATA_07");
    ASSERT_NE(e.EsternaCollegata(), nullptr);
    EXPECT_EQ(e.EsternaCollegata()->Nome, "EXTERNAL_001");  // the first with that address
    EXPECT_EQ(e.Valori().tipo, "WORD");
    EXPECT_EQ(e.Valori().cifre, "4");
    EXPECT_EQ(e.Valori().massimo, "900");
    for (const char* a : {"data_07", "DATA_08", ""}) {
        e.ImpostaOperando(a);
        EXPECT_EQ(e.EsternaCollegata(), nullptr) << a;
    }
    // The operand chooser's entry: the address, then the symbol's operand.
    e.ScegliOperando("DATA_05 - PRESSIONE");
    EXPECT_EQ(e.Valori().indirizzo, "DATA_05");
    EXPECT_EQ(e.Valori().simbolico, "PRESSIONE");
    e.ScegliOperando("TMR_03");
    EXPECT_EQ(e.Valori().indirizzo, "TMR_03");
    // Without an interpreted ladder there is no command and no link; without records it is disabled.
    t.profilo.Ladder_Interpretato = "NO";
    auto n = Apri(1);
    n.ImpostaOperando("DATA_09");
    EXPECT_FALSE(n.Visibile(Campo::Esterna));
    EXPECT_FALSE(n.EsternaAbilitata());
    EXPECT_EQ(n.EsternaCollegata(), nullptr);
    t.profilo.Ladder_Interpretato = "YES";
    progetto::Redim(p.Plc.VariabiliEsterne, 0);
    EXPECT_FALSE(Apri(1).EsternaAbilitata());
    EXPECT_TRUE(Apri(1).Visibile(Campo::Esterna));
}

// A graph's references are longs of its record: a value past 32 bits is refused at its field, as the
// compile refuses it, and a fraction is taken as before.
TEST_F(VariableEditorTest, GraphReferencesPastTheirLongRefused) {
    t.profilo.DisplayColori = "YES";
    Progetto();
    PaginaGrafica("GRAPH", 0, 100, 60);
    for (const auto& [ref0, ok] : {std::pair{"2.5", true}, std::pair{"3000000000", false}}) {
        auto e = Apri(1, "GRAPH", true);
        e.CambiaTipo("GRAPH");
        e.Valori().numRef = 2;
        e.Valori().ref0 = ref0, e.Valori().ref1 = "0";
        const auto esito = e.Verifica();
        EXPECT_EQ(esito.ok, ok) << ref0 << " " << esito.messaggio;
        if (ok) continue;
        EXPECT_EQ(esito.campo, Campo::Ref0);
        EXPECT_NE(esito.messaggio.find("Ref0 = 3000000000 (-2147483648 .. 2147483647)"), std::string::npos) << esito.messaggio;
    }
}

// A stored variable opened and stored untouched leaves the project as it was, whatever its kind, on a
// text page (opened from a cell inside its run) and on a graphic page.
TEST_F(VariableEditorTest, UntouchedStoreChangesNothing) {
    using Modifica = std::function<void(progetto::Variabile&)>;
    struct Caso {
        const char* nome;
        bool grafica;
        Modifica stored;
    };
    const std::vector<Caso> casi{
        {"INT ENG", false, [](auto& v) { v.tipoVar = "INT", v.cifreVar = 3, v.puntoVar = 1, v.ENG = 1, v.sMinENG = 5, v.sMaxENG = 2, v.tMinENG = -3, v.minimo = "-50", v.massimo = "900"; }},
        {"WORD CAL", false, [](auto& v) { v.tipoVar = "WORD", v.cifreVar = 4, v.CAL = 1, v.sMinENG = 10, v.sMaxENG = 11, v.tMinENG = 12, v.tMaxENG = 13, v.massimo = "100"; }},
        {"WORD REM", false, [](auto& v) { v.tipoVar = "WORD", v.cifreVar = 2, v.REMM = 1, v.minimo = "3", v.massimo = "7"; }},
        {"INT_0 IND RIC", false, [](auto& v) { v.tipoVar = "INT_0", v.cifreVar = 2, v.index = 1, v.indIndex = "12", v.nEleIndex = 4, v.RIC = 1, v.tMaxENG = 9, v.minimo = "1", v.massimo = "2"; }},
        {"HEXA", false, [](auto& v) { v.tipoVar = "HEXA", v.cifreVar = 4, v.minimo = "-1", v.massimo = "255"; }},
        {"STR", false, [](auto& v) { v.tipoVar = "STR", v.cifreVar = 5, v.massimo = "3"; }},
        {"TIMER", false, [](auto& v) { v.tipoVar = "TIMER", v.cifreVar = 5; }},
        {"DATE", false, [](auto& v) { v.tipoVar = "DATE", v.cifreVar = 8, v.idVariabile = "0"; }},
        {"COM_0", false, [](auto& v) { v.tipoVar = "WORD", v.cifreVar = 3, v.valCom = "COM_0", v.indPlc = 1, v.idVariabile = "321"; }},
        {"WORD", true, [](auto& v) { v.tipoVar = "WORD", v.cifreVar = 3, v.massimo = "10"; }},
        {"INT", true, [](auto& v) { v.tipoVar = "INT", v.cifreVar = 3, v.puntoVar = 2, v.minimo = "-10", v.massimo = "10"; }},
        {"H_ISTO", true, [](auto& v) { v.tipoVar = "H_ISTO", v.ENA = 0, v.cifreVar = 0, v.bitIndex = "100", v.tMaxENG = 60, v.minimo = "-5", v.massimo = "50"; }},
        {"TACHI", true, [](auto& v) { v.tipoVar = "TACHI", v.ENA = 0, v.cifreVar = 1, v.varDim = "4", v.bitIndex = "100", v.tMaxENG = 60, v.Num_Ref = 28, v.massimo = "50"; }},
        {"GRAPH", true, [](auto& v) { v.tipoVar = "GRAPH", v.ENA = 0, v.cifreVar = 1, v.bitIndex = "100", v.tMaxENG = 60, v.Num_Ref = 12, v.Ref0 = 5, v.Ref1 = 7, v.varDim = "4", v.Div_AsseY = 3, v.massimo = "50"; }},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        t = TerminaleProva();
        Progetto();
        if (k.grafica) {
            PaginaGrafica("", 0, 100, 60);
            t.profilo.N_rows = 8;
        }
        const int inizio = k.grafica ? 1 : 42;
        progetto::Variabile v;
        v.inizioVariabile = int16_t(inizio), v.idVariabile = "5", v.valCom = "INTERNAL", v.dimVar = "WORD_WIDE";
        v.varDim = "D11", v.indVarInt = "None", v.ENA = 1, v.BW = 1, v.indIndex = "0", v.minimo = v.massimo = "0";
        k.stored(v);
        const std::string tipo = v.tipoVar;
        const bool gruppo = tipo == "H_ISTO" || tipo == "TACHI" || tipo == "GRAPH";
        const std::string s = k.grafica && gruppo ? "" : progetto::SegnapostoTesto(tipo, v.cifreVar, v.puntoVar).substr(0, k.grafica ? 1 : std::string::npos);
        for (int i = 0; i < std::max(1, int(s.size())); ++i) {
            for (int l : {1, 2}) Cella(l, inizio + i).Carattere = s.substr(size_t(i), 1) + "R";
            Cella(1, inizio + i).Var = v;
        }
        const auto prima = progetto::ContenutoProgetto::Da(p);
        auto e = Apri(k.grafica ? 1 : inizio + 1, gruppo ? tipo : std::string());
        const auto esito = e.Salva(d);
        ASSERT_TRUE(esito.ok) << esito.messaggio;
        EXPECT_TRUE(*Cella(1, inizio).Var == v);
        EXPECT_TRUE(progetto::ContenutoProgetto::Da(p) == prima) << Run(1, inizio, 8);
    }
}

}  // namespace
}  // namespace parvela::text
