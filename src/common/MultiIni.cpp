#include "common/MultiIni.h"

#include "common/FileEsterno.h"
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

// A line end in a key or a value would write lines of its own (a key of another section, a header),
// and a key opening with "[" would end its section for every reader.
bool RigaScrivibile(const std::string& key, const std::string& value) {
    return key.find_first_of("\r\n") == std::string::npos && value.find_first_of("\r\n") == std::string::npos &&
           (key.empty() || key[0] != '[');
}

}  // namespace

// The file's lines as RigheTesto reads them, each with the line end it had: a write changes only the
// lines it edits, so a file saved on Linux stays so, and a last line without an end keeps none.
struct multiINI::RigheFile {
    std::vector<std::string> testo;
    std::vector<std::string> fine;
    std::string usuale = "\r\n";  // the first line end of the file, for the lines a write adds
};

multiINI::RigheFile multiINI::Dividi(std::string_view t) {
    RigheFile r;
    bool vista = false;
    std::size_t i = 0;
    while (i < t.size()) {
        const std::size_t e = t.find_first_of("\r\n", i);
        if (e == std::string_view::npos) {
            r.testo.emplace_back(t.substr(i));
            r.fine.emplace_back();
            break;
        }
        const std::size_t n = t[e] == '\r' && e + 1 < t.size() && t[e + 1] == '\n' ? 2 : 1;
        r.testo.emplace_back(t.substr(i, e - i));
        r.fine.emplace_back(t.substr(e, n));
        if (!vista) r.usuale = r.fine.back();
        vista = true;
        i = e + n;
    }
    return r;
}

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

bool multiINI::Applica(RigheFile& f, const std::string& section, const std::string& key,
                       const std::string& value) const {
    std::vector<std::string>& righe = f.testo;
    auto togli = [&](std::size_t da, std::size_t a) {
        righe.erase(righe.begin() + std::ptrdiff_t(da), righe.begin() + std::ptrdiff_t(a));
        f.fine.erase(f.fine.begin() + std::ptrdiff_t(da), f.fine.begin() + std::ptrdiff_t(a));
    };
    const std::size_t h = TrovaEsatta(righe, section);
    if (h == righe.size()) return false;
    const std::size_t fine = FineBlocco(righe, h + 1);
    if (key.empty()) {
        // The header with its lines, and the blank line that closes them; never a later section,
        // nor lines left behind to fall into the section above. A header directly followed by a
        // blank line goes alone.
        const bool vuota = fine < righe.size() && righe[fine][0] != '[';
        const std::size_t ultima = vuota && fine > h + 1 ? fine + 1 : fine;
        togli(h, ultima);
        return true;
    }
    for (std::size_t i = h + 1; i < fine; ++i) {
        std::string attuale;
        if (!RigaChiave(righe[i], key, false, &attuale)) continue;
        if (value.empty()) togli(i, i + 1);
        // The value it holds already leaves the line as it is written.
        else if (attuale == value) return false;
        else righe[i] = key + "=" + value;
        return true;
    }
    if (value.empty()) return false;
    // A line added after an open last line gives that one the file's usual end and stays open itself.
    std::string fineNuova = f.usuale;
    if (fine == righe.size() && fine > 0 && f.fine[fine - 1].empty()) std::swap(f.fine[fine - 1], fineNuova);
    righe.insert(righe.begin() + std::ptrdiff_t(fine), key + "=" + value);
    f.fine.insert(f.fine.begin() + std::ptrdiff_t(fine), fineNuova);
    return true;
}

bool multiINI::LeggiPerScrivere(RigheFile& righe) const {
    // A file that is there but cannot be read (a folder, past the bound) is no file without the
    // section: the write fails rather than reporting a change it never made.
    const LetturaEsterna l = LeggiFileEsterno(File(), TipoFileEsterno::Configurazione);
    if (!l.ok && l.esiste) return false;
    righe = Dividi(l.bytes);
    return true;
}

bool multiINI::Scrivi(const RigheFile& f) const {
    std::string testo;
    for (std::size_t i = 0; i < f.testo.size(); ++i) testo += f.testo[i] + f.fine[i];
    return platform::ScriviFileAtomico(File(), testo);
}

bool multiINI::WriteINI(const std::string& section, const std::string& key, const std::string& value) {
    if (!RigaScrivibile(key, value)) return false;
    RigheFile righe;
    if (!LeggiPerScrivere(righe)) return false;
    if (!Applica(righe, section, key, value)) return true;
    return Scrivi(righe);
}

bool multiINI::WriteINI_fromArray(const std::string& section, const std::vector<std::string>& keys,
                                  const std::vector<std::string>& values) {
    if (keys.size() != values.size()) return true;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!RigaScrivibile(keys[i], values[i])) return false;
    RigheFile righe;
    if (!LeggiPerScrivere(righe)) return false;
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
