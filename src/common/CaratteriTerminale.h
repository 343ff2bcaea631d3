#pragma once
#include <cstdint>
#include <istream>
#include <string>

namespace parvela::comune {

// Character maps of the terminals' text displays.

// The Cyrillic keyboard map: keys 33..126 to terminal codes 160..254; others pass unchanged.
std::int16_t ConvertiCarattereSpeciale(std::int16_t tasto);
// Its exact inverse.
std::int16_t RiconvertiCarattereSpeciale(std::int16_t codice);
// A Unicode character to the terminal's Cyrillic set; what the set lacks becomes a space.
std::int16_t ConvertiCirillico(std::int32_t unicode);
// Windows Cyrillic (1251) to terminal codes with flag 0, terminal to 1251 with any other flag.
std::int16_t ConvertiSimileCirillico(std::int16_t codice, std::int16_t direzione);
// The page-image code of one single-byte character as upper-case hexadecimal without leading
// zeros; codes 0..7 (special glyphs) are remapped as the model's firmware expects, which differs
// for models whose ladder is interpreted.
std::string ConvertiCarattereDisplay(char carattere, bool ladderInterpretato);
// Upper-case hexadecimal of a value (or of a decimal text); negatives as 32-bit two's complement.
std::string NumeroInEsadecimale(std::int64_t valore);
std::string NumeroInEsadecimale(const std::string& decimale);

// Reads the lines of a translation file, UTF-16 little-endian (told by a first unit above 60000,
// the byte-order mark) or 8-bit, each character put through ConvertiCirillico. A line ends at
// CR, CR LF or LF; lines of any length come back whole. The byte-order mark reads as a leading
// space, which the importer trims.
class LettoreRigheUnicode {
public:
    explicit LettoreRigheUnicode(std::istream& file) : file_(file) {}
    // False at the end of the file, when no characters are left.
    bool LeggiRigaUnicode(std::string& riga);

private:
    bool ProssimaUnita(std::uint32_t& unita);
    std::istream& file_;
    int modo_ = -1;  // -1 not decided yet, 0 8-bit, 1 UTF-16
    bool saltaLf_ = false;
};

}  // namespace parvela::comune
