#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/FileEsterno.h"
// The file rules of the readers and writers include the atomic writer.
#include "platform/Esadecimale.h"
#include "platform/FileAtomico.h"

namespace parvela::comune {

// Small text and number rules shared by the readers of the configuration and project files.

std::string Maiuscolo(std::string_view s);  // ASCII letters only: the files' key words are ASCII
std::string Minuscolo(std::string_view s);
std::string TrimSpazi(std::string_view s);  // blanks (spaces) at both ends; tabs stay
// The trailing blanks (spaces) of a value go: the project reader takes every value so, and a field
// read from a fixed-width record stands as the project would store it.
constexpr std::string_view SenzaSpaziFinali(std::string_view s) {
    const auto b = s.find_last_not_of(' ');
    return s.substr(0, b == std::string_view::npos ? 0 : b + 1);
}
bool IniziaCon(std::string_view s, std::string_view prefisso);
// One operand of the assembler sources the build writes: a name of letters, digits and underscores
// (not led by a digit), a decimal number, or 0x and hexadecimal digits. A project text that stands
// for a firmware constant or a number must be one, or it would assemble into other or more bytes.
bool OperandoSingolo(std::string_view t);
// True when s is one of the words.
bool Tra(std::string_view s, std::initializer_list<const char*> parole);
bool UgualiSenzaMaiuscole(std::string_view a, std::string_view b);
std::string SostituisciTutti(std::string s, std::string_view cosa, std::string_view con);

// The leading number of a text, as the configuration and project files write numbers: blanks,
// tabs and line breaks are ignored anywhere, an optional sign, digits with an optional decimal
// point and exponent, or &H / &O for hexadecimal and octal; 0 when there is no number.
double Val(std::string_view s);

// A whole decimal number as the files write it strictly: blanks (spaces) around it, an optional
// sign and digits only; none when the text is anything else or does not fit in 64 bits.
std::optional<std::int64_t> InteroDecimale(std::string_view s);

// A decimal number written whole as the files write it, with a point whatever the C locale says: an
// optional sign, digits with an optional point, an optional exponent; none when the text is anything
// else (blanks included) or lies beyond a double's range.
std::optional<double> NumeroDecimale(std::string_view s);

// A number as the "C" locale's printf writes it with "%.<cifre>g" and "%.<decimali>f": the files
// and reports always use a point, whatever locale the program runs under.
std::string TestoGenerale(double v, int cifre);
std::string TestoFisso(double v, int decimali);

// A fractional number to a whole one, halves going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double ArrotondaPari(double x);
// The same, held as a signed 16-bit or 32-bit integer; out-of-range values stop at the limits
// instead of failing.
std::int16_t AInt16(double x);
std::int32_t AInt32(double x);
std::int64_t AInt64(double x);
// The whole part of a number (its fraction dropped toward zero) as a signed 64-bit integer, where a
// plain conversion is undefined for numbers beyond its range: those stop at the limits.
std::int64_t ParteIntera(double x);

// A value that holds a lower-case "0x" is hexadecimal: every "0x" is removed and the rest read
// as an unsigned hexadecimal number of up to eight digits, giving its decimal text
// ("0x1F" -> "31", "0xFFFF" -> "65535"). A value that does not read whole as such a number is
// kept as written rather than turned into a wrong number; "0X10" is not hexadecimal.
std::string ValoreDaEsadecimale(const std::string& valore);

// The program's one hexadecimal-digit rule, kept at the platform so the batch runner reads by it too.
using platform::CifraEsadecimale;

// Upper-case hexadecimal digits without leading zeros ("0" for 0); negative values are written
// as their 32-bit two's complement.
std::string Esadecimale(std::int64_t valore);
// The same zero-filled on the left to at least `cifre` digits.
std::string Esadecimale(std::int64_t valore, std::size_t cifre);
// A field of exactly `cifre` hexadecimal digits: the rightmost of Esadecimale, zero-filled.
std::string Hex(std::int64_t valore, std::size_t cifre);

// The local date and time now, written by strftime's `formato` ("%d.%m.%Y").
std::string DataOraLocale(const char* formato);

// The first offset from `da` on where a line starts with `c`, lines starting as RigheTesto starts
// them (at the text's start or after a CR or an LF), or the text's size: found by `c` alone, far
// rarer in the files searched so than line breaks.
std::size_t RigaCheIniziaCon(std::string_view testo, std::size_t da, char c);

// The offset of the first line that is exactly "[<sezione>]" (lines as RigheTesto cuts them), or the
// text's size: where a reader of the section that skips every line before its header starts.
std::size_t InizioSezione(std::string_view testo, std::string_view sezione);

// The first `c` of a text, as find gives it, for texts where it lies near the start (a key's '=' in
// a line of a file): without a call per text, where find makes one.
std::size_t PrimoInBreve(std::string_view testo, char c);

// The lines of a text, viewed in place without copying: a line ends at CR LF, at a lone CR or at
// a lone LF (files edited on Linux). A text ending in a line break has no empty line after it.
class RigheTesto {
public:
    class iterator {
    public:
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::forward_iterator_tag;
        iterator() = default;
        std::string_view operator*() const { return riga_; }
        const std::string_view* operator->() const { return &riga_; }
        iterator& operator++() {
            Avanza();
            return *this;
        }
        iterator operator++(int) {
            iterator prima = *this;
            Avanza();
            return prima;
        }
        bool operator==(const iterator& altro) const { return inizio_ == altro.inizio_; }
        // Whether the current line was closed by a line break (false only for a last, open line).
        bool Terminata() const { return dopo_ > inizio_ + riga_.size(); }

    private:
        friend class RigheTesto;
        iterator(std::string_view testo, std::size_t inizio) : testo_(testo), dopo_(inizio) { Avanza(); }
        void Avanza() {
            inizio_ = dopo_;
            if (inizio_ >= testo_.size()) {
                inizio_ = testo_.size();
                riga_ = {};
                return;
            }
            // Short lines by a plain scan (find_first_of tests each byte against the set through a
            // call), sixteen bytes at a time where the text goes on that far; the rest of a long one
            // by memchr.
            std::size_t fine = inizio_;
            const std::size_t corta = std::min(testo_.size(), inizio_ + kRigaCorta);
#if defined(__SSE2__)
            const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
            while (fine + 16 <= corta) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(testo_.data() + fine));
                const unsigned m = static_cast<unsigned>(
                    _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, lf), _mm_cmpeq_epi8(x, cr))));
                if (m != 0) {
                    fine += static_cast<std::size_t>(__builtin_ctz(m));
                    break;
                }
                fine += 16;
            }
#endif
            while (fine < corta && testo_[fine] != '\n' && testo_[fine] != '\r') ++fine;
            if (fine == corta && fine < testo_.size()) fine = FineLunga(fine);
            if (fine == testo_.size()) {
                riga_ = testo_.substr(inizio_);
                dopo_ = testo_.size();
                return;
            }
            riga_ = testo_.substr(inizio_, fine - inizio_);
            dopo_ = fine + 1;
            if (testo_[fine] == '\r' && dopo_ < testo_.size() && testo_[dopo_] == '\n') ++dopo_;
        }
        // The first CR or LF from `da` on, or the text's size. The next LF is kept once found, so
        // that a text of lone CRs is not searched to its end for an LF at every line.
        std::size_t FineLunga(std::size_t da) {
            const char* p = testo_.data();
            if (lf_ == kNonCercato || lf_ < da) {
                const void* q = std::memchr(p + da, '\n', testo_.size() - da);
                lf_ = q ? static_cast<std::size_t>(static_cast<const char*>(q) - p) : testo_.size();
            }
            const void* cr = std::memchr(p + da, '\r', lf_ - da);
            return cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - p) : lf_;
        }
        static constexpr std::size_t kRigaCorta = 64;
        static constexpr std::size_t kNonCercato = static_cast<std::size_t>(-1);
        std::string_view testo_;
        std::string_view riga_;
        std::size_t inizio_ = 0;  // where the current line starts; the text's size at the end
        std::size_t dopo_ = 0;    // where the next line starts
        std::size_t lf_ = kNonCercato;  // the next LF at or after a long line's start, or the size
    };

    explicit RigheTesto(std::string_view testo) : testo_(testo) {}
    iterator begin() const { return iterator(testo_, 0); }
    iterator end() const { return iterator(testo_, testo_.size()); }

private:
    std::string_view testo_;
};

// Calls `visita` with each line of a text (as RigheTesto reads them); stops early when `visita`
// returns false.
template <typename F>
void PerOgniRiga(std::string_view testo, F&& visita) {
    for (const std::string_view riga : RigheTesto(testo))
        if (!visita(riga)) return;
}

// A text file split into owned lines, by the same rule. `esiste` tells a missing or unreadable
// file from an empty one.
std::vector<std::string> LeggiRighe(const std::filesystem::path& file, bool* esiste = nullptr);
std::vector<std::string> DividiRighe(std::string_view testo);
// The whole file as bytes, read by the rule for outside files (common/FileEsterno.h) with the bound
// for any text; empty when it cannot be read or is refused.
std::string LeggiFile(const std::filesystem::path& file, bool* esiste = nullptr);
// The same with the bound of a kind of file.
std::string LeggiFile(const std::filesystem::path& file, TipoFileEsterno tipo, bool* esiste = nullptr);
std::vector<std::string> LeggiRighe(const std::filesystem::path& file, TipoFileEsterno tipo, bool* esiste = nullptr);

}  // namespace parvela::comune
