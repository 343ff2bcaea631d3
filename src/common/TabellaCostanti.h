#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/StatoComune.h"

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

// The lookups of one table, by group and value (as CostanteVestrelDaValore) and by name (the first
// entry of the name), from a copy of the table: a decode or a compile asks for thousands of values
// and would otherwise walk the table for each.
class IndiceCostanti {
public:
    explicit IndiceCostanti(const std::vector<VoceCostante>& tabella);
    // "" when the group has no constant of the value.
    const std::string& DaValore(std::string_view valore, std::string_view gruppo) const;
    const VoceCostante* PerNome(std::string_view nome) const;
    bool Di(const std::vector<VoceCostante>& tabella) const;  // built from a table of these entries

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class T>
    using Mappa = std::unordered_map<std::string, T, Hash, std::equal_to<>>;
    std::vector<VoceCostante> voci_;
    Mappa<Mappa<std::size_t>> perGruppo_;  // group -> value -> entry
    Mappa<std::size_t> perNome_;
};

// The index of Comune().TabellaCostanti as it stands, built again only once the table's contents
// changed; its holder keeps it while the table changes meanwhile.
std::shared_ptr<const IndiceCostanti> IndiceCostantiVestrel();

}  // namespace parvela::comune
