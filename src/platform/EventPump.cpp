/*
 * Keeps one program-wide pump callback and two counters of live operation marks, raised on
 * construction and lowered on destruction.
 */
#include "platform/EventPump.h"

#include <utility>

namespace parvela::platform {
namespace {

EventPump& Pump() {
    static EventPump pump;
    return pump;
}

int& Profondita() {
    static int depth = 0;
    return depth;
}

int& Stampe() {
    static int stampe = 0;
    return stampe;
}

}  // namespace

void InstallEventPump(EventPump pump) { Pump() = std::move(pump); }

void PumpEvents() {
    if (Pump()) Pump()();
}

OperazioneLunga::OperazioneLunga(Genere genere) : genere_(genere) {
    // Counted, not flagged: when the inner of two nested operations ends, the depth goes from 2 to
    // 1 and InCorso() stays true.
    ++Profondita();
    if (genere_ == Genere::Stampa) ++Stampe();
}
OperazioneLunga::~OperazioneLunga() {
    --Profondita();
    if (genere_ == Genere::Stampa) --Stampe();
}
bool OperazioneLunga::InCorso() { return Profondita() > 0; }
bool OperazioneLunga::StampaInCorso() { return Stampe() > 0; }

}  // namespace parvela::platform
