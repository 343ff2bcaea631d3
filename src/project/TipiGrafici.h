#pragma once
// Which variable types are graphs, bars and dials. Their references and counts live in `Ref0`,
// `Ref1` and `Num_Ref` in place of the index fields, and the project file stores them under the
// index keys; the reader, the writer, the compiler and the decoder must agree on these sets.
#include <string_view>

namespace parvela::progetto {

// Graphs, bars and sliders: both references and the count (type word compared exactly).
inline bool TipoGrafico(std::string_view t) {
    return t == "GRAPH" || t == "GRAPH_XY" || t == "GRAPH_GAUSS" || t == "H_ISTO" || t == "V_ISTO" || t == "SLIDE";
}

// The dials: their count only.
inline bool TipoStrumento(std::string_view t) { return t == "TACHI" || t == "TACHI_2"; }

// The types whose count is `Num_Ref` rather than `nEleIndex`.
inline bool TipoConNumRef(std::string_view t) { return TipoGrafico(t) || TipoStrumento(t); }

// The pattern a time or date kind shows in place of its digits (letter case ignored), empty for the
// other types: on a text page the variable covers one cell per character of it, whatever its digits.
inline std::string_view SchemaFisso(std::string_view t) {
    auto e = [t](std::string_view w) {
        if (t.size() != w.size()) return false;
        for (size_t i = 0; i < t.size(); ++i)
            if ((t[i] >= 'a' && t[i] <= 'z' ? char(t[i] - 32) : t[i]) != w[i]) return false;
        return true;
    };
    return e("TIMER") ? "VV:VV" : e("TIME") ? "VV:VV:VV" : e("DATE") ? "VV-VV-VVVV" : e("DOW") ? "VVV" : "";
}

}  // namespace parvela::progetto
