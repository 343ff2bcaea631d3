/*
 * Turns each glyph's place in its strip back into a character code, renders it with the terminal's
 * font and stamps the images side by side on the preview canvas.
 */
#include "graphic/draw/AnteprimaGlifi.h"

#include <QPainter>

#include "graphic/draw/GlifiTerminale.h"

namespace parvela::grafico {

QImage ImmagineGlifo(const Glifo& g) {
    using grafico::draw::GlifiTerminale;
    QImage img(GlifiTerminale::kLarghezza, GlifiTerminale::kAltezza, QImage::Format_RGB32);
    img.fill(Qt::white);
    // A glyph takes 5 pixels of its strip: x = 15 is code 3, or 131 in the strip that starts at
    // 128.
    const int codice = g.striscia == StrisciaGlifi::Codici128_159 ? g.x / 5 + 128 : g.x / 5;
    // The temporary painter ends with this statement, before the image is returned.
    QPainter(&img).drawImage(0, 0, GlifiTerminale::Programma().Glifo(static_cast<unsigned char>(codice),
                                                                        g.striscia == StrisciaGlifi::Cirillica, Qt::black,
                                                                        GlifiTerminale::kLarghezza,
                                                                        GlifiTerminale::kAltezza));
    return img;
}

void DisegnaAnteprimaGlifi(Pittore& p, const std::vector<Glifo>& glifi) {
    p.Pulisci(0xFFFFFF);
    for (size_t j = 0; j < glifi.size(); ++j) {
        const int x = 8 * static_cast<int>(j) + 2;
        p.Stampa(x, 1, x + 6, 16, ImmagineGlifo(glifi[j]), OperazioneRaster::Copia);
    }
}

}  // namespace parvela::grafico
