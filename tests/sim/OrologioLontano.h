#pragma once
// A program clock for tests against a far end on a pseudo-terminal that answers on its own thread.
// It runs at the protocol's pace, but stands still while the far end has work in hand (a request
// not read yet, an answer due and not yet on the editor's side): a loaded machine that holds the
// far end back holds the editor's time-outs back with it, and only the protocol's own times decide.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

#include <poll.h>

#include "platform/HiResTimer.h"
#include "sim/Pty.h"

namespace parvela::sim {

// Bytes the other side wrote that `fd` has not read yet, those still inside the pair included.
inline bool DaLeggere(int fd) { return InIngresso(fd); }

// After a write on the master side: until the bytes can be read on the slave side (the system
// hands them over on a thread of its own), at most `msMax` real milliseconds, as the editor may
// have read them already.
inline void AttendiConsegna(int slave, int msMax = 20) {
    if (slave < 0) return;
    pollfd p{slave, POLLIN, 0};
    ::poll(&p, 1, msMax);
}

class OrologioLontano {
public:
    // `inLavoro(ora)`: the far end has work in hand at time `ora` (an answer due by then counts).
    // `prossimoNs`: when its next answer is due on this clock (none: the largest value); the clock
    // stops there until that answer went. `velocita`: protocol milliseconds per real millisecond
    // (the inverse of Tempo's scale). `attendi(ora, limite)`: blocks while the far end has work in
    // hand at `ora`, at most until `limite`, and says whether it is done; none: its work is looked
    // at every 100 microseconds.
    using Attesa = std::function<bool(int64_t, std::chrono::steady_clock::time_point)>;
    OrologioLontano(std::function<bool(int64_t)> inLavoro, std::function<int64_t()> prossimoNs, double velocita = 1.0,
                    Attesa attendi = {})
        : inLavoro_(std::move(inLavoro)),
          prossimo_(std::move(prossimoNs)),
          attendi_(std::move(attendi)),
          velocita_(velocita),
          realePrima_(Reale()) {
        platform::HiResTimer::Instance().SetCounterSource([this] { return Avanza(); },
                                                          [this](int64_t ns) { Dormi(ns); });
    }
    ~OrologioLontano() { platform::HiResTimer::Instance().SetCounterSource({}); }
    OrologioLontano(const OrologioLontano&) = delete;
    OrologioLontano& operator=(const OrologioLontano&) = delete;

    // The time now, for the far end's own schedule (nanoseconds). Takes no lock: the far end may
    // read it under its own.
    int64_t Ora() const { return ora_; }

private:
    static int64_t Reale() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // Read by the editor: the real time passed since its last reading, at the protocol's pace,
    // counts once the far end has nothing in hand; the time it waited for the far end does not.
    // Bounded, so a far end that never settles cannot hang the test.
    int64_t Avanza() {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        bool atteso = false;
        for (;;) {
            int64_t ora = 0;
            {
                std::lock_guard<std::mutex> l(m_);
                ora = ora_;
                if (!inLavoro_(ora) || std::chrono::steady_clock::now() >= limite) {
                    // After a wait, a nanosecond: a clock that reads the same twice ends the
                    // program's Wait early (HiResTimer), and that wait must still run its length.
                    const int64_t reale = Reale();
                    const int64_t passo =
                        atteso ? 1 : static_cast<int64_t>(static_cast<double>(reale - realePrima_) * velocita_);
                    ora_ = std::max(ora, std::min(ora + passo, prossimo_()));
                    realePrima_ = reale;
                    return ora_;
                }
            }
            atteso = true;
            if (attendi_) attendi_(ora, limite);
            else std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    // The program's Wait between two readings, `ns` still to go: asleep for as long as this clock
    // takes to run them, or to reach the far end's next answer, whose moment it stops at; a
    // millisecond at most, so the far end's own schedule keeps moving meanwhile.
    void Dormi(int64_t ns) {
        const int64_t resta = std::min(ns, prossimo_() - ora_);
        if (resta <= 0) return;  // that answer is due: the next reading waits for it
        const double reale = std::min(static_cast<double>(resta) / velocita_, 1e6);
        std::this_thread::sleep_for(std::chrono::nanoseconds(static_cast<int64_t>(reale)));
    }

    std::function<bool(int64_t)> inLavoro_;
    std::function<int64_t()> prossimo_;
    Attesa attendi_;
    double velocita_;
    mutable std::mutex m_;
    std::atomic<int64_t> ora_{0};
    int64_t realePrima_;
};

}  // namespace parvela::sim
