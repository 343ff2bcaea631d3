#include "project/Progetto.h"

namespace parvela::progetto {

namespace {
ModelloProgetto& Istanza() {
    static ModelloProgetto p;
    return p;
}
}  // namespace

ModelloProgetto& Progetto() { return Istanza(); }

void ResetProgetto() { Istanza() = ModelloProgetto{}; }

}  // namespace parvela::progetto
