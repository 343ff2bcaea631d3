#pragma once
// Measures the functions of a source tree, so that none grows past what one reading takes in.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace parvela::test::layers {

struct FunctionSpan {
    std::string name;  // as written before its parameters, e.g. "Compilatore::Variabili"
    int line = 0;      // the line of its opening brace
    int lines = 0;     // from the opening brace to the closing one, both included
};

// The outermost function bodies of one C++ source text (a lambda or a local class counts within
// the function that holds it). Comments, string and character literals and preprocessor lines
// are read past; braces of namespaces, classes, enums and initialisers open no function.
std::vector<FunctionSpan> FunctionsOf(std::string_view source);

struct LongFunction {
    std::string file;  // from the root, e.g. "src/compile/CompilatoreS20Variabili.cpp"
    FunctionSpan span;
};

// Every function over `limit` lines in the .h and .cpp files under root/src and root/tools,
// sorted by file and line.
std::vector<LongFunction> LongFunctions(const std::filesystem::path& root, int limit);

std::string Describe(const LongFunction& f);

}  // namespace parvela::test::layers
