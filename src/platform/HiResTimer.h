#pragma once
#include <cstdint>
#include <functional>

namespace parvela::platform {

// The program's one clock. Wait lets the user interface process its events while it waits, and
// sleeps briefly between passes instead of spinning a core. Time-outs are measured as the
// difference of two NowMs readings.
//
// All callers share one instance and therefore one start mark: a Wait that begins inside another
// Wait (from an event handled during it) moves the start mark, and the outer Wait then counts its
// time from the inner one's start.
class HiResTimer {
public:
    // Counter source: a monotonic reading in counts; counts per second given by the frequency.
    struct Counter {
        std::uint32_t low = 0;
        std::int32_t high = 0;
    };

    static HiResTimer& Instance();

    double GetFrequency() const;  // counts per second
    void StartTimer();
    void StopTimer();
    double ElapsedSeconds() const;
    static double LargeIntToDouble(Counter reading);

    void Wait(std::int32_t milliseconds);
    double NowMs();  // whole milliseconds, halves rounded to even

    // Tests: a clock running `scale` times faster than real time (waits and time-outs shrink
    // alike), or a fake counter in nanoseconds (then Wait ends early when a pass leaves the
    // counter where it was). Between passes Wait calls `sleep` with the nanoseconds it still has
    // to go, for a counter that follows real time to block until it may have moved; without it
    // Wait only pumps and never sleeps. Reset goes back to the real clock.
    void SetScale(double scale);
    void SetCounterSource(std::function<std::int64_t()> nanoseconds, std::function<void(std::int64_t)> sleep = {});
    void Reset();

private:
    HiResTimer();
    Counter Read() const;

    double frequency_;
    Counter start_{};
    Counter stop_{};
    Counter now_{};
    double scale_ = 1.0;
    std::function<std::int64_t()> fake_;
    std::function<void(std::int64_t)> fakeSleep_;
};

// Shorthands for the shared instance.
inline void Wait(std::int32_t milliseconds) { HiResTimer::Instance().Wait(milliseconds); }
inline double NowMs() { return HiResTimer::Instance().NowMs(); }

}  // namespace parvela::platform
