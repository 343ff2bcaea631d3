#pragma once
// One table of routines per window, by the names the dispatcher and the menus call them. A name the
// table does not have is a miss the caller sees (nullopt), never a silent 0.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace parvela::comune::ui {

// A window's own routine table over its class.
template <class Finestra>
using TabellaRoutine = std::map<std::string, std::function<int(Finestra&, int argomento)>, std::less<>>;

template <class Finestra>
std::optional<int> ChiamaTabella(const TabellaRoutine<Finestra>& tabella, Finestra& finestra, std::string_view routine,
                                 int argomento) {
    const auto r = tabella.find(routine);
    if (r == tabella.end()) return std::nullopt;
    return r->second(finestra, argomento);
}

// The routines of a window body as a registry holds them: nullopt also when the body is not the
// class the routine was written for.
using RoutineCorpo = std::function<std::optional<int>(QWidget& corpo, int argomento)>;
using TabellaRoutineCorpo = std::map<std::string, RoutineCorpo, std::less<>>;

template <class Finestra>
TabellaRoutineCorpo RoutineDi(const TabellaRoutine<Finestra>& tabella) {
    TabellaRoutineCorpo r;
    for (const auto& [nome, routine] : tabella)
        r[nome] = [routine = routine](QWidget& corpo, int argomento) -> std::optional<int> {
            auto* finestra = dynamic_cast<Finestra*>(&corpo);
            if (!finestra) return std::nullopt;
            return routine(*finestra, argomento);
        };
    return r;
}

}  // namespace parvela::comune::ui
