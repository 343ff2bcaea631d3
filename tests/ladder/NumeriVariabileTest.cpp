/*
 * Checks the mapping between variable numbers and ladder operands in both directions. The first
 * test runs a table of numbers, each with its own configuration, through CheckAddressFromIdVar and
 * compares the position and the address text. The second turns addresses into numbers with
 * CheckIdVarFromAddress and, for data words, timers and counters, back again; inputs, outputs and
 * a flag word are held to fixed numbers.
 */
#include <gtest/gtest.h>

#include "ladder/NumeriVariabile.h"

namespace parvela::text {
namespace {

// Sets five fields and leaves the others at their defaults; a case that needs flag words, other
// prefixes or the qo735 switch sets those on the returned copy.
ladder::ConfigurazioneNumeri Config(int d, int t, int tb, int c, int cb) {
    ladder::ConfigurazioneNumeri k;
    k.D = d;
    k.T = t;
    k.Tb = tb;
    k.C = c;
    k.Cb = cb;
    return k;
}

TEST(VariableNumbers, NumbersToOperands) {
    struct Caso {
        const char* nome;
        ladder::ConfigurazioneNumeri c;
        const char* numero;
        // Zero together with an empty address is the refused result; number 0 also gives position
        // 0, but with DATA_00.
        int posizione;
        const char* indirizzo;
    };
    ladder::ConfigurazioneNumeri qo735 = Config(256, 32, 1000, 16, 2000);
    // With this switch seven places, for numbers 10000 to 10006, come between the data and the
    // timers, so timer number 1000 lands on 256 + 7 = 263.
    qo735.qo735 = true;
    ladder::ConfigurazioneNumeri flag = Config(256, 32, 1000, 16, 2000);
    flag.NF = 256;
    ladder::ConfigurazioneNumeri punto = Config(256, 32, 1000, 16, 2000);
    punto.prefissoData = "DATA.", punto.prefissoTimer = "TIMER.", punto.prefissoCounter = "COUNTER.";
    punto.I = 20000;
    // Positions run on from area to area whatever the number bases: 1005 gives 256 + 5 = 261, 2003
    // gives 256 + 32 + 3 = 291, then come the inputs at 304, the outputs at 305 and the first flag
    // word at 306. With 2000 data words 1001 is still timer 1, at 2001, so a timer number wins
    // over a data number.
    const Caso casi[] = {
        {"data 0", Config(100, 0, 0, 0, 0), "0", 0, "DATA_00"},
        {"data 7", Config(100, 0, 0, 0, 0), "7", 7, "DATA_07"},
        {"data 99", Config(100, 0, 0, 0, 0), "99", 99, "DATA_99"},
        {"past the data", Config(100, 0, 0, 0, 0), "100", 0, ""},
        {"timer", Config(256, 32, 1000, 16, 2000), "1005", 261, "TIMER_05"},
        {"counter", Config(256, 32, 1000, 16, 2000), "2003", 291, "COUNTER_03"},
        {"past the timers", Config(256, 32, 1000, 16, 2000), "1032", 0, ""},
        {"timers above counters", Config(256, 32, 2000, 16, 1000), "2005", 261, "TIMER_05"},
        {"counters below timers", Config(256, 32, 2000, 16, 1000), "1003", 291, "COUNTER_03"},
        {"timer before data", Config(2000, 32, 1000, 0, 0), "1001", 2001, "TIMER_01"},
        {"QO_735 timer", qo735, "1000", 263, "TIMER_00"},
        {"QO_735 inputs", qo735, "10000", 256, "DATA_10000"},
        {"QO_735 last special", qo735, "10006", 262, "DATA_10006"},
        {"QO_735 past the specials", qo735, "10007", 0, ""},
        {"inputs", Config(256, 32, 1000, 16, 2000), "10000", 304, ""},
        {"outputs", Config(256, 32, 1000, 16, 2000), "11000", 305, ""},
        {"first flag word", flag, "12000", 306, ""},
        {"last flag word", flag, "12015", 321, ""},
        {"past the flags", flag, "12016", 0, ""},
        {"interpreted", punto, "20000", 304, ""},
        {"interpreted data", punto, "123", 123, "DATA.123"},
        {"interpreted timer", punto, "1017", 273, "TIMER.17"},
        {"rounded", Config(100, 0, 0, 0, 0), "6.5", 6, "DATA_06"},
        {"not a number", Config(100, 0, 0, 0, 0), "abc", 0, ""},
        {"empty", Config(100, 0, 0, 0, 0), "", 0, ""},
    };
    for (const Caso& c : casi) {
        const ladder::OperandoVariabile o = CheckAddressFromIdVar(c.numero, c.c);
        EXPECT_EQ(o.posizione, c.posizione) << c.nome;
        EXPECT_EQ(o.indirizzo, c.indirizzo) << c.nome;
    }
}

TEST(VariableNumbers, AddressesToNumbersAndBack) {
    ladder::ConfigurazioneNumeri c = Config(256, 32, 1000, 16, 2000);
    c.NF = 64;
    // The list includes the last data word and the last counter. A round trip would still pass if
    // both directions shared one error, so the fixed numbers below are needed too.
    for (const char* a : {"DATA_05", "TIMER_03", "COUNTER_15", "DATA_255"}) {
        const std::string n = ladder::CheckIdVarFromAddress(a, c);
        EXPECT_EQ(ladder::CheckAddressFromIdVar(n, c).indirizzo, a) << a;
    }
    EXPECT_EQ(ladder::CheckIdVarFromAddress("INPUT", c), "10000");
    EXPECT_EQ(ladder::CheckIdVarFromAddress("OUTPUT", c), "11000");
    EXPECT_EQ(ladder::CheckIdVarFromAddress("FLAG_16..31", c), "12001");
    // Flag word 1 covers flags 16 to 31; the 2 stands for the input and output places before the
    // flag words, which gives 307.
    EXPECT_EQ(ladder::CheckAddressFromIdVar("12001", c).posizione, 256 + 32 + 16 + 2 + 1);
    EXPECT_EQ(ladder::CheckIdVarFromAddress("KEY_05", c), "");
    EXPECT_EQ(ladder::CheckIdVarFromAddress("DATA_", c), "");
}

}  // namespace
}  // namespace parvela::text
