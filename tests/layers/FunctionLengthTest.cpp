// No function over 150 lines: a longer one is split into the steps of the rule it serves before it
// becomes the place where everything lands.
#include "layers/FunctionLength.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/TempFolder.h"

namespace parvela::test::layers {
namespace {

constexpr int kLungaMassima = 150;

// A function of n lines: its signature and opening brace, n - 2 statements, its closing brace.
std::string FunzioneDiRighe(const std::string& firma, int n) {
    std::string s = firma + " {\n";
    for (int i = 0; i < n - 2; ++i) s += "    ++x;\n";
    return s + "}\n";
}

TEST(FunctionLength, NoFunctionIsOverTheLimit) {
    for (const LongFunction& f : LongFunctions(PARVELA_SOURCE_DIR, kLungaMassima))
        ADD_FAILURE() << Describe(f) << ": split it into the steps of its rule";
}

// Each case: a source, and the functions it holds as name and length.
TEST(FunctionLength, FunctionsAreMeasuredFromBraceToBrace) {
    struct Caso {
        const char* nome;
        std::string sorgente;
        std::vector<std::pair<std::string, int>> attese;
    };
    const Caso casi[] = {
        {"free function and member",
         "namespace a {\n" + FunzioneDiRighe("int f(int x)", 5) + "struct S {\n" +
             FunzioneDiRighe("    void g() const", 4) + "};\n}  // namespace a\n",
         {{"f", 5}, {"g", 4}}},
        {"a qualified name and a trailing return",
         FunzioneDiRighe("auto A::B::h(std::function<void()> f) -> std::pair<int, int>", 3), {{"A::B::h", 3}}},
        {"braces in comments and literals count for nothing",
         "void f() {\n  // {\n  /* { { */ const char* s = \"{{\";\n  char c = '{';\n"
         "  auto r = R\"x( } { )x\";\n  int n = 1'000'000;\n}\n",
         {{"f", 7}}},
        {"a preprocessor line with a brace",
         "#define OPEN {\n#define TWO \\\n  }\nvoid f() {\n}\n", {{"f", 2}}},
        {"a lambda and a local class stay in their function",
         "void f() {\n  auto g = [](int x) {\n    return x;\n  };\n  struct L { int y; };\n}\n", {{"f", 6}}},
        {"initialisers and tables open no function",
         "const int t[] = {\n 1,\n 2,\n};\nenum class E : int { a, b };\nstruct P { int a; } p{1};\n"
         "void f() {}\n",
         {{"f", 1}}},
        {"a constructor with initialisers in braces and parentheses",
         "A::A(int x) : Base(x), a_{1}, b_(2) {\n  ++x;\n}\n", {{"A::A", 3}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<std::pair<std::string, int>> trovate;
        for (const FunctionSpan& f : FunctionsOf(c.sorgente)) trovate.push_back({f.name, f.lines});
        EXPECT_EQ(trovate, c.attese);
    }
}

// Only what lies over the limit is named, by file and line, under src/ and tools/ alone.
TEST(FunctionLength, LongFunctionsAreNamedByFileAndLine) {
    TempFolder t;
    WriteFileBytes(t / "src/a/A.cpp", "\n" + FunzioneDiRighe("void Corta()", kLungaMassima) +
                                          FunzioneDiRighe("void Lunga()", kLungaMassima + 1));
    WriteFileBytes(t / "tools/b/B.h", FunzioneDiRighe("inline void Strumento()", 200));
    WriteFileBytes(t / "tests/c/C.cpp", FunzioneDiRighe("void Prova()", 400));
    std::vector<std::string> dove;
    for (const LongFunction& f : LongFunctions(t.path(), kLungaMassima)) dove.push_back(Describe(f));
    EXPECT_EQ(dove, (std::vector<std::string>{"src/a/A.cpp:152: Lunga is 151 lines long",
                                              "tools/b/B.h:1: Strumento is 200 lines long"}));
}

}  // namespace
}  // namespace parvela::test::layers
