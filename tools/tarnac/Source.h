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
    // The last line read lost its end in the middle of a word ahead of its comment (the last
    // character kept and the first dropped both belong to one), so that word reads as another.
    bool cutInWord() const { return cutInWord_; }

private:
    bool readStream(std::string& line);

    std::streambuf* buf_ = nullptr;
    const char* at_ = nullptr;
    const char* end_ = nullptr;
    bool cutInWord_ = false;
};

class SymbolTable {
public:
    static constexpr int kCapacity = 999;

    // Keeps the first definition of a name; ignores additions to a full table and empty names.
    void add(std::string_view value, std::string_view name);
    int count() const { return static_cast<int>(entries_.size()); }
    bool full() const { return count() >= kCapacity; }
    // Replaces the first occurrence of every name, longest names first. True when the line, grown
    // past 79 characters, was cut in the middle of a word ahead of its comment.
    bool substitute(std::string& line) const;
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
// Both characters belong to one word: the characters a token is made of (A-Z as a-z).
bool isWordJoint(char last, char next);
// Ahead of the line's comment, a word longer than a token keeps (cut, a label or operand would name
// another one: "motor_start_sequence_step_2" and "_3" alike), or a '-' before a digit that starts no
// number (inside a word, as in "data_-1": '-' ends a token there, and the pieces would read as other
// operands). One pass: every code line is checked.
bool hasUnreadableWord(std::string_view line);

enum class TokenMode { Standard, CCall };
using Tokens = std::array<std::string, kMaxTokens>;
Tokens splitTokens(std::string_view line, TokenMode mode);
// The same into tokens, whose strings keep their storage from line to line.
void splitTokens(std::string_view line, TokenMode mode, Tokens& tokens);

// Standard decimal conversion: blanks, an optional sign, then digits up to the first other
// character; no digits give 0. Saturates at the 32-bit range.
int32_t decimalValue(std::string_view text);
// The ladder writes a hexadecimal constant of 8000 to FFFF as the 16-bit two's-complement word in
// decimal (-32768 to -1): that number stands for the word, 32768 to 65535. A value below stays
// negative, and what takes it refuses it.
int64_t ladderWord(int64_t value);
// A plain number (a bit number, a count, the number of a timer, counter or compare): its decimal
// value, also after a leading '#', since a number written as a constant means the same number
// (the ladder writes bit numbers so for some terminals), a negative one as ladderWord reads it.
// False when it is not digits alone (a missing number or a word such as "tim_01" would read as 0,
// "5_2" as 52) or when it stays negative.
bool plainNumber(std::string_view token, int32_t& value);
// An immediate written as one: '#', an optional '-', then a digit. A word after the '#' (a
// symbol that was never defined, say) would read as 0, or as the digits it holds.
bool isImmediateNumber(std::string_view token);
// The value of an immediate ("#123", "#-1"): its digits, a negative one as ladderWord reads it;
// without the 32-bit bound, so a value past its register stays past it.
int64_t immediateValue(std::string_view token);
// Every digit of the text read as one decimal number, other characters skipped; saturates.
int32_t allDigitsValue(std::string_view text);
// The same without the 32-bit bound: a value past 32 bits stays past them (it saturates far beyond).
int64_t wideAllDigitsValue(std::string_view text);

}  // namespace tarnac
