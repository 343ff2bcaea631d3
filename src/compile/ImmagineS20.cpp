/*
 * Turns image strings (ten decimal digits of width and height, then hexadecimal pixel digits) into
 * the bytes a terminal displays. StringaImmagineValida stands before both readers, and the compile
 * then takes the digits without testing them again. A colour image becomes a four-byte header and
 * one palette index per pixel; a monochrome one becomes a two-byte header counted in cells and a
 * bitmap packed by rows or by columns. TrovaMappaObj regroups row-packed bitmap text. No state is
 * kept between calls.
 */
#include "compile/ImmagineS20.h"

#include <array>
#include <cctype>
#include <cmath>

#include "platform/Esadecimale.h"
#include "project/Tavolozza.h"

namespace parvela::compile {

namespace {

using platform::CifraMaiuscola;

bool SoloCifre(const std::string& s, size_t da, size_t n) {
    for (size_t i = da; i < da + n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

}  // namespace

int IndiceColore(std::int32_t rgb) { return progetto::IndiceTavolozza(rgb); }

bool StringaImmagineValida(const std::string& s, bool colori) {
    // The length test must come first: SoloCifre indexes the string unchecked, and std::stoll
    // throws on text that is not a number.
    if (s.size() < 10 || !SoloCifre(s, 0, 10)) return false;
    const long long pixel = std::stoll(s.substr(0, 5)) * std::stoll(s.substr(5, 5));
    // "0012000064" announces 120 x 64 = 7680 pixels: 46080 digits in colour, or 960 bytes and so
    // 1920 digits in monochrome. The 64-bit type matters, since 99999 x 99999 overflows an int.
    const long long servono = colori ? pixel * 6 : (pixel + 7) / 8 * 2;
    // Digits beyond the announced pixels are accepted, but the loop below checks them too.
    if (static_cast<long long>(s.size()) - 10 < servono) return false;
    // Compared by ranges rather than through the table, so that the check runs many digits at a time.
    unsigned altri = 0;
    for (size_t i = 10; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The cast back to unsigned char wraps characters below '0' or 'A' to large values, so one
        // comparison tests both ends of a range. Lower-case digits fail.
        altri |= unsigned(static_cast<unsigned char>(c - '0') > 9u) & unsigned(static_cast<unsigned char>(c - 'A') > 5u);
    }
    return altri == 0;
}

std::optional<VistaImmagine> LeggiVistaImmagine(const std::string& s, bool colori) {
    if (!StringaImmagineValida(s, colori)) return std::nullopt;
    VistaImmagine r;
    r.larghezza = std::stoi(s.substr(0, 5));
    r.altezza = std::stoi(s.substr(5, 5));
    r.dati = std::string_view(s).substr(10);
    return r;
}

std::optional<StringaLetta> LeggiStringaImmagine(const std::string& s, bool colori) {
    const auto v = LeggiVistaImmagine(s, colori);
    if (!v) return std::nullopt;
    // Copies the digits, so this result may outlive the string it was read from.
    return StringaLetta{v->larghezza, v->altezza, std::string(v->dati)};
}

std::vector<std::uint8_t> CompilaImmagine(const StringaLetta& img, const FormatoImmagine& f) {
    return CompilaImmagine(VistaImmagine{img.larghezza, img.altezza, img.dati}, f);
}

std::vector<std::uint8_t> CompilaImmagine(const VistaImmagine& img, const FormatoImmagine& f) {
    std::vector<std::uint8_t> out;
    const int w = img.larghezza;
    const int h = img.altezza;
    if (f.colori) {
        // The pixel count comes from the digits, not from width times height; a last group of
        // fewer than six digits is dropped.
        const size_t pixel = img.dati.size() / 6;
        out.resize(4 + pixel);
        // Both sizes go high byte first: a width of 320 gives 0x01, 0x40.
        out[0] = std::uint8_t(w >> 8);
        out[1] = std::uint8_t(w);
        out[2] = std::uint8_t(h >> 8);
        out[3] = std::uint8_t(h);
        const char* d = img.dati.data();
        // Neighbouring pixels mostly share their colour: the palette is searched again only when it changes.
        std::int32_t ultimo = 0;
        std::uint8_t indice = static_cast<std::uint8_t>(IndiceColore(0));
        for (size_t p = 0; p < pixel; ++p, d += 6) {
            std::int32_t rgb = 0;
            for (size_t k = 0; k < 6; ++k) rgb = rgb * 16 + CifraMaiuscola(d[k]);
            if (rgb != ultimo) {  // the first pixel starts from black, already looked up
                ultimo = rgb;
                indice = static_cast<std::uint8_t>(IndiceColore(rgb));
            }
            out[4 + p] = indice;
        }
        return out;
    }
    // Neither cell side may be 0, as both divide below. The side packed into a byte (H when
    // vertical, W otherwise) must not exceed 8.
    const int W = f.larghezzaCella;
    const int H = f.altezzaCella;
    int colonne = w / W;
    // Under the default rounding mode halves go to the even number: with H = 8, a height of 20
    // (2.5 cells) gives 2 rows and 28 (3.5) gives 4.
    const int righe = static_cast<int>(std::nearbyint(static_cast<double>(h) / H));
    std::vector<char> bit;
    bit.reserve(img.dati.size() * 4);
    for (char c : img.dati) {
        const int v = CifraMaiuscola(c);
        // Highest bit first, so the leftmost pixel comes first: digit A gives 1, 0, 1, 0. Pixel
        // rows follow each other without alignment to a byte.
        for (int s = 3; s >= 0; --s) bit.push_back(char((v >> s) & 1));
    }
    // Each pixel row is widened to whole cells: for w = 122 and W = 6, four clear pixels are added
    // and 20 columns become 21. A width of 0 does not enter here, where it would make the loop
    // step 0.
    if (w % W != 0) {
        const int p = W - w % W;
        ++colonne;
        std::vector<char> riempito;
        riempito.reserve(bit.size() + bit.size() / size_t(std::max(w, 1)) * size_t(p) + size_t(p));
        for (size_t i = 0; i < bit.size(); i += size_t(w)) {
            const size_t fine = std::min(bit.size(), i + size_t(w));
            riempito.insert(riempito.end(), bit.begin() + long(i), bit.begin() + long(fine));
            riempito.insert(riempito.end(), size_t(p), 0);
        }
        bit.swap(riempito);
    }
    out = {std::uint8_t(colonne), std::uint8_t(righe)};
    if (f.verticale) {
        const size_t rigaBit = size_t(colonne) * size_t(W);
        const size_t striscia = rigaBit * size_t(H);
        // Each strip is one row of cells, H pixel rows high. Every pixel column gives a byte with
        // its top pixel in bit 0; pixels past the end of the data count as clear.
        for (size_t s = 0; s < bit.size(); s += striscia) {
            for (size_t x = 0; x < rigaBit; ++x) {
                std::uint8_t b = 0;
                for (int r = 0; r < H; ++r) {
                    const size_t i = s + size_t(r) * rigaBit + x;
                    if (i < bit.size() && bit[i]) b = std::uint8_t(b | (1u << r));
                }
                out.push_back(b);
            }
        }
    } else {
        // Bytes run along a whole pixel row, cell after cell, before the next row starts. The
        // leftmost pixel lands in bit W - 1, the order TrovaMappaObj reads back.
        for (size_t i = 0; i < bit.size(); i += size_t(W)) {
            std::uint8_t b = 0;
            for (int k = 0; k < W; ++k)
                if (i + size_t(k) < bit.size() && bit[i + size_t(k)]) b = std::uint8_t(b | (1u << (W - 1 - k)));
            out.push_back(b);
        }
    }
    const size_t atteso = size_t(colonne) * size_t(std::max(righe, 0)) * size_t(f.verticale ? W : H);
    // Fills the last cell row when the height was rounded up: 28 pixel rows announced as 4 cells
    // of 8 lack 4 rows of bytes. The two header bytes are already in `out`, so the subtraction
    // cannot wrap.
    if (out.size() - 2 < atteso) out.resize(atteso + 2, 0);
    return out;
}

std::string TrovaMappaObj(const std::string& bitmap, int larghezzaCella) {
    std::string bit;
    // An odd last digit is ignored.
    for (size_t i = 0; i + 1 < bitmap.size(); i += 2) {
        const int a = CifraMaiuscola(static_cast<char>(std::toupper(static_cast<unsigned char>(bitmap[i]))));
        const int d = CifraMaiuscola(static_cast<char>(std::toupper(static_cast<unsigned char>(bitmap[i + 1]))));
        const int v = a < 0 || d < 0 ? 0 : a * 16 + d;
        // Only the low `larghezzaCella` bits of a byte are pixels. With width 6, "3F00" gives
        // 111111 000000, which regroups as "FC00", the last byte filled up with zeros.
        for (int b = larghezzaCella - 1; b >= 0; --b) bit += ((v >> b) & 1) ? '1' : '0';
    }
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < bit.size(); i += 8) {
        int v = 0;
        for (size_t k = 0; k < 8; ++k) v = v * 2 + (i + k < bit.size() && bit[i + k] == '1');
        out += kHex[v >> 4];
        out += kHex[v & 15];
    }
    return out;
}

}  // namespace parvela::compile
