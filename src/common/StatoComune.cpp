#include "common/StatoComune.h"

namespace parvela {

StatoComune& Comune() {
    static StatoComune stato;
    return stato;
}

void ResetComune() { Comune() = StatoComune{}; }

}  // namespace parvela
