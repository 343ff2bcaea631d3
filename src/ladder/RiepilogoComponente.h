#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ladder/Ladder.h"
#include "ladder/TabellaIstruzioni.h"
#include "ladder/TabellaSimboli.h"

namespace parvela::ladder {

// One operand row of the component panel. The caption is UTF-8 (string table), the text single-byte.
struct RigaRiepilogo {
    std::string etichetta;
    std::string testo;
    bool visibile = true;
    bool stretta = false;  // a comment was appended: the narrow font
};

// What the component panel shows for the current cell.
struct Riepilogo {
    std::string etichettaIndirizzo, indirizzo;
    std::string etichettaCommento, commento;
    std::array<RigaRiepilogo, 4> dati;
};

// The lookup of an operand in the symbol table (AnalizzaIndirizzo over the terminal's table).
using CercaSimbolo = std::function<EsitoRicercaOperando(const std::string& operando)>;

// The panel for `cella` with the captions of element kind `tipo` (callers pass its Strumento; the
// timer and counter dialog passes 8 or 9 before the cell is linked). Operands found in the table get
// ":" and the symbol, and "-" and the comment, appended; other texts are shown as they are.
Riepilogo DatiComponente(const CComponente& cella, int32_t tipo, const TabellaIstruzioni& istruzioni,
                         const CercaSimbolo& cerca);

}  // namespace parvela::ladder
