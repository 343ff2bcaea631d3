#include "common/FileEsterno.h"

#include "platform/FileRegolare.h"

#include <sys/stat.h>

#include <map>
#include <mutex>

namespace parvela::comune {

namespace {

constexpr std::size_t kMiB = std::size_t(1) << 20;

struct Identita {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long sec = 0;
    long nsec = 0;
    bool operator==(const Identita&) const = default;
};

bool IdentitaDi(const std::filesystem::path& file, Identita& id) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    id = {st.st_dev, st.st_ino, st.st_size, static_cast<long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec};
    return true;
}

struct LettureRicordate {
    std::mutex mutex;
    int ambiti = 0;
    std::map<std::filesystem::path, std::pair<Identita, std::string>> file;
};

LettureRicordate& Ricordate() {
    static LettureRicordate r;
    return r;
}

}  // namespace

LettureConfigurazioneUniche::LettureConfigurazioneUniche() {
    LettureRicordate& r = Ricordate();
    std::lock_guard<std::mutex> lock(r.mutex);
    ++r.ambiti;
}

LettureConfigurazioneUniche::~LettureConfigurazioneUniche() {
    LettureRicordate& r = Ricordate();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (--r.ambiti == 0) r.file.clear();
}

void LettureConfigurazioneUniche::Dimentica() {
    LettureRicordate& r = Ricordate();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.file.clear();
}

std::size_t LimiteFileEsterno(TipoFileEsterno tipo) {
    switch (tipo) {
        // Ten times the largest project seen (about 100 MB with a million-network program).
        case TipoFileEsterno::Progetto: return 1024 * kMiB;
        // A million networks with a cell each, written out in full.
        case TipoFileEsterno::Ladder: return 512 * kMiB;
        // 65,536 rows of a few hundred characters.
        case TipoFileEsterno::TabellaCsv: return 32 * kMiB;
        // A few hundred bytes a page: far beyond any project's texts.
        case TipoFileEsterno::Traduzione: return 32 * kMiB;
        // A 4096 by 4096 picture at 32 bits per pixel, with room for its headers.
        case TipoFileEsterno::Bitmap: return 65 * kMiB;
        case TipoFileEsterno::Eeprom: return 16 * kMiB;
        // A 16 MB memory image as S3 records is about 40 MB of text.
        case TipoFileEsterno::ImmagineS20: return 64 * kMiB;
        case TipoFileEsterno::Configurazione: return 16 * kMiB;
        case TipoFileEsterno::Guida: return 16 * kMiB;
        case TipoFileEsterno::Testo: return 256 * kMiB;
    }
    return 16 * kMiB;
}

LetturaEsterna LeggiFileEsterno(const std::filesystem::path& file, TipoFileEsterno tipo) {
    LettureRicordate& r = Ricordate();
    Identita prima;
    bool ricorda = false;
    if (tipo == TipoFileEsterno::Configurazione) {
        std::lock_guard<std::mutex> lock(r.mutex);
        ricorda = r.ambiti > 0 && IdentitaDi(file, prima);
        if (ricorda)
            if (const auto i = r.file.find(file); i != r.file.end() && i->second.first == prima)
                return {true, true, i->second.second, {}};
    }
    if (!ricorda) return LeggiFileEsterno(file, LimiteFileEsterno(tipo));
    LetturaEsterna l = LeggiFileEsterno(file, LimiteFileEsterno(tipo));
    // A file that changed while it was read is not remembered.
    Identita dopo;
    if (l.ok && IdentitaDi(file, dopo) && dopo == prima) {
        std::lock_guard<std::mutex> lock(r.mutex);
        if (r.ambiti > 0) r.file[file] = {prima, l.bytes};
    }
    return l;
}

LetturaEsterna LeggiFileEsterno(const std::filesystem::path& file, std::size_t limite) {
    platform::LetturaFile l = platform::LeggiFileRegolare(file, limite);
    return {l.ok, l.esiste, std::move(l.bytes), std::move(l.errore)};
}

}  // namespace parvela::comune
