#pragma once
#include <cstdint>
#include <string>

// The page variables' numbers of the terminal's own operands, made of the ladder's operand
// addresses; named in the variables' namespace, where the editors that number variables live.
namespace parvela::catalogo {
struct StatoTerminale;
}

namespace parvela::ladder {

// What the conversion of a variable number needs of the terminal.
struct ConfigurazioneNumeri {
    int32_t D = 0, T = 0, C = 0;   // data words, timers, counters
    int32_t Tb = 0, Cb = 0;        // timer and counter bases (TMR_Addr, CNT_Addr)
    int32_t I = 10000, O = 11000, F = 12000;  // input, output and flag-word bases
    int32_t NF = 0;                // number of flags
    bool qo735 = false;
    std::string prefissoData = "DATA_", prefissoTimer = "TIMER_", prefissoCounter = "COUNTER_";

    // From `terminale`, whose flag count it takes as its operand counts give it.
    static ConfigurazioneNumeri Di(const catalogo::StatoTerminale& terminale);
};

// A variable number turned back into its operand.
struct OperandoVariabile {
    int32_t posizione = 0;  // place in the editor's list of internal operands
    std::string indirizzo;  // address text; empty for inputs, outputs, flag words and unknown numbers
};

// The operand of a variable number (decimal text). An empty or non-numeric text gives nothing
// (position 0, empty address); the callers tell that from data word 0 by the address.
OperandoVariabile CheckAddressFromIdVar(const std::string& indexVar, const ConfigurazioneNumeri& c);

// The variable number of an operand address as the variable editor stores it for the port INTERNAL:
// DATA n, TIMER/TIM Tb+n, COUNTER Cb+n, INPUT I, OUTPUT O, a flag word F + first flag / 16. Empty
// when the text names no internal operand.
std::string CheckIdVarFromAddress(const std::string& indirizzo, const ConfigurazioneNumeri& c);

}  // namespace parvela::ladder
