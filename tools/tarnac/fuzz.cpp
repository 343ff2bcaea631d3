// libFuzzer harness over the source reader and the whole compiler (built by fuzz.sh, not by CMake).
// Input: optional symbol-file bytes, a 0x01 byte, then the source; without 0x01 all is source.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t split = input.find('\x01');
    std::string symbols;
    const std::string* symbolFile = nullptr;
    if (split != std::string::npos) {
        symbols = input.substr(0, split);
        symbolFile = &symbols;
        input.erase(0, split + 1);
    }
    tarnac::CompileResult r = tarnac::compileText(input, symbolFile);
    // Every run ends with a known result, and an opened output always gets its tail.
    if (r.result < 0 || r.result > tarnac::kTooManySymbols) std::abort();
    if (r.result != tarnac::kTooManySymbols && !r.assembly.ends_with("\r\n\r\n\t.end\r\n"))
        std::abort();
    if (r.sourceCopy.size() > 79) std::abort();
    (void)tarnac::errorFileText(r.result, r.lines, r.sourceCopy);
    return 0;
}
