// The areas of src/ and tools/ include one another one way only: an area builds on the areas below
// it and never on those above. Inside an area, ui/ builds on draw/ and draw/ on the logic; a window
// may use the windows and drawing of the areas below. A test includes what the area it tests may.
#include "layers/Layers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/TempFolder.h"

namespace parvela::test::layers {
namespace {

// Area -> the areas directly below it. The order: platform < common < catalogue < project <
// graphic, docs, keys, ladder, text, compile, device < shell < app; among the middle areas, text
// builds on graphic and ladder, ladder on docs (the help), device on compile and compile on ladder;
// the cross references and the printouts sit on text and ladder, just below the shell.
// The simulated terminal is written from the protocols alone and shares no code with the editor, so
// that a fault in the editor's transfers is not mirrored by the far end. The console tools sit on
// the few logic areas they use; parvela-sim answers as the transfers read a model (its catalogue
// entry, its version text), so it sits on device as well as on the simulated terminal. The fuzzing
// drivers sit on the readers they drive.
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
    {"sim", {}},
    {"shell", {"text", "device", "keys", "xref", "print"}},
    {"app", {"shell"}},
    {"tools/gobat", {"platform"}},
    {"tools/tarnac", {"common"}},
    {"tools/mellis", {"platform"}},
    {"tools/simterm", {"device", "sim"}},
    {"tools/fuzz", {"device", "text"}},
};

// ====================================================================================================
// TEMPORARY EXCEPTIONS: window-level includes that still go against the table. Each entry is one
// #include line; delete an entry as soon as the include goes (the test below fails on an entry that
// no longer matches anything).
const std::vector<Exception> kEccezioniTemporanee = {
};
// ====================================================================================================

// The namespace of each area's folder, under parvela: a file defines its names there or in a
// namespace nested in it.
const std::map<std::string, std::string> kNamespaces = {
    {"platform", "platform"}, {"common", "comune"}, {"catalogue", "catalogo"}, {"project", "progetto"},
    {"graphic", "grafico"},   {"docs", "docs"},     {"ladder", "ladder"},     {"text", "text"},
    {"compile", "compile"},   {"device", "device"}, {"keys", "tasti"},        {"xref", "xref"},
    {"print", "stampa"},      {"sim", "sim"},       {"shell", "shell"},       {"app", "app"},
};

// ====================================================================================================
// TEMPORARY EXCEPTIONS: files that still define outside their folder's namespace. Delete an entry as soon
// as its file follows the rule (the test below fails on an entry that is no longer needed).
const std::vector<std::string> kNamespaciTemporanei = {
};
// ====================================================================================================

// The tests take the place of the area they test. The benches are open to every test: the shared
// support (it builds the whole program for the tests that drive its main window), the simulated
// terminal and the hostile far ends, which stand on the far side of the line. So are the shell and
// the composition root (a test of an area's window drives it in the program as a user does), and the
// compiler and the decoder: an editor's test checks its edit in the bytes the terminal gets, and
// brings them back.
const TestPlaces kProve = {
    .areaOf = {{"asm", "compile"},
               {"build", "compile"},
               {"ladder_ui", "ladder"},
               {"wire", "device"},
               {"shipped", "compile"},  // the shipped models, read and built
               {"sim", "device"},       // the hostile far ends try the editor's own serial line
               {"support", "app"},
               {"layers", ""},
               {"mellis", "tools/mellis"},
               {"tarnac", "tools/tarnac"},
               {"simterm", "tools/simterm"}},
    .benches = {"tests/support", "tests/sim", "src/sim"},
    .whole = {"shell", "app", "compile", "device"},
    // Every reader of the program, tools included, holds to the one rule for outside files.
    .everywhere = {"tests/common/FileEsternoTest.cpp"},
};

// Tests that reach a neighbour area on purpose, each for the reason given.
const std::vector<Exception> kProveTrasversali = {
    // The page editor opens the variable editor on a double click: the composition's own pairing.
    {"tests/graphic/FinestraGraficaTest.cpp", "text/ui/ApriEditorVariabile.h"},
    // F1 in the options window opens the help viewer on the options' page.
    {"tests/project/OpzioniGuiTest.cpp", "docs/ui/frmGuida.h"},
    // A variable named in the project's external list reaches the ladder's symbol table.
    {"tests/project/VarEsterneGuiTest.cpp", "ladder/StatoLadder.h"},
    // Every model's variable numbers are checked where the cross references read them back.
    {"tests/text/NumeriModelliTest.cpp", "xref/RiferimentiProgetto.h"},
    {"tests/text/NumeriModelliTest.cpp", "xref/UsiPagine.h"},
    // A key face drawn by the graphic toolkit, compiled into the image.
    {"tests/compile/ImmagineS20Test.cpp", "graphic/FacciaTasto.h"},
    // A picture the editor puts into a decoded project's object is the one compiled next.
    {"tests/device/DecodificaS20Test.cpp", "graphic/EditorPagina.h"},
    // A touch key edited on the page shows in the page's macro grid.
    {"tests/graphic/TastoGraficoGuiTest.cpp", "keys/ui/frmMacroPagina.h"},
    // The message boxes' texts come from the string table, which is common's, above the platform.
    {"tests/platform/MessageSinkTest.cpp", "common/MessaggioRisorsa.h"},
    {"tests/platform/MessageSinkTest.cpp", "common/OffsetLingua.h"},
    {"tests/platform/MessageSinkTest.cpp", "common/TabellaStringhe.h"},
};

// The source tree is read once for the tests that look at it.
const Report& Sorgenti() {
    static const Report r = [] {
        std::vector<Exception> eccezioni = kEccezioniTemporanee;
        eccezioni.insert(eccezioni.end(), kProveTrasversali.begin(), kProveTrasversali.end());
        return Check(PARVELA_SOURCE_DIR, kAree, eccezioni, &kProve);
    }();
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

TEST(Layers, NamespacesFollowTheFolders) {
    const NamespaceReport r = CheckNamespaces(PARVELA_SOURCE_DIR, kNamespaces, kNamespaciTemporanei);
    for (const NamespaceFault& f : r.faults) ADD_FAILURE() << Describe(f);
    for (const std::string& a : r.unknownAreas)
        ADD_FAILURE() << "the area \"" << a << "\" has no namespace: give it one in kNamespaces";
    for (const std::string& f : r.unusedExceptions)
        ADD_FAILURE() << f << " defines in its folder's namespace alone: delete its temporary entry";
}

// What defines in a namespace and what does not: forward declarations, aliases, comments, literals
// and preprocessor lines do not; a body, a declaration, a variable and an anonymous namespace's
// helpers do, in the namespace around them.
TEST(Layers, NamespacesAreReadFromTheCodeAlone) {
    struct Caso {
        const char* nome;
        const char* testo;
        std::vector<std::pair<std::string, int>> usi;
    };
    const Caso casi[] = {
        {"forward declarations", "namespace parvela::a { class X; struct Y; enum class Z : int; }\n"
                                 "namespace parvela { template <typename T> class W; }\n",
         {}},
        {"an alias and a comment", "namespace parvela::a {\nnamespace fs = std::filesystem;\n"
                                   "// namespace parvela::b { int x; }\n/* int y;\n */\n}\n",
         {}},
        {"literals and the preprocessor",
         "#define OPEN namespace parvela::b { int x; }\nnamespace parvela::a {\n"
         "const char* s = \"namespace b { int y; }\";\nconst char* r = R\"x(}; int z;)x\";\n"
         "int n = 1'000;\nchar q = '}';\n}\n",
         {{"parvela::a", 3}}},
        {"nested blocks", "namespace parvela {\nnamespace a {\n\nstruct S {\n    int f() { return 0; }\n};\n}\n"
                          "void g();\n}\n",
         {{"parvela::a", 4}, {"parvela", 8}}},
        {"anonymous helpers", "namespace parvela::a::ui {\nnamespace {\nint Aiuto() { return 1; }\n}\n}\n",
         {{"parvela::a::ui", 3}}},
        {"a table and a using", "namespace parvela::a {\nusing b::X;\n}\nnamespace parvela::c {\n"
                                "const int k[] = {1, 2};\n}\n",
         {{"parvela::a", 2}, {"parvela::c", 5}}},
        {"the global scope", "int main() { return 0; }\nextern char** environ;\n", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<std::pair<std::string, int>> usi;
        for (const NamespaceUse& u : NamespacesDefined(c.testo)) usi.emplace_back(u.ns, u.line);
        EXPECT_EQ(usi, c.usi);
    }
}

// A small tree: a file in another area's namespace or in the root is named by file and line, a
// nested namespace and a forward declaration of another area's class pass, and an exception covers
// only its own file.
TEST(Layers, ForeignNamespacesAreNamedByFileAndLine) {
    TempFolder t;
    WriteFileBytes(t / "src/low/A.h", "#pragma once\nnamespace parvela::mid { class M; }\n"
                                      "namespace parvela::basso {\nstruct A {};\n}\n");
    WriteFileBytes(t / "src/low/ui/W.h", "namespace parvela::basso::ui {\nclass W;\nclass V {};\n}\n");
    WriteFileBytes(t / "src/low/B.cpp", "#include \"low/A.h\"\n\nnamespace parvela {\nint b = 0;\n}\n");
    WriteFileBytes(t / "src/mid/M.h", "namespace parvela::bassotto {\nint m();\n}\n");
    WriteFileBytes(t / "src/mid/N.h", "namespace parvela::basso {\nint n();\n}\n");
    WriteFileBytes(t / "src/mid/O.h", "namespace parvela::mid {\nint o();\n}\n");
    WriteFileBytes(t / "src/stray/S.h", "namespace parvela::stray {\nint s();\n}\n");
    const NamespaceReport r = CheckNamespaces(t.path(), {{"low", "basso"}, {"mid", "mid"}},
                                              {"src/mid/N.h", "src/mid/O.h"});
    std::vector<std::string> dove;
    for (const NamespaceFault& f : r.faults) dove.push_back(f.file + ":" + std::to_string(f.line) + " " + f.ns);
    EXPECT_EQ(dove, (std::vector<std::string>{"src/low/B.cpp:4 parvela", "src/mid/M.h:2 parvela::bassotto"}));
    ASSERT_FALSE(r.faults.empty());
    EXPECT_EQ(Describe(r.faults[0]),
                  "src/low/B.cpp:4: defines in parvela: the files of src/low define in parvela::basso or a namespace "
              "nested in it");
    EXPECT_EQ(r.unusedExceptions, (std::vector<std::string>{"src/mid/O.h"}));
    EXPECT_EQ(r.unknownAreas, (std::set<std::string>{"stray"}));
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

// A program-wide accessor that only its own files may call: looked for qualified anywhere and bare in
// its area's folder (its namespace), where a member or a declaration of the same name cannot be taken
// for it; comments count for nothing. Returns "file:line", sorted.
struct Accessore {
    std::regex qualificato, nudo;
    std::string area;               // the folder under src/, with its slash
    std::vector<std::string> propri;  // the files that keep or hold it, under src/
};

std::vector<std::string> UsiAccessore(const std::filesystem::path& radice, const Accessore& a) {
    namespace fs = std::filesystem;
    const fs::path sorgenti = radice / "src";
    std::vector<std::string> usi;
    for (const auto& e : fs::recursive_directory_iterator(sorgenti)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string nome = fs::relative(e.path(), sorgenti).generic_string();
        if (std::find(a.propri.begin(), a.propri.end(), nome) != a.propri.end()) continue;
        const bool area = nome.rfind(a.area, 0) == 0;
        std::ifstream in(e.path());
        int n = 0;
        for (std::string riga; std::getline(in, riga);) {
            ++n;
            riga = riga.substr(0, riga.find("//"));
            if (std::regex_search(riga, a.qualificato) || (area && std::regex_search(riga, a.nudo)))
                usi.push_back("src/" + nome + ":" + std::to_string(n));
        }
    }
    std::sort(usi.begin(), usi.end());
    return usi;
}

// The project's document owns the model: outside it, the sources reach the model through a document
// and never through the model's global accessor, which tests alone use to arrange a project.
std::vector<std::string> UsiAccessoModello(const std::filesystem::path& radice) {
    static const Accessore a{std::regex(R"(progetto::Progetto\s*\(\s*\))"), std::regex(R"((^|[^\w.>:])Progetto\s*\(\s*\))"),
                             "project/", {"project/Progetto.h", "project/Progetto.cpp", "project/DocumentoProgetto.cpp"}};
    return UsiAccessore(radice, a);
}

TEST(Layers, OnlyTheDocumentReachesTheProjectModelsGlobal) {
    EXPECT_EQ(UsiAccessoModello(PARVELA_SOURCE_DIR), std::vector<std::string>{});
}

TEST(Layers, TheModelsGlobalIsFoundQualifiedAnywhereAndBareInItsFolder) {
    TempFolder t;
    WriteFileBytes(t / "src/project/DocumentoProgetto.cpp", "DocumentoProgetto::DocumentoProgetto() : p_(Progetto()) {}\n");
    WriteFileBytes(t / "src/project/ui/Finestra.cpp", "void F() {\n    Progetto().Dati.Modello = x;\n}\n");
    WriteFileBytes(t / "src/compile/Build.cpp", "int a;\nconst auto& p = parvela::progetto::Progetto();\n");
    WriteFileBytes(t / "src/shell/Main.cpp", "ProgettoPerComandi Main::Progetto() const;\nauto n = Progetto().nome;\n"
                                             "auto m = s_.Progetto();\n");
    EXPECT_EQ(UsiAccessoModello(t.path()), (std::vector<std::string>{"src/compile/Build.cpp:2", "src/project/ui/Finestra.cpp:2"}));
}

// The open project's terminal is its document's. Like the model's, the terminal's storage is reached
// in the sources only by the catalogue that keeps it and the document that holds it (tests and console
// tools arrange a terminal there); every other reader is handed the document or a terminal.
std::vector<std::string> UsiAccessoTerminale(const std::filesystem::path& radice) {
    static const Accessore a{std::regex(R"(catalogo::Terminale\s*\()"), std::regex(R"((^|[^\w.>:])Terminale\s*\()"),
                             "catalogue/",
                             {"catalogue/ConfigurazioneTerminale.h", "catalogue/ConfigurazioneTerminale.cpp",
                              "project/DocumentoProgetto.cpp"}};
    return UsiAccessore(radice, a);
}

TEST(Layers, OnlyTheDocumentReachesTheTerminalsStorage) {
    EXPECT_EQ(UsiAccessoTerminale(PARVELA_SOURCE_DIR), std::vector<std::string>{});
}

TEST(Layers, TheTerminalsStorageIsFoundQualifiedAnywhereAndBareInItsFolder) {
    TempFolder t;
    WriteFileBytes(t / "src/catalogue/ConfigurazioneTerminale.cpp", "StatoTerminale& Terminale() {\n");
    WriteFileBytes(t / "src/catalogue/Cartelle.cpp", "auto l = Terminale().ConfigurazioneTerminale;\n"
                                                     "void CreaLayoutTerminale();\n// Terminale() in a comment\n");
    WriteFileBytes(t / "src/ladder/Stato.cpp", "int a;\nconst auto& c = parvela::catalogo::Terminale ();\n"
                                               "auto d = documento_.Terminale();\nauto e = Terminale();\n");
    EXPECT_EQ(UsiAccessoTerminale(t.path()), (std::vector<std::string>{"src/catalogue/Cartelle.cpp:1", "src/ladder/Stato.cpp:2"}));
}

// The program-wide open document, for the code that is not yet handed it. These files and no others;
// each keeps it for the reason given, and a file that no longer needs it comes off the list.
TEST(Layers, OnlyTheNamedFilesReachTheOpenDocumentThroughTheProgramWideAccessor) {
    const std::vector<std::string> nominati = {
        // The accessor itself, and the document that stops being named when it goes.
        "src/project/DocumentoProgetto.cpp", "src/project/DocumentoProgetto.h", "src/project/ui/DocumentoQt.cpp",
        // The build output's accessor (compile::Compilato), for a compile handed no output, is the open
        // document's part.
        "src/compile/CompilatoreS20.cpp",
        // The open project's ladder state for the tests, and the open project's windows a propagation
        // of that document alone redraws.
        "src/ladder/StatoLadder.cpp",
    };
    std::vector<std::string> trovati;
    for (const Call& c : Calls(PARVELA_SOURCE_DIR, "DocumentoAperto")) trovati.push_back(c.file);
    std::sort(trovati.begin(), trovati.end());
    trovati.erase(std::unique(trovati.begin(), trovati.end()), trovati.end());
    std::vector<std::string> attesi = nominati;
    std::sort(attesi.begin(), attesi.end());
    EXPECT_EQ(trovati, attesi);
}

// The ladder state and the build output are parts of the project's document (ladder::LadderDi,
// compile::CompilatoDi), handed with it. The accessors of the open project's parts (ladder::Ladder,
// compile::Compilato and their Reset) are left to the logic that no window hands a document yet:
// the files named below, and the tests. An accessor is looked for qualified anywhere and bare in its
// area's folder, its own definition left out. Returns the files.
std::vector<std::string> FileCheLeggonoLaParteAperta(const std::filesystem::path& radice, const std::string& area,
                                                     const std::string& ns, const std::string& nome) {
    namespace fs = std::filesystem;
    const std::regex qualificato("(^|\\W)" + ns + "::(Reset)?" + nome + "\\s*\\(");
    const std::regex nudo("(^|[^\\w.>:])(Reset)?" + nome + "\\s*\\(");
    const std::regex definizione("(&|void)\\s*(Reset)?" + nome + "\\s*\\(\\s*\\)\\s*[{;]");
    static const std::regex letterale(R"("([^"\\]|\\.)*")");
    std::set<std::string> file;
    for (const auto& e : fs::recursive_directory_iterator(radice / "src")) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string nomeFile = fs::relative(e.path(), radice).generic_string();
        const bool proprio = nomeFile.rfind("src/" + area + "/", 0) == 0;
        std::ifstream in(e.path());
        for (std::string riga; std::getline(in, riga);) {
            riga.resize(std::min(riga.size(), riga.find("//")));
            // Each pattern holds the name as it stands, and emptying the literals only takes text
            // away: a line without the name matches none. The regular expressions on every line of
            // the tree were four seconds under the sanitizers.
            if (riga.find(nome) == std::string::npos) continue;
            riga = std::regex_replace(riga, letterale, "\"\"");
            if (std::regex_search(riga, definizione)) continue;
            if (std::regex_search(riga, qualificato) || (proprio && std::regex_search(riga, nudo))) file.insert(nomeFile);
        }
    }
    return {file.begin(), file.end()};
}

TEST(Layers, TheOpenProjectsLadderAndBuildOutputAreReadOnlyWhereNoDocumentIsHandedYet) {
    EXPECT_EQ(FileCheLeggonoLaParteAperta(PARVELA_SOURCE_DIR, "ladder", "ladder", "Ladder"), std::vector<std::string>{});
    EXPECT_EQ(FileCheLeggonoLaParteAperta(PARVELA_SOURCE_DIR, "compile", "compile", "Compilato"),
              (std::vector<std::string>{
                  "src/compile/CompilatoreS20.cpp",
              }));
}

TEST(Layers, TheOpenProjectsPartIsFoundQualifiedAnywhereAndBareInItsArea) {
    TempFolder t;
    WriteFileBytes(t / "src/ladder/Stato.cpp", "StatoLadder& Ladder() { return LadderDi(d); }\nvoid ResetLadder();\n");
    WriteFileBytes(t / "src/ladder/ui/Finestra.cpp", "const auto& s = Ladder().Tabella;\n");
    WriteFileBytes(t / "src/ladder/ui/Menu.cpp", "void frmPrincipale::ChangeLangLadder() {}\n// Ladder() in a comment\n"
                                                 "f(\"Subroutine Ladder (*.sub)\");\n");
    WriteFileBytes(t / "src/print/Stampa.cpp", "int SuperficieQt::Ladder(int y);\nauto n = parvela::ladder::Ladder().Reti;\n");
    WriteFileBytes(t / "src/shell/Comando.cpp", "bool Ladder() { return Ladder(); }\n");
    WriteFileBytes(t / "src/text/Prova.cpp", "ladder::ResetLadder();\n");
    EXPECT_EQ(FileCheLeggonoLaParteAperta(t.path(), "ladder", "ladder", "Ladder"),
              (std::vector<std::string>{"src/ladder/ui/Finestra.cpp", "src/print/Stampa.cpp", "src/text/Prova.cpp"}));
}

// The writers (the page-image compiler, the page and set-up source writers, the project file writer)
// only read the project: what must be filled in is filled in when the project is read or by an edit
// of its document. A writer's source names the model only as const, never asks the document for it
// writable and casts nothing back. Returns "file:line".
std::vector<std::string> ScrittoriCheModificano(const std::filesystem::path& radice) {
    namespace fs = std::filesystem;
    static const std::regex modificabile(R"((^|[^\w:])(progetto::)?ModelloProgetto\s*&)");
    static const std::regex costante(R"(const\s+(progetto::)?ModelloProgetto\s*&)");
    static const std::regex accesso(R"(ModelloDaModificare\s*\(|const_cast)");
    std::vector<fs::path> file;
    for (const char* cartella : {"src/compile", "src/compile/asm"})
        for (const auto& e : fs::directory_iterator(radice / cartella, fs::directory_options::skip_permission_denied))
            if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h")) file.push_back(e.path());
    if (fs::exists(radice / "src/project/ScritturaProgetto.cpp")) file.push_back(radice / "src/project/ScritturaProgetto.cpp");
    std::sort(file.begin(), file.end());
    std::vector<std::string> usi;
    for (const fs::path& f : file) {
        std::ifstream in(f);
        int n = 0;
        for (std::string riga; std::getline(in, riga);) {
            ++n;
            const std::string senzaCostanti = std::regex_replace(riga, costante, "");
            if (std::regex_search(senzaCostanti, modificabile) || std::regex_search(riga, accesso))
                usi.push_back(fs::relative(f, radice).generic_string() + ":" + std::to_string(n));
        }
    }
    return usi;
}

TEST(Layers, WritersOnlyReadTheProject) {
    EXPECT_EQ(ScrittoriCheModificano(PARVELA_SOURCE_DIR), std::vector<std::string>{});
}

TEST(Layers, AWriterTakingTheProjectWritableIsNamedByFileAndLine) {
    TempFolder t;
    WriteFileBytes(t / "src/compile/asm/Setup.cpp", "std::string S(const ModelloProgetto& p);\n"
                                                  "void F(ModelloProgetto& p);\n"
                                                  "auto& q = DocumentoAperto().ModelloDaModificare();\n");
    WriteFileBytes(t / "src/compile/Immagine.h", "struct S { progetto::ModelloProgetto &p; };\n"
                                                 "const progetto::ModelloProgetto& q = x;\n");
    WriteFileBytes(t / "src/project/ScritturaProgetto.cpp", "auto& p = const_cast<ModelloProgetto&>(c);\n");
    // The build driver hands the ladder's lines to the project through an edit of the document.
    WriteFileBytes(t / "src/compile/build/Ladder.cpp", "[](progetto::ModelloProgetto& q) { q.Plc = {}; }\n");
    EXPECT_EQ(ScrittoriCheModificano(t.path()),
              (std::vector<std::string>{"src/compile/Immagine.h:1", "src/compile/asm/Setup.cpp:2",
                                        "src/compile/asm/Setup.cpp:3", "src/project/ScritturaProgetto.cpp:1"}));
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

// The shell reaches the areas' windows by role, through what the composition registers: it names
// none of them.
TEST(Layers, TheShellNamesNoOtherAreasWindow) {
    for (const FinestraAltrui& f : FinestreAltrui(PARVELA_SOURCE_DIR, "shell"))
        ADD_FAILURE() << f.file << ":" << f.line << ": names " << f.finestra << ", a window of " << f.area
                      << ": ask for it by role";
}

// A window is its maker's to name, in code and not in comments; a string that only begins like one
// ("frmX.Routine") names it too.
TEST(Layers, AnotherAreasWindowIsNamedByFileAndLine) {
    TempFolder t;
    WriteFileBytes(t / "src/text/ui/Pagina.cpp", "Pagina::Pagina() { setObjectName(\"frmPagina\"); }\n");
    WriteFileBytes(t / "src/keys/ui/Tasti.cpp", "r.Registra({.nome = \"frmTasti\", .ruolo = R::Pulsanti});\n");
    WriteFileBytes(t / "src/shell/ui/Main.cpp",
                   "// frmPagina and \"frmTasti\" in a comment\n"
                   "setObjectName(\"frmMain\");\n"
                   "f(\"frmMain\"); g(\"frmAltro\");\n"
                   "Chiama(\"frmPagina.PaginaAvanti\");  // \"frmTasti\"\n"
                   "if (n == \"frmTasti\" || n == \"http://x\") h(\"frmPagina\");\n");
    std::vector<std::string> dove;
    for (const FinestraAltrui& f : FinestreAltrui(t.path(), "shell"))
        dove.push_back(f.file + ":" + std::to_string(f.line) + " " + f.finestra + " " + f.area);
    EXPECT_EQ(dove, (std::vector<std::string>{"src/shell/ui/Main.cpp:4 frmPagina text", "src/shell/ui/Main.cpp:5 frmTasti keys",
                                              "src/shell/ui/Main.cpp:5 frmPagina text"}));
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

// The tests stand where their area stands: what lies below it, the helpers of those areas' tests,
// the benches and the program's top are open, a neighbour and its tests are not; a tool's test finds
// the tool's own headers, and a folder with no area has only itself and the benches.
TEST(Layers, TestsIncludeWhatTheirAreaMay) {
    TempFolder t;
    const Table tabella = {{"low", {}},           {"mid", {"low"}},        {"side", {"low"}},
                           {"top", {"mid", "side"}}, {"tools/tool", {"low"}}, {"bench", {}}};
    for (const char* f : {"src/low/A.h", "src/mid/ui/W.h", "src/side/S.h", "src/top/T.h", "src/bench/F.h",
                          "tools/tool/Local.h", "tests/low/AiutoBasso.h",
                          "tests/side/AiutoLato.h", "tests/support/Banco.h"})
        WriteFileBytes(t / f, "#pragma once\n");
    WriteFileBytes(t / "tests/mid/MidTest.cpp",
                   "#include \"mid/ui/W.h\"\n"        // its own window
                   "#include \"low/A.h\"\n"           // below
                   "#include \"low/AiutoBasso.h\"\n"  // the tests of an area below
                   "#include \"support/Banco.h\"\n"   // a bench
                   "#include \"bench/F.h\"\n"         // a bench in src/
                   "#include \"top/T.h\"\n"           // the program's top
                   "#include \"side/S.h\"\n"          // a neighbour: line 7
                   "#include \"side/AiutoLato.h\"\n");  // a neighbour's tests: excepted
    WriteFileBytes(t / "tests/tool/ToolTest.cpp",
                   "#include \"Local.h\"\n#include \"low/A.h\"\n#include \"mid/ui/W.h\"\n");
    WriteFileBytes(t / "tests/sola/SolaTest.cpp", "#include \"sola/Propria.h\"\n#include \"low/A.h\"\n");
    WriteFileBytes(t / "tests/sola/Propria.h", "#pragma once\n");
    WriteFileBytes(t / "tests/ovunque/OvunqueTest.cpp", "#include \"side/S.h\"\n");
    WriteFileBytes(t / "tests/ignota/X.cpp", "#include \"low/A.h\"\n");

    const TestPlaces prove = {.areaOf = {{"tool", "tools/tool"}, {"sola", ""}, {"ovunque", "low"}, {"support", ""}},
                              .benches = {"tests/support", "src/bench"},
                              .whole = {"top"},
                              .everywhere = {"tests/ovunque/OvunqueTest.cpp"}};
    const Report r = Check(t.path(), tabella, {{"tests/mid/MidTest.cpp", "side/AiutoLato.h"}}, &prove);
    std::vector<std::string> dove;
    for (const Violation& v : r.violations) dove.push_back(v.file + ":" + std::to_string(v.line) + " " + v.included);
    EXPECT_EQ(dove, (std::vector<std::string>{"tests/mid/MidTest.cpp:7 side/S.h", "tests/sola/SolaTest.cpp:2 low/A.h",
                                              "tests/tool/ToolTest.cpp:3 mid/ui/W.h"}));
    ASSERT_FALSE(r.violations.empty());
    EXPECT_EQ(r.violations[0].why, "a test of mid may not include side: side is not below mid");
    EXPECT_TRUE(r.unusedExceptions.empty());
    EXPECT_EQ(r.unknownAreas, (std::set<std::string>{"tests/ignota"}));
}

}  // namespace
}  // namespace parvela::test::layers
