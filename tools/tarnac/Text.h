#pragma once
// Small text helpers shared by the code generator and the emitters.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

// The decimal digits of v, appended.
inline void appendDecimal(std::string& to, int64_t v) {
    char buf[24];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
    to.append(buf, static_cast<std::size_t>(r.ptr - buf));
}

inline std::string dec(int64_t v) {
    std::string s;
    appendDecimal(s, v);
    return s;
}

// A label number: at least four digits, appended (as "%04d").
inline void appendLabelNumber(std::string& to, int n) {
    char buf[16];
    if (n < 0) {
        std::snprintf(buf, sizeof buf, "%04d", n);
        to += buf;
        return;
    }
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, n);
    const auto digits = static_cast<std::size_t>(r.ptr - buf);
    if (digits < 4) to.append(4 - digits, '0');
    to.append(buf, digits);
}

inline std::string labelNumber(int n) {
    std::string s;
    appendLabelNumber(s, n);
    return s;
}

// Copies a short run (a line of output, a token) in a few moves of fixed size. A copy of a length
// the compiler knows to be small is otherwise put inline as a string instruction, which takes tens
// of cycles to start and was a tenth of a run.
inline void copyShort(char* to, const char* from, std::size_t n) {
    if (n >= 16) {
        for (std::size_t i = 0; i + 16 < n; i += 16) std::memcpy(to + i, from + i, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

// Eight bytes of text at a time (a 64-bit word, any byte order), for the busiest loops.
constexpr uint64_t eachByte(uint8_t b) { return 0x0101010101010101ULL * b; }

// 0x80 in each byte equal to b, nowhere else.
inline uint64_t bytesEqual8(uint64_t v, uint8_t b) {
    const uint64_t x = v ^ eachByte(b);
    return ~(((x & eachByte(0x7F)) + eachByte(0x7F)) | x | eachByte(0x7F));
}

// 0x80 in each byte from lo to hi (both below 0x80), nowhere else.
inline uint64_t bytesWithin8(uint64_t v, uint8_t lo, uint8_t hi) {
    const uint64_t low = v & eachByte(0x7F);
    const uint64_t atLeastLo = low + eachByte(static_cast<uint8_t>(0x80 - lo));
    const uint64_t pastHi = low + eachByte(static_cast<uint8_t>(0x80 - hi - 1));
    return atLeastLo & ~pastHi & ~v & eachByte(0x80);
}

inline uint64_t blanksForTabs8(uint64_t v) { return v ^ ((bytesEqual8(v, '\t') >> 7) * ('\t' ^ ' ')); }
inline uint64_t lowerCase8(uint64_t v) { return v | (bytesWithin8(v, 'A', 'Z') >> 2); }
inline uint64_t upperCase8(uint64_t v) { return v ^ (bytesWithin8(v, 'a', 'z') >> 2); }

inline bool hasLineEnd8(uint64_t v) {
    // Exact for "any": a false mark can only follow a true one.
    auto hasZero = [](uint64_t x) { return ((x - eachByte(1)) & ~x & eachByte(0x80)) != 0; };
    return hasZero(v ^ eachByte('\n')) || hasZero(v ^ eachByte('\r'));
}

// Byte offset of word n.
inline int64_t twice(const Operand& op) { return int64_t{op.number} * 2; }

// "@", the area name as written, "+" and the byte offset of the word.
inline std::string rawWordText(const Operand& op) { return "@" + op.area + "+" + dec(twice(op)); }


}  // namespace tarnac
