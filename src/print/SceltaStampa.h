#pragma once
// What the print selection dialog offers for a project: the page and alarm lists, whether the
// display and ladder sections apply, and the networks in program order.
#include <string>
#include <vector>

#include "ladder/Ladder.h"
#include "project/Progetto.h"

namespace parvela::stampa {

struct OfferteStampa {
    bool display = true;           // the display kind is not NONE
    bool ladder = false;           // a PLC programmed in ladder
    int pagine = 0;                // the lists hold "0" to pagine - 1
    int allarmi = 0;
    std::vector<std::string> reti;  // entry i is the network whose Posizione is i: "Nome - Titolo"
};

// `display` is the terminal's display kind; `programma` the current ladder program (may be null).
OfferteStampa OfferteDi(const progetto::ModelloProgetto& p, const std::string& display, bool plc,
                        const ladder::CProgetto* programma);

}  // namespace parvela::stampa
