#pragma once
// The special-character and Cyrillic pickers without windows: which cells the grid has, the code of
// each, and where a pick goes.
#include <string>
#include <vector>

namespace parvela::grafico {

// A text cell's index (lblSpeciale) to its character code; any other index is its own code.
int TrovaIdCarSpeciale(int indice);
// A picture cell's index (imgSpeciale) to its character code.
int CodiceCellaImmagine(int indice);

struct CellaPicker {
    int codice = 0;
    bool immagine = false;  // drawn as the terminal's glyph (imgSpeciale), else as a character (lblSpeciale)
    int indice = 0;         // index in its control array
    int riga() const { return codice / 32; }
    int colonna() const { return codice % 32; }
};
// Every cell of the grid; the picture cells of codes 128..159 only on colour displays.
std::vector<CellaPicker> CellePicker(bool displayColori);

// State the two pickers share (one is open at a time).
struct StatoPicker {
    int CarSpeciale = -1;         // the code picked last; -1 none
    std::string FormCarSpeciali;  // the window that receives the picks
    int PosizioneInserimento = 0; // characters before the insertion point of a dialog's text box
    bool CarSpecialiAperto = false;
};
StatoPicker& Picker();

// A pick into a dialog's text box: the character goes at `posizione`, which then moves past it.
void InserisciInTesto(std::string& testo, int& posizione, int codice);

constexpr int kTitoloCaratteriSpeciali = 367;

}  // namespace parvela::grafico
