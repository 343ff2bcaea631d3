#pragma once
// Processor time of the whole test process, all its threads, for the bounds that catch work growing
// out of proportion with hostile input: a machine loaded beside the test stretches the wall clock
// far past such a bound (a full run beside other builds did), not the work done.
#include <ctime>

namespace parvela::test {

class TempoProcessore {
public:
    TempoProcessore() : inizio_(Ora()) {}
    double Secondi() const { return Ora() - inizio_; }

private:
    static double Ora() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    }
    double inizio_;
};

}  // namespace parvela::test
