#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace parvela::comune {

// The one way the program reads a file it did not write itself. Only regular files are read:
// a folder, a device such as /dev/zero or a pipe is refused with a message naming the file. The
// open never waits (a pipe without a writer cannot hold it), and the bytes are read in pieces up
// to a bound stated per kind, so an endless or oversized input is refused before it fills memory.
enum class TipoFileEsterno {
    Progetto,        // project files, read line by line as they arrive
    Ladder,          // .lad programs, undo snapshots, .sub subroutines
    TabellaCsv,      // CSV import of the text table
    Traduzione,      // texts of a language exported for translation and imported back
    Bitmap,          // .bmp pictures imported into the image list
    Eeprom,          // EEPROM dumps as text
    ImmagineS20,     // S-record images: pages, operating systems, boot loaders
    Configurazione,  // Parvela.cfg, the settings files, the constants
    Guida,           // help pages
    Testo,           // any other text the program reads
};

// The most bytes a file of the kind may hold.
std::size_t LimiteFileEsterno(TipoFileEsterno tipo);

struct LetturaEsterna {
    bool ok = false;
    bool esiste = false;    // false only when nothing is at the path
    std::string bytes;      // the whole file when ok
    std::string errore;     // names the file and says why, in the interface language, when not ok
    int numero = 0;         // the error number of a refusal (platform::LetturaFile)
};

// Reads a whole outside file of the kind by the rule above.
LetturaEsterna LeggiFileEsterno(const std::filesystem::path& file, TipoFileEsterno tipo);

// While one lives, a configuration file read whole is read from disk once and answered from memory
// after that, as long as it is the same file unchanged (device, inode, size, modification time):
// start-up reads Parvela.cfg for a terminal profile, its constants and its attribute section one
// after another. Refusals are never remembered, so each reader still reports its own.
class LettureConfigurazioneUniche {
public:
    LettureConfigurazioneUniche();
    ~LettureConfigurazioneUniche();
    LettureConfigurazioneUniche(const LettureConfigurazioneUniche&) = delete;
    LettureConfigurazioneUniche& operator=(const LettureConfigurazioneUniche&) = delete;
    // For code that has just replaced files in the program folder.
    static void Dimentica();
};
// The same with a bound of its own, for a reader whose limit follows from what it fills.
LetturaEsterna LeggiFileEsterno(const std::filesystem::path& file, std::size_t limite);

// A configuration file read whole, and, once it is remembered (see LettureConfigurazioneUniche), where
// each section header first stands: the readers of one section each walked the whole file from its
// start to find theirs (Parvela.cfg keeps its constants and attributes at the end of 3,600 lines).
class ConfigurazioneLetta {
public:
    explicit ConfigurazioneLetta(LetturaEsterna lettura, bool indicizza);
    const LetturaEsterna& Lettura() const { return lettura_; }
    // The text from the first line that is exactly "[<sezione>]", which a reader that skips every line
    // before its header would reach; the whole text without an index, nothing without the header.
    std::string_view DallaSezione(std::string_view sezione) const;

private:
    LetturaEsterna lettura_;
    bool indicizzata_ = false;
    // Section name (the header line without its brackets) to the offset of its first header line.
    std::unordered_map<std::string_view, std::size_t> sezioni_;
};

// Reads a configuration file as LeggiFileEsterno does; while a LettureConfigurazioneUniche lives the
// same unchanged file is answered with the one reading and its index, not a copy.
std::shared_ptr<const ConfigurazioneLetta> LeggiConfigurazione(const std::filesystem::path& file);

}  // namespace parvela::comune
