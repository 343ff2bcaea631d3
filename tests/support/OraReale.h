#pragma once
// The machine's own steady clock in milliseconds, for the tests that set the program's clock to a
// counter of their own and still need to bound their waits in real time.
#include <chrono>
#include <cstdint>

namespace parvela::test {

inline int64_t OraRealeMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace parvela::test
