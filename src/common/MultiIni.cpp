#include "common/MultiIni.h"

#include "common/Testo.h"
#include "platform/ProgramFolder.h"

#include <system_error>

namespace parvela::comune {
namespace {

// "[section]" at the line's start, letters of either case: compared in place, as the options read
// the file again for every key they look up.
bool IntestazionePrefisso(std::string_view riga, std::string_view sezione) {
    return riga.size() >= sezione.size() + 2 && riga[0] == '[' && riga[sezione.size() + 1] == ']' &&
           UgualiSenzaMaiuscole(riga.substr(1, sezione.size()), sezione);
}

bool IntestazioneEsatta(std::string_view riga, std::string_view sezione) {
    return riga.size() == sezione.size() + 2 && IntestazionePrefisso(riga, sezione);
}

// First line after `da` that is blank after trimming or a header: the end of a section's block.
std::size_t FineBlocco(const std::vector<std::string>& righe, std::size_t da) {
    for (std::size_t i = da; i < righe.size(); ++i)
        if (TrimSpazi(righe[i]).empty() || righe[i][0] == '[') return i;
    return righe.size();
}

std::size_t TrovaEsatta(const std::vector<std::string>& righe, const std::string& sezione) {
    for (std::size_t i = 0; i < righe.size(); ++i)
        if (IntestazioneEsatta(righe[i], sezione)) return i;
    return righe.size();
}

}  // namespace

std::filesystem::path multiINI::File() const {
    const std::filesystem::path f(file_);
    std::error_code ec;
    if (file_.empty() || !f.has_filename() || std::filesystem::exists(f, ec)) return f;
    return platform::FindIgnoringCase(f.parent_path(), f.filename().string());
}

bool RigaChiave(std::string_view riga, const std::string& key, bool matchCase, std::string* valore) {
    if (key.empty() || riga.size() <= key.size()) return false;
    const std::string_view testa = riga.substr(0, key.size());
    if (matchCase ? testa != key : !UgualiSenzaMaiuscole(testa, key)) return false;
    std::size_t i = key.size();
    while (i < riga.size() && (riga[i] == ' ' || riga[i] == '\t')) ++i;
    if (i >= riga.size() || riga[i] != '=') return false;
    if (valore != nullptr) *valore = riga.substr(i + 1);
    return true;
}

void multiINI::ReadINI(const std::string& section, const std::string& key, std::string& value, bool matchCase) const {
    // The lines viewed in place: the options look up a few dozen keys of a file of thousands of
    // lines at each opening, and splitting it into owned lines for each key was most of the work.
    const std::string testo = LeggiFile(File(), TipoFileEsterno::Configurazione);
    const RigheTesto righe(testo);
    auto i = righe.begin();
    while (i != righe.end() && !IntestazionePrefisso(*i, section)) ++i;
    if (i == righe.end()) return;
    for (++i; i != righe.end(); ++i) {
        if (i->empty()) continue;
        if ((*i)[0] == '[') return;
        if (RigaChiave(*i, key, matchCase, &value)) return;
    }
}

void multiINI::ReadINI_toArray(const std::string& section, std::vector<std::string>& keys,
                               std::vector<std::string>& values) const {
    keys.assign(1, std::string());
    values.assign(1, std::string());
    const auto righe = LeggiRighe(File(), TipoFileEsterno::Configurazione);
    const std::size_t h = TrovaEsatta(righe, section);
    if (h == righe.size()) return;
    const std::size_t fine = FineBlocco(righe, h + 1);
    for (std::size_t i = h + 1; i < fine; ++i) {
        const auto uguale = righe[i].find('=');
        keys.push_back(righe[i].substr(0, uguale));
        values.push_back(uguale == std::string::npos ? std::string() : righe[i].substr(uguale + 1));
    }
}

void multiINI::Read_All_Sections(std::vector<std::string>& sections) const {
    sections.assign(1, std::string());
    for (const auto& riga : LeggiRighe(File(), TipoFileEsterno::Configurazione))
        if (riga.size() >= 2 && riga.front() == '[' && riga.back() == ']') sections.push_back(riga.substr(1, riga.size() - 2));
}

bool multiINI::Applica(std::vector<std::string>& righe, const std::string& section, const std::string& key,
                       const std::string& value) const {
    const std::size_t h = TrovaEsatta(righe, section);
    if (h == righe.size()) return false;
    const std::size_t fine = FineBlocco(righe, h + 1);
    if (key.empty()) {
        // The header with its lines, and the blank line that closes them; never a later section,
        // nor lines left behind to fall into the section above. A header directly followed by a
        // blank line goes alone.
        const bool vuota = fine < righe.size() && righe[fine][0] != '[';
        const std::size_t ultima = vuota && fine > h + 1 ? fine + 1 : fine;
        righe.erase(righe.begin() + std::ptrdiff_t(h), righe.begin() + std::ptrdiff_t(ultima));
        return true;
    }
    for (std::size_t i = h + 1; i < fine; ++i) {
        if (!RigaChiave(righe[i], key, false)) continue;
        if (value.empty()) righe.erase(righe.begin() + std::ptrdiff_t(i));
        else righe[i] = key + "=" + value;
        return true;
    }
    if (value.empty()) return false;
    righe.insert(righe.begin() + std::ptrdiff_t(fine), key + "=" + value);
    return true;
}

bool multiINI::Scrivi(const std::vector<std::string>& righe) const {
    std::string testo;
    for (const auto& riga : righe) testo += riga + "\r\n";
    return platform::ScriviFileAtomico(File(), testo);
}

bool multiINI::WriteINI(const std::string& section, const std::string& key, const std::string& value) {
    auto righe = LeggiRighe(File(), TipoFileEsterno::Configurazione);
    if (!Applica(righe, section, key, value)) return true;
    return Scrivi(righe);
}

bool multiINI::WriteINI_fromArray(const std::string& section, const std::vector<std::string>& keys,
                                  const std::vector<std::string>& values) {
    if (keys.size() != values.size()) return true;
    auto righe = LeggiRighe(File(), TipoFileEsterno::Configurazione);
    bool cambiato = false;
    // Entry 0 of the arrays the readers fill is empty: an empty key here is no request to delete
    // the whole section.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!keys[i].empty()) cambiato = Applica(righe, section, keys[i], values[i]) || cambiato;
    return cambiato ? Scrivi(righe) : true;
}

multiINI& IniCondiviso() {
    static multiINI ini;
    return ini;
}

}  // namespace parvela::comune
