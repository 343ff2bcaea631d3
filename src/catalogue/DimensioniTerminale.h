#pragma once
#include "common/StatoComune.h"

#include <functional>
#include <string>
#include <vector>

namespace parvela::catalogo {

// The project's expansion modules, owned by the project options: the count, and each module's
// type from entry 1 ("3" is a module with 16 points, every other type has 8).
struct EspansioniProgetto {
    std::int16_t NumeroEspansioni = 0;
    std::vector<std::string> TipoEspansione = std::vector<std::string>(1);
};

// The project model installs where the expansion modules are read from; without one the project
// has none.
void ImpostaFonteEspansioni(std::function<EspansioniProgetto()> fonte);

// Works the operand counts of the terminal's model out into Comune().Dimensioni.
struct StatoTerminale;
void CalcolaDimensioniTerminale(const StatoTerminale& t);
// The same over explicit inputs (the model's configuration and the expansion modules).
struct ConfigurazioneTerminale;
comune::DimensioniTerminale CalcolaDimensioni(const ConfigurazioneTerminale& config, const EspansioniProgetto& espansioni);
// The operand counts of a project on terminal `t` with `espansioni`. The program-wide terminal's are
// Comune().Dimensioni, which its model load and the options' OK keep; another terminal's are worked
// out from it as a load works them out.
comune::DimensioniTerminale DimensioniDi(const StatoTerminale& t, const EspansioniProgetto& espansioni);

// The number of items; 0 for an empty text. When the text is the terminal model's Keys value, each
// range also records its size: an "F_" range in NumTastiFunzione, any other in
// NumTastiIntervallo. A range whose last number is below its first counts 0.
std::int16_t ContaElementiLista(const StatoTerminale& t, const std::string& lista);

}  // namespace parvela::catalogo
