#include "common/FileEsterno.h"

#include "common/RagioneFile.h"
#include "common/Testo.h"
#include "platform/FileRegolare.h"

#include <sys/stat.h>

#include <cstring>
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
    std::map<std::filesystem::path, std::pair<Identita, std::shared_ptr<const ConfigurazioneLetta>>> file;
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

namespace {

// The remembered reading of an unchanged file; `ricorda` tells whether a reading now may be remembered
// (a scope lives and the file is there), with the identity it was taken at.
std::shared_ptr<const ConfigurazioneLetta> Ricordata(const std::filesystem::path& file, Identita& prima, bool& ricorda) {
    LettureRicordate& r = Ricordate();
    std::lock_guard<std::mutex> lock(r.mutex);
    ricorda = r.ambiti > 0 && IdentitaDi(file, prima);
    if (ricorda)
        if (const auto i = r.file.find(file); i != r.file.end() && i->second.first == prima) return i->second.second;
    return nullptr;
}

// The reading just made, remembered unless the file changed while it was read.
std::shared_ptr<const ConfigurazioneLetta> Ricorda(const std::filesystem::path& file, const Identita& prima,
                                                   LetturaEsterna l) {
    Identita dopo;
    const bool stabile = l.ok && IdentitaDi(file, dopo) && dopo == prima;
    auto letta = std::make_shared<const ConfigurazioneLetta>(std::move(l), stabile);
    if (stabile) {
        LettureRicordate& r = Ricordate();
        std::lock_guard<std::mutex> lock(r.mutex);
        if (r.ambiti > 0) r.file[file] = {prima, letta};
    }
    return letta;
}

}  // namespace

LetturaEsterna LeggiFileEsterno(const std::filesystem::path& file, TipoFileEsterno tipo) {
    if (tipo != TipoFileEsterno::Configurazione) return LeggiFileEsterno(file, LimiteFileEsterno(tipo));
    Identita prima;
    bool ricorda = false;
    if (const auto letta = Ricordata(file, prima, ricorda)) return letta->Lettura();
    LetturaEsterna l = LeggiFileEsterno(file, LimiteFileEsterno(tipo));
    return ricorda ? Ricorda(file, prima, std::move(l))->Lettura() : l;
}

std::shared_ptr<const ConfigurazioneLetta> LeggiConfigurazione(const std::filesystem::path& file) {
    Identita prima;
    bool ricorda = false;
    if (auto letta = Ricordata(file, prima, ricorda)) return letta;
    LetturaEsterna l = LeggiFileEsterno(file, LimiteFileEsterno(TipoFileEsterno::Configurazione));
    if (!ricorda) return std::make_shared<const ConfigurazioneLetta>(std::move(l), false);
    return Ricorda(file, prima, std::move(l));
}

ConfigurazioneLetta::ConfigurazioneLetta(LetturaEsterna lettura, bool indicizza)
    : lettura_(std::move(lettura)), indicizzata_(indicizza) {
    if (!indicizzata_) return;
    const std::string_view testo = lettura_.bytes;
    const char* const p = testo.data();
    const std::size_t n = testo.size();
    for (std::size_t i = 0; i < n;) {
        const std::size_t inizio = RigaCheIniziaCon(testo, i, '[');
        if (inizio == n) break;
        std::size_t fine = inizio;
        while (fine < n && p[fine] != '\n' && p[fine] != '\r') ++fine;
        if (fine - inizio >= 2 && p[fine - 1] == ']')
            sezioni_.try_emplace(testo.substr(inizio + 1, fine - inizio - 2), inizio);
        i = fine;
    }
}

std::string_view ConfigurazioneLetta::DallaSezione(std::string_view sezione) const {
    const std::string_view testo = lettura_.bytes;
    if (!indicizzata_) return testo;
    const auto i = sezioni_.find(sezione);
    return i == sezioni_.end() ? testo.substr(testo.size()) : testo.substr(i->second);
}

LetturaEsterna LeggiFileEsterno(const std::filesystem::path& file, std::size_t limite) {
    platform::LetturaFile l = platform::LeggiFileRegolare(file, limite);
    // The user is told why in the interface language; the platform's own text is for logs and consoles.
    return {l.ok, l.esiste, std::move(l.bytes), l.ok ? std::string() : RagioneFile(file, l.numero, limite), l.numero};
}

}  // namespace parvela::comune
