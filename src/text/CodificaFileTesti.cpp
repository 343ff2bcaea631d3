#include "text/CodificaFileTesti.h"

#include <cstdint>

#include "common/CaratteriTerminale.h"
#include "common/Codifica.h"

namespace parvela::text {

namespace {

// The byte of the project's code page for a character of a Unicode file, -1 when it has none:
// Cyrillic letters become the terminal's codes, Latin-1 characters their byte, others their
// Windows-1252 byte.
int ByteDelProgetto(char32_t c) {
    if (c < 128 || c == 254) return static_cast<int>(c);
    if (c >= 0x400 && c <= 0x4FF) {
        const int b = comune::ConvertiCirillico(static_cast<std::int32_t>(c));
        return b == ' ' ? -1 : b;
    }
    if (c <= 0xFF) return static_cast<int>(c);
    return comune::ByteDaCodicePunto(c);
}

// The bytes a UTF-8 sequence takes by its first byte; 0 for a byte no sequence begins with.
int LunghezzaUtf8(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

// A sequence that is no UTF-8 character: LeggiUtf8 gives U+FFFD for one byte of it (U+FFFD itself
// is three bytes).
bool Malformata(std::string_view b, std::size_t da, std::size_t a, char32_t c) {
    return c == 0xFFFD && !(a - da == 3 && b.substr(da, 3) == "\xEF\xBF\xBD");
}

enum class FormaFile { OttoBit, Utf8, Utf8Troncato };

// A file without byte-order mark is UTF-8 when it has characters beyond ASCII and every one of
// them is a well-formed UTF-8 sequence; an 8-bit file almost never is. One whose only faults are
// sequences cut short by a line end or by its end is a UTF-8 file cut inside a character: read as
// 8-bit, every other letter of it would arrive as two.
FormaFile Utf8(std::string_view b) {
    bool oltreAscii = false, troncato = false;
    for (std::size_t i = 0; i < b.size();) {
        if (static_cast<unsigned char>(b[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t da = i;
        const char32_t c = comune::LeggiUtf8(b, i);
        if (!Malformata(b, da, i, c)) {
            oltreAscii = true;
            continue;
        }
        const std::size_t serve = static_cast<std::size_t>(LunghezzaUtf8(static_cast<unsigned char>(b[da])));
        std::size_t j = da + 1;
        while (j < b.size() && j - da < serve && (static_cast<unsigned char>(b[j]) & 0xC0) == 0x80) ++j;
        if (serve == 0 || j - da >= serve || (j < b.size() && b[j] != '\r' && b[j] != '\n')) return FormaFile::OttoBit;
        troncato = true;
        i = j;
    }
    if (!oltreAscii) return FormaFile::OttoBit;
    return troncato ? FormaFile::Utf8Troncato : FormaFile::Utf8;
}

}  // namespace

TestoFile DecodificaFileTesti(std::string_view bytes) {
    const auto u8 = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const bool le = bytes.size() >= 2 && u8(0) == 0xFF && u8(1) == 0xFE;
    const bool be = bytes.size() >= 2 && u8(0) == 0xFE && u8(1) == 0xFF;
    const bool bom8 = bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF";
    TestoFile f;
    if (!le && !be && !bom8 && Utf8(bytes) == FormaFile::OttoBit) {
        f.originale = bytes;
        return f;
    }
    f.daConvertire = true;
    f.convertito.reserve(le || be ? bytes.size() / 2 : bytes.size());
    int riga = 1;
    bool dopoCr = false;
    std::string testoRiga;  // only for the message of a character that has no place
    const auto ferma = [&](char32_t c) {
        f.senzaPosto = true;
        f.rigaSenzaPosto = comune::DaSingoloByte(testoRiga);
        comune::AggiungiUtf8(f.rigaSenzaPosto, c);
        f.numeroRiga = riga;
        f.codice = static_cast<int>(c);
        return false;
    };
    const auto aggiungi = [&](char32_t c) {
        if (c == '\n' && dopoCr) {
            dopoCr = false;
        } else if (c == '\r' || c == '\n') {
            ++riga;
            dopoCr = c == '\r';
            testoRiga.clear();
        } else {
            dopoCr = false;
        }
        const int b = ByteDelProgetto(c);
        if (b < 0) return ferma(c);
        f.convertito += static_cast<char>(b);
        if (c != '\r' && c != '\n') testoRiga += static_cast<char>(b);
        return true;
    };
    if (le || be) {
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            char32_t c = le ? u8(i) | (u8(i + 1) << 8) : (u8(i) << 8) | u8(i + 1);
            if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
                const char32_t basso = le ? u8(i + 2) | (u8(i + 3) << 8) : (u8(i + 2) << 8) | u8(i + 3);
                if (basso >= 0xDC00 && basso <= 0xDFFF) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (basso - 0xDC00);
                    i += 2;
                }
            }
            // A surrogate without its other half: the file was cut inside the character.
            if (c >= 0xD800 && c <= 0xDFFF) {
                f.rotto = true;
                ferma(0xFFFD);
                return f;
            }
            if (!aggiungi(c)) return f;
        }
    } else {
        for (std::size_t i = bom8 ? 3 : 0; i < bytes.size();) {
            const std::size_t da = i;
            const char32_t c = comune::LeggiUtf8(bytes, i);
            if (Malformata(bytes, da, i, c)) {
                f.rotto = true;
                ferma(0xFFFD);
                return f;
            }
            if (!aggiungi(c)) return f;
        }
    }
    return f;
}

}  // namespace parvela::text
