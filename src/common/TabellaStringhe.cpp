#include "common/TabellaStringhe.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

// The table ships as data/strings/*.tsv and is built into the program as it stands, so nothing is read
// from disk at run time and a missing data file cannot leave the windows without captions.
__asm__(".section .rodata\n"
        ".global parvela_strings_tsv\n"
        "parvela_strings_tsv:\n"
        ".incbin \"" PARVELA_STRINGS_TSV "\"\n"
        ".byte 0\n"
        ".previous\n");
extern "C" const char parvela_strings_tsv[];

namespace parvela::comune {
namespace {

// Undoes the escapes the table file allows inside a text: \n, \t, \\ and \r.
std::string Unescape(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size()) {
            const char c = raw[++i];
            switch (c) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                default: out += c; break;
            }
        } else {
            out += raw[i];
        }
    }
    return out;
}

// Texts without escapes stay where the program holds the table; only the others are copied out.
// Sorted by number: start-up builds this before the first caption, and a map of strings costs an
// allocation per text.
struct Tabella {
    std::vector<std::pair<int, std::string_view>> testi;
    std::deque<std::string> senzaEscape;
    std::vector<int> numeri;
};

Tabella Carica() {
    Tabella t;
    t.testi = LeggiTabella(parvela_strings_tsv, t.senzaEscape);
    t.numeri.reserve(t.testi.size());
    for (const auto& [n, _] : t.testi) t.numeri.push_back(n);
    return t;
}

const Tabella& LaTabella() {
    static const Tabella t = Carica();
    return t;
}

}  // namespace

std::string_view TestoTabella(int numeroAssoluto) {
    const auto& testi = LaTabella().testi;
    const auto it = std::lower_bound(testi.begin(), testi.end(), numeroAssoluto,
                                     [](const auto& voce, int n) { return voce.first < n; });
    return it == testi.end() || it->first != numeroAssoluto ? std::string_view() : it->second;
}

const std::vector<int>& NumeriTabella() { return LaTabella().numeri; }

// Lines: number TAB Italian TAB English TAB Polish; '#' starts a comment line. A missing column
// leaves that language without the text.
std::vector<std::pair<int, std::string_view>> LeggiTabella(std::string_view file, std::deque<std::string>& senzaEscape) {
    // Absolute numbers are below 30000: a slot per number orders the texts, the last line given
    // winning, without a sort (the table is read before the first caption of every start).
    constexpr int kLingue = 3, kNumeri = 10000;
    std::vector<std::pair<int, std::string_view>> letti;
    letti.reserve(4096);
    std::vector<std::uint16_t> posto(kLingue * kNumeri, 0);  // 1 + the index in letti; 0: none
    // The slots taken, a bit each: the texts are put in order by walking these, not all 30,000 slots.
    std::vector<std::uint64_t> presi((kLingue * kNumeri + 63) / 64, 0);
    while (!file.empty()) {
        const size_t eol = file.find('\n');
        std::string_view line = file.substr(0, eol);
        file = eol == std::string_view::npos ? std::string_view() : file.substr(eol + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        size_t tab = line.find('\t');
        const std::string_view campo = line.substr(0, tab);
        int numero = 0;
        auto [p, ec] = std::from_chars(campo.data(), campo.data() + campo.size(), numero);
        if (ec != std::errc() || p != campo.data() + campo.size() || numero < 0 || numero >= kNumeri) continue;
        for (int lingua = 0; lingua < kLingue && tab != std::string_view::npos; ++lingua) {
            const size_t inizio = tab + 1;
            tab = line.find('\t', inizio);
            std::string_view testo = line.substr(inizio, tab == std::string_view::npos ? tab : tab - inizio);
            if (testo.empty()) continue;
            if (testo.find('\\') != std::string_view::npos) testo = senzaEscape.emplace_back(Unescape(testo));
            const int assoluto = numero + lingua * kNumeri;
            if (posto[assoluto] != 0) {
                letti[posto[assoluto] - 1].second = testo;
            } else {
                letti.emplace_back(assoluto, testo);
                posto[assoluto] = static_cast<std::uint16_t>(letti.size());
                presi[std::size_t(assoluto) / 64] |= std::uint64_t(1) << (assoluto % 64);
            }
        }
    }
    std::vector<std::pair<int, std::string_view>> testi;
    testi.reserve(letti.size());
    for (std::size_t parola = 0; parola < presi.size(); ++parola)
        for (std::uint64_t bit = presi[parola]; bit != 0; bit &= bit - 1)
            testi.push_back(letti[posto[parola * 64 + std::size_t(__builtin_ctzll(bit))] - 1]);
    return testi;
}

}  // namespace parvela::comune
