#pragma once
#include <cstddef>
#include <cstdint>

namespace parvela::sim {

// The moments of a serial line at a set rate (10 bits a byte) as the terminal's UART lives them.
// The pseudo-terminal hands the bytes over whole, and the simulator's thread, unlike a UART, wakes
// up late and writes late. That lateness is the simulator's, not the line's: a reply written late
// is made up on the request that answers it, so it does not add up over a poll of many exchanges.
// Times in microseconds of one monotonic clock.
class RitmoLinea {
public:
    explicit RitmoLinea(int baud = 0) : baud_(baud) {}
    int Baud() const { return baud_; }

    int64_t DurataUs(std::size_t byte) const {
        return baud_ > 0 ? static_cast<int64_t>(byte) * 10 * 1000000 / baud_ : 0;
    }
    // n bytes that were there to read from `arrivoUs`: the moment the last of them was on the line.
    int64_t Arrivati(std::size_t n, int64_t arrivoUs);
    // The reply due on the line at `dovutoUs` started to be written at `scrittoUs`.
    void Uscita(int64_t dovutoUs, int64_t scrittoUs);
    // The most lateness made up.
    static constexpr int64_t kRecuperoMaxUs = 50000;

private:
    int baud_;
    int64_t liberaUs_ = 0;   // the incoming line is busy until then
    int64_t dovutoUs_ = 0;   // the last reply's moment on the line
    int64_t scrittoUs_ = 0;  // and when it was written
};

}  // namespace parvela::sim
