/*
 * Writes blocks of bytes as S-record lines and fits address texts to the record's width.
 * ScriviBlocco hands its block to ScriviBlocchi, which sizes the text once, then fills it through
 * a moving pointer with digit pairs from a table. Runs are appended to the same text, while the
 * record count and last address describe only the latest run.
 */
#include "compile/RecordS20.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/RecordS.h"

namespace parvela::compile {

namespace {

// The two digits of every byte value.
const std::array<std::array<char, 2>, 256> kCoppie = [] {
    std::array<std::array<char, 2>, 256> t{};
    for (unsigned v = 0; v < 256; ++v) t[v] = {platform::CifraDi(v >> 4), platform::CifraDi(v)};
    return t;
}();

}  // namespace

std::string ChecksumRigaS20(std::string_view riga) { return platform::DueCifre(platform::ChecksumRigaS(riga)); }

int LarghezzaIndirizzo(int tipoRecord) { return tipoRecord == 2 ? 6 : 4; }

// "30080" becomes "030080" for type 2 and "0080" for type 1.
std::string FITC(std::string_view indirizzo, int tipoRecord) {
    while (!indirizzo.empty() && indirizzo.front() == ' ') indirizzo.remove_prefix(1);
    while (!indirizzo.empty() && indirizzo.back() == ' ') indirizzo.remove_suffix(1);
    const size_t w = static_cast<size_t>(LarghezzaIndirizzo(tipoRecord));
    if (indirizzo.size() > w) return std::string(indirizzo.substr(indirizzo.size() - w));
    return std::string(w - indirizzo.size(), '0') + std::string(indirizzo);
}

void ScrittoreS20::ScriviBlocco(std::uint32_t indirizzo, const std::vector<std::uint8_t>& dati) {
    // The list holds a span over `dati`, so the bytes are not copied.
    ScriviBlocchi(indirizzo, std::vector<std::span<const std::uint8_t>>{dati});
}

void ScrittoreS20::ScriviBlocchi(std::uint32_t indirizzo, const std::vector<std::span<const std::uint8_t>>& parti) {
    const int w = LarghezzaIndirizzo(tipo_);
    const std::uint32_t maschera = w == 4 ? 0xFFFFu : 0xFFFFFFu;
    size_t totale = 0;
    for (const auto& p : parti) totale += p.size();
    // An empty run still needs one line, to carry its address.
    const size_t righe = totale == 0 ? 1 : (totale + 15) / 16;
    // Every line written in place: type, count, address, data, checksum, CR LF.
    const size_t fisso = 2 + 2 + size_t(w) + 2 + 2;
    const size_t pos = testo_.size();
    // This size must match what the loop writes to the byte. For 20 bytes in S2: two lines of 14
    // fixed characters plus 40 digits, 68 in all. The pointer is taken after the resize, which may
    // move the text.
    testo_.resize(pos + righe * fisso + totale * 2);
    char* o = testo_.data() + pos;
    auto byte = [&o](unsigned v) {
        std::memcpy(o, kCoppie[v & 0xFF].data(), 2);
        o += 2;
    };
    std::uint32_t a = indirizzo & maschera;
    size_t parte = 0, da = 0, scritti = 0;
    for (size_t r = 0; r < righe; ++r) {
        const size_t n = std::min<size_t>(16, totale - scritti);
        // The count covers address, data and checksum bytes: a full S2 record has 3 + 16 + 1 = 20,
        // written 14. The checksum sum starts from it.
        const unsigned conta = static_cast<unsigned>(w / 2 + n + 1);
        unsigned somma = conta;
        *o++ = 'S';
        *o++ = tipo_ == 2 ? '2' : '1';
        byte(conta);
        for (int s = (w / 2 - 1) * 8; s >= 0; s -= 8) {
            const unsigned v = (a >> s) & 0xFF;
            somma += v;
            byte(v);
        }
        // A record's bytes may come from two blocks or more.
        for (size_t resto = n; resto > 0;) {
            while (da == parti[parte].size()) ++parte, da = 0;
            // Copies up to the end of the record or of the current block, whichever comes first.
            // The loop above has stepped over used-up and empty blocks; it stays inside `parti`
            // because bytes of the run are still owed.
            const size_t k = std::min(resto, parti[parte].size() - da);
            const std::uint8_t* p = parti[parte].data() + da;
            for (size_t i = 0; i < k; ++i) {
                somma += p[i];
                std::memcpy(o, kCoppie[p[i]].data(), 2);
                o += 2;
            }
            da += k;
            resto -= k;
        }
        byte(platform::ChecksumS(somma));
        *o++ = '\r';
        *o++ = '\n';
        scritti += n;
        // Not advanced after the last line, so `a` ends as the start address of the last record.
        // It wraps within the address width.
        if (r + 1 < righe) a = (a + 0x10) & maschera;
    }
    righe_ = static_cast<int>(righe);
    ultimo_ = righe > 1 ? a : 0;
}

}  // namespace parvela::compile
