#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace parvela::comune {

// Rebuilds Comune().TabellaCostanti from the [Constants] section of Parvela.cfg: entry 0 empty,
// then one entry per line of the section in file order. A missing or empty file shows string 512
// and leaves entry 0 only; lines without "=" are skipped.
void CaricaValoriCostantiVestrel();
void CaricaValoriCostanti(const std::filesystem::path& file);

// The value of a constant by exact name, cut or left-filled with "0" to `larghezza` characters;
// an empty name gives ""; an unknown name gives `larghezza` zeros.
std::string CostanteVestrel(const std::string& nome, std::int16_t larghezza);

// The same, for the first constant of the name inside the group headed ";" + gruppo (as
// CostanteVestrelDaValore walks a group): none when the group lacks the name.
std::optional<std::string> CostanteVestrelNelGruppo(const std::string& nome, const std::string& gruppo,
                                                    std::int16_t larghezza);
// A code of its own group (a variable's type word in "form", its size word in "wide"): the same
// spelling in another group is another code. A name its group lacks is found through the whole table.
std::string CostanteVestrelDiGruppo(const std::string& nome, const std::string& gruppo, std::int16_t larghezza);

// The name of the constant with this value inside the group headed ";" + gruppo; "" when none.
std::string CostanteVestrelDaValore(const std::string& valore, const std::string& gruppo);

}  // namespace parvela::comune
