#pragma once
// The uses of operands on the display pages: page variables that read the terminal's own memory,
// and key macros that take an operand address.
#include <string>

#include "project/Progetto.h"
#include "ladder/NumeriVariabile.h"
#include "xref/GriglieRiferimenti.h"

namespace parvela::xref {

struct ContestoPagine {
    std::string display;  // TEXT, GRAPHIC or NONE (any case)
    std::string keys;     // TOUCH for a touch screen (any case)
    int32_t nCols = 0;
    // Numbers of the variables: data, timer and counter bases, the flag-word base F and the
    // number of flags NF; the data and timer prefixes.
    ladder::ConfigurazioneNumeri numeri;
    std::string prefissoData = "DATA_", prefissoFlag = "FLAG_", prefissoOut = "OUT_";
    std::string testoVariabile = "Variable", testoTasto = "Key";  // the VAR / KEY column
    CercaSimbolo simbolo;
};

// The page-use lists of pages 1.. of language 1, each sorted. A terminal without a display has none.
Liste UsiPagine(const progetto::ModelloProgetto& p, const ContestoPagine& c);

}  // namespace parvela::xref
