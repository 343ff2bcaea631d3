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

}  // namespace parvela::progetto
