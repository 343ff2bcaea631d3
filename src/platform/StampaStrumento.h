#pragma once
// What a tool printed, read back from the log in bounded memory.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace parvela::platform::batch {

// What a tool printed: its first error line and its last lines.
struct Stampa {
    std::string rigaErrore;
    std::vector<std::string> ultime;
};
// Reads what was written to `file` from `da` on. Read in pieces, so that an output of any length is
// read to its end in bounded memory; a carriage return ends a line too (progress counters rewrite
// their line with it), and blank lines are left out.
Stampa LeggiStampa(const std::filesystem::path& file, std::uintmax_t da);

// The lines of a text, blank ones left out; a carriage return ends a line too.
std::vector<std::string> Righe(const std::string& stampato);

// A line in which a tool says it failed: such a tool may still end with 0 and leave an output
// that looks complete. Warnings are not failures ("warning: cannot find entry symbol"), but for the
// assembler's "Warning: value ... truncated to ...": the output then differs from its source.
bool DiceErrore(const std::string& riga);

}  // namespace parvela::platform::batch
