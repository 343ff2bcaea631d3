#pragma once
// The values every fitted option is tried with, at each place that checks it: the bounds and one
// past them, a negative, a number no field holds, text that is not a whole number, and empty.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "project/CampiAdattati.h"

namespace parvela::test {

struct CasoCampo {
    std::string testo;
    std::optional<std::int64_t> valore;  // what the field carries; none when it is refused
};

inline std::vector<CasoCampo> CasiCampo(const progetto::CampoAdattato& c) {
    auto dentro = [&c](std::int64_t v) {
        return v >= c.minimo && v <= c.massimo ? std::optional<std::int64_t>(v) : std::nullopt;
    };
    return {
        {std::to_string(c.minimo - 1), std::nullopt},
        {std::to_string(c.minimo), c.minimo},
        {std::to_string(c.massimo), c.massimo},
        {std::to_string(c.massimo + 1), std::nullopt},
        {"-1", dentro(-1)},
        {"70000", dentro(70000)},
        {"1e300", std::nullopt},
        {"abc", std::nullopt},
        {"12x", std::nullopt},
        {"", 0},
    };
}

// A position or size of a graphic object takes the same cases, and a fraction the editor may leave
// (a zoomed circle's half pixel) rounded half to even, as it was drawn.
inline std::vector<CasoCampo> CasiMisura(const progetto::CampoAdattato& c) {
    std::vector<CasoCampo> r = CasiCampo(c);
    r.push_back({"12.5", 12});
    r.push_back({"13.5", 14});
    // Half past the top: up to the next even number, beyond the field when the top is odd.
    r.push_back({std::to_string(c.massimo) + ".5", c.massimo % 2 ? std::nullopt : std::optional<std::int64_t>(c.massimo)});
    return r;
}

}  // namespace parvela::test
