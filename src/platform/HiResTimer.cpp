/*
 * Measures time and waits on a steady nanosecond clock, which can be scaled or replaced by a
 * supplied counter. Read() is the single source of readings, split into two 32-bit halves and
 * joined again as a double before the division by the frequency. Wait() shares start_ and stop_
 * with StartTimer() and StopTimer(), so it overwrites a measurement in progress.
 */
#include "platform/HiResTimer.h"

#include "platform/EventPump.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace parvela::platform {
namespace {

constexpr double kNanosecondsPerSecond = 1e9;
// Longest sleep between two event passes: short enough that windows stay responsive and the
// wait ends close to its target, long enough not to keep a core busy.
constexpr std::chrono::microseconds kPassoMassimo{1000};

std::int64_t SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

HiResTimer::Counter Split(std::int64_t value) {
    HiResTimer::Counter c;
    c.low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) & 0xFFFFFFFFu);
    // The high half keeps the sign: -1 splits into high -1 and low 4294967295, which
    // LargeIntToDouble joins back to -1.
    c.high = static_cast<std::int32_t>(value >> 32);
    return c;
}

}  // namespace

HiResTimer& HiResTimer::Instance() {
    static HiResTimer timer;
    return timer;
}

HiResTimer::HiResTimer() : frequency_(kNanosecondsPerSecond) {}

double HiResTimer::GetFrequency() const { return frequency_; }

HiResTimer::Counter HiResTimer::Read() const {
    if (fake_) return Split(fake_());
    const std::int64_t ns = SteadyNanoseconds();
    // Skips the trip through double, which would round counts above 2^53.
    if (scale_ == 1.0) return Split(ns);
    return Split(static_cast<std::int64_t>(static_cast<double>(ns) * scale_));
}

void HiResTimer::StartTimer() { start_ = Read(); }
void HiResTimer::StopTimer() { stop_ = Read(); }

double HiResTimer::LargeIntToDouble(Counter reading) {
    return static_cast<double>(reading.high) * 4294967296.0 + static_cast<double>(reading.low);
}

double HiResTimer::ElapsedSeconds() const {
    return LargeIntToDouble(stop_) / frequency_ - LargeIntToDouble(start_) / frequency_;
}

void HiResTimer::Wait(std::int32_t milliseconds) {
    StartTimer();
    stop_ = start_;
    const double target = static_cast<double>(milliseconds) / 1000.0;
    for (;;) {
        const Counter prima = stop_;
        PumpEvents();
        StopTimer();
        const double remaining = target - ElapsedSeconds();
        // Tested after the pump, so a wait of zero or less still makes one event pass.
        if (remaining <= 0) break;
        if (fake_) {
            // A fake counter moves only when the test moves it; a frozen one ends the wait
            // rather than hang the test.
            if (stop_.low == prima.low && stop_.high == prima.high) break;
            if (fakeSleep_) fakeSleep_(static_cast<std::int64_t>(remaining * kNanosecondsPerSecond));
            continue;
        }
        // What remains is in scaled time: 10 ms left at scale 2 is 5 ms of real time, slept in
        // steps of at most 1 ms.
        const auto real = std::chrono::duration<double>(remaining / scale_);
        const auto step = std::chrono::duration_cast<std::chrono::microseconds>(real);
        std::this_thread::sleep_for(step < kPassoMassimo ? step : kPassoMassimo);
    }
}

double HiResTimer::NowMs() {
    now_ = Read();
    // Uses its own now_, leaving a running measurement alone; 2.6 ms comes back as 3.
    return std::nearbyint(LargeIntToDouble(now_) / frequency_ * 1000.0);
}

// Zero, negative and NaN all become 1.0, since Wait() divides by the scale.
void HiResTimer::SetScale(double scale) { scale_ = scale > 0 ? scale : 1.0; }

void HiResTimer::SetCounterSource(std::function<std::int64_t()> nanoseconds, std::function<void(std::int64_t)> sleep) {
    fake_ = std::move(nanoseconds);
    fakeSleep_ = fake_ ? std::move(sleep) : nullptr;
}

void HiResTimer::Reset() {
    scale_ = 1.0;
    fake_ = nullptr;
    fakeSleep_ = nullptr;
    start_ = stop_ = now_ = Counter{};
}

}  // namespace parvela::platform
