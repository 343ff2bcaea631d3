#pragma once
#include <utility>

namespace parvela::test {

// Runs `ripristina` when the scope ends, however it ends: a failed ASSERT leaves the test body early,
// and program-wide state the test changed must still be put back for the tests that follow.
template <typename F>
class AllaFine {
public:
    explicit AllaFine(F ripristina) : ripristina_(std::move(ripristina)) {}
    ~AllaFine() { ripristina_(); }
    AllaFine(const AllaFine&) = delete;
    AllaFine& operator=(const AllaFine&) = delete;

private:
    F ripristina_;
};

}  // namespace parvela::test
