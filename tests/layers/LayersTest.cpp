// The areas of src/ and tools/ include one another one way only: an area builds on the areas below
// it and never on those above. Inside an area, ui/ builds on draw/ and draw/ on the logic; a window
// may use the windows and drawing of the areas below.
#include "layers/Layers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace parvela::test::layers {
namespace {

// Area -> the areas directly below it. The order: platform < common < catalogue < project <
// graphic, docs, keys, ladder, text, compile, device < shell < app; among the middle areas, text
// builds on graphic and ladder, ladder on docs (the help), device on compile and compile on ladder;
// the cross references and the printouts sit on text and ladder, just below the shell.
// The console tools sit on the few logic areas they use; the simulated terminal answers as the
// transfers read a model (its catalogue entry, its version text), so it sits on device.
const Table kAree = {
    {"platform", {}},
    {"common", {"platform"}},
    {"catalogue", {"common"}},
    {"project", {"catalogue"}},
    {"graphic", {"project"}},
    {"docs", {"project"}},
    {"ladder", {"project", "docs"}},
    {"text", {"graphic", "ladder"}},
    {"compile", {"ladder"}},
    {"device", {"compile"}},
    {"keys", {"project"}},
    {"xref", {"text", "ladder"}},
    {"print", {"text", "ladder"}},
    {"shell", {"text", "device", "keys", "xref", "print"}},
    {"app", {"shell"}},
    {"tools/gobat", {"platform"}},
    {"tools/tarnac", {"common"}},
    {"tools/mellis", {}},
    {"tools/simterm", {"device"}},
};

// ====================================================================================================
// TEMPORARY EXCEPTIONS: window-level includes that still go against the table. Each entry is one
// #include line; delete an entry as soon as the include goes (the test below fails on an entry that
// no longer matches anything).
const std::vector<Exception> kEccezioniTemporanee = {
};
// ====================================================================================================

// The source tree is read once for the tests that look at it.
const Report& Sorgenti() {
    static const Report r = Check(PARVELA_SOURCE_DIR, kAree, kEccezioniTemporanee);
    return r;
}

TEST(Layers, TheTableGoesOneWay) {
    for (const auto& [area, _] : kAree) {
        SCOPED_TRACE(area);
        EXPECT_FALSE(Below(kAree, area).count(area)) << area << " lies below itself";
        for (const std::string& b : kAree.at(area)) EXPECT_TRUE(kAree.count(b)) << b << " is not in the table";
    }
}

TEST(Layers, EveryIncludeFollowsTheTable) {
    const Report& r = Sorgenti();
    for (const Violation& v : r.violations) ADD_FAILURE() << Describe(v);
    for (const std::string& a : r.unknownAreas)
        ADD_FAILURE() << "the area \"" << a << "\" is not in the table: give it its place among the layers";
}

TEST(Layers, EveryTemporaryExceptionIsStillNeeded) {
    const Report& r = Sorgenti();
    for (const Exception& e : r.unusedExceptions)
        ADD_FAILURE() << e.file << " no longer needs to include \"" << e.included << "\": delete its exception";
}

TEST(Layers, PlacesFollowTheFolders) {
    struct Caso {
        const char* file;
        const char* area;
        Level level;
    };
    const Caso casi[] = {
        {"src/common/Testo.h", "common", Level::Logic},
        {"src/compile/asm/PagineGnu.cpp", "compile", Level::Logic},
        {"src/graphic/draw/Pittore.h", "graphic", Level::Draw},
        {"src/graphic/ui/FinestraGrafica.cpp", "graphic", Level::Ui},
        {"src/shell/main.cpp", "shell", Level::Ui},
        {"tools/tarnac/Driver.cpp", "tools/tarnac", Level::Logic},
        {"tests/common/TestoTest.cpp", "", Level::Logic},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        const Place p = PlaceOf(c.file);
        EXPECT_EQ(p.area, c.area);
        EXPECT_EQ(p.level, c.level);
    }
}

// A small tree with one include of each kind: every back edge is named by file and line, the rest
// passes, and an exception covers only the include it names.
// A source file that outgrows a thousand lines is split along the lines its code already has, before
// it becomes the place where everything lands.
TEST(Layers, NoSourceFileIsOverAThousandLines) {
    namespace fs = std::filesystem;
    for (const char* radice : {"src", "tools"}) {
        for (const auto& e : fs::recursive_directory_iterator(fs::path(PARVELA_SOURCE_DIR) / radice)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(e.path());
            int righe = 0;
            for (std::string riga; std::getline(in, riga);) ++righe;
            EXPECT_LE(righe, 1000) << fs::relative(e.path(), PARVELA_SOURCE_DIR).string();
        }
    }
}

// The graphic editors' shared state is handed to the windows and logic that use it by the
// composition; no code reaches it through a global accessor.
TEST(Layers, NoSourceReachesTheGraphicSessionThroughAGlobal) {
    for (const Call& c : Calls(PARVELA_SOURCE_DIR, "SessioneEditor"))
        ADD_FAILURE() << c.file << ":" << c.line << ": calls SessioneEditor(): take the session as a parameter";
}

// Only a call of the whole name counts: a longer name, a comment and the tests' own files do not.
TEST(Layers, CallsAreNamedByFileAndLine) {
    TempFolder t;
    WriteFileBytes(t / "src/a/A.cpp",
                   "// SessioneEditor() in a comment\n"
                   "int x = ResetSessioneEditor();\n"
                   "auto& s = grafico::SessioneEditor ().strumenti;  // line 3\n"
                   "SessioneEditorX();\n"
                   "f(SessioneEditor);\n"
                   "void g() { h(); SessioneEditor().Reset(); }\n");
    WriteFileBytes(t / "src/a/ui/B.h", "SessioneGrafica& SessioneEditor();\n");
    WriteFileBytes(t / "tests/C.cpp", "SessioneEditor();\n");
    std::vector<std::string> dove;
    for (const Call& c : Calls(t.path(), "SessioneEditor")) dove.push_back(c.file + ":" + std::to_string(c.line));
    EXPECT_EQ(dove, (std::vector<std::string>{"src/a/A.cpp:3", "src/a/A.cpp:6", "src/a/ui/B.h:1"}));
}

TEST(Layers, BackEdgesAreNamedByFileAndLine) {
    TempFolder t;
    const Table tabella = {{"low", {}}, {"mid", {"low"}}, {"top", {"mid"}}, {"tools/tool", {"low"}}};
    WriteFileBytes(t / "src/low/A.h", "#pragma once\n");
    WriteFileBytes(t / "src/low/ui/W.h", "#pragma once\n");
    WriteFileBytes(t / "src/mid/draw/D.h", "#pragma once\n");
    WriteFileBytes(t / "src/top/T.h", "#pragma once\n");
    WriteFileBytes(t / "src/mid/B.cpp",
                   "#include \"mid/Nowhere.h\"\n"  // not in the tree: not ours
                   "#include \"low/A.h\"\n"      // down: fine
                   "#include <vector>\n"
                   "#include \"top/T.h\"\n"      // up: line 4
                   "  #  include \"low/ui/W.h\"\n"  // logic into ui: line 5
                   "#include \"mid/draw/D.h\"\n");  // logic into its own drawing: line 6
    WriteFileBytes(t / "src/mid/ui/V.cpp",
                   "#include \"low/ui/W.h\"\n"   // a window of a lower area: fine
                   "#include \"mid/draw/D.h\"\n"  // its own drawing: fine
                   "#include \"top/T.h\"\n");     // excepted
    WriteFileBytes(t / "src/stray/S.cpp", "#include \"low/A.h\"\n");
    WriteFileBytes(t / "tools/tool/main.cpp", "#include \"Local.h\"\n#include \"mid/B.h\"\n");
    WriteFileBytes(t / "tools/tool/Local.h", "#pragma once\n");
    WriteFileBytes(t / "src/mid/B.h", "#pragma once\n");

    const std::vector<Exception> eccezioni = {{"src/mid/ui/V.cpp", "top/T.h"}, {"src/mid/B.cpp", "low/A.h"}};
    const Report r = Check(t.path(), tabella, eccezioni);
    std::vector<std::string> dove;
    for (const Violation& v : r.violations) dove.push_back(v.file + ":" + std::to_string(v.line) + " " + v.included);
    EXPECT_EQ(dove, (std::vector<std::string>{"src/mid/B.cpp:4 top/T.h", "src/mid/B.cpp:5 low/ui/W.h",
                                              "src/mid/B.cpp:6 mid/draw/D.h", "tools/tool/main.cpp:2 mid/B.h"}));
    ASSERT_FALSE(r.violations.empty());
    EXPECT_EQ(Describe(r.violations[0]),
              "src/mid/B.cpp:4: #include \"top/T.h\": mid may not include top: top is not below mid");
    ASSERT_EQ(r.unusedExceptions.size(), 1u);
    EXPECT_EQ(r.unusedExceptions[0].file, "src/mid/B.cpp");
    EXPECT_EQ(r.unknownAreas, (std::set<std::string>{"stray"}));
}

}  // namespace
}  // namespace parvela::test::layers
