/*
 * Checks the structure of a source tree by reading its files as text. Check resolves each quoted
 * include to a file, places both ends by area and level, and compares them with the table of
 * areas; CheckNamespaces compares the namespaces that NamespacesDefined finds with the one given
 * for the area. Calls and FinestreAltrui search the lines of src for calls and for window names
 * other areas own. All four take their files from SourceFiles in sorted order and return data for
 * the caller to judge. In both checks an exception counts as used only once it has excused
 * something.
 */
#include "layers/Layers.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string_view>

namespace parvela::test::layers {
namespace fs = std::filesystem;

namespace {

const char* Name(Level l) {
    switch (l) {
        case Level::Logic: return "logic";
        case Level::Draw: return "draw";
        case Level::Ui: return "ui";
    }
    return "?";
}

// The name in an #include "..." line; empty for any other line.
std::string Included(std::string_view line) {
    // Each step takes its part off the front of line, so the next test looks at the front again.
    // Blanks around the # are allowed, while #include <a.h> and #include_next end at the test for
    // the quote.
    auto blanks = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    blanks();
    if (line.empty() || line.front() != '#') return {};
    line.remove_prefix(1);
    blanks();
    if (line.substr(0, 7) != "include") return {};
    line.remove_prefix(7);
    blanks();
    if (line.empty() || line.front() != '"') return {};
    line.remove_prefix(1);
    const std::size_t end = line.find('"');
    return end == std::string_view::npos ? std::string() : std::string(line.substr(0, end));
}

std::string Describe(const Place& p) { return p.area + (p.level == Level::Logic ? "" : std::string(" ") + Name(p.level)); }

// The file an include names: from the include folders in their order (src/, then for a test tests/
// and the folder of the tool it tests), else beside the including file.
std::string Resolve(const fs::path& root, const fs::path& includer, const std::string& included,
                    const std::vector<std::string>& folders) {
    // The first folder that holds the file wins, so the order of folders decides between equal
    // names. An empty result tells Check that no file was found in any of these places.
    std::error_code ec;
    for (const std::string& f : folders)
        if (fs::exists(root / f / included, ec)) return f + "/" + included;
    const fs::path beside = (includer.parent_path() / included).lexically_normal();
    if (fs::exists(beside, ec)) return beside.lexically_relative(root).generic_string();
    return {};
}

// Asks for the slash after the folder, so src/ab/X.h does not lie under src/a, and a folder does
// not lie under itself.
bool Starts(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// The test folder of a path under tests/ ("ladder_ui" for "tests/ladder_ui/X.cpp"); empty elsewhere.
std::string TestFolder(const std::string& relative) {
    if (!Starts(relative, "tests")) return {};
    const std::size_t a = 6, b = relative.find('/', a);
    return b == std::string::npos ? std::string() : relative.substr(a, b - a);
}

// A test folder without an entry stands for the area of its own name. An entry may also give an
// empty area, which Check takes as a folder tied to none.
std::string AreaOfTests(const TestPlaces& t, const std::string& folder) {
    const auto it = t.areaOf.find(folder);
    return it == t.areaOf.end() ? folder : it->second;
}

// The .h and .cpp files under root/<top> for each top, in order.
std::vector<fs::path> SourceFiles(const fs::path& root, const std::vector<const char*>& tops) {
    std::vector<fs::path> files;
    for (const char* top : tops) {
        std::error_code ec;
        if (!fs::is_directory(root / top, ec)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(e.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// `name` as a whole identifier followed (after blanks) by "(", outside a line comment.
bool CallsName(std::string_view line, std::string_view name) {
    if (const std::size_t comment = line.find("//"); comment != std::string_view::npos) line = line.substr(0, comment);
    for (std::size_t at = line.find(name); at != std::string_view::npos; at = line.find(name, at + 1)) {
        // A hit inside a longer identifier is passed over and the search goes on: for Apri in
        // RiApri(x); Apri (y) the first hit has an i before it, and the second counts. A
        // declaration has the same shape as a call and counts too.
        if (at > 0 && IdentifierChar(line[at - 1])) continue;
        std::size_t after = at + name.size();
        if (after < line.size() && IdentifierChar(line[after])) continue;
        while (after < line.size() && (line[after] == ' ' || line[after] == '\t')) ++after;
        if (after < line.size() && line[after] == '(') return true;
    }
    return false;
}

// The text with comments, literals and preprocessor lines turned to blanks, its line ends kept.
std::string Code(std::string_view src) {
    std::string out(src);
    auto blank = [&out](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < out.size(); ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    const std::size_t n = src.size();
    bool lineStart = true;
    for (std::size_t i = 0; i < n;) {
        const char c = src[i];
        if (src.compare(i, 2, "//") == 0) {
            const std::size_t end = std::min(src.find('\n', i), n);
            blank(i, end);
            i = end;
        } else if (src.compare(i, 2, "/*") == 0) {
            const std::size_t close = src.find("*/", i + 2);
            const std::size_t end = close == std::string_view::npos ? n : close + 2;
            blank(i, end);
            i = end;
        } else if (c == '#' && lineStart) {
            std::size_t end = i;
            do end = std::min(src.find('\n', end + 1), n);
            while (end < n && src[end - 1] == '\\');
            blank(i, end);
            i = end;
        } else if (c == 'R' && src.compare(i, 2, "R\"") == 0 && (i == 0 || !IdentifierChar(src[i - 1]))) {
            const std::size_t open = src.find('(', i + 2);
            const std::string close = ")" + std::string(src.substr(i + 2, open - i - 2)) + "\"";
            const std::size_t at = open == std::string_view::npos ? n : src.find(close, open);
            const std::size_t end = at == std::string_view::npos ? n : at + close.size();
            blank(i, end);
            i = end;
        } else if (c == '"' || c == '\'') {
            // A quote inside a number is a digit separator (1'000).
            std::size_t t = i;
            while (t > 0 && (IdentifierChar(src[t - 1]) || src[t - 1] == '\'')) --t;
            if (c == '\'' && t < i && std::isdigit(static_cast<unsigned char>(src[t]))) {
                ++i;
                continue;
            }
            std::size_t end = i + 1;
            while (end < n && src[end] != c && src[end] != '\n') end += src[end] == '\\' ? 2 : 1;
            end = std::min(end + 1, n);
            // The quotes are blanked with the contents, so a literal leaves nothing behind in the
            // statement around it.
            blank(i, end);
            i = end;
        } else {
            if (c == '\n') lineStart = true;
            else if (c != ' ' && c != '\t') lineStart = false;
            ++i;
        }
    }
    return out;
}

std::string Words(std::string_view text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (!blank) out += c;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// "class X", "struct X : int", "template <typename T> class X", "enum class X : char": a name only.
bool ForwardDeclaration(const std::string& statement) {
    // The whole statement has to match, so struct S s; with its variable is no forward declaration
    // and counts as a definition in NamespacesDefined.
    static const std::regex forward(
        R"(^(template ?<[^;{}]*> ?)?(class|struct|union|enum|enum class|enum struct) \w+( ?: ?[\w: ]+)?$)");
    return std::regex_match(statement, forward);
}

bool NamespaceAlias(const std::string& statement) {
    static const std::regex alias(R"(^namespace \w+ ?= ?[\w:]+$)");
    return std::regex_match(statement, alias);
}

// "namespace", "namespace a::b", "inline namespace v1": the name, "" when anonymous; nullopt for any
// other head of a block.
std::optional<std::string> NamespaceOpened(const std::string& head) {
    static const std::regex opened(R"(^(inline )?namespace( ([A-Za-z_][\w:]*))?$)");
    std::smatch m;
    // An anonymous namespace leaves the third group unmatched, and its text is empty. The caller
    // must therefore test the optional, not the string.
    if (!std::regex_match(head, m, opened)) return std::nullopt;
    return m[3].str();
}

}  // namespace

// Walks the blanked text with a stack of open blocks and lists each namespace once, with the line
// of the first statement that counts in it. At namespace scope, statements are gathered and judged
// at their { or ;. In any other block only braces are matched, so class members and function
// bodies are not looked at. Statements outside every namespace block add nothing.
std::vector<NamespaceUse> NamespacesDefined(std::string_view source) {
    const std::string code = Code(source);
    struct Frame {
        bool ns;
        std::string name;  // the full name of a namespace frame
    };
    std::vector<Frame> frames;
    std::vector<NamespaceUse> uses;
    auto inside = [&frames]() -> const std::string* {
        for (auto f = frames.rbegin(); f != frames.rend(); ++f)
            if (f->ns) return &f->name;
        return nullptr;
    };
    auto defines = [&](int line) {
        const std::string* ns = inside();
        if (!ns) return;
        const bool known = std::any_of(uses.begin(), uses.end(), [&](const NamespaceUse& u) { return u.ns == *ns; });
        if (!known) uses.push_back({*ns, line});
    };
    std::size_t start = std::string::npos;  // the first character of the statement at namespace scope
    int line = 1, startLine = 1;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '\n') ++line;
        if (!frames.empty() && !frames.back().ns) {
            if (c == '{') frames.push_back({false, {}});
            else if (c == '}') frames.pop_back();
            continue;
        }
        const std::string statement =
            (c == '{' || c == ';') && start != std::string::npos ? Words(code.substr(start, i - start)) : "";
        if (c == '{') {
            if (const auto name = NamespaceOpened(statement)) {
                const std::string* around = inside();
                // The name is copied before push_back, which may move the frames and leave the
                // pointer from inside() dangling. An anonymous namespace adds nothing to it, so
                // what it holds counts for the namespace around it.
                std::string full = around ? *around : "";
                if (!name->empty()) full += (full.empty() ? "" : "::") + *name;
                frames.push_back({true, full});
            } else {
                // A class, function or table counts here, at its opening brace. The semicolon
                // after its closing brace then finds no statement started and adds nothing.
                if (!statement.empty()) defines(startLine);
                frames.push_back({false, {}});
            }
            start = std::string::npos;
        } else if (c == '}') {
            if (!frames.empty()) frames.pop_back();
            start = std::string::npos;
        } else if (c == ';') {
            // A forward declaration has to stand in the namespace of the type it names, so it does
            // not count as defining there. Function declarations, variables and using lines do
            // count.
            if (!statement.empty() && !ForwardDeclaration(statement) && !NamespaceAlias(statement)) defines(startLine);
            start = std::string::npos;
        } else if (start == std::string::npos && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            start = i;
            startLine = line;
        }
    }
    return uses;
}

Place PlaceOf(const std::string& relative) {
    std::vector<std::string> parts;
    for (const auto& p : fs::path(relative)) parts.push_back(p.generic_string());
    Place place;
    if (parts.size() < 3 || (parts[0] != "src" && parts[0] != "tools")) return place;
    place.area = parts[0] == "src" ? parts[1] : "tools/" + parts[1];
    if (parts[0] == "src" && parts.size() == 3 && parts[2] == "main.cpp") place.level = Level::Ui;
    // Looks at the folders between the area and the file name. Ui wins in either order: draw/ui is
    // raised by its second folder, and ui/draw stays because the level is no longer Logic.
    for (std::size_t i = 2; i + 1 < parts.size(); ++i) {
        if (parts[i] == "ui") place.level = Level::Ui;
        else if (parts[i] == "draw" && place.level == Level::Logic) place.level = Level::Draw;
    }
    return place;
}

// Collects the areas reachable from one area through the table: if a lists b and b lists c, a
// gives b and c. An area is queued only when first seen, so a cycle ends. The starting area is in
// the result only if a cycle leads back to it.
std::set<std::string> Below(const Table& table, const std::string& area) {
    std::set<std::string> seen;
    std::vector<std::string> todo{area};
    while (!todo.empty()) {
        const std::string a = todo.back();
        todo.pop_back();
        const auto it = table.find(a);
        if (it == table.end()) continue;
        for (const std::string& b : it->second)
            if (seen.insert(b).second) todo.push_back(b);
    }
    return seen;
}

Report Check(const fs::path& root, const Table& table, const std::vector<Exception>& exceptions,
             const TestPlaces* tests) {
    Report report;
    std::vector<bool> used(exceptions.size(), false);
    std::map<std::string, std::set<std::string>> below;
    for (const auto& [area, _] : table) below[area] = Below(table, area);

    std::vector<const char*> tops{"src", "tools"};
    if (tests) tops.push_back("tests");
    const std::vector<fs::path> files = SourceFiles(root, tops);
    for (const fs::path& file : files) {
        const std::string relative = file.lexically_relative(root).generic_string();
        const std::string folder = TestFolder(relative);
        const bool test = Starts(relative, "tests");
        // tests is not null here, since the tests folder is read only when it was given. Files
        // directly in tests/ and those listed in everywhere are held to no include rule.
        if (test && (folder.empty() || tests->everywhere.count(relative))) continue;
        // A test stands at the windows' level of the area it tests.
        const Place from = test ? Place{AreaOfTests(*tests, folder), Level::Ui} : PlaceOf(relative);
        // Without a row in the table no include can be judged, so the area is noted and the file
        // left. A test folder mapped to an empty area is let on and handled below.
        if (test ? !from.area.empty() && !table.count(from.area) : !table.count(from.area)) {
            report.unknownAreas.insert(test ? "tests/" + folder : from.area);
            continue;
        }
        std::vector<std::string> folders{"src"};
        if (test) {
            folders.push_back("tests");
            if (Starts(from.area, "tools")) folders.push_back(from.area);
        }
        std::ifstream in(file, std::ios::binary);
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            const std::string included = Included(text);
            if (included.empty()) continue;
            const std::string target = Resolve(root, file, included, folders);
            if (target.empty()) continue;  // not ours: a library or generated header
            std::string why;
            if (test) {
                if (std::any_of(tests->benches.begin(), tests->benches.end(),
                                [&](const std::string& b) { return Starts(target, b); }))
                    continue;
                const std::string toFolder = TestFolder(target);
                // A target under tests/ counts as the area its folder tests. If that is empty,
                // only the test's own folder will do; otherwise the area must be the test's own,
                // one below it or one listed in whole.
                const std::string to = toFolder.empty() ? PlaceOf(target).area : AreaOfTests(*tests, toFolder);
                if (to.empty() ? toFolder == folder
                               : to == from.area || below[from.area].count(to) || tests->whole.count(to))
                    continue;
                why = "a test of " + (from.area.empty() ? "tests/" + folder : from.area) + " may not include " +
                      (toFolder.empty() ? "" : "the tests of ") + (to.empty() ? "tests/" + toFolder : to) + ": " +
                      (to.empty() ? "it is no bench" : to + " is not below " + (from.area.empty() ? "it" : from.area));
            } else {
                const Place to = PlaceOf(target);
                if (to.area.empty()) continue;
                // The area is tested first, so an include that breaks both rules is reported for
                // the area. Levels are compared across areas too: a logic file may not include the
                // ui of an area below its own.
                if (to.area != from.area && !below[from.area].count(to.area))
                    why = Describe(from) + " may not include " + Describe(to) + ": " + to.area + " is not below " +
                          from.area;
                else if (to.level > from.level)
                    why = Describe(from) + " may not include " + Describe(to) + ": " + Name(to.level) +
                          " lies above " + Name(from.level);
            }
            if (why.empty()) continue;
            // Asked only about an include that breaks a rule, so an exception for an allowed one
            // stays unused. The match is on the text between the quotes, not the resolved path,
            // and takes the first entry, so a repeated entry is reported as unused.
            const auto ex = std::find_if(exceptions.begin(), exceptions.end(), [&](const Exception& x) {
                return x.file == relative && x.included == included;
            });
            if (ex != exceptions.end()) {
                used[std::size_t(ex - exceptions.begin())] = true;
                continue;
            }
            report.violations.push_back({relative, line, included, why});
        }
    }
    for (std::size_t i = 0; i < exceptions.size(); ++i)
        if (!used[i]) report.unusedExceptions.push_back(exceptions[i]);
    return report;
}

std::string Describe(const Violation& v) {
    return v.file + ":" + std::to_string(v.line) + ": #include \"" + v.included + "\": " + v.why;
}

// Gives one entry per line, even when the line calls the name twice.
std::vector<Call> Calls(const fs::path& root, const std::string& name) {
    std::vector<Call> calls;
    for (const fs::path& file : SourceFiles(root, {"src"})) {
        std::ifstream in(file, std::ios::binary);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line)
            if (CallsName(text, name)) calls.push_back({file.lexically_relative(root).generic_string(), line});
    }
    return calls;
}

namespace {

// The line up to its line comment, a "//" inside a string literal kept.
std::string SenzaCommento(const std::string& riga) {
    // True while the scan is inside a string: in f("a//b"); // x the first // is kept and the
    // second cuts the line. The character after a backslash is skipped, so \" does not end the
    // string.
    bool stringa = false;
    for (size_t i = 0; i < riga.size(); ++i) {
        if (riga[i] == '\\' && stringa) ++i;
        else if (riga[i] == '"') stringa = !stringa;
        else if (!stringa && riga.compare(i, 2, "//") == 0) return riga.substr(0, i);
    }
    return riga;
}

}  // namespace

// Finds where one area names windows that others own. It takes two passes, because the file that
// names a window as its own may come after the one that uses it: the first records the owners over
// all of src and keeps the lines of the asked area, the second looks up the names in them.
std::vector<FinestraAltrui> FinestreAltrui(const fs::path& root, const std::string& area) {
    static const std::regex data(R"re((?:setObjectName\(\s*|\bnome\s*=\s*)"(frm\w+)")re");
    static const std::regex nominata(R"re("(frm\w+))re");
    std::map<std::string, std::set<std::string>> aree;  // window -> the areas that name it as its own
    std::vector<std::pair<fs::path, std::vector<std::string>>> sorgenti;
    for (const fs::path& file : SourceFiles(root, {"src"})) {
        const std::string qui = PlaceOf(file.lexically_relative(root).generic_string()).area;
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> righe;
        for (std::string riga; std::getline(in, riga);) {
            // A line without frm is kept as an empty string, so that index plus one is still the
            // line number. The search runs over the stored string, since matches point into it and
            // a temporary would be gone.
            righe.push_back(riga.find("frm") == std::string::npos ? std::string() : SenzaCommento(riga));
            for (std::sregex_iterator m(righe.back().begin(), righe.back().end(), data), fine; m != fine; ++m)
                aree[(*m)[1]].insert(qui);
        }
        if (qui == area) sorgenti.emplace_back(file, std::move(righe));
    }
    std::vector<FinestraAltrui> trovate;
    for (const auto& [file, righe] : sorgenti) {
        for (size_t i = 0; i < righe.size(); ++i) {
            if (righe[i].empty()) continue;
            for (std::sregex_iterator m(righe[i].begin(), righe[i].end(), nominata), fine; m != fine; ++m) {
                const auto it = aree.find((*m)[1]);
                // A name no area claims is passed over, as is one the asked area claims too, even
                // if others share it. Of several owners the first in the set's order is reported.
                if (it == aree.end() || it->second.count(area)) continue;
                trovate.push_back({file.lexically_relative(root).generic_string(), int(i + 1), (*m)[1], *it->second.begin()});
            }
        }
    }
    return trovate;
}

NamespaceReport CheckNamespaces(const fs::path& root, const std::map<std::string, std::string>& areas,
                                const std::vector<std::string>& exceptions) {
    NamespaceReport report;
    std::vector<bool> used(exceptions.size(), false);
    for (const fs::path& file : SourceFiles(root, {"src"})) {
        const std::string relative = file.lexically_relative(root).generic_string();
        const std::string area = PlaceOf(relative).area;
        const auto it = areas.find(area);
        if (it == areas.end()) {
            report.unknownAreas.insert(area);
            continue;
        }
        const std::string own = "parvela::" + it->second;
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // An exception here covers a whole file, and is marked as used only when a namespace in it
        // fails the test.
        const auto ex = std::find(exceptions.begin(), exceptions.end(), relative);
        for (const NamespaceUse& u : NamespacesDefined(text.str())) {
            // The :: in the comparison keeps similar names apart: where own is parvela::draw,
            // parvela::draw::text passes and parvela::drawing does not.
            if (u.ns == own || u.ns.compare(0, own.size() + 2, own + "::") == 0) continue;
            if (ex != exceptions.end()) {
                used[std::size_t(ex - exceptions.begin())] = true;
                continue;
            }
            report.faults.push_back({relative, u.line, u.ns,
                                     "the files of src/" + area + " define in " + own + " or a namespace nested in it"});
        }
    }
    for (std::size_t i = 0; i < exceptions.size(); ++i)
        if (!used[i]) report.unusedExceptions.push_back(exceptions[i]);
    return report;
}

std::string Describe(const NamespaceFault& f) {
    // An empty name comes from an anonymous namespace with no named one around it.
    return f.file + ":" + std::to_string(f.line) + ": defines in " + (f.ns.empty() ? "the global namespace" : f.ns) +
           ": " + f.why;
}

}  // namespace parvela::test::layers
