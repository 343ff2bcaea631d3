#pragma once
// Seeded damage to a sound file, for the readers' hostile-input tests: a byte changed, a run cut or
// repeated, the file cut short, a number made huge or negative, a value emptied, a line made very
// long, NUL bytes, and the line ends turned to CR alone or LF alone. The same seed gives the same
// files on every machine, so a round that finds a fault can be kept as a named case.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace parvela::test {

class Mutatore {
public:
    explicit Mutatore(uint32_t seme) : rng_(seme) {}

    // One to `massimo` kinds of damage, applied one after another.
    std::string Muta(std::string s, int massimo = 4) {
        const int n = 1 + static_cast<int>(rng_() % static_cast<uint32_t>(massimo));
        for (int i = 0; i < n; ++i) {
            std::optional<std::string> d = Una(s);
            // A megabyte shows a reader's bounds; more would only slow the rounds.
            if (d && d->size() <= kMassimo) s = std::move(*d);
        }
        return s;
    }

    uint32_t Caso(uint32_t n) { return n == 0 ? 0 : rng_() % n; }

    static constexpr size_t kMassimo = size_t(1) << 20;

private:
    // The file with one kind of damage; none where a line repeated would make it longer than a round
    // keeps, which is not built (thousands of a long line are hundreds of megabytes).
    std::optional<std::string> Una(std::string s) {
        if (s.empty()) return std::string(1 + Caso(3), static_cast<char>(rng_()));
        const size_t at = Caso(static_cast<uint32_t>(s.size()));
        switch (Caso(12)) {
            case 0: s[at] = static_cast<char>(rng_()); break;
            case 1: s.erase(at, 1 + Caso(32)); break;
            case 2: s.resize(at); break;
            case 3: {  // a run repeated in place
                const std::string pezzo = s.substr(at, 1 + Caso(200));
                for (uint32_t k = 1 + Caso(4); k > 0; --k) s.insert(at, pezzo);
                break;
            }
            case 4: Numero(s, at); break;
            case 5: {  // a value emptied: the rest of the line after an "="
                const size_t uguale = s.find('=', at);
                if (uguale == std::string::npos) break;
                const size_t fine = s.find_first_of("\r\n", uguale);
                s.erase(uguale + 1, fine == std::string::npos ? std::string::npos : fine - uguale - 1);
                break;
            }
            case 6: s.insert(at, std::string(4096u << Caso(6), "a0 ;=,\""[Caso(7)])); break;
            case 7: s.insert(at, std::string(1 + Caso(3), '\0')); break;
            case 8: Fini(s, "\r"); break;
            case 9: Fini(s, "\n"); break;
            case 10: {  // a whole line repeated many times
                const size_t b = s.rfind('\n', at);
                const size_t e = s.find('\n', at);
                const size_t da = b == std::string::npos ? 0 : b + 1;
                const std::string riga = s.substr(da, e == std::string::npos ? std::string::npos : e + 1 - da);
                const uint32_t volte = 1 + Caso(2000);
                if (s.size() + riga.size() * volte > kMassimo) return std::nullopt;
                std::string molte;
                molte.reserve(riga.size() * volte);
                for (uint32_t k = volte; k > 0; --k) molte += riga;
                s.insert(da, molte);
                break;
            }
            default: {  // a token the readers act on
                static const char* const kPezzi[] = {"=", "[", "]", "\r\n", ";", ",", "\"", "\t", "\x1A",
                                                     "\xEF\xBB\xBF", "\xFF\xFE", "\xC3", "-", "0x", "S9"};
                s.insert(at, kPezzi[Caso(std::size(kPezzi))]);
            }
        }
        return s;
    }

    // The digit run at or after `at` made huge, negative, zero or an edge of the common widths.
    void Numero(std::string& s, size_t at) {
        static const char* const kNumeri[] = {"0", "-1", "65535", "65536", "2147483647", "2147483648",
                                              "-2147483648", "4294967296", "99999999999999999999", "1e308",
                                              "", "FFFFFFFF", "32767", "32768", "-0"};
        size_t i = s.find_first_of("0123456789", at);
        if (i == std::string::npos) return;
        size_t j = i;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
        s.replace(i, j - i, kNumeri[Caso(std::size(kNumeri))]);
    }

    static void Fini(std::string& s, const char* fine) {
        std::string r;
        r.reserve(s.size());
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
                r += fine;
                ++i;
            } else if (s[i] == '\r' || s[i] == '\n') {
                r += fine;
            } else {
                r += s[i];
            }
        }
        s = std::move(r);
    }

    std::mt19937 rng_;
};

}  // namespace parvela::test
