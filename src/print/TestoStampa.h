#pragma once
// Texts as a printout handles them: the project's are single-byte, what is printed is UTF-8, and the
// width of a column or of a line is counted in characters, not bytes.
#include <cstddef>
#include <string>
#include <string_view>

#include "common/Codifica.h"
#include "common/RigaFile.h"

namespace parvela::stampa {

inline std::string U(const std::string& s) { return comune::DaSingoloByte(s); }

inline std::size_t Caratteri(std::string_view t) { return comune::CaratteriUtf8(t); }

}  // namespace parvela::stampa
