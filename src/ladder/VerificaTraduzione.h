#pragma once
#include <string>
#include <vector>

#include "ladder/Ladder.h"

namespace parvela::ladder {

// The line the translation built for a box, a timer or a counter that takes the condition
// reaching its left side as a coil does (no test, no bit load).
struct UscitaTradotta {
    const CComponente* cella = nullptr;
    std::string testo;
};

struct EsitoVerifica {
    bool giudicata = false;  // the network and its lines are of the kind judged
    bool corretta = true;    // false: the lines give another condition (or none) for `uscita`
    std::string uscita;      // the operand (a box's mnemonic) of the first output found wrong
};

// Whether the instruction lines of one network compute, for each of its outputs (coils, and the
// boxes, timers and counters whose lines `altre` gives), the condition the diagram draws: power
// from the rail through closed contacts and wires, left to right, and along the vertical links.
// Only networks of contacts, wires and such outputs, none masked or unconditional, none but a compare
// box passing its condition on to its right (a contact closed on equality, whose line `altre` gives)
// and every pair of wire flags agreeing, are judged, and only while every
// line reads as a load, a combination or one of those outputs, no contact reading an output the
// lines wrote before it (a latch read before its coil is written is judged: the value of the last
// scan is one more operand). Up to 12 operands every combination of their values is tried, beyond
// that a fixed sample of 4,096.
EsitoVerifica VerificaTraduzione(const CNetwork& network, const std::vector<std::string>& righe,
                                 const std::vector<UscitaTradotta>& altre = {});

// The lines of a network judged as above, built from its branches taken as series and parallel
// connections: for each point of the diagram that feeds outputs, top to bottom, the loads and
// combinations of the condition reaching it (a branch of several elements as a load of its own and
// ORLD or ANDLD), then its outputs (the lines of `altre` for boxes, timers and counters). An edge
// contact is always a load of its own, so its edge is kept. Empty when the network is not of that
// kind, its branches are not series and parallel ones (a bridge), it holds a compare box passing its
// result on, or an output is fed from the rail alone.
std::vector<std::string> TraduzioneStrutturale(const CNetwork& network, bool interpretato,
                                               const std::vector<UscitaTradotta>& altre = {});

}  // namespace parvela::ladder
