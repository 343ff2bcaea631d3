#pragma once
#include <cstdint>
#include <string>

#include "ladder/Ladder.h"

namespace parvela::ladder {

// Outcome of the wiring check: on failure, the cell (0-based) that carries the dangling flag.
struct EsitoControllo {
    bool valido = true;
    int32_t riga = 0;
    int32_t colonna = 0;
};

// Checks that every unmasked element is joined on each side its wire flags claim; stops at the first
// failing cell in collection order. Function boxes are never reported.
EsitoControllo ControllaNetwork(const CNetwork& network);

// The message shown for a failed check, in the interface language given by its offset (0, 10000,
// 20000); UTF-8 for the message box, the network name converted from the project's text.
std::string MessaggioControllo(const CNetwork& network, const EsitoControllo& esito, int offsetLingua);

}  // namespace parvela::ladder
