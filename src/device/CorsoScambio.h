#pragma once
#include <cstdint>

namespace parvela::device::debug {

class ScambioMemoria;

// The course of one exchange on a port as its owner (the debugger's poll, the ladder's on-line monitor)
// lives through it: judged once, as soon as its reply is in or its wait has run out. An exchange judged
// at its time-out still holds the line, quietly, until its late reply has come or can no longer come:
// only then may the next request go out, so no reply is taken for a later request's.
class CorsoScambio {
public:
    explicit CorsoScambio(ScambioMemoria& scambio) : s_(scambio) {}

    // The owner has just started an exchange on it.
    void Avviato() {
        inVolo_ = true;
        giudicato_ = false;
    }
    // The exchange just started ended as it began (unsent: a call already lost, a port fault): over and
    // free at once, with no judging to come. False otherwise, the exchange left as it was.
    bool FinitoAllAvvio(int64_t oraMs);

    struct Passo {
        bool giudica = false;     // judge the exchange now: its reply is in, or none came in time
        bool libera = false;      // the line is free: the next request may go
        bool rilasciata = false;  // freed now, the exchange having been judged at an earlier step
    };
    // Drives the exchange; with none under way the line is free.
    Passo Avanza(int64_t oraMs);

    // An exchange is under way, or holds the line after being judged.
    bool InVolo() const { return inVolo_; }
    // The exchange under way has been judged: it only holds the line.
    bool Giudicato() const { return inVolo_ && giudicato_; }

private:
    ScambioMemoria& s_;
    bool inVolo_ = false;
    bool giudicato_ = false;
};

}  // namespace parvela::device::debug
