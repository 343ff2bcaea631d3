#pragma once
#include <cstdint>
#include <filesystem>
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

// The name of the constant with this value inside the group headed ";" + gruppo; "" when none.
std::string CostanteVestrelDaValore(const std::string& valore, const std::string& gruppo);

}  // namespace parvela::comune
