#pragma once
#include <filesystem>
#include <string>

namespace parvela::comune {

// Reads single values from a configuration file by section and key. Assigning the path reads
// the file afresh, so callers assign it just before they read.
//
// A section starts at the line "[<section>]" and runs to the next line beginning with "["; a key
// is found only at the start of a line of its section (comment lines skipped), and its value is
// the rest of the line after "=", as written: not trimmed and not converted from 0x.
class IniReader {
public:
    const std::string& INIFileName() const { return nome_; }
    void INIFileName(const std::string& file);  // missing file: every request gives its default
    void CloseINI();
    std::string GetValue(const std::string& sezione, const std::string& chiave, const std::string& predefinito) const;

private:
    std::string nome_;
    std::string testo_;
};

// The terminal configuration file Parvela.cfg in the program folder, which the shared reader and the
// terminal catalogue read.
std::filesystem::path PercorsoFileConfigurazione();

// The program's one reader.
IniReader& LettoreIni();

// The shared reader's answer; an empty answer becomes "0" when the default is "0". The path
// argument names the file only for the caller's reading; the shared reader answers.
std::string LeggiValoreIni(const std::string& file, const std::string& sezione, const std::string& chiave,
                           const std::string& predefinito);
// Points the shared reader at Parvela.cfg and reads the value.
std::string LeggiValoreConfigurazione(const std::string& sezione, const std::string& chiave,
                                      const std::string& predefinito);
// The same for a file the caller names (tests, or a configuration file elsewhere).
std::string LeggiValoreConfigurazione(const std::string& file, const std::string& sezione, const std::string& chiave,
                                      const std::string& predefinito);

}  // namespace parvela::comune
