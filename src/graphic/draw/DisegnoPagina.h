#pragma once
// The page editor's one drawing pass (`DisegnaOggetti`): background, grid and every object of a page
// in list order on the painter, with the repairs the pass stores into the model.
#include <functional>
#include <string>

#include "graphic/draw/Grafico.h"
#include "graphic/draw/TestoTerminale.h"
#include "project/Progetto.h"

namespace parvela::grafico {

// Editor colours of monochrome displays.
constexpr ColoreRGB kColoreInchiostro = 0x000000, kColoreCarta = 0x0080FF;
constexpr ColoreRGB kSfondoChiaro = 0xFFFFC0, kSfondoScuro = 0xC0C000;

struct ParametriDisegno {
    int zoom = 1;
    bool colori = false;
    int X_max = 239, Y_max = 127;  // the display's last pixel column and row
    int PixelPerColonna = 6, PixelPerRiga = 8;
    int tipoGriglia = 0;           // 0 none, 1 dots, 2 lines
    ColoreRGB sfondoEditor = kSfondoChiaro;
    int lingua = 1;                // the language shown
    bool allarmi = false;          // `pagina` numbers a graphic alarm page
    // Replaces the clearing of the canvas (the alarm editor draws its black canvas and alarm window).
    std::function<void(Pittore&)> sottofondo;

    int LarghezzaTela() const { return (X_max + 1) * zoom + 1; }
    int AltezzaTela() const { return (Y_max + 1) * zoom + 1; }
};

// Draws the page; returns the number of VAR objects met (the palette disables the variable tools at
// 32). Negative positions, too small sizes, reversed lines and missing touch keys are repaired for the
// drawing only: the model is never changed by viewing it.
int DisegnaOggetti(Pittore& p, const progetto::ModelloProgetto& m, int pagina, const ParametriDisegno& d);

// The grid of text cells (`CreaGrigliaPannello`).
void CreaGrigliaPannello(Pittore& p, const ParametriDisegno& d, const std::string& coloreSfondoPagina);

// A picture string at (x, y) display pixels, keeping its own size (`DisegnaImmagineDaStringa`).
void DisegnaImmagineDaStringa(Tela t, const std::string& immagine, double x, double y, bool colori);

// The text stamp (`CreaImmagineTesto`) at (x, y) display pixels: the text's glyphs in the style's font
// (MascheraTesto); the ink keeps the colour already painted under the box (paint the box in the ink
// colour first), the paper takes `carta`; `inverso` leaves the paper black. Touch-key faces, menu
// items and alarm texts are stamped with it too.
void CreaImmagineTesto(Tela t, const std::string& testo, int moltL, int moltA, double x, double y,
                       const StileTesto& stile, ColoreRGB carta, bool inverso);
// What of a text stamped at x display pixels can show on the canvas: every character moves the pen on
// by a pixel at least, so those past the right edge are left out (a file may hold a megabyte text).
std::string TestoVisibile(Tela t, const std::string& testo, double x, const StileTesto& stile);
// The same in the 5 x 7 glyphs, one cell of cellaL x cellaA display pixels per character.
void CreaImmagineTesto(Tela t, const std::string& testo, int moltL, int moltA, double x, double y,
                       int cellaL, int cellaA, ColoreRGB carta, bool inverso);

}  // namespace parvela::grafico
