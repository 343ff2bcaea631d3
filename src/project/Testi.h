#pragma once
// Small text rules of the project file: "contains", the digit value of a key field and the zero-padded number forms.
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

// The leading decimal digits of a field read as a number; 0 when it starts with no digit.
long ValoreCifre(std::string_view field);
// Characters [from, from+len) of s, 0-based; shorter or empty when s is too short.
std::string_view Parte(std::string_view s, size_t from, size_t len = std::string_view::npos);

// n zero-padded to at least `width` digits ("0007"; 12345 stays "12345").
std::string Zeri(long n, int width);

}  // namespace parvela::progetto
