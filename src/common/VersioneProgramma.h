#pragma once
// The program's version: the about box shows it and every project save writes it.

namespace parvela::comune {

inline constexpr int kVersioneMaggiore = 1, kVersioneMinore = 0, kVersioneRevisione = 0;
inline constexpr const char* kVersioneProgramma = "1.0.0";

}  // namespace parvela::comune
