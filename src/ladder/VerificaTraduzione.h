#pragma once
#include <string>
#include <vector>

#include "ladder/Ladder.h"

namespace parvela::ladder {

// Whether the instruction lines of one network compute, for each of its coils, the condition the
// diagram draws: power from the rail through closed contacts and wires, left to right, and along
// the vertical links. Only networks of contacts, coils and wires with every pair of wire flags
// agreeing are judged, and only while every line reads as a load, a combination or an output of
// their operands; a coil whose operand is also read by a contact of the network is read back in
// the same scan and is not judged either. Up to 12 operands every combination of their values is
// tried, beyond that a fixed sample of 4,096.
struct EsitoVerifica {
    bool giudicata = false;  // the network and its lines are of the kind judged
    bool corretta = true;    // false: the lines give another condition (or none) for `uscita`
    std::string uscita;      // the operand of the first coil found wrong
};

EsitoVerifica VerificaTraduzione(const CNetwork& network, const std::vector<std::string>& righe);

// The lines of a network of contacts, coils and wires built from its branches taken as series and
// parallel connections: for each point of the diagram that feeds coils, top to bottom, the loads
// and combinations of the condition reaching it (a branch of several elements as a load of its own
// and ORLD or ANDLD), then its coils. An edge contact is always a load of its own, so its edge is
// kept. Empty when the network holds anything else, a masked or unconditional element, or
// branches that are not series and parallel ones (a bridge), or a coil fed from the rail alone.
std::vector<std::string> TraduzioneStrutturale(const CNetwork& network, bool interpretato);

}  // namespace parvela::ladder
