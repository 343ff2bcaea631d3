/*
 * Keeps editor descriptors in a vector scanned in registration order; lookups return pointers into
 * it, which a later Registra can invalidate.
 */
#include "shell/ui/RegistroEditori.h"

#include <algorithm>

namespace parvela::shell::ui {

void RegistroEditori::Registra(DescrittoreEditore d) {
    auto it = std::find_if(editori_.begin(), editori_.end(), [&](const auto& e) { return e.nome == d.nome; });
    // Replacing in place keeps the entry's rank in PerRuolo's first-match search.
    if (it != editori_.end()) *it = std::move(d);
    else editori_.push_back(std::move(d));
}

const DescrittoreEditore* RegistroEditori::Trova(const QString& nome) const {
    for (const DescrittoreEditore& d : editori_)
        if (d.nome == nome) return &d;
    return nullptr;
}

const DescrittoreEditore* RegistroEditori::PerRuolo(RuoloEditore ruolo, const QString& display) const {
    // Display kinds match whole, ignoring case: "text" finds "TEXT", "TEX" does not.
    for (const DescrittoreEditore& d : editori_)
        if (d.ruolo == ruolo && d.display.contains(display, Qt::CaseInsensitive)) return &d;
    return nullptr;
}

}  // namespace parvela::shell::ui
