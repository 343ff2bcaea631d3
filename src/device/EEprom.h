#pragma once
// Reading the terminal's EEPROM into a dump file and writing a dump back: one service frame per
// block of 16 bytes ("e" to read, "E" to write), in units of bytes or of words.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "device/Trasmissione.h"

namespace parvela::device {

enum class UnitaEEprom { Byte, Word };

// Reply time of one block; there is no retry.
constexpr int kTimeoutEEpromMs = 10000;

// The EEPROM size in bytes for the model's EEprom key ("16K", "64K", "128K" or a number of bytes);
// 16 KB when the key is missing or not understood.
std::int64_t DimensioneEEprom(const std::string& chiave);

// The header of a dump file.
struct IntestazioneDump {
    std::string modello;   // the model line
    std::string progetto;  // the project name, may be empty
    std::string data;      // "dd.mm.yyyy"
    std::string eeprom;    // the key as the configuration gives it
};

// The address lists of the EEPROM window, in its unit: one entry per block from 0 up to and including
// the EEPROM size.
struct ListaEEprom {
    int passo = 16;          // one block: 16 bytes or 8 words
    std::int64_t fine = 0;   // the last entry, the EEPROM size in the unit
    std::int64_t Voci() const { return fine / passo + 1; }
};
ListaEEprom ListaIndirizzi(UnitaEEprom u, const std::string& chiave);

// Every transfer moves whole blocks of 16 bytes, the last list entry included: an EEPROM whose size
// is not a whole number of them keeps its top bytes out of every dump, and no write reaches them.
// Such a model is refused with a message naming its key (under `titolo`) before any file or the
// line is touched; false then.
constexpr int kMsgEEpromFuoriBlocchi = 9520;
bool EEpromInBlocchi(const TerminaleTx& t, int titolo);
// The text of a list after an edit: a value above the last entry becomes it, an empty text "0".
std::string LimitaIndirizzo(const std::string& testo, const ListaEEprom& l);
// The entry a typed value settles on: the first address takes the nearest entry (the lower of two
// equally near), the end address the entry of index value / step rounded half to even.
std::int64_t AllineaInizio(std::int64_t valore, const ListaEEprom& l);
std::int64_t AllineaFine(std::int64_t valore, const ListaEEprom& l);

// A dump file read back: the bytes it gives, by byte address.
struct DumpEEprom {
    UnitaEEprom unita = UnitaEEprom::Byte;
    std::map<std::int64_t, std::uint8_t> byte;
};

// Reads a dump: the first line must start with "MODEL" (any case); BYTE/ADDR lines give a byte, WORD
// lines a word (even byte first). A data line that does not read whole, an address past `dimensione`
// bytes, or one a line before already gave, refuses the file: nothing of a bad dump is ever sent.
// So does a dump cut before its END line, or with data lines after it. `errore` names the line.
std::optional<DumpEEprom> LeggiDump(const std::string& testo, std::int64_t dimensione, std::string* errore);

// Reads addresses [inizio, fine) (in the unit) into `file`; false after a message on failure. The
// file is replaced only by a whole dump of a range that holds an address: after a failure it is as
// it was.
bool LeggiEEprom(const ContestoTx& c, UnitaEEprom u, std::int64_t inizio, std::int64_t fine,
                 const IntestazioneDump& intestazione, const std::filesystem::path& file,
                 const std::function<bool()>& annullato);

// Writes the blocks of addresses [inizio, fine) (in the unit) that the dump holds whole.
bool ScriviEEprom(const ContestoTx& c, UnitaEEprom u, std::int64_t inizio, std::int64_t fine,
                  const std::filesystem::path& file, const std::function<bool()>& annullato);

}  // namespace parvela::device
