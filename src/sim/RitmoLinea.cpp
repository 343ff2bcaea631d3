#include "sim/RitmoLinea.h"

#include <algorithm>

namespace parvela::sim {

int64_t RitmoLinea::Arrivati(std::size_t n, int64_t arrivoUs) {
    int64_t inizio = arrivoUs;
    // Input that follows a late reply within its own time on the line was sent in answer to it: on
    // the line it started as much earlier as the reply was late, never before the reply was there.
    // A longer stall is the machine's, not the thread's scheduling: it is left as it happened
    // rather than made up by a burst of replies.
    const int64_t ritardo = scrittoUs_ - dovutoUs_;
    if (ritardo > 0 && ritardo <= kRecuperoMaxUs && arrivoUs - scrittoUs_ <= DurataUs(n))
        inizio = std::max(inizio - ritardo, dovutoUs_);
    dovutoUs_ = scrittoUs_ = 0;
    inizio = std::max(inizio, liberaUs_);
    liberaUs_ = inizio + DurataUs(n);
    return liberaUs_;
}

void RitmoLinea::Uscita(int64_t dovutoUs, int64_t scrittoUs) {
    dovutoUs_ = dovutoUs;
    scrittoUs_ = scrittoUs;
}

}  // namespace parvela::sim
