#pragma once
#include <cstddef>
#include <optional>

namespace parvela::comune {

// A list index from the model's int counts (never negative where it is used).
constexpr std::size_t Z(int i) { return static_cast<std::size_t>(i); }

// The index of 0..n-1 nearest `vicino` (the one before first, at equal distance) for which `vale`
// holds: a list rebuilt under a selection leaves the row chosen mostly where it stood.
template <class Vale>
std::optional<int> PiuVicino(int n, int vicino, const Vale& vale) {
    for (int d = 0; vicino - d >= 0 || vicino + d < n; ++d) {
        if (vicino - d >= 0 && vicino - d < n && vale(vicino - d)) return vicino - d;
        if (vicino + d >= 0 && vicino + d < n && vale(vicino + d)) return vicino + d;
    }
    return std::nullopt;
}

}  // namespace parvela::comune
