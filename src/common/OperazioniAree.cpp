/*
 * Collects the names of unset entries by testing each one as a bool, in OgniVoce's order.
 */
#include "common/OperazioniAree.h"

namespace parvela::comune {

std::vector<std::string_view> OperazioniAree::Mancanti() const {
    std::vector<std::string_view> m;
    OgniVoce(*this, [&m](const auto& voce, std::string_view nome) {
        if (!voce) m.push_back(nome);
    });
    return m;
}

}  // namespace parvela::comune
