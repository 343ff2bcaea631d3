#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace parvela::platform {

// The per-user settings store: an INI file Parvela/settings.ini under $XDG_CONFIG_HOME (default
// ~/.config). Sections and keys are compared without regard to case; blanks around a header, a key and
// a value are the file's layout, as a hand-written "key = value" has them; values are kept as written
// (line breaks, backslashes and blanks at a value's ends are escaped in the file, so any value
// survives). Lines may end in CR LF,
// LF or CR; UTF-16 with a byte-order mark is read (and written back as UTF-8). A save changes only the
// line of the setting it stores: every other line, comments, blank lines and lines that are no setting
// among them, is written back as it was read, with its own line end. Every call reads
// the file afresh, so two windows of the program never work on stale copies; a save reads and writes
// under a lock that other instances of the program take too, so it keeps what they stored meanwhile.
std::string GetSetting(const std::string& sezione, const std::string& chiave, const std::string& predefinito = {});
// False when the file could not be written (the old file is then left as it was).
bool SaveSetting(const std::string& sezione, const std::string& chiave, const std::string& valore);
// Several values of one section in one write of the file: all of them are stored, or none.
bool SaveSettings(const std::string& sezione, const std::vector<std::pair<std::string, std::string>>& valori);
// A section's value by its key, `predefinito` when the key is missing.
using LetturaSezione = std::function<std::string(const std::string& chiave, const std::string& predefinito)>;
// Values that depend on what the section holds: `cambia` reads the section as it stands and gives
// the values to store, and no other save, of this or another instance of the program, comes between
// the reading and the writing. `cambia` is called once, also when the file cannot be read (it then
// reads every key as missing, and nothing is stored), and saves nothing itself (the lock is held);
// false when nothing could be stored.
bool CambiaSettings(const std::string& sezione,
                    const std::function<std::vector<std::pair<std::string, std::string>>(const LetturaSezione&)>& cambia);
// An empty key removes the whole section.
bool DeleteSetting(const std::string& sezione, const std::string& chiave = {});
// Every key of a section with its value, in file order.
std::vector<std::pair<std::string, std::string>> GetAllSettings(const std::string& sezione);

// Empty when the settings file reads (or there is none); otherwise what is at its path and why it
// cannot be read as settings. Such a file is never written over: every save fails until it is mended.
std::string SettingsProblem();
// The error number behind that problem (as platform::LetturaFile gives it; EILSEQ for broken UTF-16
// text), 0 when there is none; the window words it in the interface language.
int SettingsProblemNumber();

std::filesystem::path SettingsFile();
// Tests point the store at a file of their own; an empty path goes back to the rule above.
void SetSettingsFile(const std::filesystem::path& file);

}  // namespace parvela::platform
