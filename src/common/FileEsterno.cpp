#include "common/FileEsterno.h"

#include "platform/FileRegolare.h"

namespace parvela {

namespace {

constexpr std::size_t kMiB = std::size_t(1) << 20;

}  // namespace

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
    return LeggiFileEsterno(file, LimiteFileEsterno(tipo));
}

LetturaEsterna LeggiFileEsterno(const std::filesystem::path& file, std::size_t limite) {
    platform::LetturaFile l = platform::LeggiFileRegolare(file, limite);
    return {l.ok, l.esiste, std::move(l.bytes), std::move(l.errore)};
}

}  // namespace parvela
