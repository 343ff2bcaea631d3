/*
 * Looks up values in a configuration file held in memory: assigning the name loads the text, and
 * each request scans it. The free functions share one reader, so the file last assigned answers
 * every caller until another is assigned or it is closed. LeggiValoreConfigurazione assigns and
 * then reads, which loads the file again for each value.
 */
#include "common/IniReader.h"

#include "common/Testo.h"
#include "platform/ProgramFolder.h"

namespace parvela::comune {

void IniReader::INIFileName(const std::string& file) {
    nome_ = file;
    testo_ = LeggiFile(file, TipoFileEsterno::Configurazione);
}

void IniReader::CloseINI() {
    nome_.clear();
    testo_.clear();
}

std::string IniReader::GetValue(const std::string& sezione, const std::string& chiave,
                                const std::string& predefinito) const {
    // An empty key would otherwise match a line that begins with "=".
    if (chiave.empty()) return predefinito;
    const std::string intestazione = "[" + sezione + "]";
    bool dentro = false;
    // Nothing before the section's header counts: it is searched for, not walked to line by line.
    const std::string_view testo = testo_;
    // substr throws past the end of the text, so InizioSezione must give an offset no greater than
    // its size.
    for (const std::string_view riga : RigheTesto(testo.substr(InizioSezione(testo, sezione)))) {
        if (!riga.empty() && riga[0] == '[') {
            // The section ends at the next header, so a later block of the same name is not read.
            if (dentro) break;
            dentro = riga == intestazione;
            continue;
        }
        if (!dentro || riga.empty() || riga[0] == ';') continue;
        // The "=" must follow the key at once: "COM" does not match "COM2=5". The size test comes
        // first so that the index stays inside the line.
        if (riga.size() > chiave.size() && IniziaCon(riga, chiave) && riga[chiave.size()] == '=')
            return std::string(riga.substr(chiave.size() + 1));
    }
    return predefinito;
}

std::filesystem::path PercorsoFileConfigurazione() { return platform::FindInProgramFolder("Parvela.cfg"); }

IniReader& LettoreIni() {
    static IniReader reader;
    return reader;
}

std::string LeggiValoreIni(const std::string&, const std::string& sezione, const std::string& chiave,
                           const std::string& predefinito) {
    const std::string valore = LettoreIni().GetValue(sezione, chiave, predefinito);
    // A line "KEY=" gives an empty value, not the default; it becomes "0" only for callers whose
    // default is "0".
    return predefinito == "0" && valore.empty() ? "0" : valore;
}

std::string LeggiValoreConfigurazione(const std::string& file, const std::string& sezione, const std::string& chiave,
                                      const std::string& predefinito) {
    LettoreIni().INIFileName(file);
    return LeggiValoreIni(file, sezione, chiave, predefinito);
}

std::string LeggiValoreConfigurazione(const std::string& sezione, const std::string& chiave,
                                      const std::string& predefinito) {
    return LeggiValoreConfigurazione(PercorsoFileConfigurazione().string(), sezione, chiave, predefinito);
}

}  // namespace parvela::comune
