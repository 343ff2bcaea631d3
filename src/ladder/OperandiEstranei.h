#pragma once
// The operands of a ladder program that the terminal's symbol table does not hold: a program written
// for another model (another operand form, larger areas) that would otherwise load unchecked.
#include <string>
#include <string_view>
#include <vector>

#include "ladder/Ladder.h"
#include "ladder/TabellaIstruzioni.h"
#include "ladder/TabellaSimboli.h"

namespace parvela::ladder {

// The operands of one cell, as its kind uses them: a contact's or coil's address, a timer's or
// counter's address, preset and (counter) reset input, the operands a function box's instruction takes.
std::vector<std::string> OperandiComponente(const CComponente& c, const TabellaIstruzioni& istruzioni);

// Whether the table holds `indirizzo`: it has that address, or the lookup finds it by number in an
// entry of the same area word and separator.
bool OperandoTenuto(const std::string& indirizzo, const std::vector<RecordSimbolo>& tabella, const BasiAree& basi,
                    const ModelloSimboli& modello);
// Whether `testo` names an operand (an area word, a separator, a number) the table does not hold;
// constants, symbols and empty fields are none.
bool OperandoEstraneo(const std::string& testo, const std::vector<RecordSimbolo>& tabella, const BasiAree& basi,
                      const ModelloSimboli& modello);

// Every operand the program's cells use, and every address of the .lad text's symbol and comment
// sections, that names an operand (an area word, a separator, a number) the table does not hold, each
// once in the order met. An address is held when the table has it, or when the lookup finds it by
// number in an entry of the same area word and separator.
std::vector<std::string> OperandiEstranei(const CProgetto& programma, std::string_view testoLad,
                                          const TabellaIstruzioni& istruzioni,
                                          const std::vector<RecordSimbolo>& tabella, const BasiAree& basi,
                                          const ModelloSimboli& modello);

}  // namespace parvela::ladder
