#pragma once
// How many rounds a fuzz test of the suite runs: PARVELA_FUZZ_ROUNDS, or the test's own number. On a
// busy machine a test stops early once a floor of rounds is done and its time budget is spent, so
// that the suite's time limit never decides the outcome. PARVELA_FUZZ_SECONDS sets the budget
// (0: none, every round runs).
#include <chrono>
#include <cstdlib>

namespace parvela::test {

class GiriFuzz {
public:
    explicit GiriFuzz(int predefiniti, std::chrono::seconds budget = std::chrono::seconds(60), int minimo = 200)
        : giri_(Env("PARVELA_FUZZ_ROUNDS", predefiniti)),
          minimo_(minimo),
          budget_(std::chrono::seconds(Env("PARVELA_FUZZ_SECONDS", int(budget.count())))),
          inizio_(std::chrono::steady_clock::now()) {}

    // Whether round `giro` (from 0) runs.
    bool Ancora(int giro) const {
        if (giro >= giri_) return false;
        if (giro < minimo_ || budget_.count() == 0) return true;
        return std::chrono::steady_clock::now() - inizio_ < budget_;
    }
    int Giri() const { return giri_; }

private:
    static int Env(const char* nome, int predefinito) {
        const char* v = std::getenv(nome);
        return v != nullptr && *v != '\0' ? std::atoi(v) : predefinito;
    }
    int giri_;
    int minimo_;
    std::chrono::seconds budget_;
    std::chrono::steady_clock::time_point inizio_;
};

}  // namespace parvela::test
