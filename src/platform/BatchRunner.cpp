#include "platform/BatchRunner.h"

#include "platform/FileRegolare.h"
#include "platform/ProgramFolder.h"
#include "platform/Processo.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace parvela::platform {

namespace {

std::string Rifila(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Batch words and tool names are ASCII: other bytes stay as they are, whatever the locale.
std::string Minuscolo(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return r;
}

// The next word of a batch line, moving `resto` past it: blanks separate words except inside
// double quotes, which group and are dropped ("a b"c is the one word a bc). Empty at the end.
std::optional<std::string> ProssimaParola(std::string_view& resto) {
    std::size_t i = 0;
    while (i < resto.size() && Blank(resto[i])) ++i;
    if (i == resto.size()) {
        resto = {};
        return std::nullopt;
    }
    std::string parola;
    bool virgolette = false;
    for (; i < resto.size() && (virgolette || !Blank(resto[i])); ++i) {
        if (resto[i] == '"')
            virgolette = !virgolette;
        else
            parola += resto[i];
    }
    resto.remove_prefix(i);
    return parola;
}

std::vector<std::string> Parole(std::string_view riga) {
    std::vector<std::string> parole;
    while (std::optional<std::string> p = ProssimaParola(riga)) parole.push_back(std::move(*p));
    return parole;
}

std::string SenzaVirgolette(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c != '"') r += c;
    return r;
}

bool PrimaParolaE(std::string_view riga, const char* comando) {
    std::optional<std::string> p = ProssimaParola(riga);
    return p && Minuscolo(*p) == comando;
}

// "if errorlevel N <command>": the threshold and the command it guards, a view into the line.
// Nested forms are taken apart one level at a time by the callers' loops, never by recursion:
// a line of thousands of levels costs neither stack nor copies.
struct Condizione {
    int soglia = 0;
    std::string_view comando;
};

std::optional<Condizione> LeggiSe(std::string_view riga) {
    std::optional<std::string> se = ProssimaParola(riga);
    std::optional<std::string> errorlevel = ProssimaParola(riga);
    std::optional<std::string> soglia = ProssimaParola(riga);
    if (!se || !errorlevel || !soglia || Minuscolo(*errorlevel) != "errorlevel") return std::nullopt;
    std::size_t inizio = 0;
    while (inizio < riga.size() && Blank(riga[inizio])) ++inizio;
    if (inizio == riga.size()) return std::nullopt;
    return Condizione{std::atoi(soglia->c_str()), riga.substr(inizio)};
}

std::string Barre(std::string s) {
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

bool Eseguibile(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

// Case-insensitive wildcard match of * and ?.
bool Corrisponde(const std::string& modello, const std::string& nome) {
    std::size_t m = 0, n = 0, stella = std::string::npos, ritorno = 0;
    auto uguale = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < nome.size()) {
        if (m < modello.size() && (modello[m] == '?' || uguale(modello[m], nome[n]))) {
            ++m;
            ++n;
        } else if (m < modello.size() && modello[m] == '*') {
            stella = m++;
            ritorno = n;
        } else if (stella != std::string::npos) {
            m = stella + 1;
            n = ++ritorno;
        } else {
            return false;
        }
    }
    while (m < modello.size() && modello[m] == '*') ++m;
    return m == modello.size();
}

// A tool line names its tool by a path in the batch's own spelling: "..\tarnac", "\bin\m91\bin\f2ms".
struct Strumento {
    std::string nome;    // lower case, without folder
    bool relativo = false;  // "..\": looked for in the program folder
};

Strumento NomeStrumento(const std::string& parola) {
    Strumento s;
    std::string p = Barre(parola);
    std::size_t barra = p.find_last_of('/');
    s.nome = Minuscolo(barra == std::string::npos ? p : p.substr(barra + 1));
    s.relativo = p.rfind("../", 0) == 0;
    return s;
}

// Rooted tools ("\bin\m91\bin\x") are not looked for in the program folder.
fs::path Risolvi(const Strumento& s, OpzioniBatch o) {
    if (!s.relativo) o.cartellaProgramma.clear();
    return RisolviStrumento(s.nome, o);
}

// "[n] ", the log's mark of a batch line.
std::string Passo(int numero) {
    std::string s(1, '[');
    s += std::to_string(numero);
    s += "] ";
    return s;
}

bool Comando(const std::string& parola) {
    static const char* const comandi[] = {"cd", "del", "copy", "set", "if", "pause", "rem", "echo"};
    std::string p = Minuscolo(parola);
    return std::find(std::begin(comandi), std::end(comandi), p) != std::end(comandi);
}

class Esecutore {
public:
    // The batch's folder bounds every file it touches: cd, del, copy and the stop file's names
    // never reach outside it, however the line spells the path.
    Esecutore(const OpzioniBatch& o, const fs::path& cartella) : opzioni_(o), cartella_(Canonica(cartella)) {
        radice_ = cartella_;
    }

    // False when the log cannot be opened for writing (reason in `errore`).
    bool ApriLog(std::string& errore) {
        if (opzioni_.log.empty()) return true;
        std::ofstream out(opzioni_.log, std::ios::binary | std::ios::app);
        if (out) return true;
        errore = "cannot write the log " + opzioni_.log.string() + ": " + std::strerror(errno);
        return false;
    }

    void Log(const std::string& testo) {
        if (opzioni_.log.empty()) return;
        // A tool's last line may lack its line end: our lines start on a line of their own.
        bool aCapo = true;
        {
            std::ifstream in(opzioni_.log, std::ios::binary | std::ios::ate);
            if (in && in.tellg() > 0) {
                in.seekg(-1, std::ios::end);
                aCapo = in.get() == '\n';
            }
        }
        std::ofstream out(opzioni_.log, std::ios::binary | std::ios::app);
        if (!aCapo) out << '\n';
        out << testo << '\n';
    }

    int Esegui(std::string_view riga, EsitoBatch& esito) {
        while (PrimaParolaE(riga, "if")) {
            std::optional<Condizione> se = LeggiSe(riga);
            if (!se) {
                Log("    unknown form of if");
                return 1;
            }
            if (codice_ < se->soglia) return codice_;
            riga = se->comando;
        }
        std::string_view resto = riga;
        std::optional<std::string> primo = ProssimaParola(resto);
        if (!primo) return codice_;
        const std::string comando = Minuscolo(*primo);
        if (comando == "rem" || comando == "echo") return codice_;
        if (comando == "pause") {
            Log("    (pause: not waiting)");
            return codice_;
        }
        if (comando == "cd") return Cd(resto);
        if (comando == "set") return Set(Rifila(std::string(resto)));
        if (comando == "del") return Del(Parole(resto));
        if (comando == "copy") return Copy(Parole(resto));
        return Tool(Parole(riga), esito);
    }

    int codice_ = 0;
    std::string motivo_;  // why the last tool step failed though it ended with 0

    // True when the stop file is there; the files it names are deleted first.
    bool Arresto() {
        std::error_code ec;
        if (opzioni_.arresto.empty() || !fs::exists(opzioni_.arresto, ec)) return false;
        // A stop asked for in any form stops the batch; only a regular file's names are taken.
        std::istringstream in(LeggiFileRegolare(opzioni_.arresto, std::size_t(1) << 16).bytes);
        std::string nome;
        while (std::getline(in, nome)) {
            if (!nome.empty() && nome.back() == '\r') nome.pop_back();
            // Plain names only, in either separator's spelling.
            if (nome.empty() || nome.find_first_of("/\\") != std::string::npos || nome == "." || nome == "..")
                continue;
            fs::path p = Trova(nome);
            if (Confinato(p) && fs::remove(p, ec)) Log("    stopped: deleted " + p.filename().string());
        }
        Log("stopped");
        return true;
    }

private:
    static fs::path Canonica(const fs::path& p) {
        std::error_code ec;
        fs::path c = fs::weakly_canonical(p, ec);
        return ec ? p.lexically_normal() : c;
    }

    // Inside the batch's folder (the folder itself included), links resolved.
    bool Confinato(const fs::path& p) const {
        const fs::path rel = Canonica(p).lexically_relative(radice_);
        return !rel.empty() && *rel.begin() != "..";
    }

    bool Fuori(const fs::path& p, const std::string& come) {
        if (Confinato(p)) return false;
        Log("    outside the batch folder: " + come);
        return true;
    }

    // The rest of a "cd" line is the folder, blanks and all ("cd /d" as on the batch's platform).
    int Cd(std::string_view resto) {
        std::string cartella = Rifila(SenzaVirgolette(resto));
        if (Minuscolo(cartella.substr(0, 3)) == "/d ") cartella = Rifila(cartella.substr(3));
        if (cartella.empty()) return 0;
        const fs::path p = Dentro(cartella);
        if (Fuori(p, cartella)) return 1;
        std::error_code ec;
        if (!fs::is_directory(p, ec)) {
            Log("    no such folder");
            return 1;
        }
        cartella_ = Canonica(p);
        return 0;
    }

    int Set(std::string assegnazione) {
        // set "NAME=value" keeps what is inside the quotes.
        if (assegnazione.size() >= 2 && assegnazione.front() == '"' && assegnazione.back() == '"')
            assegnazione = assegnazione.substr(1, assegnazione.size() - 2);
        std::size_t uguale = assegnazione.find('=');
        if (uguale == std::string::npos || uguale == 0) return 1;
        ::setenv(assegnazione.substr(0, uguale).c_str(), assegnazione.substr(uguale + 1).c_str(), 1);
        return 0;
    }

    fs::path Dentro(const std::string& nome) const {
        fs::path p = Barre(nome);
        return (p.is_absolute() ? p : cartella_ / p).lexically_normal();
    }

    // A file named in the batch, found without regard to case as the batch's platform did.
    fs::path Trova(const std::string& nome) const {
        fs::path p = Dentro(nome);
        std::error_code ec;
        if (fs::exists(p, ec)) return p;
        return FindIgnoringCase(p.parent_path(), p.filename().string());
    }

    int Del(const std::vector<std::string>& nomi) {
        for (const std::string& nome : nomi) {
            fs::path p = Dentro(nome);
            if (Fuori(p.parent_path(), nome)) return 1;
            std::string modello = p.filename().string();
            std::error_code ec;
            for (const auto& voce : fs::directory_iterator(p.parent_path(), ec)) {
                if (!voce.is_regular_file(ec) || !Corrisponde(modello, voce.path().filename().string())) continue;
                if (!fs::remove(voce.path(), ec)) {
                    Log("    cannot delete " + voce.path().string() + ": " + ec.message());
                    return 1;
                }
            }
        }
        return 0;
    }

    int Copy(const std::vector<std::string>& nomi) {
        if (nomi.size() != 2) return 1;
        fs::path da = Trova(nomi[0]);
        fs::path a = Dentro(nomi[1]);
        if (Fuori(da, nomi[0]) || Fuori(a, nomi[1])) return 1;
        std::error_code ec;
        if (!fs::is_regular_file(da, ec)) {
            Log("    file not found: " + nomi[0]);
            return 1;
        }
        // Write beside the target, then rename: a reader never sees half a copy.
        fs::path tmp = a;
        tmp += ".copying";
        fs::copy_file(da, tmp, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(tmp, a, ec);
        if (ec) {
            fs::remove(tmp, ec);
            Log("    copy failed: " + ec.message());
            return 1;
        }
        return 0;
    }

    // The file a tool step is to write: "-o <file>" for the assembler, linker and converter, the
    // third file for mellis; empty when the step names none.
    static std::string UscitaAttesa(const Strumento& s, const std::vector<std::string>& parole) {
        if (s.nome == "mellis") {
            std::vector<std::string> file;
            for (std::size_t i = 1; i < parole.size(); ++i)
                if (parole[i].empty() || parole[i][0] != '-') file.push_back(parole[i]);
            return file.size() >= 3 ? file[2] : std::string();
        }
        for (std::size_t i = 1; i + 1 < parole.size(); ++i)
            if (parole[i] == "-o") return parole[i + 1];
        return {};
    }

    struct StatoFile {
        bool esiste = false;
        fs::file_time_type quando{};
        std::uintmax_t dimensione = 0;
        bool operator==(const StatoFile&) const = default;
    };
    static StatoFile Stato(const fs::path& p) {
        StatoFile s;
        std::error_code ec;
        s.esiste = fs::is_regular_file(p, ec);
        if (s.esiste) {
            s.quando = fs::last_write_time(p, ec);
            s.dimensione = fs::file_size(p, ec);
        }
        return s;
    }

    // What a tool printed, from `da` on: the log's new part, bounded.
    static std::string Stampato(const fs::path& file, std::uintmax_t da) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return {};
        in.seekg(static_cast<std::streamoff>(da));
        std::string testo(1 << 20, '\0');
        in.read(testo.data(), static_cast<std::streamsize>(testo.size()));
        testo.resize(static_cast<std::size_t>(in.gcount()));
        return testo;
    }

    // A line of a tool's output that says it could not open a file: such a tool may still end
    // with 0 and leave an output that looks complete.
    static std::string NonAperto(const std::string& stampato) {
        std::size_t inizio = 0;
        while (inizio < stampato.size()) {
            std::size_t fine = stampato.find_first_of("\r\n", inizio);
            if (fine == std::string::npos) fine = stampato.size();
            const std::string_view riga(stampato.data() + inizio, fine - inizio);
            const std::string m = Minuscolo(riga);
            if (m.find("can't open") != std::string::npos || m.find("cannot open") != std::string::npos)
                return std::string(riga);
            inizio = fine + 1;
        }
        return {};
    }

    int Tool(const std::vector<std::string>& parole, EsitoBatch& esito) {
        Strumento s = NomeStrumento(parole[0]);
        OpzioniBatch o = opzioni_;
        if (o.cartellaProgramma.empty()) o.cartellaProgramma = cartella_.parent_path();
        fs::path eseguibile = Risolvi(s, o);
        if (eseguibile.empty()) {
            Log("    not available: " + s.nome + " (give its path in the setting " + VariabileStrumento(s.nome) + ")");
            if (std::find(esito.mancanti.begin(), esito.mancanti.end(), s.nome) == esito.mancanti.end())
                esito.mancanti.push_back(s.nome);
            return CodiceNonTrovato;
        }
        std::vector<std::string> argv{eseguibile.string()};
        std::string mostrato = eseguibile.string();
        for (std::size_t i = 1; i < parole.size(); ++i) {
            argv.push_back(Barre(parole[i]));
            mostrato += " " + argv.back();
        }
        Log("    " + mostrato);
        OpzioniProcesso po;
        po.cartella = cartella_;
        // Without a log the output still goes to a file of its own, so that it can be judged.
        fs::path uscita = opzioni_.log;
        if (uscita.empty()) {
            char modello[] = "/tmp/parvela-tool-XXXXXX";
            const int fd = ::mkstemp(modello);
            if (fd >= 0) {
                ::close(fd);
                uscita = modello;
            }
        }
        po.uscita = uscita.empty() ? fs::path("/dev/null") : uscita;
        po.errori = po.uscita;
        po.accoda = true;
        po.ingresso = "/dev/null";  // a tool that asks for a key gets end of input, never a hang
        std::error_code ec;
        const std::uintmax_t prima = uscita.empty() ? 0 : fs::file_size(uscita, ec);
        const std::string attesa = UscitaAttesa(s, parole);
        const fs::path fileAtteso = attesa.empty() ? fs::path() : Dentro(attesa);
        const StatoFile statoPrima = attesa.empty() ? StatoFile{} : Stato(fileAtteso);
        EsitoProcesso ep = EseguiProcesso(argv, po);
        const std::string stampato = uscita.empty() ? std::string() : Stampato(uscita, ec ? 0 : prima);
        if (opzioni_.log.empty() && !uscita.empty()) fs::remove(uscita, ec);
        if (!ep.avviato) {
            Log("    cannot start: " + ep.errore);
            return CodiceNonTrovato;
        }
        if (ep.codice != 0) return ep.codice;
        // A tool that ended with 0 still failed when it could not open a file or left its output
        // unwritten: the batch stops there, so that no later step takes the stale file for new.
        if (const std::string riga = NonAperto(stampato); !riga.empty()) {
            motivo_ = parole[0] + ": " + riga;
        } else if (!attesa.empty()) {
            const StatoFile dopo = Stato(fileAtteso);
            if (!dopo.esiste) motivo_ = parole[0] + ": " + attesa + " was not written";
            else if (statoPrima.esiste && dopo == statoPrima) motivo_ = parole[0] + ": " + attesa + " was not written anew";
        }
        if (motivo_.empty()) return 0;
        Log("    failed: " + motivo_);
        esito.interrotto = true;
        return 1;
    }

    const OpzioniBatch& opzioni_;
    fs::path cartella_;
    fs::path radice_;
};

}  // namespace

std::string VariabileStrumento(const std::string& nome) {
    std::string v = "PARVELA_TOOL_";
    for (char c : nome) v += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return v;
}

fs::path RisolviStrumento(const std::string& nome, const OpzioniBatch& opzioni) {
    const std::string n = Minuscolo(nome);
    auto scelto = opzioni.strumenti.find(n);
    if (scelto != opzioni.strumenti.end() && !scelto->second.empty())
        return Eseguibile(scelto->second) ? fs::path(scelto->second) : fs::path();
    if (const char* env = std::getenv(VariabileStrumento(n).c_str()); env && *env)
        return Eseguibile(env) ? fs::path(env) : fs::path();
    if (!opzioni.cartellaProgramma.empty()) {
        fs::path p = FindIgnoringCase(opzioni.cartellaProgramma, n);
        if (Eseguibile(p)) return p;
    }
    if (n == "h8300-as") return TrovaEseguibile("h8300-hms-as");
    if (n == "h8300-ld") return TrovaEseguibile("h8300-hms-ld");
    if (n == "tarnac" || n == "mellis") {
        for (const auto& cartella : opzioni.cartelleStrumenti)
            if (Eseguibile(cartella / n)) return cartella / n;
        return TrovaEseguibile(n);
    }
    return {};
}

namespace {

std::vector<Strumento> ParoleStrumenti(const std::string& testoBatch) {
    std::vector<Strumento> strumenti;
    std::istringstream in(testoBatch);
    std::string riga;
    while (std::getline(in, riga)) {
        // "if errorlevel N <command>" runs a command of its own.
        std::string_view comando = riga;
        while (PrimaParolaE(comando, "if")) {
            std::optional<Condizione> se = LeggiSe(comando);
            if (!se) break;
            comando = se->comando;
        }
        std::optional<std::string> primo = ProssimaParola(comando);
        if (!primo || Comando(*primo)) continue;
        Strumento s = NomeStrumento(*primo);
        if (std::none_of(strumenti.begin(), strumenti.end(), [&](const Strumento& t) { return t.nome == s.nome; }))
            strumenti.push_back(s);
    }
    return strumenti;
}

}  // namespace

std::vector<std::string> StrumentiBatch(const std::string& testoBatch) {
    std::vector<std::string> nomi;
    for (const Strumento& s : ParoleStrumenti(testoBatch)) nomi.push_back(s.nome);
    return nomi;
}

std::vector<std::string> StrumentiMancanti(const std::string& testoBatch, const OpzioniBatch& opzioni) {
    std::vector<std::string> nomi;
    for (const Strumento& s : ParoleStrumenti(testoBatch))
        if (Risolvi(s, opzioni).empty()) nomi.push_back(s.nome);
    return nomi;
}

EsitoBatch EseguiBatch(const fs::path& batch, const OpzioniBatch& opzioni) {
    EsitoBatch esito;
    // Until its "cd" line the batch works in its own folder.
    Esecutore esecutore(opzioni, fs::absolute(batch).parent_path());
    // By the rule for outside files: a recipe is a few lines, and a device or a pipe in its place is not run.
    constexpr std::size_t kLimiteBatch = std::size_t(1) << 20;
    const LetturaFile letto = LeggiFileRegolare(batch, kLimiteBatch);
    std::istringstream in(letto.bytes);
    if (!letto.ok) {
        esito.errore = letto.esiste ? "cannot read the batch: " + letto.errore
                                    : "cannot read the batch " + batch.string() + ": no such file";
    } else if (esecutore.ApriLog(esito.errore)) {
        esito.letto = true;
        esecutore.Log("batch " + batch.string());
        std::string riga;
        int numero = 0;
        while (std::getline(in, riga)) {
            ++numero;
            if (!riga.empty() && riga.back() == '\r') riga.pop_back();
            if (Rifila(riga).empty()) continue;
            if (esecutore.Arresto()) {
                esito.arrestato = true;
                esito.fallito = true;
                break;
            }
            esecutore.Log(Passo(numero) + riga);
            const auto inizio = std::chrono::steady_clock::now();
            esecutore.motivo_.clear();
            int codice = esecutore.Esegui(riga, esito);
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inizio);
            esecutore.codice_ = codice;
            esecutore.Log(Passo(numero) + "exit " + std::to_string(codice) + " (" + std::to_string(ms.count()) + " ms)");
            esito.passi.push_back({numero, riga, codice});
            if (codice != 0 && !esito.fallito)
                esito.motivo = Passo(numero) + (esecutore.motivo_.empty() ? Rifila(riga) + ": exit " + std::to_string(codice)
                                                                         : esecutore.motivo_);
            if (codice != 0) esito.fallito = true;
            if (esito.interrotto) break;
        }
        esito.ultimoCodice = esecutore.codice_;
        if (!esito.arrestato && esecutore.Arresto()) esito.arrestato = true;
        esecutore.Log("end of batch");
    }
    if (!esito.letto) {
        esecutore.Log(esito.errore);
        esito.fallito = true;
        esito.ultimoCodice = 1;
    }
    if (!opzioni.marker.empty()) {
        std::ofstream m(opzioni.marker, std::ios::binary | std::ios::trunc);
        m << (esito.fallito ? "failed" : "ok") << "\r\n";
        // A batch stopped by a failed step names it, for the message of whoever waits for the build.
        // Other failures keep the batch language's rule: its own "if errorlevel" lines judge them.
        if (esito.interrotto) m << esito.motivo << "\r\n";
        m.flush();
        if (!m) {
            if (!esito.errore.empty()) esito.errore += "; ";
            esito.errore += "cannot write the end marker " + opzioni.marker.string();
        }
    }
    return esito;
}

}  // namespace parvela::platform
