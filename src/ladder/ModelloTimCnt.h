#pragma once
#include <array>
#include <string>
#include <vector>

#include "ladder/ContestoDialoghi.h"
#include "ladder/Ladder.h"
#include "ladder/ModelloFunzione.h"

namespace parvela::ladder {

// The timer and counter dialog without its window. Row 0 is the element's number, row 1 the
// preset, row 2 the counter's reset.
class ModelloTimCnt {
public:
    ModelloTimCnt(ContestoDialoghi& c, bool timer) : c_(c), timer_(timer) {}

    bool Timer() const { return timer_; }
    // The chooser lines of row 0: every timer (counter) bit with its symbol.
    std::vector<std::string> VociNumeri() const;

    void Carica(const CComponente& comp);
    void CambiaDato(int n, const std::string& testo);
    void CambiaSimbolo(int n, const std::string& testo);
    void Sfoglia(int n);
    void ScriviSimbolo(int n);
    bool Ok(CComponente& comp);
    void Annulla();

    std::array<RigaOperando, 3> righe;
    std::string commento;
    bool commentato = false;
    bool hex = false;
    bool simboliModificati = false;

private:
    ContestoDialoghi& c_;
    bool timer_;
    bool caricamento_ = false;
};

}  // namespace parvela::ladder
