/*
 * Converts segment macro options between their two stored texts and ParametriSegment, and builds
 * and searches the address list that the stored position indexes. `voci` is that list's length;
 * with no entries the period LED option is neither read nor written.
 */
#include "keys/MacroSegment.h"

#include <algorithm>
#include <cmath>

#include "common/ListaIntervalli.h"
#include "common/Testo.h"

namespace parvela::tasti {

ParametriSegment LeggiParametriSegment(const std::string& p1, const std::string& p2, int voci) {
    // Only bits 0 to 10 are options: a larger stored number keeps its low bits rather than turning
    // every option on. A negative or absurd text reads as none.
    const double v = std::nearbyint(comune::Val(p1));
    // The finite and positive test must precede the cast. For example 3331 keeps 1283, which is
    // 1024 + 256 + 3: segments 0 and 1, f10f11 and ledPeriodi.
    const unsigned bit = std::isfinite(v) && v > 0 ? static_cast<unsigned>(std::fmod(v, 2048.0)) : 0u;
    ParametriSegment s;
    for (size_t n = 0; n < 8; ++n) s.segmenti[n] = (bit >> n) & 1u;
    s.f10f11 = bit & 0x100u;
    s.consecutivi = bit & 0x200u;
    s.ledPeriodi = (bit & 0x400u) && voci > 0;
    const double pos = comune::Val(p2);
    s.posizione = pos >= 0 && pos < voci ? static_cast<int>(pos) : 0;
    return s;
}

std::pair<std::string, std::string> ScriviParametriSegment(const ParametriSegment& s, int voci) {
    unsigned bit = 0;
    for (size_t n = 0; n < 8; ++n)
        if (s.segmenti[n]) bit |= 1u << n;
    if (s.f10f11) bit |= 0x100u;
    if (s.consecutivi) bit |= 0x200u;
    // The position is stored only with ledPeriodi; otherwise it goes back to "0".
    std::string p2 = "0";
    if (s.ledPeriodi && voci > 0) {
        bit |= 0x400u;
        p2 = std::to_string(s.posizione >= 0 && s.posizione < voci ? s.posizione : 0);
    }
    return {std::to_string(bit), p2};
}

std::vector<std::string> IndirizziPeriodi(const std::string& data, const std::string& prefisso) {
    std::vector<std::string> r;
    if (comune::Maiuscolo(data) == "NONE" || data.empty()) return r;
    const comune::Estremi e = comune::LeggiEstremi(data, 6);
    // Both ends are included, and the cap bounds the list for a huge range.
    for (int i = e.inferiore; i <= e.superiore && r.size() < 32768; ++i)
        r.push_back(prefisso + (i >= 0 && i < 10 ? "0" : "") + std::to_string(i));
    return r;
}

// Only the text is upper-cased, not the entries. Returning 0 means either the first entry or no
// match.
int CercaIndirizzoPeriodi(const std::vector<std::string>& voci, const std::string& testo) {
    const std::string t = comune::Maiuscolo(testo);
    for (size_t i = 0; i < voci.size(); ++i)
        if (!t.empty() && voci[i] == t) return int(i);
    return 0;
}

}  // namespace parvela::tasti
