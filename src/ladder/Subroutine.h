#pragma once
#include <string>
#include <string_view>

#include "ladder/Ladder.h"

namespace parvela::ladder {

// The .sub text of the networks at positions primo..ultimo, in position order, ended by "END".
std::string TestoSub(const CProgetto& programma, int32_t primo, int32_t ultimo);

// One past the highest number that ends a network name of the program (its last four characters;
// 1 for none).
int32_t CercaIndiceValido(const CProgetto& programma);

// Result of merging a .sub text into a .lad text.
struct EsitoFusione {
    enum Esito { Fusa, SubVuota, SubNonValida, TroppiNetwork } esito = SubVuota;
    std::string testo;         // the merged .lad text when Fusa
    int32_t primaPosizione = 0;  // positions of the imported networks: primaPosizione .. + quanti - 1
    int32_t quanti = 0;
};

// Merges the networks of a .sub text into the .lad text of `programma` (its work file), in front of
// the network at position `p` when `prima`, else after the last one. The imported networks get
// fresh names from CercaIndiceValido on and fresh positions; the later networks move on. A .sub
// whose networks lack a name, size or position line is refused (SubNonValida), and so is a program
// file (a line naming a program) and one with a network or cell line before its first network; one
// whose names would pass Net_9999 gives TroppiNetwork; a text without a line gives SubVuota, while
// one that holds no network (only its END line) merges as the work text unchanged.
EsitoFusione FondiSubroutine(std::string_view lad, std::string_view sub, const CProgetto& programma, bool prima,
                             int32_t p);

}  // namespace parvela::ladder
