/*
 * Keeps one StatoShell, built on first use; a reset assigns in place, so held references stay
 * valid.
 */
#include "shell/StatoShell.h"

namespace parvela::shell {

StatoShell& Shell() {
    static StatoShell stato;
    return stato;
}

void ResetStatoShell() { Shell() = StatoShell{}; }

}  // namespace parvela::shell
