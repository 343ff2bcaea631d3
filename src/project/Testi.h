#pragma once
// Small text rules shared by the project model and its file: upper case of single-byte text,
// "contains", the digit value of a key field and the zero-padded number forms.
#include <cstdint>
#include <string>
#include <string_view>

namespace parvela::progetto {

// ASCII upper case; other bytes unchanged (enough for every keyword and model name we compare).
std::string Maiuscolo(std::string_view s);
inline bool Contiene(std::string_view s, std::string_view w) { return s.find(w) != std::string_view::npos; }
inline bool IniziaCon(std::string_view s, std::string_view w) { return s.substr(0, w.size()) == w; }

// The leading decimal digits of a field read as a number; 0 when it starts with no digit.
long ValoreCifre(std::string_view field);
// Characters [from, from+len) of s, 0-based; shorter or empty when s is too short.
std::string_view Parte(std::string_view s, size_t from, size_t len = std::string_view::npos);

// n zero-padded to at least `width` digits ("0007"; 12345 stays "12345").
std::string Zeri(long n, int width);

}  // namespace parvela::progetto
