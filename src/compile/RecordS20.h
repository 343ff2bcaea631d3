#pragma once
// Motorola S-record lines of the page image: the checksum, the address fitting and the writer that
// cuts an address-plus-bytes block into records of 16 data bytes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace parvela::compile {

// platform::ChecksumRigaS in the two upper-case digits a line ends with.
std::string ChecksumRigaS20(std::string_view riga);

// Address text fitted to the record's address width: 4 digits for S1, 6 for S2. Blanks around it
// are dropped; a longer text keeps its rightmost digits, a shorter one is zero-filled.
std::string FITC(std::string_view indirizzo, int tipoRecord);

// Address width in hex digits for a record type (0 or 1: S1, 2: S2).
int LarghezzaIndirizzo(int tipoRecord);

// Writes records into a text, CR LF after each line.
class ScrittoreS20 {
public:
    explicit ScrittoreS20(int tipoRecord) : tipo_(tipoRecord) {}
    // One run of records starting at `indirizzo`; an empty block gives one record with the address only.
    void ScriviBlocco(std::uint32_t indirizzo, const std::vector<std::uint8_t>& dati);
    // The same over blocks laid end to end, as one run.
    void ScriviBlocchi(std::uint32_t indirizzo, const std::vector<std::span<const std::uint8_t>>& parti);
    void ScriviRiga(const std::string& riga) { testo_ += riga; testo_ += "\r\n"; }
    const std::string& Testo() const { return testo_; }
    std::string& Testo() { return testo_; }
    // Figures of the last run: its record count, and the start address of its last record (0 when the
    // run was one record).
    int NumeroRigheS20() const { return righe_; }
    std::uint32_t UltimoIndirizzoS20() const { return ultimo_; }

private:
    int tipo_;
    std::string testo_;
    int righe_ = 0;
    std::uint32_t ultimo_ = 0;
};

}  // namespace parvela::compile
