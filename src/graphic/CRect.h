#pragma once
// The graphic editors' working rectangle in canvas pixels (display pixels times the zoom), with the
// loads and stores between it and a graphic object's geometry and the editors' hit tests.
#include <algorithm>
#include <cstdint>

#include "project/Progetto.h"

namespace parvela::grafico {

// What a store needs besides the zoom: the display's last pixel column and row (X_max, Y_max as the
// terminal state holds them) and the text cell size, for circles and gauge radii.
struct MisureDisplay {
    int32_t X_max = 0;
    int32_t Y_max = 0;
    int LarghezzaCella = 6;
    int AltezzaCella = 8;
};

// The farthest from the origin a display coordinate of a file is taken in the editors' sums and
// drawing: beyond any display and the terminal's 16-bit coordinates, and times any zoom still far
// inside 32 bits, so an object a file places absurdly far is drawn and selected out there.
constexpr double kCoordinataMassima = 32767;
inline double CoordinataEntro(double v) { return std::clamp(v, -kCoordinataMassima, kCoordinataMassima); }

class CRect {
public:
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;

    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    void SetWidth(int32_t w) { Right = Left + w; }
    void SetHeight(int32_t h) { Bottom = Top + h; }

    // Loads from an object of a page or alarm page (`SetRectToCtrl`, `SetRectToCtrlAlrm`) or a face
    // object of a touch key (`SetRectangle`, `faccia` true: always the plain-rectangle rule).
    void Carica(const progetto::FunzioneGrafica& f, int zoom, bool faccia = false);
    // Stores into an object (`SetCtrlToRect`, `SetCtrlToRectAlrm`). `variabili` is the page's cell
    // list whose entry `Map` a VAR object's variable is (nullptr: none); gauge radii are derived only
    // when `pagina` (the page editor), not on alarm pages.
    void Salva(progetto::FunzioneGrafica& f, int zoom, const MisureDisplay& d,
               std::vector<progetto::Cella>* variabili, bool pagina);
    // Stores into a face object of a touch key (`SetControl`).
    void SalvaFaccia(progetto::FunzioneGrafica& f, int zoom);

    void NormalizeRect();
    bool PtInRect(double x, double y) const;
    bool PtBordoRect(double x, double y) const;
    bool PtInLine(double x, double y) const;
};

}  // namespace parvela::grafico
