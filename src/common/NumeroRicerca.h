#pragma once
// The rules of the number boxes that search an operand by its number (symbol editor, cross references).
#include <string>

namespace parvela::comune {

// As typed: digits only, at most five; a value above 65535 becomes "65535".
inline std::string FiltraTestoRicerca(const std::string& testo) {
    std::string s;
    for (char c : testo)
        if (c >= '0' && c <= '9' && s.size() < 5) s += c;
    if (s.size() == 5 && s > "65535") s = "65535";
    return s;
}

// When the box loses the focus: empty becomes "00", a single digit gets a leading zero.
inline std::string CompletaTestoRicerca(const std::string& testo) {
    if (testo.empty()) return "00";
    if (testo.size() == 1) return "0" + testo;
    return testo;
}

}  // namespace parvela::comune
