// The simulated terminal's answer to a memory-clear request: SYN at once, the end of the erase later.
#include "sim/SimTerminale.h"

namespace parvela::sim {

namespace {
constexpr char ACK = 0x06, SYN = 0x16;
}  // namespace

void SimTerminale::rispostaCancellazione() {
    const std::string fine = g_.fineErase.empty() ? std::string(1, ACK) : g_.fineErase;
    if (g_.synEAckInsieme) return invia(std::string(std::size_t(g_.synEAckInsieme), SYN) + fine);
    invia(std::string(1, SYN));
    // A separate read for the end of the erase: the editor empties its buffer after SYN.
    if (!g_.eraseMai) invia(fine, 30);
}

}  // namespace parvela::sim
