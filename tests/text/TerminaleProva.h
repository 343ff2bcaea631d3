/*
 * Builds a complete terminal description in memory: display profile, the forms, attributes and
 * sizes a variable may take, operand ranges and two symbol lookups. It is returned by value, so a
 * test can alter its own terminal without affecting another.
 */
#pragma once
// The terminal the variable editor's tests run on.
#include "common/Testo.h"
#include "text/EditorVariabile.h"

namespace parvela::text {

// A terminal of our own: 40 x 4 text cells on a 240 x 64 pixel display, with a PLC.
inline TerminaleVariabili TerminaleProva() {
    TerminaleVariabili t;
    t.profilo.Display = "TEXT";
    t.profilo.Modello = "Model=PROVA";
    t.profilo.Plc = "YES";
    t.profilo.Ladder_Interpretato = "NO";
    t.profilo.N_cols = 40;
    t.profilo.N_rows = 4;
    t.profilo.LarghezzaPixel = 240;
    t.profilo.AltezzaPixel = 64;
    t.varForm = {"INT", "INT_0", "WORD", "HEXA", "STR", "BIT_STR", "OBJ", "TIMER", "DATE", "H_ISTO", "SLIDE",
                 "GRAPH", "GRAPH_XY", "GRAPH_GAUSS", "TACHI", "TACHI_2", "NOENTRY"};
    t.varAttr = {"INTERNAL", "COM_0", "COM_4", "ENA", "IMM", "REM", "RFS", "BOX", "IND", "RIC", "ENG", "CAL", "PWD", "BW"};
    t.varDim = {"D11", "D21", "D22"};
    // Shared by INT, INT_0 and WORD; the other forms spell out their own shorter lists. NOENTRY is
    // in varForm but has no list here.
    const std::string num = "NONE,BYTE_WIDE,WORD_WIDE,LONG_WIDE,DIG1..DIG5,DOT0..DOT2,ENA,IMM,REM,RFS,BOX,IND,RIC,ENG,CAL,PWD";
    t.varAttrTipi = {{"INT", num}, {"INT_0", num}, {"WORD", num}, {"HEXA", "NONE,WORD_WIDE,DIG1..DIG8,ENA"},
                     {"STR", "NONE,WORD_WIDE,DIG1..DIG9,ENA,BOX"}, {"BIT_STR", "NONE,WORD_WIDE,LONG_WIDE,DIG1..DIG9,ENA"},
                     {"OBJ", "NONE,WORD_WIDE,ENA"}, {"TIMER", "VV:VV,WORD_WIDE,ENA"}, {"DATE", "00/00/00,ENA"},
                     {"H_ISTO", "NONE,WORD_WIDE,DIG1..DIG5,ENA,IMM,RFS,ENG"}, {"SLIDE", "NONE,WORD_WIDE,DIG1..DIG5"},
                     {"GRAPH", "NONE,WORD_WIDE,DIG1..DIG5"}, {"GRAPH_XY", "NONE,WORD_WIDE,DIG1..DIG5"},
                     {"GRAPH_GAUSS", "NONE,WORD_WIDE,DIG1..DIG5"}, {"TACHI", "NONE,WORD_WIDE,DIG1..DIG5"},
                     {"TACHI_2", "NONE,WORD_WIDE,DIG1..DIG5"}};
    t.porte = {{"0..31,(1)", "DATA,FLAG,(FLAG)", "3"}};
    // These counts agree with the ranges below: 32 timers are TMR_0 to TMR_31, 64 flags FLAG_0 to
    // FLAG_63. Change both together.
    t.numeri.D = 100, t.numeri.T = 32, t.numeri.C = 16, t.numeri.Tb = 1000, t.numeri.Cb = 2000, t.numeri.NF = 64;
    t.data = "DATA_0..DATA_99";
    t.timers = "TMR_0..TMR_31";
    t.counters = "CNT_0..CNT_15";
    t.flags = "FLAG_0..FLAG_63";
    // One operand has a symbol. This direction ignores case, so "data_05" gives PRESSIONE, but
    // "DATA_5" without the zero gives an empty string; the reverse lookup needs the exact
    // capitals.
    t.simbolo = [](const std::string& op) { return comune::Maiuscolo(op) == "DATA_05" ? std::string("PRESSIONE") : std::string(); };
    t.operandoDi = [](const std::string& s) { return s == "PRESSIONE" ? std::string("DATA_05") : std::string(); };
    return t;
}

}  // namespace parvela::text
