#pragma once
// The rules of the text input dialog without its window: the text sizes offered for a font, the
// size kept when the font changes, the Cyrillic keyboard conversions and the glyph strip each
// character is previewed from.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace parvela::grafico {

// The font names of the dialog's list; the index is the terminal font number.
const std::vector<std::string>& NomiFontInput();

// The sizes offered: the model's list in order, without the sizes holding a "1" when a
// proportional font (index above 0) is chosen on a colour display.
std::vector<std::string> DimensioniOfferte(const std::vector<std::string>& varDim, int font, bool colori);
// The size selected after the list was filled for `font`: the size selected before when it is still
// offered (a proportional font keeps only sizes without "1"), else the first one; empty for an empty list.
std::string DimensioneDopoCambioFont(const std::string& prima, const std::vector<std::string>& offerte, int font);
// The size selected at opening: the caller's when offered, else the first offered (an empty size
// would give the editors text multipliers of 0).
std::string DimensioneIniziale(const std::string& richiesta, const std::vector<std::string>& offerte);

// The terminal code one typed character enters a text as: under the Cyrillic keyboard every code
// 33..126 becomes its Cyrillic terminal code. Only keys as they are typed go through it: a text
// already written holds codes, and its look-alike Cyrillic letters are also Latin keys.
int CodiceBattuto(int codice, bool tastieraCirillica);

enum class StrisciaGlifi { Normale, Cirillica, Codici128_159 };
struct Glifo {
    StrisciaGlifi striscia;
    int x;  // left of the 5-by-7 glyph in its strip
};
// The glyph a code is previewed with (`setCaratteri` 1: the Cyrillic set).
Glifo GlifoAnteprima(unsigned char codice, int setCaratteri, bool opzioneCirillica);

}  // namespace parvela::grafico

namespace parvela::grafico {

// The shared values a caller fills before showing the text dialog and reads after it closed.
struct DatiInput {
    std::string testoIniziale;    // shown at opening; the result after a cancel
    std::string testoRisultato;   // out
    std::string titolo, prompt;   // captions, UTF-8 as the string table: the code page would lose letters
    bool graficoTesto = false;    // size list, keyboard choice, special characters and preview
    std::string dimensione;       // in and out, e.g. "D11"
    bool soloNome = false;        // a plain name: no colours, no font
    std::array<int32_t, 4> colori{};  // fore, back, third, fourth; changed at once by the dialog, given back by Annulla
    int font = 0;                 // changed at once by the dialog, given back by Annulla
    int lunghezzaMassima = 0;     // 0: no limit
};

}  // namespace parvela::grafico
