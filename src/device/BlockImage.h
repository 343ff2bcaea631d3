#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace parvela::device {

// The download form of an S-record file for the H8S family: the bytes of every S1/S2 record from the
// lowest address (rounded down to the block size) to the highest (address + count - 1, rounded up),
// 0xFF where nothing is written, sent in address-prefixed blocks.
struct BlockImage {
    enum class Esito { Ok, FileVuoto, NessunRecord, RigaNonValida };

    uint32_t basso = 0;
    uint32_t alto = 0;
    int dimensioneBlocco = 32;
    std::vector<uint8_t> byte;

    uint32_t Dimensione() const { return alto - basso; }
    // Block starts: from the lowest address while start <= highest - block size.
    std::vector<uint32_t> Blocchi() const;
    bool Vuoto(uint32_t inizio) const;          // all 0xFF
    std::string Dati(uint32_t inizio) const;    // block-size bytes
    std::string Blocco(uint32_t inizio) const;  // four address bytes + data

    // Builds from the lines of an S-record file. On RigaNonValida, `errore` names the line.
    static Esito Crea(const std::vector<std::string>& righe, int dimensioneBlocco, BlockImage& out,
                      std::string& errore);
};

// 128 for the models with large blocks (model line compared exactly), 32 for the rest.
int DimensioneBlocco(const std::string& lineaModello);

// Lines of an image file, CR LF / LF / CR accepted, without the blank lines at its end; false when
// the file cannot be read.
bool LeggiRighe(const std::string& percorso, std::vector<std::string>& righe);
// Value of the hex digits at [pos, pos+n); false when any is not a hex digit.
bool Esadecimale(const std::string& s, std::size_t pos, std::size_t n, uint32_t& valore);

// One data record of an S-record line: its address and its data bytes.
struct RecordDati {
    uint32_t indirizzo = 0;
    std::vector<uint8_t> dati;
};
// Decodes an S1, S2 or S3 line (2, 3 or 4 address bytes); false when it is no such record or its count,
// address or data are not whole hexadecimal. The checksum is not judged here: the file was checked
// whole before a send reads it.
bool DecodificaRecord(const std::string& r, RecordDati& out);

// Why a record or an image file was refused, in the interface language (comune::TestoLinguaCon fills
// the record or the line into the text).
inline constexpr int kRecordNonValido = 9754, kFileSNonValido = 9755, kRecordNonValidoRiga = 9756,
                     kRecordFuoriImmagine36109 = 9757, kConteggioNonValido = 9758, kRigaNonValida = 9759,
                     kNessunRecordDati = 9760;

}  // namespace parvela::device
