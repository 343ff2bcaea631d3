#pragma once
// What a routine of an editor window answers when the dispatcher or a window calls it by name: the
// editors are made on demand for the project's display kind, and each answers its own table (one
// command reaches the text or the graphic editor by the same name). Everything else the areas do
// for one another is typed (common/OperazioniAree.h).
#include <optional>

namespace parvela::comune {

// A routine's result, or none when nothing answers it. The type itself is nodiscard so that a
// dropped result is flagged through a virtual call too, which a nodiscard function alone is not.
struct [[nodiscard]] EsitoRoutine : std::optional<int> {
    using std::optional<int>::optional;
    EsitoRoutine(std::optional<int> esito) : std::optional<int>(esito) {}
};

}  // namespace parvela::comune
