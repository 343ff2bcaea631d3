#include "common/TabellaStringhe.h"

#include <algorithm>
#include <charconv>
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

// Lines: number TAB Italian TAB English TAB Polish; '#' starts a comment line. A missing column
// leaves that language without the text.
Tabella Carica() {
    Tabella t;
    std::string_view all(parvela_strings_tsv);
    while (!all.empty()) {
        const size_t eol = all.find('\n');
        std::string_view line = all.substr(0, eol);
        all = eol == std::string_view::npos ? std::string_view() : all.substr(eol + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string_view> cols;
        size_t start = 0;
        while (true) {
            const size_t tab = line.find('\t', start);
            cols.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        int numero = 0;
        auto [p, ec] = std::from_chars(cols[0].data(), cols[0].data() + cols[0].size(), numero);
        if (ec != std::errc() || p != cols[0].data() + cols[0].size() || numero < 0 || numero >= 10000) continue;
        for (size_t lang = 1; lang < cols.size() && lang <= 3; ++lang) {
            if (cols[lang].empty()) continue;
            std::string_view testo = cols[lang];
            if (testo.find('\\') != std::string_view::npos) testo = t.senzaEscape.emplace_back(Unescape(testo));
            t.testi.emplace_back(numero + static_cast<int>(lang - 1) * 10000, testo);
        }
    }
    // A number given twice keeps its last text.
    std::stable_sort(t.testi.begin(), t.testi.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<int, std::string_view>> unici;
    unici.reserve(t.testi.size());
    for (const auto& voce : t.testi) {
        if (!unici.empty() && unici.back().first == voce.first) unici.back() = voce;
        else unici.push_back(voce);
    }
    t.testi = std::move(unici);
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

}  // namespace parvela::comune
