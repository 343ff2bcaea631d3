#pragma once
// The simulated terminal's clock for the program: a test whose far end is the simulator decides its
// time-outs only on what the simulator leaves unanswered.
#include <chrono>
#include <cstdint>
#include <limits>

#include "sim/OrologioLontano.h"
#include "sim/SimTerminale.h"

namespace parvela::test {

// A simulated terminal's replies on a program clock that stands still while the terminal has work
// in hand (sim::OrologioLontano), at `velocita` times real time otherwise: a time-out decides only
// what the terminal leaves unanswered, however late a loaded machine lets the simulator run. The
// terminal's delays keep their length in real time against a program clock running `velocita`
// times as fast, so their order against the program's own waits stays the one the tests mean.
class OrologioDelSimulatore {
public:
    OrologioDelSimulatore(sim::SimTerminale& s, double velocita)
        : sim_(s),
          orologio_([&s, velocita](int64_t ora) { return s.inLavoro(static_cast<int64_t>(static_cast<double>(ora) / velocita)); },
                    [&s, velocita] {
                        const int64_t p = s.prossimaUscitaNs();
                        const double v = static_cast<double>(p) * velocita;
                        return v >= 9e18 ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(v);
                    },
                    velocita,
                    [&s, velocita](int64_t ora, std::chrono::steady_clock::time_point limite) {
                        return s.attendiLavoro(static_cast<int64_t>(static_cast<double>(ora) / velocita), limite);
                    }) {
        sim_.seguiOrologio([this, velocita] { return static_cast<int64_t>(static_cast<double>(orologio_.Ora()) / velocita); });
    }
    ~OrologioDelSimulatore() { sim_.seguiOrologio({}); }
    OrologioDelSimulatore(const OrologioDelSimulatore&) = delete;
    OrologioDelSimulatore& operator=(const OrologioDelSimulatore&) = delete;

private:
    sim::SimTerminale& sim_;
    sim::OrologioLontano orologio_;
};

}  // namespace parvela::test
