#pragma once
#include <string>
#include <utility>
#include <vector>

#include "ladder/Ladder.h"
#include "ladder/NumeriVariabile.h"
#include "ladder/TabellaSimboli.h"
#include "project/Progetto.h"

namespace parvela::ladder {

// A symbol and the address it belongs to now: the address kept when its own entry still carries the
// symbol (case ignored), else the address of the first entry that carries it; otherwise the address
// kept, with its present symbol.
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
// function-box operands that are addresses move with their entry's previous symbol. True when a
// cell changed.
bool PropagaSimboliLadder(CProgetto& programma, const std::vector<RecordSimbolo>& tabella,
                          const std::vector<std::string>& precedenti, const BasiAree& basi, const ModelloSimboli& m);

// While one lives, PropagaSimboliLadder on `programma` keeps each network it changes as it was
// before its first change: an edit of one network whose dialog carried a symbol into others takes
// them into its undo step. The innermost one counts; the user interface's thread only.
class RetiPrimaDellaPropagazione {
public:
    explicit RetiPrimaDellaPropagazione(const CProgetto& programma);
    ~RetiPrimaDellaPropagazione();
    RetiPrimaDellaPropagazione(const RetiPrimaDellaPropagazione&) = delete;
    RetiPrimaDellaPropagazione& operator=(const RetiPrimaDellaPropagazione&) = delete;
    // The index in the program's Networks of each network changed, and that network as it was.
    std::vector<std::pair<size_t, CNetwork>> reti;
    // The one for `programma`, or null.
    static RetiPrimaDellaPropagazione* Di(const CProgetto& programma);
    void Tieni(size_t indice, const CNetwork& rete);

private:
    const CProgetto& programma_;
    RetiPrimaDellaPropagazione* esterna_;
};

// The variable number a page variable takes on the INTERNAL port when it moves to `indirizzo`
// (DATA, TIMER, COUNTER, INPUT, OUTPUT and flag addresses); any other address keeps `attuale`.
std::string IdVariabileDaIndirizzo(const std::string& indirizzo, const std::string& attuale,
                                   const ladder::ConfigurazioneNumeri& numeri);

// Carries a symbol edit into the page variables of one language that sit on the terminal's own
// memory ("INTERNAL"): a variable whose operand's previous symbol is now carried by another entry
// takes that entry's number, and the string list bound to it has the old number replaced by the new
// one in its name. Returns whether anything changed.
bool PropagaSimboliPagine(progetto::Lingua& lingua, const std::vector<RecordSimbolo>& tabella,
                          const std::vector<std::string>& precedenti, const BasiAree& basi, const ModelloSimboli& m,
                          const ladder::ConfigurazioneNumeri& numeri);

}  // namespace parvela::ladder
