// The simulated terminal on a test's clock: its replies' moments, and what that clock waits for.

#include <chrono>
#include <limits>

#include "sim/Pty.h"
#include "sim/SimTerminale.h"

namespace parvela::sim {

// The test's clock counts nanoseconds while the queue's moments are in microseconds, hence the
// division.
int64_t SimTerminale::oraUs() const {
    if (orologio_) return orologio_() / 1000;
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void SimTerminale::seguiOrologio(std::function<int64_t()> oraNs) {
    std::lock_guard<std::mutex> l(m_);
    orologio_ = std::move(oraNs);
}

// Call with the lock held. Work is pending while bytes are unread or being handled, a reply is
// being delivered, or the first queued one is due.
bool SimTerminale::inLavoroOra(int64_t oraNs) const {
    return inLettura_ || inConsegna_ || InIngresso(master_) ||
           (!uscita_.empty() && uscita_.front().quando * 1000 <= oraNs);
}

bool SimTerminale::inLavoro(int64_t oraNs) const {
    std::lock_guard<std::mutex> l(m_);
    return inLavoroOra(oraNs);
}

// The wait releases the lock so the terminal's thread can progress. False means it was still busy
// at the deadline.
bool SimTerminale::attendiLavoro(int64_t oraNs, std::chrono::steady_clock::time_point limite) const {
    std::unique_lock<std::mutex> l(m_);
    return mossa_.wait_until(l, limite, [&] { return !inLavoroOra(oraNs); });
}

int64_t SimTerminale::prossimaUscitaNs() const {
    std::lock_guard<std::mutex> l(m_);
    // An empty queue gives the largest value, so a minimum taken over several moments ignores it.
    return uscita_.empty() ? std::numeric_limits<int64_t>::max() : uscita_.front().quando * 1000;
}

SimTerminale::Puntualita SimTerminale::puntualita() const {
    std::lock_guard<std::mutex> l(m_);
    return puntualita_;
}

std::vector<SimTerminale::Momenti> SimTerminale::momenti() {
    std::lock_guard<std::mutex> l(m_);
    std::vector<Momenti> v(momenti_.begin(), momenti_.end());
    // Emptied under the same lock, so each exchange is handed out once.
    momenti_.clear();
    return v;
}

}  // namespace parvela::sim
