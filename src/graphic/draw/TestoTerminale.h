#pragma once
// A text as the terminal draws it: the glyphs of the one glyph reader (GlifiTerminale) laid out by the
// terminal's rules, in canvas pixels. The page, alarm and menu editors, the touch-key faces and the
// dialogs' previews all stamp their texts from here, so no desktop font reaches a terminal canvas.
#include <QImage>
#include <string>

namespace parvela::grafico {

struct StileTesto {
    // 0: the 5 x 7 glyphs, one per cell. 1..8: the proportional fonts, on colour displays only (a
    // monochrome display always draws font 0).
    int font = 0;
    // Colour display: the height comes from the font's line height (halved); monochrome: one cell of
    // PixelPerColonna x PixelPerRiga per character. The Standard font is one text column a character
    // on either display.
    bool colori = false;
    // Codes 160..255 from the Cyrillic set (the project's character set is Cyrillic).
    bool cirillico = false;
    // A numeric variable in a proportional font: "." as the point picture (10), "V" as the digit
    // picture (9), anything else as the sign picture (8).
    bool segnaposto = false;
    int PixelPerColonna = 6, PixelPerRiga = 8;
};

// The text's mask at zoom `zoom` with width and height multipliers 1..4: white ink on black paper,
// one line high and wide enough for every glyph: the text's cells (Standard font), else its measured
// width or the pen's end where the zoom's rounding takes it further.
// Cells: glyph i goes to x = round(cell x i), round(cell - moltL) wide, where cell = PixelPerColonna x
// moltL x zoom. Proportional fonts: each glyph is its picture's width x moltL x zoom / 2 wide at the
// pen, and the pen moves on by that width plus 2 x zoom; codes 128..159 take the font 1 pictures (the
// 5 x 7 glyph where it has none), codes 160..255 a 5 x 7 glyph at the pen in a cell of 6 x moltL x zoom,
// as the measure counts them.
// Loads the font's widths (FontTerminale) as a side effect.
QImage MascheraTesto(const std::string& testo, int moltL, int moltA, int zoom, const StileTesto& s);

}  // namespace parvela::grafico
