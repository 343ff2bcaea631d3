/*
 * Works out from the terminal's model line and features which tools and text sizes the palette
 * offers, and brings zoom values into the accepted set. Both choices match the model through
 * Modello; nothing here keeps state.
 */
#include "graphic/StrumentiGrafici.h"

#include <algorithm>
#include <initializer_list>

#include "common/Testo.h"

namespace parvela::grafico {

namespace {

// The whole line must equal "MODEL=" plus a name, so a line for QO_671M does not match QO_671 and
// each variant needs its own entry.
bool Modello(const std::string& riga, std::initializer_list<const char*> modelli) {
    const std::string m = comune::Maiuscolo(riga);
    return std::any_of(modelli.begin(), modelli.end(), [&](const char* x) { return m == std::string("MODEL=") + x; });
}

}  // namespace

bool StrumentoOfferto(int s, const TerminalePalette& t) {
    switch (s) {
    case 4:
    case 7: return false;
    case 20: return t.tastiTouch;
    case 21:
        return Modello(t.rigaModello, {"HOV_58", "QO_671", "QO_671M", "QO_671I", "BRE_640", "BRE_760", "QO_685", "QO_690B",
                                        "QO_690R", "QO_686", "QO_686C", "DUX", "BRE_620"});
    case 22:
        return Modello(t.rigaModello, {"HOR_610", "HOR_610D", "HOR_620", "HOR_620D", "QO_686C", "QO_735", "HOV_610",
                                        "BRE_610", "BRE_610D", "QO_671I", "QO_671", "QO_671M", "BRE_760", "HOV_58",
                                        "QO_650D", "QO_685", "QO_686", "DUX", "BRE_620", "BRE_640", "QO_690B", "QO_690R"});
    case 23: return t.colori;
    case 24: return t.canOpen || Modello(t.rigaModello, {"QO_735"});
    // Only the tools without a condition of their own get here; numbers outside 1..24 are refused.
    default: return s >= 1 && s <= 24;
    }
}

std::string CodiceDimensione(int indice) {
    // Clamping keeps the table access in range: -1 gives "D11" and 14 gives "D44".
    indice = std::clamp(indice, 0, 11);
    return "D" + std::to_string(kDimensioniTesto[indice][0]) + std::to_string(kDimensioniTesto[indice][1]);
}

std::vector<int> DimensioniOfferte(const std::string& rigaModello, bool plc, const std::vector<std::string>& varDim) {
    std::vector<int> d;
    if (Modello(rigaModello, {"QO_721", "QO_721R"})) d = {0, 1, 3, 4};
    else if (Modello(rigaModello, {"QO_735"})) d = {0, 1, 3, 4, 6, 7};
    else d = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    // Nine entries mark the general list, so the two shorter model lists never gain the large
    // sizes, even with a PLC.
    if (d.size() == 9 && (plc || Modello(rigaModello, {"HOR_610", "HOR_620"}))) d.insert(d.end(), {9, 10, 11});
    if (varDim.empty()) return d;
    // The order of the sizes stays; the result is empty when no code matches.
    std::erase_if(d, [&](int i) { return std::find(varDim.begin(), varDim.end(), CodiceDimensione(i)) == varDim.end(); });
    return d;
}

int ZoomValido(int z) { return z == 1 || z == 2 || z == 4 ? z : 1; }

int ZoomInUso(int z) { return z == 8 ? z : ZoomValido(z); }

}  // namespace parvela::grafico
