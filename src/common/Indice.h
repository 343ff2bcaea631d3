#pragma once
#include <cstddef>

namespace parvela::comune {

// A list index from the model's int counts (never negative where it is used).
constexpr std::size_t Z(int i) { return static_cast<std::size_t>(i); }

}  // namespace parvela::comune
