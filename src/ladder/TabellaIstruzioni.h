#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace parvela::ladder {

// One function-box instruction.
struct IstruzioneLadder {
    std::string Nome;
    int16_t NumOperandi = 0;
    bool RefreshAmmesso = false;
    std::string AreeOperandi;
    bool Condizionale = false;
};

// 96 slots: rows 0..94 are the instructions in the editor's fixed order, slot 95 stays empty so that a
// failed scan lands on an instruction without operands.
using TabellaIstruzioni = std::array<IstruzioneLadder, 96>;

// Builds the table for a terminal: `interpretato` picks the first mnemonic forms; `canOpenODomotica`
// names row 71 RESFLAGS (else RESFLAG) on interpreted terminals; numTimer completes row 73's mask.
TabellaIstruzioni CreaTabellaIstruzioni(bool interpretato, bool canOpenODomotica, int numTimer);

// Index of the first row 0..94 whose Nome equals the mnemonic exactly, else 95.
int CercaIstruzione(const TabellaIstruzioni& tabella, const std::string& mnemonico);

}  // namespace parvela::ladder
