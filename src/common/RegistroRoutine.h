#pragma once
// The routines of windows that are reached by window name: the dialogs of a key and of a variable,
// which the editors and the cross references open on an item. Each area registers what it answers at
// start-up; a name nobody answers is an error, never a silent 0. What the areas do for the commands
// is typed (common/OperazioniAree.h).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace parvela::comune {

// A routine's result, or none when nothing answers it. The type itself is nodiscard so that a
// dropped result is flagged through a virtual call too, which a nodiscard function alone is not.
struct [[nodiscard]] EsitoRoutine : std::optional<int> {
    using std::optional<int>::optional;
    EsitoRoutine(std::optional<int> esito) : std::optional<int>(esito) {}
};

class RegistroRoutine {
public:
    using Routine = std::function<int(int argomento)>;
    // A module that dispatches its own routines by name: nullopt for a routine it does not know.
    using Modulo = std::function<std::optional<int>(std::string_view routine, int argomento)>;

    void Registra(std::string finestra, std::string routine, Routine r);
    void RegistraModulo(std::string finestra, Modulo m);

    // The routine's result, or nullopt when nothing answers it.
    [[nodiscard]] EsitoRoutine Chiama(std::string_view finestra, std::string_view routine, int argomento) const;
    bool Registrata(std::string_view finestra, std::string_view routine) const;
    // "window.routine" of each routine registered, and "window.*" of each module, in order.
    std::vector<std::string> Nomi() const;

private:
    std::map<std::pair<std::string, std::string>, Routine, std::less<>> routine_;
    std::map<std::string, Modulo, std::less<>> moduli_;
};

}  // namespace parvela::comune
