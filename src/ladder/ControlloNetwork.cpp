/*
 * Compares an element's wire flags with the facing flags of its neighbours and words the first
 * mismatch as a message naming the network, row and column.
 */
#include "ladder/ControlloNetwork.h"

#include "common/Codifica.h"
#include "common/TabellaStringhe.h"

namespace parvela::ladder {

EsitoControllo ControllaNetwork(const CNetwork& n) {
    const int32_t w = n.Dimensione_X, h = n.Dimensione_Y;
    // False also where there is no cell, so a missing neighbour leaves a flag dangling.
    auto flag = [&n](int32_t x, int32_t y, bool CComponente::*campo) {
        const CComponente* c = n.Componente(x, y);
        return c && c->*campo;
    };
    for (const auto& pc : n.Componenti()) {
        const CComponente& c = *pc;
        // Skipped only as the element under test: its flags still answer for its neighbours.
        if (c.Strumento == StrVuoto || c.Commentato) continue;
        const int32_t x = c.Coord_X, y = c.Coord_Y;
        const bool sinistra = x <= 0 || !c.Contact_Left || flag(x - 1, y, &CComponente::Contact_Right);
        // The last column is not exempt as the first is: with w = 12, a right flag at x = 11
        // fails, a left flag at x = 0 passes.
        const bool destra = x >= w || !c.Contact_Right || (x != w - 1 && flag(x + 1, y, &CComponente::Contact_Left));
        const bool sopra = y <= 0 || !c.Contact_Top || flag(x, y - 1, &CComponente::Contact_Bottom);
        const bool sotto = y >= h || !c.Contact_Bottom || (y != h - 1 && flag(x, y + 1, &CComponente::Contact_Top));
        if (c.Strumento == StrFunzione) continue;
        if (!(sinistra && destra && sopra && sotto)) return {false, y, x};
    }
    return {};
}

std::string MessaggioControllo(const CNetwork& n, const EsitoControllo& e, int offsetLingua) {
    // Shown in a box: UTF-8, with the network's name converted from the project's text.
    std::string m = "Network : " + comune::DaSingoloByte(n.Nome);
    m += comune::TestoTabella(offsetLingua + 515);
    // Row and column are printed 0-based, as the check returns them.
    m += std::to_string(e.riga) + " - ";
    m += comune::TestoTabella(offsetLingua + 434);
    m += " : " + std::to_string(e.colonna) + " !";
    return m;
}

}  // namespace parvela::ladder
