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

}  // namespace

void InstallEventPump(EventPump pump) { Pump() = std::move(pump); }

void PumpEvents() {
    if (Pump()) Pump()();
}

OperazioneLunga::OperazioneLunga() { ++Profondita(); }
OperazioneLunga::~OperazioneLunga() { --Profondita(); }
bool OperazioneLunga::InCorso() { return Profondita() > 0; }

}  // namespace parvela::platform
