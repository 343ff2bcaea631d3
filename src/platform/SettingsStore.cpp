#include "platform/SettingsStore.h"

#include "platform/FileAtomico.h"
#include "platform/FileRegolare.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

namespace parvela::platform {
namespace {

// A comment line, a blank line, and any line that is no setting (no "=", or above the first header), is
// kept in its place as an entry whose key is the whole line and whose value is unused, so that a save
// writes back what was there: a save never drops what it could not read.
struct Voce {
    std::string chiave, valore;
    bool commento = false;
    // A line read from the file and not changed since is written back as it was read, with its own
    // line end: hand-written spacing or escapes, and a CR LF file, come back byte for byte.
    std::optional<std::string> grezza;
    std::string fine;
};
// The lines before the first header form a section with no name, written without a header.
struct Sezione {
    std::string nome;
    std::vector<Voce> voci;
    bool preambolo = false;
    std::optional<std::string> fineIntestazione;  // the header's line end, when read from the file
    std::optional<std::string> rigaIntestazione;  // the header line as read, blanks and all
};
struct Contenuto {
    std::vector<Sezione> sezioni;
    // Lines the program adds end as the file's first line does.
    std::string fine = "\n";
    bool segnoUtf8 = false;
};

std::filesystem::path& OverrideFile() {
    static std::filesystem::path file;
    return file;
}

bool Uguali(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

bool Bianco(char c) { return c == ' ' || c == '\t'; }

// Spaces and tabs at both ends, which a hand-written "key = value" puts around its parts.
std::string SenzaBianchi(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && Bianco(s[a])) ++a;
    while (b > a && Bianco(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// Blanks at a value's ends are written escaped ("\s", "\t"), as the reader drops bare ones.
std::string Escape(const std::string& v) {
    std::size_t a = 0, b = v.size();
    while (a < b && Bianco(v[a])) ++a;
    while (b > a && Bianco(v[b - 1])) --b;
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const char c = v[i];
        if ((i < a || i >= b) && Bianco(c)) out += c == ' ' ? "\\s" : "\\t";
        else if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

std::string Unescape(const std::string& v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\\' && i + 1 < v.size()) {
            const char n = v[++i];
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : n == 's' ? ' ' : n == 't' ? '\t' : n;
        } else {
            out += v[i];
        }
    }
    return out;
}

// As much as any configuration file the program reads; the settings hold a few hundred lines.
constexpr std::size_t kLimiteImpostazioni = std::size_t(16) << 20;

// The last sections read, with what identified the file then: a window asks for its settings one
// by one, and reading the file again for each costs start-up dozens of reads of an unchanged file.
// Another process's save changes the identity, and the file is read again.
struct Identita {
    std::filesystem::path file;
    bool esiste = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    struct timespec mtime {};
    bool operator==(const Identita& o) const {
        return file == o.file && esiste == o.esiste && dev == o.dev && ino == o.ino && size == o.size &&
               mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

struct Memoria {
    std::mutex mutex;
    bool valida = false;
    Identita identita;
    std::shared_ptr<const Contenuto> contenuto;
};

Memoria& Ricordo() {
    static Memoria m;
    return m;
}

Identita IdentitaDi(const std::filesystem::path& file) {
    Identita id;
    id.file = file;
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        id.esiste = true;
        id.dev = st.st_dev;
        id.ino = st.st_ino;
        id.size = st.st_size;
        id.mtime = st.st_mtim;
    }
    return id;
}

bool LeggiDalDisco(Contenuto& c);

// The file's sections, shared with the memory of the last reading so that a look-up copies
// nothing; null when something is at the path that cannot be read as settings (a folder, a
// device, a pipe, a file beyond the bound), which is then never written over.
std::shared_ptr<const Contenuto> LeggiCondiviso() {
    const std::filesystem::path file = SettingsFile();
    const Identita id = IdentitaDi(file);
    Memoria& m = Ricordo();
    std::lock_guard<std::mutex> lock(m.mutex);
    // Only a regular file, or no file at all, is remembered; anything else is read (and refused) again.
    if (m.valida && m.identita == id && (id.esiste || !std::filesystem::exists(file))) return m.contenuto;
    m.valida = false;
    auto c = std::make_shared<Contenuto>();
    if (!LeggiDalDisco(*c)) return nullptr;
    // A file changed while it was read is read again next time.
    if (IdentitaDi(file) == id) {
        m.identita = id;
        m.contenuto = c;
        m.valida = true;
    }
    return c;
}

// A copy of the sections to change; false as above.
bool Leggi(Contenuto& c) {
    const auto letto = LeggiCondiviso();
    if (!letto) return false;
    c = *letto;
    return true;
}

// UTF-16 with its byte-order mark (as some editors save an INI file) becomes UTF-8; a UTF-8 mark is
// dropped. False when the UTF-16 text is broken.
bool InUtf8(std::string& b, bool& segnoUtf8) {
    segnoUtf8 = false;
    if (b.size() >= 3 && b.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        b.erase(0, 3);
        segnoUtf8 = true;
        return true;
    }
    if (b.size() < 2) return true;
    const auto u0 = static_cast<unsigned char>(b[0]), u1 = static_cast<unsigned char>(b[1]);
    const bool le = u0 == 0xFF && u1 == 0xFE, be = u0 == 0xFE && u1 == 0xFF;
    if (!le && !be) return true;
    if (b.size() % 2 != 0) return false;
    std::string out;
    out.reserve(b.size() / 2);
    auto unita = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(b[i]), c = static_cast<unsigned char>(b[i + 1]);
        return static_cast<uint32_t>(le ? (c << 8 | a) : (a << 8 | c));
    };
    for (std::size_t i = 2; i < b.size(); i += 2) {
        uint32_t cp = unita(i);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 2 >= b.size()) return false;
            const uint32_t basso = unita(i + 2);
            if (basso < 0xDC00 || basso > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (basso - 0xDC00);
            i += 2;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return false;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | cp >> 6);
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | cp >> 12);
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | cp >> 18);
            out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    b = std::move(out);
    return true;
}

// Why the last reading refused the file ("" when it read, or when there was no file).
std::string& UltimoProblema() {
    static std::string p;
    return p;
}
// The error number of that refusal (EILSEQ for broken UTF-16); 0 when it read.
int& NumeroProblema() {
    static int n = 0;
    return n;
}

bool LeggiDalDisco(Contenuto& c) {
    c = {};
    LetturaFile l = LeggiFileRegolare(SettingsFile(), kLimiteImpostazioni);
    UltimoProblema() = l.ok || !l.esiste ? std::string{} : l.errore;
    NumeroProblema() = l.ok || !l.esiste ? 0 : l.numero;
    if (!l.ok) return !l.esiste;
    if (!InUtf8(l.bytes, c.segnoUtf8)) {
        UltimoProblema() = SettingsFile().string() + ": broken UTF-16 text";
        NumeroProblema() = EILSEQ;
        return false;
    }
    auto& sezioni = c.sezioni;
    sezioni.push_back({{}, {}, true, {}, {}});
    // Lines end in CR LF, LF or CR alone.
    std::size_t a = 0;
    const std::string& b = l.bytes;
    bool primaFine = true;
    while (a < b.size()) {
        std::size_t e = b.find_first_of("\r\n", a);
        if (e == std::string::npos) e = b.size();
        std::string riga = b.substr(a, e - a);
        const std::size_t dopo = std::min(b.size(), e + (e + 1 < b.size() && b[e] == '\r' && b[e + 1] == '\n' ? 2 : 1));
        std::string fine = b.substr(e, dopo - e);
        a = dopo;
        if (primaFine && !fine.empty()) {
            c.fine = fine;
            primaFine = false;
        }
        if (riga.empty() || riga[0] == ';' || riga[0] == '#') {
            sezioni.back().voci.push_back({riga, {}, true, riga, std::move(fine)});
            continue;
        }
        // Blanks around a header, a key and a value are the hand-written layout, not part of them.
        if (const std::string intestazione = SenzaBianchi(riga);
            intestazione.size() >= 2 && intestazione[0] == '[' && intestazione.back() == ']') {
            sezioni.push_back({intestazione.substr(1, intestazione.size() - 2), {}, false, std::move(fine), riga});
            continue;
        }
        const auto uguale = riga.find('=');
        if (uguale == std::string::npos || sezioni.back().preambolo) {
            sezioni.back().voci.push_back({riga, {}, true, riga, std::move(fine)});
            continue;
        }
        sezioni.back().voci.push_back({SenzaBianchi(riga.substr(0, uguale)),
                                       Unescape(SenzaBianchi(riga.substr(uguale + 1))), false, riga, std::move(fine)});
    }
    return true;
}

bool Scrivi(const Contenuto& c) {
    const auto file = SettingsFile();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string out = c.segnoUtf8 ? "\xEF\xBB\xBF" : "";
    // A line read without a line end (the file's last) gets one when something follows it.
    std::string inSospeso;
    auto riga = [&](const std::string& testo, const std::string& fine) {
        out += inSospeso;
        out += testo;
        inSospeso.clear();
        if (fine.empty()) inSospeso = c.fine;
        else out += fine;
    };
    for (const auto& s : c.sezioni) {
        if (!s.preambolo) riga(s.rigaIntestazione.value_or('[' + s.nome + ']'), s.fineIntestazione.value_or(c.fine));
        for (const auto& v : s.voci) {
            if (v.grezza) riga(*v.grezza, v.fine);
            else if (v.commento) riga(v.chiave, v.fine.empty() ? c.fine : v.fine);
            else riga(v.chiave + '=' + Escape(v.valore), v.fine.empty() ? c.fine : v.fine);
        }
    }
    return ScriviFileAtomico(file, out);
}

Sezione* Trova(Contenuto& c, const std::string& sezione) {
    for (auto& s : c.sezioni)
        if (!s.preambolo && Uguali(s.nome, sezione)) return &s;
    return nullptr;
}

// A section written more than once (a hand, or another program, appending to the file) is one section:
// its copies in file order, a key taken from the first copy that holds it.
std::vector<const Sezione*> Copie(const Contenuto* c, const std::string& sezione) {
    std::vector<const Sezione*> copie;
    if (c != nullptr)
        for (const auto& s : c->sezioni)
            if (!s.preambolo && Uguali(s.nome, sezione)) copie.push_back(&s);
    return copie;
}

const Voce* VoceIn(const std::vector<const Sezione*>& copie, const std::string& chiave) {
    for (const Sezione* s : copie)
        for (const auto& v : s->voci)
            if (!v.commento && Uguali(v.chiave, chiave)) return &v;
    return nullptr;
}

// A key's value in a section (none: `predefinito`); the key compared as the store compares keys.
std::string ValoreIn(const std::vector<const Sezione*>& copie, const std::string& chiave,
                     const std::string& predefinito) {
    const Voce* v = VoceIn(copie, chiave);
    return v != nullptr ? v->valore : predefinito;
}

}  // namespace

std::filesystem::path SettingsFile() {
    if (!OverrideFile().empty()) return OverrideFile();
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home != nullptr && *home != '\0' ? home : "/tmp") / ".config";
    }
    return base / "Parvela" / "settings.ini";
}

void SetSettingsFile(const std::filesystem::path& file) {
    OverrideFile() = file;
    Memoria& m = Ricordo();
    std::lock_guard<std::mutex> lock(m.mutex);
    m.valida = false;
}

std::string GetSetting(const std::string& sezione, const std::string& chiave, const std::string& predefinito) {
    const auto c = LeggiCondiviso();
    return ValoreIn(Copie(c.get(), sezione), chiave, predefinito);
}

namespace {

bool Valida(const std::string& sezione, const std::string& chiave) {
    return !sezione.empty() && !chiave.empty() && chiave.find_first_of("=\r\n") == std::string::npos &&
           sezione.find_first_of("[]\r\n") == std::string::npos;
}

// Stores one value among the sections read; true when that changed them.
bool Imposta(Contenuto& c, const std::string& sezione, const std::string& chiave, const std::string& valore) {
    Sezione* s = Trova(c, sezione);
    if (s == nullptr) {
        // A new section goes last, set off by a blank line as the program has always written them.
        auto& sezioni = c.sezioni;
        bool vuoto = true, ultimaVuota = false;
        for (const auto& z : sezioni) {
            if (!z.preambolo) vuoto = false, ultimaVuota = false;
            for (const auto& v : z.voci) vuoto = false, ultimaVuota = v.commento && v.chiave.empty();
        }
        if (!vuoto && !ultimaVuota) sezioni.back().voci.push_back({{}, {}, true, {}, {}});
        sezioni.push_back({sezione, {}, false, {}, {}});
        sezioni.back().voci.push_back({chiave, valore, false, {}, {}});
        sezioni.back().voci.push_back({{}, {}, true, {}, {}});
        return true;
    }
    // The key is changed where it is read from, whichever copy of the section holds it.
    for (auto& z : c.sezioni) {
        if (z.preambolo || !Uguali(z.nome, sezione)) continue;
        for (auto& v : z.voci) {
            if (v.commento || !Uguali(v.chiave, chiave)) continue;
            // A value already stored is not written again: start-up stores the language every time,
            // and a synced save of an unchanged file costs a disk flush.
            if (v.valore == valore) return false;
            v.valore = valore;
            v.grezza.reset();
            return true;
        }
    }
    // A new key goes after the section's last setting (before the blank lines and comments that lead
    // into the next section), or right under the header of a section that holds none.
    std::size_t dove = 0;
    for (std::size_t i = 0; i < s->voci.size(); ++i)
        if (!s->voci[i].commento) dove = i + 1;
    s->voci.insert(s->voci.begin() + static_cast<std::ptrdiff_t>(dove), Voce{chiave, valore, false, {}, {}});
    return true;
}

// A save reads the whole file and writes it back: two of them at once, in two instances of the
// program (or two threads of one), would each drop what the other stored. A save holds this lock
// from its reading to its writing: a lock on a file beside the settings that the system releases
// when the holder ends, so a crash leaves nothing stale. The lock is waited for a short while only:
// a holder that never lets go (a stuck disk, a remote folder without locks) costs a save its
// protection, never the program its responsiveness.
constexpr auto kAttesaBlocco = std::chrono::seconds(2);

std::mutex& MutexScritture() {
    static std::mutex m;
    return m;
}

class BloccoScrittura {
public:
    BloccoScrittura() : interno_(MutexScritture()) {
        const auto file = SettingsFile();
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        fd_ = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) return;
        const auto fine = std::chrono::steady_clock::now() + kAttesaBlocco;
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= fine) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~BloccoScrittura() {
        if (fd_ >= 0) ::close(fd_);
    }
    BloccoScrittura(const BloccoScrittura&) = delete;
    BloccoScrittura& operator=(const BloccoScrittura&) = delete;

private:
    std::lock_guard<std::mutex> interno_;
    int fd_ = -1;
};

}  // namespace

bool SaveSetting(const std::string& sezione, const std::string& chiave, const std::string& valore) {
    return SaveSettings(sezione, {{chiave, valore}});
}

bool SaveSettings(const std::string& sezione, const std::vector<std::pair<std::string, std::string>>& valori) {
    return CambiaSettings(sezione, [&](const LetturaSezione&) { return valori; });
}

bool CambiaSettings(const std::string& sezione,
                    const std::function<std::vector<std::pair<std::string, std::string>>(const LetturaSezione&)>& cambia) {
    const BloccoScrittura blocco;
    Contenuto c;
    const bool letto = Leggi(c);
    const auto copie = Copie(&c, sezione);
    const auto valori = cambia([&copie](const std::string& chiave, const std::string& predefinito) {
        return ValoreIn(copie, chiave, predefinito);
    });
    if (!letto) return false;
    for (const auto& [chiave, valore] : valori)
        if (!Valida(sezione, chiave)) return false;
    bool cambiato = false;
    for (const auto& [chiave, valore] : valori) cambiato = Imposta(c, sezione, chiave, valore) || cambiato;
    return !cambiato || Scrivi(c);
}

bool DeleteSetting(const std::string& sezione, const std::string& chiave) {
    const BloccoScrittura blocco;
    Contenuto c;
    if (!Leggi(c)) return false;
    if (Trova(c, sezione) == nullptr) return true;
    // Every copy of the section: one left behind would bring back what was deleted.
    if (chiave.empty()) {
        std::erase_if(c.sezioni, [&](const Sezione& s) { return !s.preambolo && Uguali(s.nome, sezione); });
    } else {
        for (auto& s : c.sezioni)
            if (!s.preambolo && Uguali(s.nome, sezione))
                std::erase_if(s.voci, [&](const Voce& v) { return !v.commento && Uguali(v.chiave, chiave); });
    }
    return Scrivi(c);
}

std::string SettingsProblem() {
    const auto c = LeggiCondiviso();
    if (c) return {};
    Memoria& m = Ricordo();
    std::lock_guard<std::mutex> lock(m.mutex);
    return UltimoProblema();
}

int SettingsProblemNumber() {
    const auto c = LeggiCondiviso();
    if (c) return 0;
    Memoria& m = Ricordo();
    std::lock_guard<std::mutex> lock(m.mutex);
    return UltimoProblema().empty() ? 0 : NumeroProblema();
}

std::vector<std::pair<std::string, std::string>> GetAllSettings(const std::string& sezione) {
    const auto c = LeggiCondiviso();
    std::vector<std::pair<std::string, std::string>> r;
    const auto copie = Copie(c.get(), sezione);
    for (std::size_t i = 0; i < copie.size(); ++i) {
        // A later copy's key that an earlier copy holds too is not the key's value.
        const std::vector<const Sezione*> prima(copie.begin(), copie.begin() + static_cast<std::ptrdiff_t>(i));
        for (const auto& v : copie[i]->voci)
            if (!v.commento && (i == 0 || VoceIn(prima, v.chiave) == nullptr)) r.emplace_back(v.chiave, v.valore);
    }
    return r;
}

}  // namespace parvela::platform
