#pragma once
// Small text rules of the project file: "contains", the digit value of a key field and the zero-padded number forms.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/Testo.h"

namespace parvela::progetto {

using parvela::comune::IniziaCon;
using parvela::comune::Maiuscolo;
// The file's keys and values are short: they are searched by a plain scan, which the library's search
// (a call for each candidate) makes slower at every line the reader tests.
inline bool Contiene(std::string_view s, std::string_view w) {
    if (s.size() > 64 || w.empty()) return s.find(w) != std::string_view::npos;
    for (size_t i = 0; i + w.size() <= s.size(); ++i)
        if (s[i] == w[0] && s.substr(i, w.size()) == w) return true;
    return false;
}

// The leading decimal digits of a field read as a number; 0 when it starts with no digit. Most
// calls take a key's four-digit field, read at once, in the caller's own code even where it is large.
[[gnu::always_inline]] inline long ValoreCifre(std::string_view field) {
    if (field.size() == 4) {
        const auto d = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(field[i])) - '0'; };
        const unsigned a = d(0), b = d(1), c = d(2), e = d(3);
        if (a < 10 && b < 10 && c < 10 && e < 10) return static_cast<long>(a * 1000 + b * 100 + c * 10 + e);
    }
    long v = 0;
    for (char c : field) {
        if (c < '0' || c > '9') break;
        if (v < 100000000) v = v * 10 + (c - '0');
    }
    return v;
}
// Characters [from, from+len) of s, 0-based; shorter or empty when s is too short.
inline std::string_view Parte(std::string_view s, size_t from, size_t len = std::string_view::npos) {
    if (from >= s.size()) return {};
    return {s.data() + from, std::min(len, s.size() - from)};
}

// A typed name or text as the file gives it back: the reader drops the blanks that end a value, so
// the edit that stores one drops them too, and the save after a reopen is the save before it.
inline std::string ComeRiletto(std::string_view s) { return std::string(comune::SenzaSpaziFinali(s)); }

// n zero-padded to at least `width` digits ("0007"; 12345 stays "12345").
std::string Zeri(long n, int width);

}  // namespace parvela::progetto
