/*
 * Finds the uses of one address by building its full name from the area, the separator and the
 * typed text, then copying the rows whose first cell equals that name. The comparison is for
 * equality, so "DATA_1" does not find "DATA_10".
 */
#include "xref/RicercaRiferimenti.h"

#include "common/Testo.h"

namespace parvela::xref {
namespace {

const char* const kParole[NumeroAree] = {"DATA", "FLAG", "SYS", "KEY", "LED", "INP",
                                         "OUT",  "TIM",  "CNT", "BLINK", "FRZ", "RTF"};

}  // namespace

std::string ChiaveRicerca(int area, bool interpretato, const std::string& testo) {
    if (area < 0 || area >= NumeroAree) return {};
    return std::string(kParole[area]) + (interpretato ? "." : "_") + testo;
}

Lista Cerca(const Lista& lista, int area, bool interpretato, const std::string& testo) {
    Lista trovate;
    if (testo.empty() || area < 0 || area >= NumeroAree) return trovate;
    const std::string chiave = ChiaveRicerca(area, interpretato, testo);
    std::string lunga;
    // The long form swaps the three-letter word alone: "TIM_05" also gives "TIMER_05", and
    // "CNT_05" gives "COUNTER_05".
    if (area == AreaTimer) lunga = "TIMER" + chiave.substr(3);
    else if (area == AreaCounter) lunga = "COUNTER" + chiave.substr(3);
    // A sorted list holds each address in one run of rows: each is upper-cased once.
    uint32_t ultimo = 0;
    bool uguale = false;
    for (size_t r = 0; r < lista.size(); ++r) {
        const uint32_t n = lista.NumeroCella(r, 0);
        if (n == 0) continue;
        // A row with the same cell number as the one before reuses its verdict; 0 is skipped
        // above, so the first numbered row is compared.
        if (n != ultimo) {
            const std::string a = comune::Maiuscolo(lista.Cella(r, 0));
            uguale = a == chiave || (!lunga.empty() && a == lunga);
            ultimo = n;
        }
        if (uguale) trovate.AggiungiDa(lista, r);
    }
    return trovate;
}

}  // namespace parvela::xref
