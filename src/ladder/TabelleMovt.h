#pragma once
#include <string>
#include <vector>

namespace parvela::ladder {

// One table of word values named by a MOVT box ("#" + Nome as its first operand). Values are texts,
// kept exactly as entered.
struct TabellaMOVT {
    std::string Nome;
    std::vector<std::string> Valori;
    bool operator==(const TabellaMOVT&) const = default;
};

// The largest number of values a table may hold; the window, the project file and the translation
// share it.
inline constexpr size_t kMaxValoriMovt = 65535;

}  // namespace parvela::ladder
