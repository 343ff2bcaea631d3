#pragma once
// What the print selection dialog asks to print; the printouts and the ladder printout read it.
#include <array>
#include <cstdint>

namespace parvela::stampa {

enum SezioneStampa : int {
    SezPagine = 0,
    SezVariabiliPagina = 1,
    SezMacro = 2,
    SezAllarmi = 3,
    SezStringhe = 4,
    SezBitStringhe = 5,
    SezLadder = 6,
    SezListaIstruzioni = 7,
    SezSimbolici = 8,
    SezOpzioni = 9,
    SezCommenti = 10,
    SezReteSola = 11,
};

struct SelezioneStampa {
    bool Confermata = false;
    std::array<bool, 12> Sezioni{};
    int16_t PaginaDa = 0, PaginaA = 0;    // as numbered in the lists, from 0 (page index = number + 1)
    int16_t AllarmeDa = 0, AllarmeA = 0;  // likewise for alarms
    int32_t NetworkScelto = 0;            // the Posizione of the only network, with SezReteSola
    bool operator==(const SelezioneStampa&) const = default;

    // The sections printed from the display's pages, and those printed from the ladder program.
    bool SezioniDisplay() const {
        return Sezioni[SezPagine] || Sezioni[SezAllarmi] || Sezioni[SezStringhe] || Sezioni[SezBitStringhe];
    }
    bool SezioniLadder() const {
        return Sezioni[SezLadder] || Sezioni[SezListaIstruzioni] || Sezioni[SezSimbolici] || Sezioni[SezCommenti];
    }
};

}  // namespace parvela::stampa
