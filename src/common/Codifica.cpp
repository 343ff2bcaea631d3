/*
 * Converts text between single-byte code pages and UTF-8. Bytes below 0x80 stand for themselves;
 * the upper half goes through one 128-entry table per page, and the way back searches that same
 * table, so the two directions cannot drift apart. Cyrillic letters of the terminal page are the
 * exception: both ways rest on ConvertiCirillico. The text functions work one character at a time,
 * with LeggiUtf8 marking malformed input as U+FFFD, which its callers then test for.
 */
#include "common/Codifica.h"

#include <array>

#include "common/CaratteriTerminale.h"

namespace parvela::comune {
namespace {

// Code points of bytes 0x80..0xFF; the undefined codes are filled in as C1 controls below.
constexpr std::array<char16_t, 128> kAlto1252 = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000,
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

constexpr std::array<char16_t, 128> kAlto1251 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The terminal's Cyrillic set: each letter at the code the terminal draws it with; letters that
// share a Latin letter's shape have codes below 128 and leave the table alone.
std::array<char16_t, 128> AltoCirillicoTerminale() {
    // Starting from 1252 keeps its characters wherever no letter lands. Б (U+0411) converts to 160
    // and replaces the entry at index 32, so the no-break space has no byte in this page.
    std::array<char16_t, 128> t = kAlto1252;
    for (char32_t u = 0x400; u <= 0x45F; ++u) {
        const int c = ConvertiCirillico(static_cast<std::int32_t>(u));
        // Passes over the spaces that stand for letters the set lacks, as well as the Latin-shaped
        // letters.
        if (c >= 0x80 && c <= 0xFF) t[std::size_t(c - 0x80)] = char16_t(u);
    }
    return t;
}

const std::array<char16_t, 128>& Tabella(CodePage pagina) {
    // Built once, on the first call, whichever page that call asks for.
    static const std::array<char16_t, 128> cirillico = AltoCirillicoTerminale();
    switch (pagina) {
        case CodePage::Windows1251: return kAlto1251;
        case CodePage::TerminaleCirillico: return cirillico;
        default: return kAlto1252;
    }
}

}  // namespace

CodePage PaginaDelSet(int setCaratteri) {
    // Windows1251 is never the answer here: any value but 1 gives 1252.
    return setCaratteri == 1 ? CodePage::TerminaleCirillico : CodePage::Windows1252;
}

char32_t CodicePunto(unsigned char byte, CodePage pagina) {
    if (byte < 0x80) return byte;
    const char16_t cp = Tabella(pagina)[byte - 0x80];
    // A zero marks an undefined byte: 0x81 in 1252 gives U+0081, and ByteDaCodicePunto finds 0x81
    // again because it searches through this function.
    return cp == 0 ? char32_t(byte) : char32_t(cp);
}

int ByteDaCodicePunto(char32_t cp, CodePage pagina) {
    if (cp < 0x80) return int(cp);
    // Letters drawn like Latin ones take the Latin code.
    if (pagina == CodePage::TerminaleCirillico && cp >= 0x400 && cp <= 0x45F) {
        const int c = ConvertiCirillico(static_cast<std::int32_t>(cp));
        // No letter of this block is really drawn as a space, so a space means the set lacks it,
        // as with U+0406; U+0410 gives 65.
        return c == ' ' ? -1 : c;
    }
    for (int b = 0x80; b < 0x100; ++b)
        if (CodicePunto(static_cast<unsigned char>(b), pagina) == cp) return b;
    return -1;
}

void AggiungiUtf8(std::string& out, char32_t cp) {
    // Surrogates and values beyond Unicode have no valid UTF-8 form, so they are written as
    // U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // Six bits go to each trailing byte and the rest to the first: U+20AC becomes E2 82 AC.
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

// pos must be below text.size(), as the first byte is read without a check. Each failure advances
// one byte only, so C3 41 gives U+FFFD and then A instead of swallowing the A.
char32_t LeggiUtf8(std::string_view text, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    char32_t cp = 0;
    char32_t minimo = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, minimo = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, minimo = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, minimo = 0x10000;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // The last byte of the sequence stands at pos + extra, which must still lie inside the text.
    if (pos + std::size_t(extra) >= text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms: C1 81 decodes to 0x41, below the 0x80 where two-byte forms start.
    // Surrogates are refused too, matching what AggiungiUtf8 will write.
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += std::size_t(extra) + 1;
    return cp;
}

std::string DaSingoloByte(std::string_view bytes, CodePage pagina) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes) AggiungiUtf8(out, CodicePunto(static_cast<unsigned char>(c), pagina));
    return out;
}

std::string CaratteriNonTenuti(std::string_view utf8, CodePage pagina) {
    std::string fuori;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // Kept so that the character's own bytes can be copied; a malformed byte enters the list
        // as it stands.
        const std::size_t da = pos;
        // The rule ASingoloByte follows: what it would turn into the substitute.
        const char32_t cp = LeggiUtf8(utf8, pos);
        if (cp != 0xFFFD && ByteDaCodicePunto(cp, pagina) >= 0) continue;
        // UTF-8 synchronises itself: a whole character is never found across two others.
        const std::string_view c = utf8.substr(da, pos - da);
        if (fuori.find(c) == std::string::npos) fuori += c;
    }
    return fuori;
}

std::string ASingoloByte(std::string_view utf8, CodePage pagina, char sostituto) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = LeggiUtf8(utf8, pos);
        // U+FFFD has no byte in any of the pages, so a real one in the text ends as the substitute
        // too.
        const int b = cp == 0xFFFD ? -1 : ByteDaCodicePunto(cp, pagina);
        out.push_back(b < 0 ? sostituto : char(b));
    }
    return out;
}

bool Utf8Valido(std::string_view testo) {
    std::size_t pos = 0;
    while (pos < testo.size()) {
        const std::size_t prima = pos;
        // U+FFFD itself is three bytes: a malformed sequence gives it for one.
        if (LeggiUtf8(testo, pos) == 0xFFFD && pos - prima != 3) return false;
    }
    return true;
}

std::string PercorsoLeggibile(std::string_view percorso) {
    // One malformed sequence is enough to have the whole path read as 1252: a name with a lone E9
    // byte shows é there.
    return Utf8Valido(percorso) ? std::string(percorso) : DaSingoloByte(percorso);
}

}  // namespace parvela::comune
