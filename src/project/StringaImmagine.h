#pragma once
// Pictures as text: five digits of width, five of height, then the pixels row by row (six hex digits
// per pixel, blue-green-red, on colour terminals; one bit per pixel packed eight to a hex pair on
// monochrome ones). And the project's registry that holds each distinct picture once.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace parvela::progetto {

// Pixels as RGB values (red in the low byte), row after row from the top.
struct Pixel {
    int larghezza = 0;
    int altezza = 0;
    std::vector<int32_t> rgb;
};

// Dark on a monochrome terminal: the RGB value below 1,000,000.
inline bool PixelScuro(int32_t rgb) { return rgb < 1000000; }

// `avanzamento`, when given, gets the whole percentage of pixels read before each pixel, each value
// once as it changes: 0 first, never 100.
std::string CreaStringaImmagine(const Pixel& img, bool colori, const std::function<void(int)>& avanzamento = nullptr);

// One pixel painted from a string: column, row and colour (monochrome strings give only dark pixels, black).
struct PuntoImmagine {
    int x, y;
    int32_t rgb;
};
// The pixels a string paints; never reads past the end of the text nor paints past its stated
// height. A width of 0 paints nothing.
std::vector<PuntoImmagine> PuntiDaStringa(const std::string& s, bool colori);
int LarghezzaStringa(const std::string& s);
// True when the text is a picture whose pixel digits are exactly as many as its stated width and
// height call for: a longer text would draw (and cost) past its size, a shorter one is cut.
bool StringaDellaSuaMisura(std::string_view s, bool colori);
int AltezzaStringa(const std::string& s);

// Number of the image in the registry (1-based), appending it when new. Element 0 is never used.
int TrovaIdImmagine(std::vector<std::string>& registro, const std::string& immagine);

}  // namespace parvela::progetto
