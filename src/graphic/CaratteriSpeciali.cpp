/*
 * Turns picker cells into character codes, lists the cells in code order for the grid, and inserts
 * a picked code into a text. The two index mappings never give the same code for their own cells,
 * so each grid place is taken once.
 */
#include "graphic/CaratteriSpeciali.h"

#include <algorithm>

namespace parvela::grafico {

int TrovaIdCarSpeciale(int i) {
    if (i >= 0 && i <= 25) return i + 65;
    if (i >= 26 && i <= 51) return i + 71;
    if (i >= 52 && i <= 82) return i - 19;
    // Code 92 is skipped between 91 and 93 because picture cell 104 supplies it.
    if (i == 83) return 91;
    if (i >= 84 && i <= 86) return i + 9;
    if (i >= 87 && i <= 89) return i + 36;
    if (i == 90) return 32;
    if (i == 91) return 64;
    if (i == 92) return 96;
    return i;
}

int CodiceCellaImmagine(int i) {
    static const int speciali[] = {129, 132, 134, 142, 143, 145, 146, 147, 153, 158, 159};  // 107..117
    if (i >= 0 && i <= 95) return i + 160;
    if (i >= 96 && i <= 103) return i - 96;
    if (i == 104) return 92;
    if (i == 105 || i == 106) return i + 21;
    if (i >= 107 && i <= 117) return speciali[i - 107];
    return i;
}

std::vector<CellaPicker> CellePicker(bool displayColori) {
    std::vector<CellaPicker> celle;
    for (int i = 0; i <= 92; ++i) celle.push_back({TrovaIdCarSpeciale(i), false, i});
    // Stopping at 106 leaves out the cells taken from `speciali`.
    for (int i = 0; i <= (displayColori ? 117 : 106); ++i) celle.push_back({CodiceCellaImmagine(i), true, i});
    std::sort(celle.begin(), celle.end(), [](const CellaPicker& a, const CellaPicker& b) { return a.codice < b.codice; });
    return celle;
}

// Every caller gets the same object, created on the first call.
StatoPicker& Picker() {
    static StatoPicker s;
    return s;
}

void InserisciInTesto(std::string& testo, int& posizione, int codice) {
    // A position outside the text is pulled to its nearest end: 9 in "AB" appends, and the
    // position becomes 3.
    const size_t dove = static_cast<size_t>(std::clamp(posizione, 0, static_cast<int>(testo.size())));
    testo.insert(dove, 1, static_cast<char>(codice));
    posizione = static_cast<int>(dove) + 1;
}

}  // namespace parvela::grafico
