/*
 * Paints on an RGB32 picture held in memory. Dots, blocks, lines and fills write the pixel rows
 * directly, while arcs, rounded boxes and stamps use a short-lived `QPainter`. Antialiasing stays
 * off, so outlines keep their exact colour, which `Riempi` needs to recognise black borders. Boxes
 * exclude their right and bottom edges, and whatever falls outside the picture is clipped.
 */
#include "graphic/draw/Pittore.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace parvela::grafico {

namespace {

constexpr double kPiGreco = 3.14159265358979;

// Angle of (x, y) seen from (cx, cy), counterclockwise on screen, in degrees 0..360.
double AngoloSchermo(double cx, double cy, double x, double y) {
    // Rows grow downwards, so y is negated to make angles grow counterclockwise: a point straight
    // above the centre gives 90.
    double a = std::atan2(-(y - cy), x - cx) * 180.0 / kPiGreco;
    return a < 0 ? a + 360.0 : a;
}

QPainter::CompositionMode Modo(OperazioneRaster op) {
    switch (op) {
    // Inverts the source before the OR: black source pixels turn the target white, and white ones
    // leave it as it is.
    case OperazioneRaster::UnisciNegato: return QPainter::RasterOp_NotSourceOrDestination;
    case OperazioneRaster::Et: return QPainter::RasterOp_SourceAndDestination;
    case OperazioneRaster::O: return QPainter::RasterOp_SourceOrDestination;
    case OperazioneRaster::Xor: return QPainter::RasterOp_SourceXorDestination;
    case OperazioneRaster::Copia: break;
    }
    return QPainter::CompositionMode_Source;
}

}  // namespace

PittoreImmagine::PittoreImmagine(int larghezza, int altezza, ColoreRGB sfondo) {
    Ridimensiona(larghezza, altezza, sfondo);
}

PittoreImmagine::PittoreImmagine(QImage immagine) : img_(immagine.convertToFormat(QImage::Format_RGB32)) {}

// Drops the old contents. The size is at least 1 x 1, so there is always a row to write to.
void PittoreImmagine::Ridimensiona(int larghezza, int altezza, ColoreRGB sfondo) {
    img_ = QImage(std::max(1, larghezza), std::max(1, altezza), QImage::Format_RGB32);
    Pulisci(sfondo);
}

void PittoreImmagine::Pulisci(ColoreRGB colore) { img_.fill(QtDaColore(colore)); }

void PittoreImmagine::Punto(int x, int y, ColoreRGB colore) {
    if (x < 0 || y < 0 || x >= img_.width() || y >= img_.height()) return;
    reinterpret_cast<QRgb*>(img_.scanLine(y))[x] = QtDaColore(colore);
}

// Outside the picture the answer is 0, which a caller cannot tell from a black pixel.
ColoreRGB PittoreImmagine::Colore(int x, int y) const {
    if (x < 0 || y < 0 || x >= img_.width() || y >= img_.height()) return 0;
    return ColoreDaQt(reinterpret_cast<const QRgb*>(img_.constScanLine(y))[x]);
}

void PittoreImmagine::Blocco(int left, int top, int right, int bottom, ColoreRGB colore) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, img_.width());
    bottom = std::min(bottom, img_.height());
    const QRgb c = QtDaColore(colore);
    for (int y = top; y < bottom; ++y) {
        auto* riga = reinterpret_cast<QRgb*>(img_.scanLine(y));
        // Taking the larger bound makes the range empty when the box is reversed or lies beside
        // the picture; `std::fill` must not get an end before its start.
        std::fill(riga + left, riga + std::max(left, right), c);
    }
}

// The border lies inside the box: edges 0 and 10 paint columns 0 and 9.
void PittoreImmagine::Contorno(int left, int top, int right, int bottom, ColoreRGB colore) {
    if (right <= left || bottom <= top) return;
    Blocco(left, top, right, top + 1, colore);
    Blocco(left, bottom - 1, right, bottom, colore);
    Blocco(left, top, left + 1, bottom, colore);
    Blocco(right - 1, top, right, bottom, colore);
}

void PittoreImmagine::Linea(int x1, int y1, int x2, int y2, ColoreRGB colore) {
    // Bresenham from the start point, the end point left out.
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        Punto(x, y, colore);
        const int e2 = 2 * err;
        // Both steps can happen in one pass, which gives a diagonal move. From (0, 0) to (4, 2)
        // the error starts at 2 and the dots are (0, 0), (1, 1), (2, 1) and (3, 2). Drawn the
        // other way the line passes through (3, 1) and (1, 0), so swapping the ends can change the
        // pixels in between.
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// Qt's outline with a one-pixel pen covers one pixel more than its rectangle each way, hence the
// sizes less 1: edges 0 and 10 cover columns 0 to 9.
void PittoreImmagine::RettangoloArrotondato(int left, int top, int right, int bottom, int angoloL, int angoloA,
                                            ColoreRGB colore, bool pieno) {
    if (right <= left || bottom <= top) return;
    QPainter p(&img_);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor c = QColor::fromRgb(QtDaColore(colore));
    p.setPen(QPen(c, 0));
    p.setBrush(pieno ? QBrush(c) : Qt::NoBrush);
    // Qt's corner radii are half the corner ellipse.
    p.drawRoundedRect(QRect(left, top, right - left - 1, bottom - top - 1), angoloL / 2.0, angoloA / 2.0);
}

// Draws counterclockwise from the direction of (xa, ya) to that of (xb, yb); their distance from
// the centre does not matter.
void PittoreImmagine::Arco(int left, int top, int right, int bottom, int xa, int ya, int xb, int yb,
                           ColoreRGB colore, bool pieno) {
    if (right <= left || bottom <= top) return;
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double a = AngoloSchermo(cx, cy, xa, ya);
    double b = AngoloSchermo(cx, cy, xb, yb);
    double ampiezza = b - a;
    // Handles arcs that cross three o'clock: from 315 to 0 degrees the difference is -315, which
    // becomes 45. Equal directions become a full circle.
    if (ampiezza <= 0) ampiezza += 360.0;
    QPainter p(&img_);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor c = QColor::fromRgb(QtDaColore(colore));
    p.setPen(QPen(c, 0));
    const QRect r(left, top, right - left - 1, bottom - top - 1);
    // Qt takes angles in sixteenths of a degree, so 45 degrees is passed as 720.
    const int a16 = static_cast<int>(std::lround(a * 16)), w16 = static_cast<int>(std::lround(ampiezza * 16));
    if (pieno) {
        p.setBrush(c);
        p.drawPie(r, a16, w16);
    } else {
        p.drawArc(r, a16, w16);
    }
}

void PittoreImmagine::Riempi(int x, int y, ColoreRGB colore) {
    const int w = img_.width(), h = img_.height();
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    const QRgb nero = QtDaColore(0), nuovo = QtDaColore(colore);
    auto pixel = [&](int px, int py) -> QRgb& { return reinterpret_cast<QRgb*>(img_.scanLine(py))[px]; };
    // A start on a black pixel is a start on the border, so nothing is filled.
    if (pixel(x, y) == nero) return;
    // Four-connected, bounded by black: a diagonal black line closes an area.
    std::vector<uint8_t> visto(static_cast<size_t>(w) * h, 0);
    std::vector<std::pair<int, int>> pila{{x, y}};
    // Pixels are marked when they are stacked, so each enters at most once. The marks also end the
    // fill, because a pixel already painted in a non-black colour would otherwise look open again.
    visto[static_cast<size_t>(y) * w + x] = 1;
    while (!pila.empty()) {
        auto [px, py] = pila.back();
        pila.pop_back();
        pixel(px, py) = nuovo;
        const int vicini[4][2] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
        for (auto& v : vicini) {
            if (v[0] < 0 || v[1] < 0 || v[0] >= w || v[1] >= h) continue;
            auto& flag = visto[static_cast<size_t>(v[1]) * w + v[0]];
            if (flag || pixel(v[0], v[1]) == nero) continue;
            flag = 1;
            pila.emplace_back(v[0], v[1]);
        }
    }
}

// The picture is stretched to the box. Without smoothing no blended colours appear, so a black and
// white picture stays so before the raster operation is applied.
void PittoreImmagine::Stampa(int left, int top, int right, int bottom, const QImage& immagine,
                             OperazioneRaster op) {
    if (right <= left || bottom <= top || immagine.isNull()) return;
    QPainter p(&img_);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setCompositionMode(Modo(op));
    p.drawImage(QRect(left, top, right - left, bottom - top), immagine.convertToFormat(QImage::Format_RGB32));
}

// Drawing the same box a second time restores the picture. The corners may come in any order, and
// a box without width or height draws nothing.
void PittoreImmagine::ContornoXor(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (right <= left || bottom <= top) return;
    auto inverti = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= img_.width() || y >= img_.height()) return;
        // Only the colour bits are flipped; the top byte keeps its value.
        reinterpret_cast<QRgb*>(img_.scanLine(y))[x] ^= 0x00FFFFFFu;
    };
    // Each border pixel once, so a one-pixel box is inverted, not inverted twice.
    for (int x = left; x < right; ++x) {
        inverti(x, top);
        if (bottom - 1 != top) inverti(x, bottom - 1);
    }
    // The top and bottom rows already include the corners, so the sides start one row in and stop
    // one row short.
    for (int y = top + 1; y < bottom - 1; ++y) {
        inverti(left, y);
        if (right - 1 != left) inverti(right - 1, y);
    }
}

}  // namespace parvela::grafico
