#pragma once
// Small rules the variable editor's files share: type words, list positions and number fields.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "common/OffsetLingua.h"
#include "common/Testo.h"

namespace parvela::text::regole {

using comune::Tra;
inline bool Negativi(const std::string& t) {
    return Tra(t, {"INT", "INT_0", "GRAPH", "GRAPH_GAUSS", "GRAPH_XY", "H_ISTO", "V_ISTO", "SLIDE"});
}
inline bool ConSegno(const std::string& t) { return Tra(t, {"INT", "INT_0"}); }
// The types whose limit boxes keep a minus only in front (bars and sliders keep it where typed).
inline bool SegnoInTesta(const std::string& t) { return Tra(t, {"INT", "INT_0", "GRAPH", "GRAPH_GAUSS", "GRAPH_XY"}); }
// A minus counts only as the first character: one after it is dropped (12-3 is 123, 5- is 5), and a
// box of minus signs alone, or empty, reads 0.
inline std::string SegnoCorretto(const std::string& s) {
    if (s.find_first_not_of('-') == std::string::npos) return "0";
    std::string r(1, s[0]);
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i] != '-') r += s[i];
    return r;
}
inline bool Esadecimali(const std::string& t) { return Tra(t, {"HEXA", "BIN"}); }
inline int Posizione(const std::vector<std::string>& l, const std::string& s) {
    for (size_t i = 0; i < l.size(); ++i)
        if (comune::UgualiSenzaMaiuscole(l[i], s)) return int(i);
    return -1;
}
inline std::string Testo(int n) { return std::string(comune::TestoLingua(n)); }
// A whole number within bounds, or none.
inline std::optional<int64_t> Intero(const std::string& s, int64_t minimo, int64_t massimo) {
    const auto n = comune::InteroDecimale(s);
    if (!n || *n < minimo || *n > massimo) return std::nullopt;
    return n;
}
inline std::optional<int64_t> Esadecimale8(const std::string& s) {
    if (s.empty() || s.size() > 8) return std::nullopt;
    uint32_t v = 0;
    for (char c : s) {
        const int d = comune::CifraEsadecimale(c);
        if (d < 0) return std::nullopt;
        v = v * 16 + uint32_t(d);
    }
    return int64_t(int32_t(v));
}

}  // namespace parvela::text::regole
