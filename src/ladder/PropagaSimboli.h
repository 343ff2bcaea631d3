#pragma once
#include <string>
#include <vector>

#include "ladder/Ladder.h"
#include "ladder/TabellaSimboli.h"

namespace parvela::ladder {

// A symbol and the address it belongs to now: when some entry carries the symbol (case ignored),
// its address; otherwise the address kept, with its present symbol.
struct SimboloIndirizzo {
    std::string simbolo;
    std::string indirizzo;
};
SimboloIndirizzo RisolviSimboloIndirizzo(const std::string& simbolo, const std::string& indirizzo,
                                         const std::vector<RecordSimbolo>& tabella, const BasiAree& basi,
                                         const ModelloSimboli& m);

// Carries a symbol edit into the ladder cells. `precedenti` holds each entry's symbol before the
// edit. Contacts, coils, timers and counters follow the symbol they show (moving to the entry that
// carries it now, else showing their address's present symbol) and take the address's comment;
// function-box operands that are addresses move with their entry's previous symbol.
void PropagaSimboliLadder(CProgetto& programma, const std::vector<RecordSimbolo>& tabella,
                          const std::vector<std::string>& precedenti, const BasiAree& basi, const ModelloSimboli& m);

}  // namespace parvela::ladder
