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

// The object kinds whose `Map` numbers a page cell holding their variable: "VAR", and the dial and
// slider words the editors take for one as well.
inline bool TipoOggettoConVariabile(std::string_view tipo) {
    return tipo == "VAR" || tipo == "TACHI" || tipo == "TACHI_2" || tipo == "SLIDE";
}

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

// The models on which a frame object is "WINKEYGRID" (the model line compared exactly). The file
// stores such a frame as "WINKEY" and the reader turns it back on these models alone.
inline bool ModelloCorniceGriglia(std::string_view rigaModello) {
    static constexpr std::string_view modelli[] = {
        "Model=HOR_610",  "Model=HOR_610D", "Model=HOR_620", "Model=BRE_620", "Model=BRE_640", "Model=BRE_760", "Model=HOR_620D",
        "Model=HOV_58",   "Model=QO_671",   "Model=QO_650D", "Model=BRE_610D", "Model=QO_690B", "Model=QO_671M", "Model=QO_685",
        "Model=QO_686",   "Model=QO_686C",  "Model=QO_671I", "Model=QO_690R", "Model=QO_735",  "Model=DUX"};
    for (std::string_view m : modelli)
        if (rigaModello == m) return true;
    return false;
}

}  // namespace parvela::progetto
