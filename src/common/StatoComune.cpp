/*
 * Holds the program-wide state in one function static and the keyboard listener in another, so
 * ResetComune leaves the listener in place and does not call it.
 */
#include "common/StatoComune.h"

namespace parvela::comune {

StatoComune& Comune() {
    static StatoComune stato;
    return stato;
}

void ResetComune() { Comune() = StatoComune{}; }

std::function<void()>& AscoltatoreTipoTastiera() {
    static std::function<void()> ascoltatore;
    return ascoltatore;
}

void ImpostaTipoTastiera(int tipo) {
    Comune().TipoTastiera = static_cast<std::int16_t>(tipo != 0 ? 1 : 0);
    if (const auto& a = AscoltatoreTipoTastiera()) a();
}

}  // namespace parvela::comune
