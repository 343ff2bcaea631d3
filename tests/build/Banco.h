#pragma once
#include "support/TempFolder.h"

#include <filesystem>
#include <string>

namespace parvela::test {

// Runs a command line through the shell in a folder (tests only); stdout and stderr into `output`.
int Shell(const std::filesystem::path& folder, const std::string& command, std::string& output);

// An executable script (tests only: stand-ins for tools we do not have).
void WriteScript(const std::filesystem::path& file, const std::string& body);

// The process whose id the file holds (as a shell's "echo $$" writes it) has ended within two
// seconds: gone, or a zombie waiting for its new parent to reap it.
bool ProcessoFinito(const std::filesystem::path& filePid);

// A Motorola S-record file with one S2 data record per 16 bytes from `address`, then S8.
std::string ImmagineS2(unsigned address, unsigned bytes, unsigned char fill = 0x11);

}  // namespace parvela::test
