#pragma once
#include <cstdint>

namespace parvela::ladder {

// The keys the ladder window's key map knows, named without any toolkit.
enum class Tasto {
    Altro, Su, Giu, Sinistra, Destra, Lettera, Meno, BarraTastierino, Canc, F5, F6, F7, F8, Ins, Invio, Esc,
    Home, PagSu, PagGiu, Fine
};

// What a key press does in the grid.
struct AzioneTasto {
    enum Tipo { Nulla, Cursore, Strumento, Comando, Inserisci, DoppioClic, Selezione, Esc } tipo = Nulla;
    int valore = 0;  // direction (0 up, 1 down, 2 left, 3 right), tool, command id, or for
                     // Inserisci: 0 row here, 1 row at the end, 2 column here, 3 column at the end
    bool operator==(const AzioneTasto&) const = default;
};

// The key map of the grid. `lettera` is the upper-case letter for Tasto::Lettera. Undo and redo
// are offered only when their menu items are enabled.
AzioneTasto MappaTasti(Tasto tasto, char lettera, bool shift, bool ctrl, bool alt, bool annullaAbilitato,
                       bool ripetiAbilitato);

}  // namespace parvela::ladder
