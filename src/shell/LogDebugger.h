#pragma once
#include <filesystem>
#include <string>

namespace parvela::shell {

// The column header of the debugger log in the UI language at the given base, with its CR LF.
std::string IntestazioneLogDebugger(int offsetLingua);

// Starts a new debugger log in the folder: the file is emptied and gets its header. False when the
// file cannot be written (a read-only program folder): the debugger then runs without a log.
bool ApriFileLog(const std::filesystem::path& cartella, int offsetLingua);

}  // namespace parvela::shell
