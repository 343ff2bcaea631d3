#pragma once
#include <filesystem>
#include <string>

namespace parvela::platform {

// A shared module loaded into the program for the rest of the run, and one of its symbols; null when
// it cannot be loaded or lacks the symbol, with why in *errore.
void* SimboloDiModulo(const std::filesystem::path& modulo, const char* simbolo, std::string* errore);

}  // namespace parvela::platform
