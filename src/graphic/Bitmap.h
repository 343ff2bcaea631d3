#pragma once
// Bitmap (.bmp) files read and written without a window library: uncompressed pictures of 1, 4,
// 8, 16, 24 or 32 bits per pixel, rows bottom-up or top-down. Written files are 24-bit.
#include <cstdint>
#include <string>
#include <vector>

#include "project/StringaImmagine.h"

namespace parvela::grafico {

enum class EsitoBitmap { Ok, NonValido, ProfonditaNonSupportata };

struct LetturaBitmap {
    EsitoBitmap esito = EsitoBitmap::NonValido;
    Pixel immagine;
    int bitPerPixel = 0;
};

// Reads the bytes of a bitmap file. A truncated or inconsistent file is NonValido; compressed
// pictures and depths other than those above are ProfonditaNonSupportata.
LetturaBitmap LeggiBitmap(const std::vector<uint8_t>& dati);
// The bytes of a 24-bit bitmap file of the picture.
std::vector<uint8_t> ScriviBitmap(const Pixel& immagine);

// The picture stretched to w by h pixels, nearest source pixel.
Pixel Stira(const Pixel& sorgente, int w, int h);
// The picture an image string paints, on white.
Pixel PixelDaStringa(const std::string& s, bool colori);

}  // namespace parvela::grafico
