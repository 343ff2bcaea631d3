#pragma once
// The one canvas of the graphic editors (pages, graphic alarms, menus) and of the previews of the tool
// windows. Every primitive works in canvas pixels with the platform's raster rules: right and bottom
// edges excluded, a line's end point not drawn, one canvas pixel wide at every zoom. The display-pixel
// routines (DisegnaRettangolo and the rest, Grafico.h) multiply by the zoom and call these.
#include <cstdint>
#include <memory>
#include <string>

#include <QImage>

namespace parvela::grafico {

// A colour as the project stores it: red in the low byte, then green, then blue.
using ColoreRGB = uint32_t;

// How a stamped picture (a text stamp) combines with the canvas, per channel bit.
enum class OperazioneRaster {
    Copia,       // source
    UnisciNegato,// (not source) or destination: white ink leaves the canvas, black paints white
    Et,          // source and destination
    O,           // source or destination
    Xor,         // source xor destination
};

class Pittore {
public:
    virtual ~Pittore() = default;

    virtual int Larghezza() const = 0;
    virtual int Altezza() const = 0;

    // Every pixel of the canvas.
    virtual void Pulisci(ColoreRGB colore) = 0;
    // Every pixel left <= x < right, top <= y < bottom.
    virtual void Blocco(int left, int top, int right, int bottom, ColoreRGB colore) = 0;
    // The border of the same block (columns left and right - 1, rows top and bottom - 1).
    virtual void Contorno(int left, int top, int right, int bottom, ColoreRGB colore) = 0;
    // Rounded rectangle in the same box, corner ellipse in canvas pixels; `pieno`: filled too.
    virtual void RettangoloArrotondato(int left, int top, int right, int bottom, int angoloL, int angoloA,
                                       ColoreRGB colore, bool pieno) = 0;
    // From (x1, y1) to (x2, y2), the end point not drawn.
    virtual void Linea(int x1, int y1, int x2, int y2, ColoreRGB colore) = 0;
    // Arc (or pie slice when `pieno`) of the ellipse inscribed in the box, counterclockwise on screen
    // from the ray through (xa, ya) to the ray through (xb, yb).
    virtual void Arco(int left, int top, int right, int bottom, int xa, int ya, int xb, int yb,
                      ColoreRGB colore, bool pieno) = 0;
    // Paints every pixel connected to (x, y) that is not black; nothing when (x, y) is black.
    virtual void Riempi(int x, int y, ColoreRGB colore) = 0;
    // A picture stretched to the box, combined with the canvas by `op`.
    virtual void Stampa(int left, int top, int right, int bottom, const QImage& immagine,
                        OperazioneRaster op) = 0;
    // The editors' drag outline: inverts the border pixels; drawing it twice restores the canvas.
    virtual void ContornoXor(int left, int top, int right, int bottom) = 0;
    // A single pixel (images painted from their strings).
    virtual void Punto(int x, int y, ColoreRGB colore) = 0;
};

// The drawing surface itself, a QImage (Format_RGB32): QPainter where the platform's rasteriser decides
// (arcs, rounded corners, stretched pictures), pixel by pixel where the rules above are exact.
class PittoreImmagine : public Pittore {
public:
    PittoreImmagine(int larghezza, int altezza, ColoreRGB sfondo = 0xFFFFFF);
    explicit PittoreImmagine(QImage immagine);

    const QImage& Immagine() const { return img_; }
    QImage& Immagine() { return img_; }
    // Reallocates the canvas (zoom change, other display).
    void Ridimensiona(int larghezza, int altezza, ColoreRGB sfondo);

    int Larghezza() const override { return img_.width(); }
    int Altezza() const override { return img_.height(); }
    void Pulisci(ColoreRGB colore) override;
    void Blocco(int left, int top, int right, int bottom, ColoreRGB colore) override;
    void Contorno(int left, int top, int right, int bottom, ColoreRGB colore) override;
    void RettangoloArrotondato(int left, int top, int right, int bottom, int angoloL, int angoloA,
                               ColoreRGB colore, bool pieno) override;
    void Linea(int x1, int y1, int x2, int y2, ColoreRGB colore) override;
    void Arco(int left, int top, int right, int bottom, int xa, int ya, int xb, int yb, ColoreRGB colore,
              bool pieno) override;
    void Riempi(int x, int y, ColoreRGB colore) override;
    void Stampa(int left, int top, int right, int bottom, const QImage& immagine, OperazioneRaster op) override;
    void ContornoXor(int left, int top, int right, int bottom) override;
    void Punto(int x, int y, ColoreRGB colore) override;

    // The pixel at (x, y) as a project colour; 0 outside the canvas.
    ColoreRGB Colore(int x, int y) const;

private:
    QImage img_;
};

// Project colour <-> Qt's 0xAARRGGBB.
inline uint32_t QtDaColore(ColoreRGB c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline ColoreRGB ColoreDaQt(uint32_t argb) {
    return ((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16);
}

}  // namespace parvela::grafico
