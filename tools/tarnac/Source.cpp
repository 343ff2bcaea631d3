/*
 * Turns the raw bytes of an instruction list into lower-case, length-limited lines, then into
 * tokens and numbers. The limits fit one order: LineReader keeps 78 characters,
 * SymbolTable::substitute may grow the line to 79, and splitTokens cuts that into at most six
 * tokens for the number readers. Folding has to come first, since isCodeLine and the token tables
 * know only a-z. The token table of Standard mode is shared by isWordJoint, hasUnreadableWord and
 * splitTokens, so a change to it moves all three.
 */
#include "Source.h"
#include "Text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace tarnac {

namespace {

// Text mode's view of a byte: tabs become blanks, A-Z become a-z.
constexpr std::array<char, 256> kFolded = [] {
    std::array<char, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = static_cast<char>(c);
    t['\t'] = ' ';
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<char>(c - 'A' + 'a');
    return t;
}();

// The characters a token is made of, in each mode.
struct TokenChars {
    std::array<bool, 256> standard{};
    std::array<bool, 256> cCall{};
};

constexpr TokenChars kTokenChars = [] {
    TokenChars t;
    for (int c = 0; c < 256; ++c) {
        const bool common = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '#' || c == '_';
        // '-' is in neither set: isSign decides from its neighbours whether it belongs to a token.
        t.standard[c] = common || c == '"' || c == '*';
        t.cCall[c] = common || c == '(' || c == ')';
    }
    return t;
}();

}  // namespace

bool LineReader::read(std::string& line) {
    if (buf_ != nullptr) return readStream(line);
    // One pass: the kept characters are folded as the line end is looked for, eight at a time
    // while no line end is among them.
    char kept[kMaxLineLength];
    const char* p = at_;
    const std::size_t keep = std::min(static_cast<std::size_t>(end_ - p), kMaxLineLength);
    std::size_t n = 0;
    // Every block lies inside the input and inside kept: 78 characters give at most nine blocks
    // (72), and the loop after this one takes the last six. A block that holds a line end is left
    // unstored, and that loop walks it again byte by byte.
    for (; n + 8 <= keep; n += 8) {
        uint64_t v;
        std::memcpy(&v, p + n, 8);
        if (hasLineEnd8(v)) break;
        v = lowerCase8(blanksForTabs8(v));
        std::memcpy(kept + n, &v, 8);
    }
    for (; n != keep && p[n] != '\n' && p[n] != '\r'; ++n) kept[n] = kFolded[static_cast<unsigned char>(p[n])];
    line.assign(kept, n);
    p += n;
    // n != 0 makes p[-1] readable. A cut behind a ';' only shortens the comment, so it does not
    // count.
    cutInWord_ = n != 0 && p != end_ && *p != '\n' && *p != '\r' && isWordJoint(p[-1], *p) && line.find(';') == std::string::npos;
    while (p != end_ && *p != '\n' && *p != '\r') ++p;
    if (p == end_) {
        // A last line without a line end comes back with false, so the caller has to use line
        // before it stops; a further read gives an empty one.
        at_ = p;
        return false;
    }
    // CR LF, a lone LF and a lone CR each end a line.
    at_ = p + (*p == '\r' && p + 1 != end_ && p[1] == '\n' ? 2 : 1);
    return true;
}

bool LineReader::readStream(std::string& line) {
    line.clear();
    cutInWord_ = false;
    bool cut = false;
    for (;;) {
        int c = buf_->sbumpc();
        if (c == std::char_traits<char>::eof()) return false;
        if (c == '\n') return true;
        // CR LF, a lone LF and a lone CR each end a line.
        if (c == '\r') {
            if (buf_->sgetc() == '\n') buf_->sbumpc();
            return true;
        }
        if (line.size() >= kMaxLineLength) {
            // Only the first dropped character touches the last kept one, so the test runs once.
            if (!cut) cutInWord_ = isWordJoint(line.back(), static_cast<char>(c)) && line.find(';') == std::string::npos;
            cut = true;
            continue;
        }
        if (c == '\t') c = ' ';
        else if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
        line.push_back(static_cast<char>(c));
    }
}

void SymbolTable::add(std::string_view value, std::string_view name) {
    // Cut before the duplicate test: two names alike in their first 15 characters count as one,
    // and the first definition stays.
    name = name.substr(0, kMaxSymbolText);
    value = value.substr(0, kMaxSymbolText);
    // An empty name would match at the start of every line.
    if (name.empty() || full()) return;
    for (const Entry& e : entries_)
        if (e.name == name) return;
    // Longer names stand ahead so that a short one cannot eat into them: with "level" tried first,
    // "level_hi" would become its value followed by "_hi".
    auto at = entries_.begin();
    while (at != entries_.end() && at->name.size() > name.size()) ++at;
    entries_.insert(at, Entry{std::string(value), std::string(name)});
}

void SymbolTable::define(std::string_view text) {
    text = text.substr(0, 80);
    std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) return;
    add(text.substr(0, eq), text.substr(eq + 1));
}

bool SymbolTable::substitute(std::string& line) const {
    bool cutInWord = false;
    for (const Entry& e : entries_) {
        std::size_t at = line.find(e.name);
        if (at == std::string::npos || at >= kMaxCopyLength) continue;
        // Later entries search the text already replaced, so a value may hold a shorter name: with
        // level_hi standing for "level" and level for "data_5", "level_hi" ends as "data_5".
        line.replace(at, e.name.size(), e.value);
        if (line.size() > kMaxCopyLength) {
            if (isWordJoint(line[kMaxCopyLength - 1], line[kMaxCopyLength]) &&
                line.find(';') >= kMaxCopyLength)
                cutInWord = true;
            line.resize(kMaxCopyLength);
        }
    }
    return cutInWord;
}

bool isWordJoint(char last, char next) {
    auto inWord = [](char c) { return kTokenChars.standard[static_cast<unsigned char>(kFolded[static_cast<unsigned char>(c)])]; };
    return inWord(last) && inWord(next);
}

bool isCodeLine(std::string_view line) {
    if (line.empty() || line[0] == ';' || line[0] == '#') return false;
    for (char c : line)
        if (c >= 'a' && c <= 'z') return true;
    return false;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

namespace {

// A '-' before a digit belongs to the number it starts, at a token's start or after its '#': the
// ladder writes a hexadecimal 8000 to FFFF so ("#-1").
bool isSign(const char* c, const char* begin, const char* end, const std::array<bool, 256>& inToken) {
    // The order of the tests keeps c[1] and c[-1] inside the line. In "#-1" the '-' is a sign; in
    // "data_-1" it follows '_', a token character, and is not.
    if (*c != '-' || c + 1 == end || !isDigit(c[1])) return false;
    return c == begin || c[-1] == '#' || !inToken[static_cast<unsigned char>(c[-1])];
}

}  // namespace

bool hasUnreadableWord(std::string_view line) {
    line = line.substr(0, std::min(line.find(';'), kMaxCopyLength));
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    std::size_t run = 0;
    for (const char* c = begin; c != end; ++c) {
        bool inToken = kTokenChars.standard[static_cast<unsigned char>(*c)];
        if (*c == '-' && c + 1 != end && isDigit(c[1])) {
            if (!isSign(c, begin, end, kTokenChars.standard)) return true;
            inToken = true;
        }
        run = inToken ? run + 1 : 0;
        // The count starts again at each character outside a token, so this fires on the 24th
        // character of one word.
        if (run > kMaxTokenLength) return true;
    }
    return false;
}

Tokens splitTokens(std::string_view line, TokenMode mode) {
    Tokens tokens;
    splitTokens(line, mode, tokens);
    return tokens;
}

void splitTokens(std::string_view line, TokenMode mode, Tokens& tokens) {
    line = line.substr(0, kMaxCopyLength);
    const std::array<bool, 256>& inToken = mode == TokenMode::Standard ? kTokenChars.standard : kTokenChars.cCall;
    std::size_t n = 0;
    const char* p = line.data();
    const char* const begin = p;
    const char* const end = p + line.size();
    auto isTokenChar = [&](const char* c) { return inToken[static_cast<unsigned char>(*c)] || isSign(c, begin, end, inToken); };
    while (p != end && n < kMaxTokens) {
        while (p != end && !isTokenChar(p)) ++p;
        const char* start = p;
        while (p != end && isTokenChar(p)) ++p;
        // p has already passed the whole word, so what is cut off a long one does not turn up as
        // the next token.
        if (p != start) tokens[n++].assign(start, std::min(static_cast<std::size_t>(p - start), kMaxTokenLength));
    }
    // The caller reuses the array; without this, tokens of the previous line would show behind a
    // shorter one.
    for (; n < kMaxTokens; ++n) tokens[n].clear();
}

namespace {

int32_t saturate(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

constexpr int64_t kCap = int64_t{1} << 40;  // far beyond 32 bits, so saturation stays exact

}  // namespace

int32_t decimalValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t v = 0;
    // Once v reaches 2^40 further digits are skipped. The last step taken gives at most about
    // 1.1e13, so the 64-bit value cannot overflow and still lies far outside 32 bits.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (v < kCap) v = v * 10 + (text[i] - '0');
    return saturate(negative ? -v : v);
}

int64_t ladderWord(int64_t value) { return value >= -32768 && value < 0 ? value + 65536 : value; }

bool plainNumber(std::string_view token, int32_t& value) {
    if (!token.empty() && token[0] == '#') token.remove_prefix(1);
    const bool negative = !token.empty() && token[0] == '-';
    if (negative) token.remove_prefix(1);
    // Digits alone: "5_2" (a symbol that replaced the start of a longer name) would be 52.
    if (token.empty() || token.find_first_not_of("0123456789") != std::string_view::npos) return false;
    // "-1" gives 65535 and passes; "-40000" stays negative and is refused, though value is set by
    // then. A number past 32 bits passes as 2147483647, so the caller has to check its own range.
    const int64_t v = ladderWord(negative ? -wideAllDigitsValue(token) : wideAllDigitsValue(token));
    value = saturate(v);
    return v >= 0;
}

bool isImmediateNumber(std::string_view token) {
    if (token.empty() || token[0] != '#') return false;
    token.remove_prefix(token.size() > 1 && token[1] == '-' ? 2 : 1);
    return !token.empty() && isDigit(token[0]);
}

int64_t immediateValue(std::string_view token) {
    if (!token.empty() && token[0] == '#') token.remove_prefix(1);
    // The sign is looked at here because wideAllDigitsValue skips a '-' like any other non-digit.
    if (!token.empty() && token[0] == '-') return ladderWord(-wideAllDigitsValue(token.substr(1)));
    return wideAllDigitsValue(token);
}

int64_t wideAllDigitsValue(std::string_view text) {
    int64_t v = 0;
    for (char c : text)
        if (c >= '0' && c <= '9' && v < kCap) v = v * 10 + (c - '0');
    return v;
}

int32_t allDigitsValue(std::string_view text) { return saturate(wideAllDigitsValue(text)); }

}  // namespace tarnac
