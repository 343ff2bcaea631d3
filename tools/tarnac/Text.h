#pragma once
// Small text helpers shared by the code generator and the emitters.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "Operands.h"

namespace tarnac {

// The template line with its first '?' replaced by value.
inline std::string fillFirst(std::string_view templ, std::string_view value, char mark = '?') {
    std::string s(templ);
    std::size_t at = s.find(mark);
    if (at != std::string::npos) s.replace(at, 1, value);
    return s;
}

inline std::string dec(int64_t v) { return std::to_string(v); }

// A label number: at least four digits, appended.
inline void appendLabelNumber(std::string& to, int n) {
    char buf[16];
    if (n < 0) {
        std::snprintf(buf, sizeof buf, "%04d", n);
        to += buf;
        return;
    }
    char* end = buf + sizeof buf;
    char* p = end;
    unsigned v = static_cast<unsigned>(n);
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (end - p < 4) *--p = '0';
    to.append(p, static_cast<std::size_t>(end - p));
}

inline std::string labelNumber(int n) {
    std::string s;
    appendLabelNumber(s, n);
    return s;
}

// Byte offset of word n.
inline int64_t twice(const Operand& op) { return int64_t{op.number} * 2; }

// "@", the area name as written, "+" and the byte offset of the word.
inline std::string rawWordText(const Operand& op) { return "@" + op.area + "+" + dec(twice(op)); }

// A plain count read as a byte.
inline int byteValue(int32_t v) { return static_cast<int>(static_cast<uint32_t>(v) & 0xFF); }

}  // namespace tarnac
