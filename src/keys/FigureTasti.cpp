/*
 * Loads the key pictures of the numbered image lists and answers, by kind and key name, with their
 * path, size and order. The constructor walks the kinds that ListaDelTipo names, pairs the lines
 * of a list's keys.txt with numbered PNG files and measures them through MisuraPng, so later
 * lookups open no file. The lookup map and the order list are filled together and hold the same
 * keys. FigureSpedite keeps one loaded set per folder.
 */
#include "keys/FigureTasti.h"

#include <algorithm>
#include <array>

#include "common/FileEsterno.h"
#include "common/Testo.h"
#include "platform/ProgramFolder.h"

namespace parvela::tasti {

std::string ListaDelTipo(int tipo) {
    static const std::array<const char*, 19> liste = {
        "ilsFunz",     "ilsQO671M",   "ilsFunz_780", "ilsHO610",    "ilsHOZ",     "ilsGeneral",  "ilsNumber",
        "ilsQO683M_0", "ilsQO683M_1", "ilsQO671",    "ilsQO683P_0", "ilsQO683P_1", "ilsQO692P",  "ilsQO690R",
        "ilsQO691",    "ilsQO692A",   "ilsQO_719Orsolani", "ilsQO683AD", "ilsQO734"};
    if (tipo < 0 || tipo >= static_cast<int>(liste.size())) return {};
    return liste[static_cast<size_t>(tipo)];
}

std::optional<MisuraFigura> MisuraPng(const std::filesystem::path& file) {
    const comune::LetturaEsterna l = comune::LeggiFileEsterno(file, comune::TipoFileEsterno::Bitmap);
    std::array<unsigned char, 24> h{};
    if (!l.ok || l.bytes.size() < h.size()) return std::nullopt;
    std::copy_n(l.bytes.begin(), h.size(), h.begin());
    static const std::array<unsigned char, 8> firma = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (size_t i = 0; i < firma.size(); ++i)
        if (h[i] != firma[i]) return std::nullopt;
    // A PNG starts with its IHDR chunk: the name at bytes 12 to 15, then big-endian width at 16
    // and height at 20. Bytes 00 00 01 2C read as 256 + 44 = 300.
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return std::nullopt;
    auto be = [&h](size_t at) {
        return (static_cast<long>(h[at]) << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
    };
    const long w = be(16), a = be(20);
    // Key pictures are small; anything larger is not one of ours.
    if (w <= 0 || a <= 0 || w > 4096 || a > 4096) return std::nullopt;
    return MisuraFigura{static_cast<int>(w), static_cast<int>(a)};
}

FigureTasti::FigureTasti(const std::filesystem::path& cartella) {
    for (int tipo = 0; !ListaDelTipo(tipo).empty(); ++tipo) {
        const auto dir = cartella / ListaDelTipo(tipo);
        int n = -1;
        for (const std::string& riga : comune::LeggiRighe(dir / "keys.txt", comune::TipoFileEsterno::Configurazione)) {
            // Empty lines count too, since a line's position is its picture's number: the first is
            // 00.png, the eleventh 10.png.
            ++n;
            if (riga.empty()) continue;
            const std::string nome = (n < 10 ? "0" : "") + std::to_string(n) + ".png";
            Voce v{dir / nome, MisuraPng(dir / nome)};
            // A name repeated in a list keeps its first picture and its first place in the order.
            if (voci_[tipo].emplace(riga, v).second) ordine_[tipo].push_back(riga);
        }
    }
}

std::optional<std::filesystem::path> FigureTasti::File(int tipo, const std::string& chiave) const {
    const auto l = voci_.find(tipo);
    if (l == voci_.end()) return std::nullopt;
    const auto v = l->second.find(chiave);
    // A key whose picture could not be measured is treated as missing here.
    if (v == l->second.end() || !v->second.misura) return std::nullopt;
    return v->second.file;
}

std::optional<MisuraFigura> FigureTasti::Misura(int tipo, const std::string& chiave) const {
    const auto l = voci_.find(tipo);
    if (l == voci_.end()) return std::nullopt;
    const auto v = l->second.find(chiave);
    if (v == l->second.end()) return std::nullopt;
    return v->second.misura;
}

std::vector<std::string> FigureTasti::Chiavi(int tipo) const {
    const auto o = ordine_.find(tipo);
    return o == ordine_.end() ? std::vector<std::string>{} : o->second;
}

const FigureTasti& FigureSpedite() {
    // Tests move the program folder; read each folder once.
    static std::map<std::filesystem::path, FigureTasti> lette;
    const auto cartella = platform::FindInProgramFolder("Pictures/Tasti");
    auto it = lette.find(cartella);
    // Inserting into a std::map moves no entry, so references returned earlier stay valid when
    // another folder is loaded.
    if (it == lette.end()) it = lette.emplace(cartella, FigureTasti(cartella)).first;
    return it->second;
}

}  // namespace parvela::tasti
