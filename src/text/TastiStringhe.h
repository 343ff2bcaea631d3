#pragma once
// The editing rules the two string windows share, without windows: which keys on the grid open the
// in-place editor or run a toolbar command, the terminal code a typed key becomes under the
// Cyrillic keyboard, and the glyphs of the preview.
#include <string>
#include <vector>

#include "graphic/InputTesto.h"

namespace parvela::text {

// Key codes as the windows pass them (the platform's virtual keys) and the modifier mask.
namespace Tasto {
constexpr int Invio = 13, Esc = 27, Spazio = 32, PagSu = 33, PagGiu = 34, Fine = 35, Inizio = 36, Sinistra = 37,
              Su = 38, Destra = 39, Giu = 40, Canc = 46, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117;
constexpr int Shift = 1, Ctrl = 2, Alt = 4;
}  // namespace Tasto

// A key on the string editor's grid: a toolbar command by its button key, the in-place editor
// opened with a typed code (0: empty or, on a non-empty cell, its whole text selected), or nothing.
struct AzioneGriglia {
    enum Tipo { Niente, Comando, Apri } tipo = Niente;
    std::string comando;
    int codice = 0;
};
AzioneGriglia TastoGrigliaEditStringhe(int tasto, int shift);

// The toolbar command of a shortcut key ("" for none): the string editor's and the text table's.
std::string EditStringheTastiSceltaRapida(int tasto, int shift);
std::string TabStringheTastiSceltaRapida(int tasto, int shift);

// What the in-place editor opens with for a key: -1 for none (Page Up, Page Down, Home), 0 for a
// key below 32, else the key's code.
int CodiceApertura(int tasto);

// The terminal code one typed character enters a cell as: grafico::CodiceBattuto.
using grafico::CodiceBattuto;

// The preview's glyphs of a cell's terminal codes, one per character from x = 2 every 8 pixels;
// none with the standard set.
std::vector<grafico::Glifo> PianoAnteprima(const std::string& testo, int setCaratteri);
constexpr int kAnteprimaX0 = 2, kAnteprimaPasso = 8, kAnteprimaLarghezza = 6, kAnteprimaAltezza = 13;

}  // namespace parvela::text
