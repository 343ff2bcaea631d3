#include "common/Testo.h"

#include "common/FileEsterno.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>

namespace parvela::comune {

std::string Maiuscolo(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return r;
}

std::string Minuscolo(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return r;
}

std::string TrimSpazi(std::string_view s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    const auto b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

bool IniziaCon(std::string_view s, std::string_view prefisso) { return s.substr(0, prefisso.size()) == prefisso; }

bool OperandoSingolo(std::string_view t) {
    auto cifra = [](char c) { return c >= '0' && c <= '9'; };
    auto lettera = [](char c) { return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (t.empty()) return false;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))
        return t.find_first_not_of("0123456789ABCDEFabcdef", 2) == std::string_view::npos;
    if (cifra(t[0])) return std::all_of(t.begin(), t.end(), cifra);
    return std::all_of(t.begin(), t.end(), [&](char c) { return cifra(c) || lettera(c); });
}

bool Tra(std::string_view s, std::initializer_list<const char*> parole) {
    for (const char* p : parole)
        if (s == p) return true;
    return false;
}

std::size_t RigaCheIniziaCon(std::string_view testo, std::size_t da, char c) {
    const char* const p = testo.data();
    const std::size_t n = testo.size();
    while (da < n) {
        const void* q = std::memchr(p + da, c, n - da);
        if (!q) return n;
        const std::size_t i = std::size_t(static_cast<const char*>(q) - p);
        if (i == 0 || p[i - 1] == '\n' || p[i - 1] == '\r') return i;
        da = i + 1;
    }
    return n;
}

std::size_t InizioSezione(std::string_view testo, std::string_view sezione) {
    const std::size_t n = testo.size();
    for (std::size_t i = RigaCheIniziaCon(testo, 0, '['); i < n; i = RigaCheIniziaCon(testo, i + 1, '[')) {
        const std::size_t fine = i + 1 + sezione.size();
        if (fine < n && testo[fine] == ']' && testo.compare(i + 1, sezione.size(), sezione) == 0 &&
            (fine + 1 == n || testo[fine + 1] == '\n' || testo[fine + 1] == '\r'))
            return i;
    }
    return n;
}

// Sixteen bytes at a time while the text goes on that far, and the rest of it by one more look at
// its last sixteen (those before the rest hold no `c`); a text shorter than that eight bytes at a
// time, the same way.
std::size_t PrimoInBreve(std::string_view testo, char c) {
    const std::size_t n = testo.size();
    const char* p = testo.data();
#if defined(__SSE2__)
    const __m128i cerca = _mm_set1_epi8(c);
    auto sedici = [&](std::size_t i) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, cerca)));
    };
    if (n >= 16) {
        std::size_t i = 0;
        for (; i + 16 <= n; i += 16)
            if (const unsigned m = sedici(i)) return i + static_cast<std::size_t>(__builtin_ctz(m));
        if (i < n)
            if (const unsigned m = sedici(n - 16)) return n - 16 + static_cast<std::size_t>(__builtin_ctz(m));
        return std::string_view::npos;
    }
    // In a word of eight bytes (read lowest first), the lowest byte equal to `c` is the lowest whose
    // top bit the test sets: a borrow reaches only the bytes above it.
    const std::uint64_t tutti = 0x0101010101010101ull * static_cast<unsigned char>(c);
    auto otto = [&](std::size_t i) {
        std::uint64_t w;
        std::memcpy(&w, p + i, sizeof w);
        w ^= tutti;
        return (w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull;
    };
    if (n >= 8) {
        if (const std::uint64_t m = otto(0)) return static_cast<std::size_t>(__builtin_ctzll(m)) / 8;
        if (const std::uint64_t m = otto(n - 8)) return n - 8 + static_cast<std::size_t>(__builtin_ctzll(m)) / 8;
        return std::string_view::npos;
    }
#endif
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] == c) return i;
    return std::string_view::npos;
}

// Called for every entry of a symbol table per operand a project holds: compared in place, without
// the two lower-case copies. Only A-Z fold, as in Minuscolo.
bool UgualiSenzaMaiuscole(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto minuscola = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && minuscola(a[i]) != minuscola(b[i])) return false;
    return true;
}

std::string SostituisciTutti(std::string s, std::string_view cosa, std::string_view con) {
    if (cosa.empty()) return s;
    std::size_t pos = 0;
    while ((pos = s.find(cosa, pos)) != std::string::npos) {
        s.replace(pos, cosa.size(), con);
        pos += con.size();
    }
    return s;
}

namespace {

bool BiancoNumero(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool CifraNumero(char c) { return c >= '0' && c <= '9'; }

// The text read from `i` on with its blanks passed over, in place: a field of a hand-made file may
// hold megabytes, and it is read on every hit test and paint.
struct LettoreNumero {
    std::string_view s;
    std::size_t i = 0;
    char Guarda() {
        while (i < s.size() && BiancoNumero(s[i])) ++i;
        return i < s.size() ? s[i] : '\0';
    }
};

// Beyond this many digits a number is read as its first digits plus one standing for any nonzero
// rest: more than any double's halfway point has, so the rounding is the one of the whole text.
constexpr std::size_t kCifreTenute = 800;
// Significant digits of the whole part past which no exponent of four digits brings the number back
// within a double's range.
constexpr std::size_t kCifreOltre = 10400;

}  // namespace

double Val(std::string_view s) {
    LettoreNumero l{s};
    if (l.Guarda() == '&') {
        ++l.i;
        const char b = l.Guarda();
        if (b == 'H' || b == 'h' || b == 'O' || b == 'o') {
            ++l.i;
            const int base = (b == 'H' || b == 'h') ? 16 : 8;
            std::uint64_t v = 0;
            int n = 0;
            for (; n < (base == 16 ? 8 : 11); ++n, ++l.i) {
                const int d = CifraEsadecimale(l.Guarda());
                if (d < 0 || d >= base) break;
                v = v * unsigned(base) + unsigned(d);
            }
            // Hexadecimal constants are 32-bit: &HFFFFFFFF is -1, as the files mean it.
            if (n == 0) return 0;
            if (v <= 0x7FFFFFFFu || v > 0xFFFFFFFFu) return double(v);
            return double(std::int64_t(v) - 0x100000000LL);
        }
        return 0;
    }
    // A number of up to kCorto characters is given to the conversion as written (blanks left out);
    // a longer one as its significant digits and the power of ten they stand at.
    constexpr std::size_t kCorto = 1000;
    char corto[kCorto + 8];
    std::size_t nCorto = 0;
    bool lungo = false;
    auto scrivi = [&](char c) {
        if (nCorto < kCorto) corto[nCorto++] = c;
        else lungo = true;
    };
    char segno = '\0';
    if (const char c = l.Guarda(); c == '+' || c == '-') segno = c, scrivi(c), ++l.i;
    char mantissa[kCifreTenute + 1];
    std::size_t nMantissa = 0;
    bool resto = false;  // a nonzero digit beyond those held
    std::int64_t potenza = 0;  // the value is 0.<mantissa> times ten to this, before the exponent
    bool cifre = false;
    // One run of digits, blanks passed over; false when the whole part is past any range.
    auto serie = [&](bool intera) {
        for (; l.i < s.size(); ++l.i) {
            const char c = s[l.i];
            if (BiancoNumero(c)) continue;
            if (!CifraNumero(c)) break;
            scrivi(c);
            cifre = true;
            if (nMantissa == 0 && c == '0') {
                if (!intera) --potenza;
                continue;
            }
            if (intera && ++potenza > std::int64_t(kCifreOltre)) return false;
            if (nMantissa < kCifreTenute) mantissa[nMantissa++] = c;
            else resto |= c != '0';
            if (!intera && lungo && nMantissa == kCifreTenute) {
                ++l.i;
                break;
            }
        }
        // The rest of a long decimal part says only whether it is nonzero and where it ends.
        for (; l.i < s.size(); ++l.i) {
            const char c = s[l.i];
            if (c > '0' && c <= '9') resto = true;
            else if (c != '0' && !BiancoNumero(c)) break;
        }
        return true;
    };
    // Nothing that may follow brings it back within range: no number.
    if (!serie(true)) return 0;
    if (l.Guarda() == '.') {
        scrivi('.');
        ++l.i;
        serie(false);
    }
    if (!cifre) return 0;
    int esponente = 0;
    if (const char c = l.Guarda(); c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        LettoreNumero e = l;
        ++e.i;
        char segnoE = e.Guarda();
        if (segnoE == '+' || segnoE == '-') ++e.i;
        else segnoE = '\0';
        char scritto[4];
        int n = 0;
        for (char d; n < 4 && CifraNumero(d = e.Guarda()); ++e.i) esponente = esponente * 10 + (d - '0'), scritto[n++] = d;
        if (n > 0) {
            if (segnoE == '-') esponente = -esponente;
            scrivi('e');
            if (segnoE) scrivi(segnoE);
            for (int k = 0; k < n; ++k) scrivi(scritto[k]);
        }
    }
    // Beyond a double's range there is no number to give.
    if (!lungo) return NumeroDecimale(std::string_view(corto, nCorto)).value_or(0);
    std::string numero;
    if (segno) numero.push_back(segno);
    if (nMantissa == 0) return NumeroDecimale(numero + "0").value_or(0);
    numero += "0.";
    numero.append(mantissa, nMantissa);
    if (resto) numero.push_back('1');
    numero += "e" + std::to_string(potenza + esponente);
    return NumeroDecimale(numero).value_or(0);
}

std::optional<double> NumeroDecimale(std::string_view s) {
    if (s.empty() || s.find_first_not_of("0123456789.+-Ee") != std::string_view::npos) return std::nullopt;
    // from_chars takes a minus but no plus.
    if (s[0] == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s[0] == '-') return std::nullopt;
    }
    double v = 0;
    const auto [fine, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || fine != s.data() + s.size()) return std::nullopt;
    return v;
}

namespace {

std::string ConFormato(double v, std::chars_format formato, int cifre) {
    // Room for the widest: a sign, the 309 digits of the largest double, the point and the decimals.
    std::string t(320 + static_cast<std::size_t>(std::max(cifre, 0)), '\0');
    const auto r = std::to_chars(t.data(), t.data() + t.size(), v, formato, cifre);
    t.resize(static_cast<std::size_t>(r.ptr - t.data()));
    return t;
}

}  // namespace

std::string TestoGenerale(double v, int cifre) { return ConFormato(v, std::chars_format::general, cifre); }

std::string TestoFisso(double v, int decimali) { return ConFormato(v, std::chars_format::fixed, decimali); }

std::optional<std::int64_t> InteroDecimale(std::string_view s) {
    // Most numbers of the files are a few digits and nothing else: no blanks, no sign, no overflow.
    if (!s.empty() && s.size() <= 18 && s.front() >= '0' && s.front() <= '9' && s.back() >= '0' && s.back() <= '9') {
        std::int64_t v = 0;
        bool cifre = true;
        for (const char c : s) {
            cifre &= c >= '0' && c <= '9';
            v = v * 10 + (c - '0');
        }
        if (cifre) return v;
        return std::nullopt;
    }
    const auto a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return std::nullopt;
    s = s.substr(a, s.find_last_not_of(' ') - a + 1);
    std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size()) return std::nullopt;
    const bool negativo = s[0] == '-';
    std::uint64_t v = 0;
    // Up to 2^63 for a negative number, 2^63 - 1 otherwise.
    const std::uint64_t limite = negativo ? (std::uint64_t(1) << 63) : (std::uint64_t(1) << 63) - 1;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        const unsigned d = unsigned(s[i] - '0');
        if (v > (limite - d) / 10) return std::nullopt;
        v = v * 10 + d;
    }
    return negativo ? std::int64_t(0 - v) : std::int64_t(v);
}

double ArrotondaPari(double x) {
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return std::nearbyint(x);
}

namespace {
// Types narrower than double's 53-bit mantissa: both limits are exact doubles.
template <class T>
T Saturato(double x) {
    const double r = ArrotondaPari(x);
    if (!(r >= std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (r > std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}
}  // namespace

std::int16_t AInt16(double x) { return Saturato<std::int16_t>(x); }
std::int32_t AInt32(double x) { return Saturato<std::int32_t>(x); }

std::int64_t AInt64(double x) {
    const double r = ArrotondaPari(x);
    // 2^63 itself is the first double beyond the range.
    if (!(r >= -9223372036854775808.0)) return std::numeric_limits<std::int64_t>::min();
    if (r >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(r);
}

std::int64_t ParteIntera(double x) { return AInt64(std::trunc(x)); }

std::string ValoreDaEsadecimale(const std::string& valore) {
    if (valore.find("0x") == std::string::npos) return valore;
    const std::string cifre = SostituisciTutti(valore, "0x", "");
    if (cifre.empty() || cifre.size() > 8) return valore;
    std::uint32_t v = 0;
    for (char c : cifre) {
        const int d = CifraEsadecimale(c);
        if (d < 0) return valore;
        v = v * 16 + unsigned(d);
    }
    return std::to_string(v);
}

std::string Esadecimale(std::int64_t valore) {
    std::uint64_t v = valore < 0 ? (static_cast<std::uint64_t>(valore) & 0xFFFFFFFFu) : static_cast<std::uint64_t>(valore);
    if (v == 0) return "0";
    std::string r;
    while (v != 0) {
        r.insert(r.begin(), "0123456789ABCDEF"[v & 15]);
        v >>= 4;
    }
    return r;
}

std::string Esadecimale(std::int64_t valore, std::size_t cifre) {
    std::string r = Esadecimale(valore);
    if (r.size() < cifre) r.insert(0, cifre - r.size(), '0');
    return r;
}

std::string Hex(std::int64_t valore, std::size_t cifre) {
    const std::string r = Esadecimale(valore, cifre);
    return r.substr(r.size() - cifre);
}

std::string DataOraLocale(const char* formato) {
    const std::time_t adesso = std::time(nullptr);
    std::tm t{};
    localtime_r(&adesso, &t);
    char testo[64];
    return std::strftime(testo, sizeof testo, formato, &t) ? testo : "";
}

std::vector<std::string> DividiRighe(std::string_view testo) {
    std::vector<std::string> righe;
    // One allocation for the list: counting the line ends costs far less than regrowing it.
    std::size_t fini = 1;
    for (const char c : testo) fini += c == '\n' || c == '\r';
    righe.reserve(fini);
    for (const std::string_view riga : RigheTesto(testo)) righe.emplace_back(riga);
    return righe;
}

std::string LeggiFile(const std::filesystem::path& file, bool* esiste) {
    return LeggiFile(file, TipoFileEsterno::Testo, esiste);
}

std::string LeggiFile(const std::filesystem::path& file, TipoFileEsterno tipo, bool* esiste) {
    LetturaEsterna l = LeggiFileEsterno(file, tipo);
    if (esiste != nullptr) *esiste = l.ok;
    return std::move(l.bytes);
}

std::vector<std::string> LeggiRighe(const std::filesystem::path& file, TipoFileEsterno tipo, bool* esiste) {
    return DividiRighe(LeggiFile(file, tipo, esiste));
}

std::vector<std::string> LeggiRighe(const std::filesystem::path& file, bool* esiste) {
    return DividiRighe(LeggiFile(file, esiste));
}

}  // namespace parvela::comune
