/*
 * Decodes the bytes of a bitmap into a grid of packed colours, encodes such a grid as a 24-bit
 * file, and builds grids by stretching another one or by painting an image string. Reading from a
 * path fetches the bytes first and then goes through the same decoder. A decoding result starts as
 * NonValido and becomes Ok only after the last pixel, so an early return is a refusal. Header,
 * palette and data sizes are all checked before the pixel loop, which then indexes the bytes
 * without testing bounds again.
 */
#include "graphic/Bitmap.h"

#include <algorithm>

#include "common/FileEsterno.h"
#include "project/Tavolozza.h"

namespace parvela::grafico {
namespace {

// Reads a little-endian value without a bounds check; the caller must already know that d holds p
// + 3.
uint32_t U32(const std::vector<uint8_t>& d, size_t p) {
    return uint32_t(d[p]) | uint32_t(d[p + 1]) << 8 | uint32_t(d[p + 2]) << 16 | uint32_t(d[p + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& d, size_t p) { return uint16_t(d[p] | d[p + 1] << 8); }
void Metti32(std::vector<uint8_t>& d, uint32_t v) {
    for (int i = 0; i < 4; ++i) d.push_back(uint8_t(v >> (8 * i)));
}
void Metti16(std::vector<uint8_t>& d, uint16_t v) {
    d.push_back(uint8_t(v));
    d.push_back(uint8_t(v >> 8));
}

// A picture larger than this is not one of ours: it would not fit any terminal many times over.
constexpr int64_t MassimoPixel = 64LL * 1024 * 1024;
// Both sides are held to this before they are multiplied, so the product stays below 10^10 and
// cannot overflow 64 bits.
constexpr int64_t MassimoLato = 99999;

}  // namespace

LetturaBitmap LeggiBitmapDaFile(const std::filesystem::path& file, std::vector<uint8_t>* dati) {
    const comune::LetturaEsterna l = comune::LeggiFileEsterno(file, comune::TipoFileEsterno::Bitmap);
    if (!l.ok) {
        LetturaBitmap r;
        r.errore = l.errore;
        return r;
    }
    std::vector<uint8_t> bytes(l.bytes.begin(), l.bytes.end());
    LetturaBitmap r = LeggiBitmap(bytes);
    // The bytes are handed over even when decoding refused them; when the file itself could not be
    // read, `dati` is left untouched.
    if (dati != nullptr) *dati = std::move(bytes);
    return r;
}

LetturaBitmap LeggiBitmap(const std::vector<uint8_t>& d) {
    LetturaBitmap r;
    // 26 bytes are the 14-byte file header plus the smallest picture header of 12, enough for
    // every field read in the first branch.
    if (d.size() < 26 || d[0] != 'B' || d[1] != 'M') return r;
    const uint32_t inizioDati = U32(d, 10);
    const uint32_t intestazione = U32(d, 14);
    int64_t w, h;
    int bpp;
    uint32_t compressione = 0, coloriUsati = 0;
    size_t palettaPos, passoPaletta;
    if (intestazione == 12) {  // the old OS/2 header
        w = U16(d, 18);
        h = int16_t(U16(d, 20));
        bpp = U16(d, 24);
        palettaPos = 26;
        passoPaletta = 3;
    } else if (intestazione >= 40) {
        // 14 + 40 bytes: the fields below reach up to offset 49.
        if (d.size() < 54) return r;
        w = int32_t(U32(d, 18));
        h = int32_t(U32(d, 22));
        bpp = U16(d, 28);
        compressione = U32(d, 30);
        coloriUsati = U32(d, 46);
        // The palette follows the whole header, whose stated size may exceed 40, and its entries
        // take four bytes instead of three.
        palettaPos = 14 + size_t(intestazione);
        passoPaletta = 4;
    } else {
        return r;
    }
    r.bitPerPixel = bpp;
    // The sign must be noted before the height is made positive: a positive height means the
    // bottom row is stored first.
    const bool dalBasso = h > 0;
    if (h < 0) h = -h;
    // An image string states each side in five digits: a wider or taller picture could not be
    // stored whole.
    if (w <= 0 || h <= 0 || w > MassimoLato || h > MassimoLato || w * h > MassimoPixel) return r;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
        r.esito = EsitoBitmap::ProfonditaNonSupportata;
        return r;
    }
    // Bit fields are accepted only when they are the plain layout the writer of 32-bit files uses.
    if (compressione != 0 && !(compressione == 3 && (bpp == 16 || bpp == 32))) {
        r.esito = EsitoBitmap::ProfonditaNonSupportata;
        return r;
    }
    // Layout without explicit masks: five bits per channel at 16 bits, eight per channel at 32.
    uint32_t maschere[3] = {0x7C00, 0x03E0, 0x001F};
    if (bpp == 32) maschere[0] = 0xFF0000, maschere[1] = 0xFF00, maschere[2] = 0xFF;
    if (compressione == 3) {
        // The three masks follow the 40-byte part of the header, inside the larger headers.
        if (d.size() < 66) return r;
        for (int i = 0; i < 3; ++i) maschere[i] = U32(d, 54 + size_t(4 * i));
    }
    std::vector<int32_t> paletta;
    if (bpp <= 8) {
        // Zero colours used means a full table, for example 16 entries at 4 bits per pixel.
        size_t n = coloriUsati ? coloriUsati : (size_t(1) << bpp);
        if (n > 256) return r;
        // The palette has to end inside the file and before the pixel data begins.
        if (palettaPos + n * passoPaletta > d.size() || palettaPos + n * passoPaletta > inizioDati) return r;
        for (size_t i = 0; i < n; ++i) {
            const size_t p = palettaPos + i * passoPaletta;
            paletta.push_back(progetto::RgbValore(d[p + 2], d[p + 1], d[p]));
        }
    }
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) /
    // 32 = 4 words, so 16 bytes of which the last is filler.
    const int64_t passo = ((w * bpp + 31) / 32) * 4;
    // The first test keeps the unsigned subtraction in the second from wrapping around.
    if (inizioDati > d.size() || int64_t(d.size() - inizioDati) < passo * h) return r;

    // Moves a channel down to bit 0 and scales it to 0..255. With mask 0x03E0 the shift is 5 and m
    // becomes 31, so a stored 16 gives 16 * 255 / 31 = 131 and 31 gives 255. An empty mask must
    // return early, since the shifting loop would never find a set bit.
    auto canale = [](uint32_t v, uint32_t m) -> int {
        if (!m) return 0;
        int s = 0;
        while (!(m & 1)) m >>= 1, ++s;
        const uint32_t x = (v >> s) & m;
        return int(m == 255 ? x : x * 255 / m);
    };
    r.immagine.larghezza = int(w);
    r.immagine.altezza = int(h);
    r.immagine.rgb.resize(size_t(w * h));
    for (int64_t y = 0; y < h; ++y) {
        const size_t riga = inizioDati + size_t((dalBasso ? h - 1 - y : y) * passo);
        for (int64_t x = 0; x < w; ++x) {
            int32_t c;
            if (bpp <= 8) {
                // Pixels fill a byte from its high bits down. At 4 bits per pixel, x = 3 starts at
                // bit 12: byte 1, shift 8 - 4 - 4 = 0, the low half.
                const size_t bit = size_t(x * bpp);
                const int byte = d[riga + bit / 8];
                const int indice = (byte >> (8 - bpp - int(bit % 8))) & ((1 << bpp) - 1);
                // The palette may be shorter than the depth allows, so an index can pass its end;
                // the whole picture is then dropped and only the depth is kept.
                if (size_t(indice) >= paletta.size()) return LetturaBitmap{EsitoBitmap::NonValido, {}, bpp, {}};
                c = paletta[size_t(indice)];
            } else if (bpp == 16) {
                const uint32_t v = U16(d, riga + size_t(2 * x));
                c = progetto::RgbValore(canale(v, maschere[0]), canale(v, maschere[1]), canale(v, maschere[2]));
            } else if (bpp == 24) {
                const size_t p = riga + size_t(3 * x);
                c = progetto::RgbValore(d[p + 2], d[p + 1], d[p]);
            } else {
                const uint32_t v = U32(d, riga + size_t(4 * x));
                c = progetto::RgbValore(canale(v, maschere[0]), canale(v, maschere[1]), canale(v, maschere[2]));
            }
            r.immagine.rgb[size_t(y * w + x)] = c;
        }
    }
    r.esito = EsitoBitmap::Ok;
    return r;
}

// `rgb` must hold larghezza * altezza values. The pixel data starts at 54, right after the two
// headers of 14 and 40 bytes, as no palette is written.
std::vector<uint8_t> ScriviBitmap(const progetto::Pixel& img) {
    const uint32_t passo = uint32_t(((img.larghezza * 24 + 31) / 32) * 4);
    const uint32_t dimensioneDati = passo * uint32_t(img.altezza);
    std::vector<uint8_t> d{'B', 'M'};
    Metti32(d, 54 + dimensioneDati);
    Metti32(d, 0);
    Metti32(d, 54);
    Metti32(d, 40);
    Metti32(d, uint32_t(img.larghezza));
    Metti32(d, uint32_t(img.altezza));
    Metti16(d, 1);
    Metti16(d, 24);
    Metti32(d, 0);
    Metti32(d, dimensioneDati);
    Metti32(d, 3780);  // 96 dots per inch
    Metti32(d, 3780);
    Metti32(d, 0);
    Metti32(d, 0);
    // The height is written positive, so the rows must go out from the last to the first.
    for (int y = img.altezza - 1; y >= 0; --y) {
        for (int x = 0; x < img.larghezza; ++x) {
            const int32_t c = img.rgb[size_t(y * img.larghezza + x)];
            // The packed colour has blue in bits 16 to 23 and red in the lowest byte, while the
            // file wants blue first.
            d.push_back(uint8_t(c >> 16));
            d.push_back(uint8_t(c >> 8));
            d.push_back(uint8_t(c));
        }
        for (uint32_t i = uint32_t(img.larghezza) * 3; i < passo; ++i) d.push_back(0);
    }
    return d;
}

progetto::Pixel Stira(const progetto::Pixel& s, int w, int h) {
    progetto::Pixel r;
    r.larghezza = std::max(0, w);
    r.altezza = std::max(0, h);
    r.rgb.assign(size_t(r.larghezza) * size_t(r.altezza), 0xFFFFFF);
    // An empty source has no pixel to sample, so the result stays white at the requested size.
    if (s.larghezza <= 0 || s.altezza <= 0) return r;
    for (int y = 0; y < r.altezza; ++y)
        for (int x = 0; x < r.larghezza; ++x) {
            // The division rounds down, which keeps the index inside the source: from 4 to 10
            // columns, x = 5 takes column 2 and x = 9 takes column 3. The product is formed in 64
            // bits so that large sides do not overflow.
            const int sx = int(int64_t(x) * s.larghezza / r.larghezza), sy = int(int64_t(y) * s.altezza / r.altezza);
            r.rgb[size_t(y * r.larghezza + x)] = s.rgb[size_t(sy * s.larghezza + sx)];
        }
    return r;
}

progetto::Pixel PixelDaStringa(const std::string& s, bool colori) {
    progetto::Pixel r;
    r.larghezza = std::max(0, progetto::LarghezzaStringa(s));
    r.altezza = std::max(0, progetto::AltezzaStringa(s));
    // An oversized string yields an empty picture instead of a huge allocation; every point then
    // fails the bounds test below.
    if (int64_t(r.larghezza) * r.altezza > MassimoPixel) r.larghezza = r.altezza = 0;
    r.rgb.assign(size_t(r.larghezza) * size_t(r.altezza), 0xFFFFFF);
    // Points outside the stated size are skipped, and where two share a position the later one
    // wins.
    for (const progetto::PuntoImmagine& p : progetto::PuntiDaStringa(s, colori))
        if (p.x >= 0 && p.y >= 0 && p.x < r.larghezza && p.y < r.altezza) r.rgb[size_t(p.y * r.larghezza + p.x)] = p.rgb;
    return r;
}

}  // namespace parvela::grafico
