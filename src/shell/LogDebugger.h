#pragma once
#include <filesystem>
#include <string>

namespace parvela::shell {

// The column header of the debugger log in the UI language at the given base, with its CR LF.
std::string IntestazioneLogDebugger(int offsetLingua);

// Starts a new debugger log in the folder: the file is emptied and gets its header, and the next
// debugger session writes under it (StatoFileLog 0). False when the header cannot be written (a
// read-only program folder), with the file and the reason in `perche`: the last log stays as it was
// and the debugger then runs without a log (StatoFileLog 2).
bool ApriFileLog(const std::filesystem::path& cartella, int offsetLingua, std::string* perche = nullptr);

// Whether a log that could not be made is to be told now: true once a run.
bool LogNonScrittoDaDire();

// The message that tells a debugger log could not be made ("The debugger log cannot be written: the
// debugger runs without it.").
inline constexpr int kMsgLogNonScritto = 9431;

}  // namespace parvela::shell
