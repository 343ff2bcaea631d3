#pragma once
// Motorola S-record lines: the one reader and the one checksum of the program. Every reader and
// checker of a line goes through LeggiRecordS; what one of them tolerates that another refuses
// is said in its RegoleS, not in a rule of its own.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/Esadecimale.h"

namespace parvela::platform {

// A record's running sum: count, address and data bytes added one at a time.
constexpr unsigned SommaS(unsigned somma, unsigned byte) { return (somma + byte) & 0xFF; }
// The checksum of a sum: the one's complement of its low byte.
constexpr std::uint8_t ChecksumS(unsigned somma) { return std::uint8_t(~somma & 0xFF); }

// The checksum a line given without its own should end with, the line summed as it stands: the
// first four characters are skipped and the count is taken from the length; a pair that is not two
// digits (blanks, NULs, noise) adds nothing and an odd last character is ignored.
std::uint8_t ChecksumRigaS(std::string_view riga);

// Address bytes of a record type ('0'..'9'); 0 for S4 and what is no type.
unsigned ByteIndirizzoS(char tipo);

// Why a line is not a record, in the order the reader finds it.
enum class DifettoS { Nessuno, NonRecord, TipoIgnoto, NonEsadecimale, Conteggio, TroppoCorto, Checksum };

struct RecordS {
    char tipo = 0;
    std::uint8_t conteggio = 0;
    std::uint32_t indirizzo = 0;
    // At most 252 data bytes: held in place, so a line read costs no allocation.
    std::array<std::uint8_t, 255> dati;
    std::size_t n = 0;
    std::uint8_t checksum = 0;  // as written (whole lines only)
    std::uint8_t atteso = 0;    // the checksum of count, address and data
    const std::uint8_t* begin() const { return dati.data(); }
    const std::uint8_t* end() const { return dati.data() + n; }
};

struct RegoleS {
    // Address bytes whatever the type says; 0: as the type says, an unknown type refused.
    unsigned byteIndirizzo = 0;
    // False: count, address and data are read as the count says; whether the checksum is there,
    // its value and anything after it are the caller's to judge.
    bool intera = true;
    // Lower-case digits refused.
    bool soloMaiuscole = false;
    // A lower-case "s" taken for the record's "S".
    bool sMinuscola = false;
    // With intera false: only count and address are read, the line may end after them; `n` is
    // as the count says and the data are not read.
    bool soloIntestazione = false;
};

// Reads one line (no line end): "S", the type, then count, address, data and checksum as hex
// pairs, the count agreeing with the length. Nessuno when it is such a record; `out` is whole only then.
DifettoS LeggiRecordS(std::string_view riga, RecordS& out, const RegoleS& regole = {});

}  // namespace parvela::platform
