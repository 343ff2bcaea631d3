#pragma once
// Bitmap (.bmp) files read and written without a window library: uncompressed pictures of 1, 4,
// 8, 16, 24 or 32 bits per pixel, rows bottom-up or top-down. Written files are 24-bit.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "project/StringaImmagine.h"

namespace parvela::grafico {

enum class EsitoBitmap { Ok, NonValido, ProfonditaNonSupportata };

struct LetturaBitmap {
    EsitoBitmap esito = EsitoBitmap::NonValido;
    progetto::Pixel immagine;
    int bitPerPixel = 0;
    std::string errore;  // why a file could not be read (empty when its bytes were looked at)
};

// Reads the bytes of a bitmap file. A truncated or inconsistent file is NonValido; compressed
// pictures and depths other than those above are ProfonditaNonSupportata.
LetturaBitmap LeggiBitmap(const std::vector<uint8_t>& dati);
// The same from a file, read by the rule for outside files: a folder, a device, a pipe or a file
// beyond the bound for pictures is NonValido with the reason in `errore`. `dati` (when given) gets
// the file's bytes.
LetturaBitmap LeggiBitmapDaFile(const std::filesystem::path& file, std::vector<uint8_t>* dati = nullptr);
// The bytes of a 24-bit bitmap file of the picture.
std::vector<uint8_t> ScriviBitmap(const progetto::Pixel& immagine);

// The picture stretched to w by h pixels, nearest source pixel.
progetto::Pixel Stira(const progetto::Pixel& sorgente, int w, int h);
// The picture an image string paints, on white.
progetto::Pixel PixelDaStringa(const std::string& s, bool colori);

}  // namespace parvela::grafico
