/*
 * Forwards clock reads, waits and event pumping to the platform, under one process-wide time
 * scale.
 */
#include "device/Tempo.h"

#include <cmath>

#include "platform/EventPump.h"
#include "platform/HiResTimer.h"

namespace parvela::device {

namespace {
double g_scala = 1.0;
}  // namespace

int64_t Tempo::AdessoMs() { return static_cast<int64_t>(platform::NowMs()); }

void Tempo::Attendi(int ms) { platform::Wait(ms); }

int Tempo::MsReali(int64_t ms) {
    if (ms <= 0) return 0;
    // Rounded up so that a short positive wait never becomes 0: 5 ms at scale 0.01 gives 1.
    return static_cast<int>(std::ceil(static_cast<double>(ms) * g_scala));
}

void Tempo::ImpostaScala(double s) {
    g_scala = s > 0 ? s : 1.0;
    platform::HiResTimer::Instance().SetScale(1.0 / g_scala);
}

void Tempo::Pompa() { platform::PumpEvents(); }

}  // namespace parvela::device
