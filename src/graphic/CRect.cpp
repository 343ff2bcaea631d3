/*
 * Converts between an object's geometry, kept as text in display pixels, and a rectangle
 * multiplied by the zoom, and tests points against that rectangle. The object's type decides what
 * Attr and Attr2 mean: the second end of a line, a circle's diameter (Attr alone), or a width and
 * height. Storing can also change the rectangle itself and copy the new size into the variable
 * linked to the object. The hit tests do not reorder the sides, so they expect Left <= Right, and
 * the rectangle tests also Top <= Bottom.
 */
#include "graphic/CRect.h"

#include <cmath>
#include <string>

#include "common/Testo.h"

namespace parvela::grafico {

namespace {

// `piu` is already in canvas pixels and is added after scaling: with X 10, Attr 20 and zoom 2,
// Left is 20 and Right is 40 + 20 = 60.
int32_t Carica1(const std::string& campo, int zoom, int32_t piu = 0) {
    return comune::AInt32(CoordinataEntro(comune::Val(campo)) * zoom + piu);
}

std::string Div(int32_t v, int zoom) { return std::to_string(zoom == 0 ? v : v / zoom); }

// Sides of a few pixels would give a zero or negative radius once the margin is taken off, hence
// the minimum of 1.
int16_t Raggio(double r) {
    const double v = comune::ArrotondaPari(r);
    return comune::AInt16(v < 1 ? 1 : v);
}

}  // namespace

void CRect::Carica(const progetto::FunzioneGrafica& f, int zoom, bool faccia) {
    const std::string tipo = faccia ? std::string() : comune::Maiuscolo(f.Tipo);
    Left = Carica1(f.X, zoom);
    Top = Carica1(f.Y, zoom);
    if (tipo == "LINE") {
        Right = Carica1(f.Attr, zoom);
        Bottom = Carica1(f.Attr2, zoom);
    } else if (tipo == "CIRCLE") {
        Right = Carica1(f.Attr, zoom, Left);
        Bottom = Carica1(f.Attr, zoom, Top);
    } else {
        Right = Carica1(f.Attr, zoom, Left);
        Bottom = Carica1(f.Attr2, zoom, Top);
    }
}

void CRect::Salva(progetto::FunzioneGrafica& f, int zoom, const MisureDisplay& d,
                  std::vector<progetto::Cella>* variabili, bool pagina) {
    const std::string tipo = comune::Maiuscolo(f.Tipo);
    if (tipo == "LINE") {
        // The two ends are swapped as pairs to put the left one first. Sorting the sides
        // separately, as NormalizeRect does, would turn a rising line into a falling one.
        const bool scambia = Left > Right;
        f.X = Div(scambia ? Right : Left, zoom);
        f.Y = Div(scambia ? Bottom : Top, zoom);
        f.Attr = Div(scambia ? Left : Right, zoom);
        f.Attr2 = Div(scambia ? Top : Bottom, zoom);
        return;
    }
    NormalizeRect();
    f.X = Div(Left, zoom);
    f.Y = Div(Top, zoom);
    if (tipo == "CIRCLE") {
        const int32_t x = Left / zoom, y = Top / zoom;
        // The shorter side becomes the diameter, cut to stay within the display: at x = 200 with
        // X_max 239, 60 becomes 39. The rectangle is then resized to match what was stored.
        int32_t diam = std::min(Width(), Height()) / zoom;
        if (x + diam > d.X_max) diam = d.X_max - x;
        if (y + diam > d.Y_max) diam = d.Y_max - y;
        f.Attr = std::to_string(diam);
        SetWidth(diam * zoom);
        SetHeight(diam * zoom);
        return;
    }
    f.Attr = Div(Width(), zoom);
    f.Attr2 = Div(Height(), zoom);
    if (tipo != "VAR" || !variabili) return;
    // Map is a 0-based index; when it is out of range the geometry is still stored and no variable
    // is touched.
    const long n = comune::ParteIntera(comune::Val(f.Map));
    if (n < 0 || n >= static_cast<long>(variabili->size())) return;
    progetto::Variabile& v = (*variabili)[static_cast<size_t>(n)].Var.Modifica();
    const std::string t = comune::Maiuscolo(v.tipoVar);
    const double w = comune::Val(f.Attr), h = comune::Val(f.Attr2);
    // These kinds keep their size in the variable too: the width as text in bitIndex, the height
    // as a number in tMaxENG.
    if (t == "V_ISTO" || t == "H_ISTO" || t == "GRAPH" || t == "GRAPH_GAUSS" || t == "GRAPH_XY" || t == "SLIDE") {
        v.bitIndex = f.Attr;
        v.tMaxENG = h;
    } else if (t == "TACHI" && pagina) {
        // The radius comes from the shorter side, measured in cells along that side. An odd count
        // gives up one cell first: a side of 40 with cells of 8 is 5 cells, (40 - 8) / 2 - 2 = 14,
        // while 48 is 6 cells and gives 22.
        const bool alto = h >= w;
        const double lato = alto ? w : h, cella = alto ? d.LarghezzaCella : d.AltezzaCella;
        const long celle = cella > 0 ? comune::AInt64(lato / cella) : 0;
        const double r = celle % 2 != 0 ? (lato - cella) / 2 - 2 : lato / 2 - 2;
        v.Num_Ref = Raggio(r);
    } else if (t == "TACHI_2" && pagina) {
        v.Num_Ref = Raggio(h >= w ? w - 2 : h - 2);
    }
}

void CRect::SalvaFaccia(progetto::FunzioneGrafica& f, int zoom) {
    NormalizeRect();
    f.X = Div(Left, zoom);
    f.Y = Div(Top, zoom);
    f.Attr = Div(Width(), zoom);
    f.Attr2 = Div(Height(), zoom);
}

void CRect::NormalizeRect() {
    if (Right < Left) std::swap(Left, Right);
    if (Bottom < Top) std::swap(Top, Bottom);
}

// The right and bottom edges are outside, so rectangles that touch never both claim a point and an
// empty one contains none.
bool CRect::PtInRect(double x, double y) const { return Left <= x && x < Right && Top <= y && y < Bottom; }

bool CRect::PtBordoRect(double x, double y) const {
    auto in = [](double v, double a, double b) { return a <= v && v <= b; };
    return (in(x, Left - 1, Left + 1) && in(y, Top, Bottom)) || (in(x, Right - 1, Right + 1) && in(y, Top, Bottom)) ||
           (in(y, Top - 1, Top + 1) && in(x, Left, Right)) || (in(y, Bottom - 1, Bottom + 1) && in(x, Left, Right));
}

bool CRect::PtInLine(double x, double y) const {
    // Tolerance in canvas pixels, used around the bounding box and then horizontally around the
    // line.
    constexpr double m = 6;
    if (x < Left - m || x > Right + m) return false;
    if (Top < Bottom ? (y < Top - m || y > Bottom + m) : (y < Bottom - m || y > Top + m)) return false;
    const double dx = std::abs(static_cast<double>(Right - Left)), dy = std::abs(static_cast<double>(Bottom - Top));
    // A horizontal line is settled by the box test alone, and leaving here avoids dividing by
    // zero.
    if (dy == 0) return true;
    // Column of the line at height y: from (0,0) to (100,50), y = 25 gives 100 - 25 * 100 / 50 =
    // 50, so x must lie strictly between 44 and 56.
    const double xl = std::floor(Top < Bottom ? Left + dx - std::abs(Bottom - y) * dx / dy
                                              : Right - dx + std::abs(Top - y) * dx / dy);
    return x - m < xl && xl < x + m;
}


}  // namespace parvela::grafico
