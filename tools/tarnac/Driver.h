#pragma once
// The compiler's run: command line, files, console output, the line loop and the error file.
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Tables.h"

namespace tarnac {

struct CompileResult {
    int result = kOk;        // 0 or an error code of errorMessage()
    int lines = 0;           // the line counter at the end of the run
    std::string sourceCopy;  // the last line processed, after symbol substitution
    std::string assembly;    // the output file's bytes (CR LF line ends)
};

// Compiles a source held in memory; symbols, when given, are the bytes of a symbol file.
CompileResult compileText(std::string_view source, const std::string* symbols = nullptr,
                          const InstructionSet& set = standardInstructionSet());

// The program: args as main receives them. Writes <base>.asm next to the source and the error
// file "tarnac.err" into errorFolder (the current folder when empty). Returns the exit code.
int runTarnac(const std::vector<std::string>& args, std::ostream& console,
              const std::filesystem::path& errorFolder = {});

// The source name without its extension: up to the first '.' of the file name.
std::string baseName(const std::string& argument);

// The error file's bytes for a result.
std::string errorFileText(int result, int lines, std::string_view sourceCopy);

}  // namespace tarnac
