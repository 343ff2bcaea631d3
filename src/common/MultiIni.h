#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace parvela::comune {

// An INI-style file worked on as an array of lines, read afresh at every call. Section names are
// compared without regard to case. A key line is a line that begins with the key (case as
// `MatchCase` says) followed by optional blanks and "="; its value is the rest after "=", as
// written. Writers rewrite the whole file; lines they do not edit keep their bytes and line ends.
class multiINI {
public:
    const std::string& INIFile() const { return file_; }
    void INIFile(const std::string& whatFile) { file_ = whatFile; }

    // The section starts at the first line beginning "[<section>]" (text after "]" allowed);
    // empty lines are skipped and the next "[" line ends it. When the key is absent the value is
    // left as the caller set it.
    void ReadINI(const std::string& section, const std::string& key, std::string& value, bool matchCase = false) const;
    // Keys and values of the section headed exactly "[<section>]", from entry 1 (entry 0 empty),
    // up to the first blank line or header.
    void ReadINI_toArray(const std::string& section, std::vector<std::string>& keys,
                         std::vector<std::string>& values) const;
    // Names of every "[...]" line, from entry 1 (entry 0 empty).
    void Read_All_Sections(std::vector<std::string>& sections) const;

    // A key with a value sets or inserts it; a key with an empty value deletes it; an empty key
    // deletes the section. Nothing is created when the section does not exist. False when the
    // file could not be read or written, or, with nothing written, when a key or value holds a line end
    // or a key begins with "[" (the array form then writes none of its pairs).
    bool WriteINI(const std::string& section, const std::string& key, const std::string& value);
    bool WriteINI_fromArray(const std::string& section, const std::vector<std::string>& keys,
                            const std::vector<std::string>& values);

private:
    struct RigheFile;
    static RigheFile Dividi(std::string_view testo);
    bool Applica(RigheFile& righe, const std::string& section, const std::string& key,
                 const std::string& value) const;
    bool LeggiPerScrivere(RigheFile& righe) const;
    bool Scrivi(const RigheFile& righe) const;
    // The file as named or, when nothing is there, that name in another letter case: the program finds
    // its configuration files so (platform/ProgramFolder.h), whatever spelling the shipped data has.
    std::filesystem::path File() const;
    std::string file_;
};

// The program's shared instance, pointed at Parvela.cfg at start-up.
multiINI& IniCondiviso();

// True when `riga` is a key line for `key`; `valore` receives the text after the "=".
bool RigaChiave(std::string_view riga, const std::string& key, bool matchCase, std::string* valore = nullptr);

}  // namespace parvela::comune
