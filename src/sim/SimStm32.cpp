#include <string>

#include "sim/SimTerminale.h"

namespace parvela::sim {

void SimTerminale::ackIndirizzoStm32() {
    constexpr char A = 0x79;
    invia(std::string(1, A));
    // A repeated acknowledgement: the one after it is then read where the data frame's answer belongs.
    if (statoS_ == StatoS::WAddr && blocchi_ + 1 == g_.indirizzoDoppio) invia(std::string(1, A), 20);
}

}  // namespace parvela::sim
