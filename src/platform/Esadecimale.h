#pragma once
// Hexadecimal digits, read and written by one rule wherever the program meets them: S-records,
// replies of a terminal, pictures, numbers in files. Looked up in a table, since whole images go
// through it a character at a time.
#include <array>
#include <cstdint>
#include <string>

namespace parvela::platform {

namespace interno {
constexpr std::array<std::int8_t, 256> TabellaCifre(bool minuscole) {
    std::array<std::int8_t, 256> t{};
    for (auto& v : t) v = -1;
    for (int c = 0; c < 10; ++c) t[std::size_t('0' + c)] = std::int8_t(c);
    for (int c = 0; c < 6; ++c) {
        t[std::size_t('A' + c)] = std::int8_t(10 + c);
        if (minuscole) t[std::size_t('a' + c)] = std::int8_t(10 + c);
    }
    return t;
}
inline constexpr std::array<std::int8_t, 256> kCifre = TabellaCifre(true);
inline constexpr std::array<std::int8_t, 256> kCifreMaiuscole = TabellaCifre(false);
}  // namespace interno

// The value of one hexadecimal digit, either case; -1 for any other character.
constexpr int CifraEsadecimale(char c) { return interno::kCifre[static_cast<unsigned char>(c)]; }
// The same for upper-case digits only, the form a terminal and the compiler write.
constexpr int CifraMaiuscola(char c) { return interno::kCifreMaiuscole[static_cast<unsigned char>(c)]; }

// The byte two digits make; -1 when either is not a digit.
constexpr int ByteEsadecimale(char alta, char bassa, bool soloMaiuscole = false) {
    const int a = soloMaiuscole ? CifraMaiuscola(alta) : CifraEsadecimale(alta);
    const int b = soloMaiuscole ? CifraMaiuscola(bassa) : CifraEsadecimale(bassa);
    return a < 0 || b < 0 ? -1 : a * 16 + b;
}

// The upper-case digit of the low four bits of `v`.
constexpr char CifraDi(unsigned v) { return "0123456789ABCDEF"[v & 15]; }
// The two upper-case digits of a byte.
inline std::string DueCifre(unsigned v) { return {CifraDi(v >> 4), CifraDi(v)}; }

}  // namespace parvela::platform
