#pragma once
#include <string>

#include "ladder/Ladder.h"

// The instruction list's words as the writers of a network's lines spell them, in the interpreted
// ladder's dialect or the PLC compiler's, padded to the operand's column where an operand follows.
namespace parvela::ladder::il {

// A contact's load (LD), its series (AND) or its parallel (OR) join, open or closed.
enum class Unione { Carica, Serie, Parallelo };
inline const char* Contatto(Unione u, bool aperto, bool interpretato) {
    switch (u) {
        case Unione::Carica: return aperto ? "LD        " : interpretato ? "LDNOT     " : "LD_NOT    ";
        case Unione::Serie: return aperto ? "AND       " : interpretato ? "ANDNOT    " : "AND_NOT   ";
        case Unione::Parallelo: return aperto ? "OR        " : interpretato ? "ORNOT     " : "OR_NOT    ";
    }
    return "";
}
// The load of an edge contact: `stato` 1 rising, 2 falling.
inline const char* Fronte(int stato, bool interpretato) {
    return stato == 1 ? (interpretato ? "@LD" : "RISE") : (interpretato ? "%LD" : "FALL");
}
// A coil's output, plain or negated (the interpreted dialect's negated one a column short, as
// the terminals read it).
inline const char* Bobina(bool negata, bool interpretato) {
    return !negata ? "OUT       " : interpretato ? "OUTNOT   " : "OUT_NOT   ";
}
// The join of the last two blocks, in series or in parallel, as a line of its own.
inline const char* Blocchi(bool serie, bool interpretato) {
    return serie ? (interpretato ? "    ANDLD" : "    AND_LD") : (interpretato ? "    ORLD" : "    OR_LD");
}
// The symbol an element's operand bears, after the operand.
inline std::string NotaSimbolo(const CComponente& c) { return c.Dato1.empty() ? std::string() : "       ;;; " + c.Dato1; }
// A compare box: run on the condition reaching it, it leaves that condition and its equality.
inline bool BoxConfronto(const std::string& m) { return m == "CMP" || m == "LCMP" || m == "CMPZ" || m == "CMPF"; }

}  // namespace parvela::ladder::il
