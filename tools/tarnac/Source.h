#pragma once
// Reading and pre-processing of instruction-list lines: line reader, symbols, code-line test, tokens.
#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace tarnac {

constexpr std::size_t kMaxLineLength = 78;   // characters kept of a source line
constexpr std::size_t kMaxCopyLength = 79;   // a line after symbol substitution
constexpr std::size_t kMaxTokenLength = 23;
constexpr std::size_t kMaxTokens = 6;
constexpr std::size_t kMaxSymbolText = 15;

// Reads text-mode lines: CR LF, LF and a lone CR end a line, tabs become blanks, A-Z become a-z, and
// only the first 78 characters of a line are kept.
class LineReader {
public:
    explicit LineReader(std::istream& in) : buf_(in.rdbuf()) {}
    // Bytes already in memory, read in place; they must outlive the reader.
    explicit LineReader(std::string_view bytes) : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}
    // Fills line with the next line; returns false when the read met the end of the input
    // (line then holds the last piece, possibly empty).
    bool read(std::string& line);

private:
    bool readStream(std::string& line);

    std::streambuf* buf_ = nullptr;
    const char* at_ = nullptr;
    const char* end_ = nullptr;
};

class SymbolTable {
public:
    static constexpr int kCapacity = 999;

    // Keeps the first definition of a name; ignores additions to a full table and empty names.
    void add(std::string_view value, std::string_view name);
    int count() const { return static_cast<int>(entries_.size()); }
    bool full() const { return count() >= kCapacity; }
    // Replaces the first occurrence of every name, longest names first.
    void substitute(std::string& line) const;
    // A definition "value=name"; a text without '=' defines nothing.
    void define(std::string_view text);

private:
    struct Entry {
        std::string value;
        std::string name;
    };
    std::vector<Entry> entries_;  // by decreasing name length, later definitions first
};

bool isCodeLine(std::string_view line);
// A '-' before a digit ahead of the line's comment: a negative number, which no operand can be
// ('-' ends a token, so "#-1" would read as "#" and "1").
bool hasNegativeNumber(std::string_view line);
// A word ahead of the line's comment longer than a token keeps: cut, a label or operand would
// name another one ("motor_start_sequence_step_2" and "_3" alike).
bool hasOverlongToken(std::string_view line);

enum class TokenMode { Standard, CCall };
using Tokens = std::array<std::string, kMaxTokens>;
Tokens splitTokens(std::string_view line, TokenMode mode);
// The same into tokens, whose strings keep their storage from line to line.
void splitTokens(std::string_view line, TokenMode mode, Tokens& tokens);

// Standard decimal conversion: blanks, an optional sign, then digits up to the first other
// character; no digits give 0. Saturates at the 32-bit range.
int32_t decimalValue(std::string_view text);
// A plain number (a bit number, a count, the number of a timer, counter or compare): its decimal
// value, also after a leading '#', since a number written as a constant means the same number
// (the ladder writes bit numbers so for some terminals). False when no digit begins it: a missing
// number or a word ("tim_01") would read as 0.
bool plainNumber(std::string_view token, int32_t& value);
// Every digit of the text read as one decimal number, other characters skipped; saturates.
int32_t allDigitsValue(std::string_view text);
// The same without the 32-bit bound: a value past 32 bits stays past them (it saturates far beyond).
int64_t wideAllDigitsValue(std::string_view text);

}  // namespace tarnac
