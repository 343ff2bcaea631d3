/*
 * Finds the functions of C++ source by matching braces in its text, without a parser. FunctionsOf
 * has BlankedSource replace comments, literals and directives with blanks, then walks the result
 * with a stack of open braces, judging each opening brace by its head, the text before it.
 * LongFunctions runs this over src and tools and keeps the spans over the limit, which Describe
 * words one by one. Line numbers are counted in the blanked text, so blanking must never drop a
 * line end.
 */
#include "layers/FunctionLength.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <regex>

namespace parvela::test::layers {
namespace fs = std::filesystem;

namespace {

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The text with comments, literals and preprocessor lines turned to blanks; line ends are kept, so
// that positions keep their line numbers.
std::string BlankedSource(std::string_view s) {
    std::string out(s);
    const size_t n = s.size();
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    bool lineStart = true;
    size_t i = 0;
    while (i < n) {
        const char c = s[i];
        if (lineStart && c == '#') {
            // A directive runs to the first line end that no backslash continues.
            size_t j = i;
            while (j < n && (s[j] != '\n' || (j > 0 && s[j - 1] == '\\'))) ++j;
            blank(i, j);
            i = j;
            continue;
        }
        if (c == '\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (c != ' ' && c != '\t') lineStart = false;
        if (s.substr(i, 2) == "//") {
            const size_t j = std::min(s.find('\n', i), n);
            blank(i, j);
            i = j;
        } else if (s.substr(i, 2) == "/*") {
            const size_t e = s.find("*/", i + 2);
            const size_t j = e == std::string_view::npos ? n : e + 2;
            blank(i, j);
            i = j;
        } else if (c == 'R' && i + 1 < n && s[i + 1] == '"' && (i == 0 || !IsWordChar(s[i - 1]) || s[i - 1] == '8' ||
                                                             s[i - 1] == 'u' || s[i - 1] == 'U' || s[i - 1] == 'L')) {
            // The delimiter between quote and parenthesis decides where a raw string ends: R"x( }
            // { )x" runs to )x", and the braces before that are text.
            const size_t open = s.find('(', i + 2);
            if (open == std::string_view::npos) break;
            const std::string end = ")" + std::string(s.substr(i + 2, open - i - 2)) + "\"";
            const size_t e = s.find(end, open);
            const size_t j = e == std::string_view::npos ? n : e + end.size();
            blank(i, j);
            i = j;
        } else if (c == '"' || c == '\'') {
            if (c == '\'') {
                // A quote inside a number is a digit separator: 1'000'000.
                size_t k = i;
                while (k > 0 && (IsWordChar(s[k - 1]) || s[k - 1] == '\'')) --k;
                // The walk back stops at the start of the token. For either quote of 1'000'000
                // that is the 1, a digit, so the quote is passed over; for u8'a' it is the u, and
                // a literal begins.
                if (k < i && std::isdigit(static_cast<unsigned char>(s[k]))) {
                    ++i;
                    continue;
                }
            }
            size_t j = i + 1;
            while (j < n && s[j] != c && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
            // Only the inside is blanked. The quotes stay, so extern "C" { still has a head that
            // kScope matches. An escape at the end of the text can carry j past n, which blank
            // allows for.
            blank(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// Leaves one blank for each run of white space and none at either end, so a head spread over
// several lines matches patterns that allow for a single blank.
std::string Squeezed(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The qualified name before the parameter list that closes at `close`.
std::string NameBefore(const std::string& head, size_t close) {
    // Counting backwards passes over nested pairs: in h(std::function<void()> f) the inner pair
    // brings the depth back to 1, and only the parenthesis after h brings it to 0. It relies on
    // close being the position of a closing parenthesis, which both patterns match first.
    int depth = 0;
    size_t k = close;
    for (;; --k) {
        if (head[k] == ')') ++depth;
        else if (head[k] == '(' && --depth == 0) break;
        if (k == 0) return {};
    }
    size_t e = k;
    while (e > 0 && head[e - 1] == ' ') --e;
    size_t b = e;
    while (b > 0 && (IsWordChar(head[b - 1]) || head[b - 1] == ':' || head[b - 1] == '~')) --b;
    return head.substr(b, e - b);
}

// What an opening brace begins. A Function is measured and hides the braces within it; an
// Initialiser leaves the head running, as the constructor's body is still to come; a Block is
// anything else, such as a table.
enum class Brace { Scope, Function, Initialiser, Block };

}  // namespace

std::vector<FunctionSpan> FunctionsOf(std::string_view source) {
    // No parenthesis may follow the keyword, so struct S f() is not taken for a scope although it
    // begins with struct.
    static const std::regex kScope(R"((^|[^\w])(namespace|class|struct|union|enum|extern)([^\w][^()]*)?$)");
    // The parameters, then qualifiers, a trailing return type or a constructor's initialisers.
    static const std::regex kSignature(R"(\)( ?(const|noexcept|override|final|volatile|mutable|&|&&))*( ?->[^;]*)?$)");
    static const std::regex kInitialisers(R"(\)( ?(const|noexcept))* ?:[^:].*$)");
    const std::string text = BlankedSource(source);
    struct Open {
        Brace kind;
        int line;
        std::string name;
    };
    std::vector<Open> open;
    std::vector<FunctionSpan> found;
    size_t headStart = 0;
    int line = 1;
    auto insideFunction = [&] {
        return std::any_of(open.begin(), open.end(), [](const Open& o) { return o.kind == Brace::Function; });
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == ';') {
            if (!insideFunction()) headStart = i + 1;
        } else if (c == '{') {
            if (insideFunction()) {
                open.push_back({Brace::Block, line, {}});
                continue;
            }
            const std::string head = Squeezed(std::string_view(text).substr(headStart, i - headStart));
            std::smatch m;
            Brace kind = Brace::Block;
            std::string name;
            if (std::regex_search(head, kScope)) {
                kind = Brace::Scope;
            } else if (std::regex_search(head, m, kInitialisers)) {
                // A brace of a constructor's initialisers (a_{1}), or the body after them.
                const bool body = head.back() == ')' || head.back() == '}';
                kind = body ? Brace::Function : Brace::Initialiser;
                name = NameBefore(head, size_t(m.position(0)));
            } else if (std::regex_search(head, m, kSignature)) {
                kind = Brace::Function;
                name = NameBefore(head, size_t(m.position(0)));
            }
            open.push_back({kind, line, name});
            // An initialiser's brace keeps the head's start. In A::A(int x) : a_{1}, b_(2) { the
            // head of the first brace ends in a_, that of the second in a parenthesis, so the
            // second is the body, and its head still holds the name A::A.
            if (kind != Brace::Initialiser) headStart = i + 1;
        } else if (c == '}') {
            if (open.empty()) continue;
            const Open o = open.back();
            open.pop_back();
            if (o.kind == Brace::Function && !insideFunction()) found.push_back({o.name, o.line, line - o.line + 1});
            if (o.kind != Brace::Initialiser && !insideFunction()) headStart = i + 1;
        }
    }
    return found;
}

std::vector<LongFunction> LongFunctions(const fs::path& root, int limit) {
    std::vector<LongFunction> out;
    for (const char* top : {"src", "tools"}) {
        std::error_code ec;
        if (!fs::is_directory(root / top, ec)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(e.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string file = e.path().lexically_relative(root).generic_string();
            for (FunctionSpan& f : FunctionsOf(text))
                if (f.lines > limit) out.push_back({file, std::move(f)});
        }
    }
    // Directory iteration promises no order, so the sort is what keeps the result the same between
    // runs.
    std::sort(out.begin(), out.end(), [](const LongFunction& a, const LongFunction& b) {
        return a.file != b.file ? a.file < b.file : a.span.line < b.span.line;
    });
    return out;
}

std::string Describe(const LongFunction& f) {
    return f.file + ":" + std::to_string(f.span.line) + ": " + f.span.name + " is " + std::to_string(f.span.lines) +
           " lines long";
}

}  // namespace parvela::test::layers
