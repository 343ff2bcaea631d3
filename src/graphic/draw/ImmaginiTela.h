#pragma once
// Pictures between the screen and their project text: encoding a QImage, and laying a character
// cell's picture onto the text page canvas. Painting a string on a canvas is DisegnaImmagineDaStringa
// (DisegnoPagina.h).
#include <QImage>
#include <functional>
#include <string>

#include "graphic/draw/Pittore.h"
#include "project/StringaImmagine.h"

namespace parvela::grafico {

progetto::Pixel PixelDaQImage(const QImage& img);
QImage QImageDaPixel(const progetto::Pixel& p);
std::string CreaStringaImmagine(const QImage& img, bool colori);
// The same with progress: `avanzamento` gets the whole percentage of pixels read before each pixel,
// as it changes (it never gets 100). The picture is read from a copy, so nothing the caller runs
// meanwhile can change it.
std::string CreaStringaImmagineAttesa(const QImage& img, bool colori, const std::function<void(int)>& avanzamento);

// Lays the source onto the target at (x0, y0): every pixel that is not white is copied.
void IngrandisciImmagine(const QImage& sorgente, QImage& destinazione, double x0, double y0);

}  // namespace parvela::grafico
