/*
 * Routes a call by window and routine name to a registered handler: the exact pair first, then the
 * window's module, else no result. Registering the same name again replaces the earlier handler.
 */
#include "common/RegistroRoutine.h"

namespace parvela::comune {

void RegistroRoutine::Registra(std::string finestra, std::string routine, Routine r) {
    routine_[{std::move(finestra), std::move(routine)}] = std::move(r);
}

void RegistroRoutine::RegistraModulo(std::string finestra, Modulo m) { moduli_[std::move(finestra)] = std::move(m); }

// Looks at exact pairs only: a routine that just a module answers gives false.
bool RegistroRoutine::Registrata(std::string_view finestra, std::string_view routine) const {
    return routine_.count(std::pair<std::string, std::string>(finestra, routine)) != 0;
}

std::vector<std::string> RegistroRoutine::Nomi() const {
    std::vector<std::string> nomi;
    for (const auto& [chiave, r] : routine_) nomi.push_back(chiave.first + "." + chiave.second);
    for (const auto& [finestra, m] : moduli_) nomi.push_back(finestra + ".*");
    return nomi;
}

EsitoRoutine RegistroRoutine::Chiama(std::string_view finestra, std::string_view routine, int argomento) const {
    // An exact match is final: even an empty result from it does not fall through to the module.
    if (auto it = routine_.find(std::pair<std::string, std::string>(finestra, routine)); it != routine_.end())
        return it->second(argomento);
    if (auto it = moduli_.find(finestra); it != moduli_.end()) return it->second(routine, argomento);
    return std::nullopt;
}

}  // namespace parvela::comune
