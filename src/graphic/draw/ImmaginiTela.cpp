/*
 * Converts pictures between `QImage` and the project's row by row list of 24-bit colours, and
 * copies the non-white pixels of one picture onto another. Both encoders go through
 * `PixelDaQImage`, so they see the same colours. Working in RGB32 lets the rows be read as whole
 * `QRgb` values.
 */
#include "graphic/draw/ImmaginiTela.h"

#include <cmath>

namespace parvela::grafico {

progetto::Pixel PixelDaQImage(const QImage& img) {
    const QImage i = img.convertToFormat(QImage::Format_RGB32);
    progetto::Pixel p{i.width(), i.height(), {}};
    p.rgb.reserve(size_t(i.width()) * size_t(i.height()));
    for (int y = 0; y < i.height(); ++y) {
        const auto* riga = reinterpret_cast<const QRgb*>(i.constScanLine(y));
        for (int x = 0; x < i.width(); ++x) p.rgb.push_back(static_cast<int32_t>(ColoreDaQt(riga[x]) & 0xFFFFFF));
    }
    return p;
}

// `p.rgb` must hold larghezza x altezza entries, since nothing checks it here. A negative size
// counts as 0 and gives an empty picture.
QImage QImageDaPixel(const progetto::Pixel& p) {
    QImage i(std::max(0, p.larghezza), std::max(0, p.altezza), QImage::Format_RGB32);
    for (int y = 0; y < i.height(); ++y) {
        auto* riga = reinterpret_cast<QRgb*>(i.scanLine(y));
        for (int x = 0; x < i.width(); ++x) riga[x] = QtDaColore(static_cast<ColoreRGB>(p.rgb[size_t(y * p.larghezza + x)]));
    }
    return i;
}

std::string CreaStringaImmagine(const QImage& img, bool colori) { return CreaStringaImmagine(grafico::PixelDaQImage(img), colori); }

std::string CreaStringaImmagineAttesa(const QImage& img, bool colori, const std::function<void(int)>& avanzamento) {
    return CreaStringaImmagine(PixelDaQImage(img.copy()), colori, avanzamento);
}

void IngrandisciImmagine(const QImage& s, QImage& d, double x0, double y0) {
    const QImage sorgente = s.convertToFormat(QImage::Format_RGB32);
    for (int r = 0; r < sorgente.height(); ++r)
        for (int c = 0; c < sorgente.width(); ++c) {
            const QRgb v = sorgente.pixel(c, r);
            // The mask drops the alpha byte, so white is recognised by its colour alone.
            if ((v & 0xFFFFFF) == 0xFFFFFF) continue;
            const int x = static_cast<int>(std::nearbyint(x0 + c)), y = static_cast<int>(std::nearbyint(y0 + r));
            // A source may overhang the target on any side; the pixels outside are skipped.
            if (d.valid(x, y)) d.setPixel(x, y, v);
        }
}

}  // namespace parvela::grafico
