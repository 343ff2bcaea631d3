#pragma once
#include <functional>

namespace parvela::ladder {

// Runs an edit of the ladder program, its symbols or MOVT tables as one edit of the project; false
// when it was refused (and not run). Empty: the edit runs as it is.
using EseguiModifica = std::function<bool(const std::function<void()>&)>;

inline bool ApplicaModifica(const EseguiModifica& esegui, const std::function<void()>& modifica) {
    if (esegui) return esegui(modifica);
    modifica();
    return true;
}

}  // namespace parvela::ladder
