#pragma once
// What the print selection dialog offers for a project: the page and alarm lists, whether the
// display and ladder sections apply, and the networks in program order.
#include <string>
#include <vector>

#include "ladder/Ladder.h"
#include "print/SelezioneStampa.h"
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

// Whether the selection puts anything on paper: the page's variables and macros go with the pages,
// pages and alarms count only where the project has some, the display and ladder boxes only where
// their section is offered, the ladder's diagram, list and comments of one network only where there
// is a network to choose. PRINT with nothing says so (kMsgNienteDaStampare) rather than print a
// blank sheet and call it done.
bool QualcosaDaStampare(const SelezioneStampa& s, const OfferteStampa& o);
constexpr int kMsgNienteDaStampare = 8721;
// What PRINT says instead when the sections left are one network's and the program has none.
constexpr int kMsgNessunaRete = 9587;

}  // namespace parvela::stampa
