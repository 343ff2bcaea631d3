/*
 * Checks the operand names a terminal offers to the debugger. Most tests feed a configuration, its
 * area prefixes and an expansion count to TabellaAreeOperandi, then expand the resulting areas
 * into names or ask whether an operand has a successor in its area. Others cover the rewriting of
 * typed indexes and the ranges suggested for a refused name. The last one uses the shared list,
 * which BuildOperandList must fill before ListaOperandi or FindOperandPosition mean anything.
 */
#include <gtest/gtest.h>

#include "device/OperandiDebug.h"
#include "project/DocumentoProgetto.h"

using namespace parvela;
using namespace parvela::device::debug;

namespace {

// Baseline of 16 inputs and 256 data words; an area set to NONE yields no names, so it expands to
// 272. Tests alter their own copy.
catalogo::ConfigurazioneTerminale Config() {
    catalogo::ConfigurazioneTerminale c;
    c.Inputs = "INP_0..INP_15";
    c.Data = "DATA_0..DATA_255";
    c.Outputs = c.Timers = c.Counters = c.Flags = c.Sys = "NONE";
    c.Can_Open = "NO";
    c.LineaModello = "Model=QO_700";
    return c;
}

TEST(DebuggerOperands, NamesOfTheModelsAreas) {
    const catalogo::PrefissiAree p;
    auto nomi = EspandiNomiOperandi(TabellaAreeOperandi(Config(), p, 0));
    ASSERT_EQ(nomi.size(), 272u);
    // Indexes are padded to at least two digits, so INP_00 stands beside DATA_255.
    EXPECT_EQ(nomi[0], "INP_00");
    EXPECT_EQ(nomi[15], "INP_15");
    EXPECT_EQ(nomi[16], "DATA_00");
    EXPECT_EQ(nomi.back(), "DATA_255");

    nomi = EspandiNomiOperandi(TabellaAreeOperandi(Config(), p, 2));
    // Expansion inputs are numbered from 32 although the terminal's own stop at 15. They precede
    // the data area, so DATA_00 moves to 16 + 16 + 16 = 48.
    EXPECT_EQ(nomi[16], "INP_32");
    EXPECT_EQ(nomi[31], "INP_47");
    EXPECT_EQ(nomi[32], "OUT_32");  // the expansions bring outputs too
    EXPECT_EQ(nomi[48], "DATA_00");

    auto c = Config();
    c.Inputs = "INP_0";  // a single index 0 counts as absent
    c.Can_Open = "yes";
    c.LineaModello = "Model=QO_735";
    nomi = EspandiNomiOperandi(TabellaAreeOperandi(c, p, 0));
    // With no inputs, data fills positions 0 to 255, RTF 256 to 1791, and the seven high data
    // words end the list at 1798.
    EXPECT_EQ(nomi[0], "DATA_00");
    EXPECT_EQ(nomi[256], "RTF_00");
    EXPECT_EQ(nomi[256 + 1535], "RTF_1535");
    EXPECT_EQ(nomi.back(), "DATA_10006");
    EXPECT_EQ(nomi.size(), 256u + 1536u + 7u);
}

// Two words from an operand stay inside its area only where the word after it is the area's.
TEST(DebuggerOperands, TheWordAfterAnOperandIsItsAreasUpToTheAreasEnd) {
    const catalogo::PrefissiAree p;
    auto c = Config();
    c.Timers = "TIM_0..TIM_31";
    c.LineaModello = "Model=QO_735";
    const auto aree = TabellaAreeOperandi(c, p, 0);
    struct Caso {
        const char* operando;
        bool seguente;
    };
    // The operand itself must lie in an area too: DATA_9999 is refused although high data words
    // follow the gap. TIM_ in the configuration becomes TIMER_ in the names, and COUNTER_ has no
    // area here.
    for (const Caso& k : {Caso{"DATA_00", true}, Caso{"DATA_254", true}, Caso{"DATA_255", false},
                          Caso{"DATA_10005", true}, Caso{"DATA_10006", false}, Caso{"TIMER_30", true},
                          Caso{"TIMER_31", false}, Caso{"DATA_256", false}, Caso{"DATA_9999", false},
                          Caso{"COUNTER_00", false}, Caso{"DATA_", false}, Caso{"", false}}) {
        SCOPED_TRACE(k.operando);
        EXPECT_EQ(ParolaSeguenteInArea(k.operando, aree), k.seguente);
    }
}

TEST(DebuggerOperands, Normalising) {
    const catalogo::PrefissiAree p;
    // A numeric index loses surplus zeros and is padded to two digits, and a missing one becomes
    // 00. A prefix in the wrong case or a non-numeric index leaves the text unchanged.
    EXPECT_EQ(NormalizzaOperando("INP_5", p), "INP_05");
    EXPECT_EQ(NormalizzaOperando("DATA_007", p), "DATA_07");
    EXPECT_EQ(NormalizzaOperando("TIMER_5", p), "TIMER_05");
    EXPECT_EQ(NormalizzaOperando("INP_", p), "INP_00");
    EXPECT_EQ(NormalizzaOperando("inp_5", p), "inp_5");
    EXPECT_EQ(NormalizzaOperando("DATA_x1", p), "DATA_x1");
    // The fieldbus prefix is none of those an index is rewritten for.
    EXPECT_EQ(NormalizzaOperando("RTF_5", p), "RTF_5");
    EXPECT_EQ(NormalizzaOperando("RTF_05", p), "RTF_05");
}

TEST(DebuggerOperands, FormsOfARefusedOperand) {
    // INP.32 and INP.47 stand apart from the other inputs, so a range has to be gathered by prefix
    // and not from neighbouring entries.
    const std::vector<std::string> lista = {"INP.00", "INP.01", "INP.23", "TIMER.00", "TIMER.63", "FLAG.00",
                                            "FLAG.511", "DATA.00", "DATA.255", "INP.32", "INP.47"};
    struct Caso {
        const char* testo;
        const char* forme;
    };
    // The prefix is matched loosely: tim_0 finds TIMER despite its case and shorter name. X1
    // matches no area and gets them all, in list order.
    for (const Caso& c : {Caso{"INP_0", "INP.00 .. INP.47"}, Caso{"tim_0", "TIMER.00 .. TIMER.63"},
                          Caso{"FLAG_10", "FLAG.00 .. FLAG.511"}, Caso{"DATA", "DATA.00 .. DATA.255"},
                          Caso{"X1", "INP.00 .. INP.47, TIMER.00 .. TIMER.63, FLAG.00 .. FLAG.511, DATA.00 .. DATA.255"}}) {
        EXPECT_EQ(FormeOperandi(c.testo, lista), c.forme) << c.testo;
    }
}

// The address list is made for the project it is handed: its terminal's areas and its expansion
// modules, whatever the open project beside it holds.
TEST(DebuggerOperands, TheListIsMadeForTheDocumentItIsHanded) {
    progetto::ModelloProgetto apertoModello, altroModello;
    catalogo::StatoTerminale apertoTerminale, altroTerminale;
    apertoTerminale.ConfigurazioneTerminale = Config();
    altroTerminale.ConfigurazioneTerminale = Config();
    // Prefix, data size and expansion count all differ from the open project's, so a list built
    // from the wrong document would show.
    altroTerminale.ConfigurazioneTerminale.Data = "DATA_0..DATA_3";
    altroTerminale.PrefissiAree.Data = "DW_";
    altroModello.Dati.Espansioni = 1;
    progetto::DocumentoProgetto aperto(apertoModello, apertoTerminale), altro(altroModello, altroTerminale);

    BuildOperandList(altro);
    EXPECT_EQ(ListaOperandi(), EspandiNomiOperandi(TabellaAreeOperandi(altroTerminale.ConfigurazioneTerminale,
                                                                         altroTerminale.PrefissiAree, 1)));
    EXPECT_EQ(ListaOperandi().back(), "DW_03");
    // The unpadded DW_3 finds the entry DW_03; -1 means the name is not in the list.
    EXPECT_EQ(FindOperandPosition("DW_3", altroTerminale.PrefissiAree), int(ListaOperandi().size()) - 1);
    EXPECT_EQ(FindOperandPosition("DATA_3", apertoTerminale.PrefissiAree), -1);
    BuildOperandList(aperto);
    EXPECT_EQ(ListaOperandi().back(), "DATA_255");
}

}  // namespace
