#pragma once
// Reads the #include lines of a source tree and checks each against a table of which area may
// include which, so that the layers stay one-way.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace parvela::test::layers {

// Inside an area, the windows build on the drawing and the drawing on the logic.
enum class Level { Logic = 0, Draw = 1, Ui = 2 };

// Area -> the areas directly below it. An area may include what lies below it, directly or through
// other areas.
using Table = std::map<std::string, std::vector<std::string>>;

// An include that breaks the table but is known, allowed until the work that removes it lands.
struct Exception {
    std::string file;      // as reported, e.g. "src/graphic/ui/FinestraGrafica.cpp"
    std::string included;  // as written in the #include line
};

struct Place {
    std::string area;  // "graphic", "tools/tarnac"; empty outside src/ and tools/
    Level level = Level::Logic;
};

// Where a file lies: src/<area>/... and tools/<tool>/...; a ui/ or draw/ folder sets the level, and
// an area's own main.cpp (the program's entry point) sits at its ui level.
Place PlaceOf(const std::string& relative);

struct Violation {
    std::string file;
    int line = 0;
    std::string included;
    std::string why;
};

struct Report {
    std::vector<Violation> violations;
    std::vector<Exception> unusedExceptions;
    std::set<std::string> unknownAreas;
};

// The areas below an area, directly or through others; the area itself is among them only when the
// table loops back to it.
std::set<std::string> Below(const Table& table, const std::string& area);

// Where the tests stand. A folder tests/<name> tests the area of the same name unless `areaOf` names
// another (empty: no area, only its own folder and the benches). A test may include its area and
// what lies below it, at any level (tests drive windows), and the test helpers of those areas; the
// benches and the areas in `whole` are open to every test.
struct TestPlaces {
    std::map<std::string, std::string> areaOf;  // "ladder_ui" -> "ladder", "mellis" -> "tools/mellis"
    std::vector<std::string> benches;           // paths from the root: "tests/support", "src/sim"
    std::set<std::string> whole;                // "shell", "app": the program driven through its main window
    std::set<std::string> everywhere;           // test files that check one rule over every area
};

// Every #include "..." of every .h and .cpp under root/src and root/tools, and under root/tests
// when `tests` is given.
Report Check(const std::filesystem::path& root, const Table& table, const std::vector<Exception>& exceptions,
             const TestPlaces* tests = nullptr);

std::string Describe(const Violation& v);

// A line of code under root/src that calls (or declares) a function by name.
struct Call {
    std::string file;
    int line = 0;
};

// Every line of the .h and .cpp files under root/src that names `name` as a whole identifier followed
// by "(", line comments left out.
std::vector<Call> Calls(const std::filesystem::path& root, const std::string& name);

// A string under root/src/<area> that begins with the object name of a window another area makes.
struct FinestraAltrui {
    std::string file;
    int line = 0;
    std::string finestra;
    std::string area;  // the area whose sources name the window
};

// The windows' object names are those their own sources give: `setObjectName("frm...")` and a
// registration's `nome = "frm..."`. Line comments are left out; a window the area makes itself is
// its own to name.
std::vector<FinestraAltrui> FinestreAltrui(const std::filesystem::path& root, const std::string& area);

// A namespace a source text defines something in, with the line of the first definition. Forward
// declarations of classes, namespace aliases and the global scope define nothing; an anonymous
// namespace counts as the one around it.
struct NamespaceUse {
    std::string ns;  // "parvela::grafico::ui"
    int line = 0;
};

// The namespaces of one source text in the order of their first definition; comments, literals and
// preprocessor lines are left out.
std::vector<NamespaceUse> NamespacesDefined(std::string_view source);

struct NamespaceFault {
    std::string file;
    int line = 0;
    std::string ns;
    std::string why;
};

struct NamespaceReport {
    std::vector<NamespaceFault> faults;
    std::vector<std::string> unusedExceptions;
    std::set<std::string> unknownAreas;
};

// Every .h and .cpp under root/src/<area>/ defines in parvela::<its namespace> or in namespaces nested
// in it; `areas` maps the folder to that namespace ("common" -> "comune"). A file in `exceptions` is
// not reported; an exception whose file defines in its own namespace alone is.
NamespaceReport CheckNamespaces(const std::filesystem::path& root, const std::map<std::string, std::string>& areas,
                                const std::vector<std::string>& exceptions);

std::string Describe(const NamespaceFault& f);

}  // namespace parvela::test::layers
