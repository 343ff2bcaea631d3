/*
 * Translates characters between keys, Unicode, Windows 1251 and the terminals' display codes by
 * fixed tables, and splits a translation file into lines of such codes. The two Cyrillic tables
 * serve both the Unicode and the 1251 route, so a code changed there changes both, and reverse
 * lookups search the same tables. The line reader settles the encoding on its first call and keeps
 * state between calls, so one reader must stay with one stream.
 */
#include "common/CaratteriTerminale.h"

#include "common/Testo.h"

#include <array>

namespace parvela::comune {
namespace {

// Terminal codes of keys 33..126.
constexpr std::array<std::int16_t, 94> kTastiera = {
    211, 203, 236, 206, 214, 207, 209, 217, 218, 223, 221, 202, 252, 208, 222,  // 33..47
    239, 240, 241, 242, 243, 244, 245, 246, 247, 248,                           // 48..57
    210, 212, 200, 216, 201, 205, 204,                                          // 58..64
    160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178,  // A..S
    224, 189, 190, 191, 213, 225, 226,                                          // T..Z
    249, 250, 251, 231, 253, 254,                                               // 91..96
    179, 180, 181, 182, 183, 184, 185,                                          // a..g
    187, 188, 192, 232, 237, 193, 194, 195, 197, 198, 199, 196, 227, 186, 228, 234, 235, 229, 230,  // h..z
    219, 215, 220, 233,                                                         // 123..126
};

// Indexed by distance from А (U+0410, or 192 in 1251). Letters shaped like Latin ones hold the
// plain ASCII code: В gives 66, the code of B, while Б gives 160.
constexpr std::array<std::int16_t, 32> kMaiuscole = {65,  160, 66,  161, 224, 69,  163, 164, 165, 166, 75,
                                                     167, 77,  72,  79,  168, 80,  67,  84,  169, 170, 88,
                                                     225, 171, 172, 226, 173, 174, 98,  175, 176, 177};
constexpr std::array<std::int16_t, 32> kMinuscole = {97,  178, 179, 180, 227, 101, 182, 183, 184, 185, 186,
                                                     187, 188, 189, 111, 190, 112, 99,  191, 121, 228, 120,
                                                     229, 192, 193, 230, 194, 195, 196, 197, 198, 199};

// Windows 1251 letter (192..255) to terminal code, the single source of both directions.
std::int16_t Da1251(std::int16_t c) { return c < 224 ? kMaiuscole[std::size_t(c - 192)] : kMinuscole[std::size_t(c - 224)]; }

}  // namespace

std::int16_t ConvertiCarattereSpeciale(std::int16_t tasto) {
    return tasto >= 33 && tasto <= 126 ? kTastiera[std::size_t(tasto - 33)] : tasto;
}

std::int16_t RiconvertiCarattereSpeciale(std::int16_t codice) {
    // The search can undo the map because no code stands twice in the table: key 65 gives 160,
    // which is found at index 32, and 32 + 33 = 65.
    for (std::size_t i = 0; i < kTastiera.size(); ++i)
        if (kTastiera[i] == codice) return std::int16_t(i + 33);
    return codice;
}

std::int16_t ConvertiCirillico(std::int32_t u) {
    if (u == 254) return 254;
    if (u >= 0 && u < 128) return std::int16_t(u);
    if (u >= 0x410 && u <= 0x42F) return kMaiuscole[std::size_t(u - 0x410)];
    if (u >= 0x430 && u <= 0x44F) return kMinuscole[std::size_t(u - 0x430)];
    switch (u) {
        case 0x401: return 162;
        case 0x404: return 207;
        case 0x407: return 209;
        case 0x40E: return 214;
        case 0x451: return 181;
        case 0x454: return 206;
        case 0x457: return 208;
        case 0x45E: return 236;
        default: return 32;
    }
}

// Backwards, the letters are tried until one converts to c: 160 gives 193 (Б). A Latin code shared
// with a Cyrillic letter comes back as the Cyrillic one, so 65 returns 192.
std::int16_t ConvertiSimileCirillico(std::int16_t c, std::int16_t direzione) {
    if (direzione == 0) {
        if (c == 63) return 255;
        // Ь keeps its own terminal code: it is not Ъ.
        if (c >= 192 && c <= 255) return Da1251(c);
        return c;
    }
    if (c == 255) return 63;
    // Ь (220) has no way back: its code 98 is also the Latin b.
    for (std::int16_t w = 192; w <= 255; ++w)
        if (w != 220 && Da1251(w) == c) return w;
    return c;
}

std::string ConvertiCarattereDisplay(char carattere, bool ladderInterpretato) {
    static constexpr int kInterpretato[8] = {2, 1, 4, 5, 6, 7, 2, 5};
    static constexpr int kStandard[8] = {0, 1, 4, 5, 6, 7, 2, 3};
    // Where char is signed, a character above 127 would be negative, pass the test below 8 and
    // index before the tables.
    const auto codice = static_cast<unsigned char>(carattere);
    if (codice < 8) return std::to_string(ladderInterpretato ? kInterpretato[codice] : kStandard[codice]);
    return Esadecimale(codice);
}

std::string NumeroInEsadecimale(std::int64_t valore) { return Esadecimale(valore); }

std::string NumeroInEsadecimale(const std::string& decimale) {
    return Esadecimale(static_cast<std::int64_t>(Val(decimale)));
}

bool LettoreRigheUnicode::ProssimaUnita(std::uint32_t& unita) {
    unsigned char b[2];
    if (modo_ == 1) {
        if (!file_.read(reinterpret_cast<char*>(b), 2)) return false;
        unita = std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8);
        return true;
    }
    if (!file_.read(reinterpret_cast<char*>(b), 1)) return false;
    unita = b[0];
    return true;
}

bool LettoreRigheUnicode::LeggiRigaUnicode(std::string& riga) {
    riga.clear();
    if (modo_ < 0) {
        const int b0 = file_.get();
        const int b1 = file_.get();
        modo_ = (b0 != EOF && b1 != EOF && (b0 | (b1 << 8)) > 60000) ? 1 : 0;
        // Reading past the end of a very short file sets the fail state, in which seekg does
        // nothing. The step back covers just the bytes that were got, 0 to 2.
        file_.clear();
        file_.seekg(-(b0 != EOF) - (b1 != EOF), std::ios::cur);
    }
    std::uint32_t u = 0;
    bool letto = false;
    while (ProssimaUnita(u)) {
        if (saltaLf_) {
            // The flag outlives the call: a CR returns its line at once, so its LF is met only by
            // the next call, where it must not count as an empty line.
            saltaLf_ = false;
            if (u == 10) continue;
        }
        letto = true;
        if (u == 13 || u == 10) {
            saltaLf_ = u == 13;
            return true;
        }
        riga.push_back(static_cast<char>(ConvertiCirillico(std::int32_t(u))));
    }
    // True for a last line without a terminator, false when at most the LF of an earlier CR was
    // left.
    return letto;
}

}  // namespace parvela::comune
