#pragma once
#include <string>
#include <vector>

#include "ladder/TabellaSimboli.h"

namespace parvela::ladder {

// The lines of the operand chooser for an instruction's area mask: "NUM=n" gives 0..n-1; any other
// mask is a set of area words (DATA, TIMER, COUNTER, INP, OUT, STIM, CNT, ALL_IN, ALL_OU, FLG_16,
// FLAG, SYS, FRZ, KEY, LED, BLINK, BIT) listed in that fixed order. Most operands are described
// with their symbol ("DATA.05 - SPEED"). `posizione` is the operand's place in the instruction
// (BIT lists bit numbers for the first operand, data words for the others). LABEL adds no line:
// the window asks for the label text itself.
std::vector<std::string> CaricaElencoOperandi(const std::string& maschera, int posizione, const ModelloSimboli& m,
                                              bool canOpen, const std::vector<RecordSimbolo>& tabella,
                                              const BasiAree& basi);

// The symbol the table holds for an operand (empty when none).
std::string SimboloOperando(const std::string& operando, const ModelloSimboli& m,
                            const std::vector<RecordSimbolo>& tabella, const BasiAree& basi);

// An operand followed by " - " and its symbol when the table gives it one.
std::string DescriviOperando(const std::string& operando, const ModelloSimboli& m,
                             const std::vector<RecordSimbolo>& tabella, const BasiAree& basi);

}  // namespace parvela::ladder
