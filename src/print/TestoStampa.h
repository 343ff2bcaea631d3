#pragma once
// Texts as a printout handles them: the project's are single-byte, what is printed is UTF-8, and the
// width of a column or of a line is counted in characters, not bytes.
#include <cstddef>
#include <string>
#include <string_view>

#include "common/Codifica.h"

namespace parvela::stampa {

inline std::string U(const std::string& s) { return comune::DaSingoloByte(s); }

inline std::size_t Caratteri(std::string_view t) {
    std::size_t n = 0;
    for (char c : t) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

}  // namespace parvela::stampa
