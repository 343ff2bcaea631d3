/*
 * Builds a variable's placeholder and counts its cells, for text pages and for graphic objects. On
 * text pages a pattern from SchemaFisso wins over digits and decimals. The counting functions
 * mirror the string builders without calling them, so a change to one must be made in the other.
 */
#include "project/CelleVariabile.h"

#include <algorithm>

#include "common/Testo.h"
#include "project/TipiGrafici.h"

namespace parvela::progetto {

namespace {

bool ConSegno(std::string_view tipo) {
    return comune::UgualiSenzaMaiuscole(tipo, "INT") || comune::UgualiSenzaMaiuscole(tipo, "INT_0");
}

// Sign, digits, point and decimals, in cells.
long Cifre(std::string_view tipo, long cifre, long punti) {
    // Negative digits count as none, and the point takes a cell only with decimals: INT with 3
    // digits and 2 decimals gives 1 + 3 + 3 = 7, as in "+VVV.VV".
    return (ConSegno(tipo) ? 1 : 0) + std::max(0L, cifre) + (punti > 0 ? punti + 1 : 0);
}

}  // namespace

std::string SegnapostoTesto(std::string_view tipo, int cifre, int punti) {
    if (const std::string_view s = SchemaFisso(tipo); !s.empty()) return std::string(s);
    std::string s(static_cast<size_t>(std::max(0, cifre)), 'V');
    if (punti > 0) s += "." + std::string(static_cast<size_t>(punti), 'V');
    return ConSegno(tipo) ? "+" + s : s;
}

// As long as the placeholder, without building it.
int CelleTesto(std::string_view tipo, int cifre, int punti) {
    const std::string_view schema = SchemaFisso(tipo);
    const long n = schema.empty() ? Cifre(tipo, cifre, punti) : long(schema.size());
    return static_cast<int>(std::max(1L, n));
}

std::string SegnapostoGrafico(int cifre, int punti, bool segno) {
    std::string s = segno ? "+" : "";
    s.append(static_cast<size_t>(std::max(0, cifre)), 'V');
    if (punti > 0) s += "." + std::string(static_cast<size_t>(punti), 'V');
    return s;
}

std::string SegnapostoGrafico(const Variabile& v) {
    return SegnapostoGrafico(v.cifreVar, v.puntoVar, v.tipoVar == "INT" || v.tipoVar == "INT_0");
}

int CelleVariabile(const Variabile& v) { return CelleTesto(v.tipoVar, v.cifreVar, v.puntoVar); }

int CelleCifre(const Variabile& v) {
    // Capped at the full width, so a pattern shorter than its digits yields the pattern's length.
    return static_cast<int>(std::min<long>(CelleVariabile(v), std::max(1L, Cifre(v.tipoVar, v.cifreVar, v.puntoVar))));
}

}  // namespace parvela::progetto
