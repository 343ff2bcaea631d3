#include "common/StatoComune.h"

namespace parvela::comune {

StatoComune& Comune() {
    static StatoComune stato;
    return stato;
}

void ResetComune() { Comune() = StatoComune{}; }

}  // namespace parvela::comune
