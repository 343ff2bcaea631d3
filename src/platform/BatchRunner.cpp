#include "platform/BatchRunner.h"

#include "platform/FileAtomico.h"
#include "platform/FileRegolare.h"
#include "platform/ProgramFolder.h"
#include "platform/Processo.h"
#include "platform/RecordS.h"

#include <algorithm>
#include <charconv>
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

// The failure in words, for the log, the console and the end marker's summary line.
std::string Spiegazione(Guasto g, const std::string& d) {
    switch (g) {
        case Guasto::Nessuno: return {};
        case Guasto::Uscita: return {};
        case Guasto::Segnale: return "ended by signal " + d;
        case Guasto::NonAvviato: return "cannot start: " + d;
        case Guasto::NonDisponibile: return "not available: " + d;
        case Guasto::NonScritto: return d + " was not written";
        case Guasto::NonRiscritto: return d + " was not written anew";
        case Guasto::Vuoto: return d + " is empty";
        case Guasto::NonRecordS: return "not well-formed S-records: " + d;
        case Guasto::SenzaDati: return d + " holds no data record";
        case Guasto::RigaErrore: return d;
        case Guasto::FileErrori: return "the compiler's error file says: " + d;
        case Guasto::SenzaFine: return d + " ends before its .end (cut short)";
        case Guasto::Comando: return d;
    }
    return {};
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

    // A command of the batch that failed: logged, and kept as the step's reason.
    int Rifiuta(const std::string& perche) {
        Log("    " + perche);
        guasto_ = Guasto::Comando;
        dettaglio_ = perche;
        return 1;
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
                return Rifiuta("unknown form of if");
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
    // Why the step that just ran failed, when it did.
    Guasto guasto_ = Guasto::Nessuno;
    std::string dettaglio_;
    std::string strumento_;  // the program it ran
    int segnale_ = 0;
    std::vector<std::string> ultimeRighe_;
    bool fermato_ = false;  // the step's tool was killed by the stop file

    void NuovoPasso() {
        fermato_ = false;
        guasto_ = Guasto::Nessuno;
        dettaglio_.clear();
        strumento_.clear();
        segnale_ = 0;
        ultimeRighe_.clear();
    }

    // Deletes the images a later send would take, in the folder the batch is in now.
    void EliminaImmagini() {
        std::error_code ec;
        for (const std::string& nome : opzioni_.immaginiDaEliminare) {
            fs::path p = Trova(nome);
            if (Confinato(p) && fs::remove(p, ec)) Log("    failed: deleted " + p.filename().string());
        }
    }

    // The stop file is there.
    bool ArrestoChiesto() const {
        std::error_code ec;
        return !opzioni_.arresto.empty() && fs::exists(opzioni_.arresto, ec);
    }

    // True when the stop file is there; the files it names are deleted first.
    bool Arresto() {
        std::error_code ec;
        if (!ArrestoChiesto()) return false;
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
        Rifiuta("outside the batch folder: " + come);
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
        if (!fs::is_directory(p, ec)) return Rifiuta("no such folder: " + cartella);
        cartella_ = Canonica(p);
        return 0;
    }

    int Set(std::string assegnazione) {
        // set "NAME=value" keeps what is inside the quotes.
        if (assegnazione.size() >= 2 && assegnazione.front() == '"' && assegnazione.back() == '"')
            assegnazione = assegnazione.substr(1, assegnazione.size() - 2);
        std::size_t uguale = assegnazione.find('=');
        if (uguale == std::string::npos || uguale == 0) return Rifiuta("not an assignment: " + assegnazione);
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
                if (!fs::remove(voce.path(), ec))
                    return Rifiuta("cannot delete " + voce.path().string() + ": " + ec.message());
            }
        }
        return 0;
    }

    int Copy(const std::vector<std::string>& nomi) {
        if (nomi.size() != 2) return Rifiuta("copy takes two files");
        fs::path da = Trova(nomi[0]);
        fs::path a = Dentro(nomi[1]);
        if (Fuori(da, nomi[0]) || Fuori(a, nomi[1])) return 1;
        std::error_code ec;
        if (!fs::is_regular_file(da, ec)) return Rifiuta("file not found: " + nomi[0]);
        // Write beside the target, then rename: a reader never sees half a copy.
        fs::path tmp = a;
        tmp += ".copying";
        fs::copy_file(da, tmp, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(tmp, a, ec);
        if (ec) {
            const std::string perche = "copy failed: " + ec.message();
            fs::remove(tmp, ec);
            return Rifiuta(perche);
        }
        return 0;
    }

    // The file a tool step is to write: "-o <file>" for the assembler, linker and converter, the
    // third file for mellis, the source's name up to the first dot of its file name with ".asm" for
    // the PLC compilers; empty when the step names none.
    static std::string UscitaAttesa(const Strumento& s, const std::vector<std::string>& parole) {
        if (s.nome == "mellis") {
            std::vector<std::string> file;
            for (std::size_t i = 1; i < parole.size(); ++i)
                if (parole[i].empty() || parole[i][0] != '-') file.push_back(parole[i]);
            return file.size() >= 3 ? file[2] : std::string();
        }
        if (s.nome == "tarnac" || s.nome == "vorsk") {
            if (parole.size() < 2) return {};
            const std::string& sorgente = parole[1];
            const std::size_t nome = sorgente.find_last_of("/\\");
            const std::size_t punto = sorgente.find('.', nome == std::string::npos ? 0 : nome + 1);
            return sorgente.substr(0, punto) + ".asm";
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

    // What a tool printed, from `da` on: its first error line and its last lines. Read in pieces,
    // so that an output of any length is read to its end in bounded memory; a carriage return ends
    // a line too (progress counters rewrite their line with it), and blank lines are left out.
    struct Stampa {
        std::string rigaErrore;
        std::vector<std::string> ultime;
    };
    static Stampa LeggiStampa(const fs::path& file, std::uintmax_t da) {
        static constexpr std::size_t kRighe = 6, kLunghezza = 200, kRigaMassima = std::size_t(1) << 16;
        Stampa s;
        std::ifstream in(file, std::ios::binary);
        if (!in) return s;
        in.seekg(static_cast<std::streamoff>(da));
        auto riga = [&s](std::string_view testo) {
            std::string r = Rifila(std::string(testo));
            if (r.empty()) return;
            if (s.rigaErrore.empty() && DiceErrore(r)) s.rigaErrore = r;
            if (s.ultime.size() == kRighe) s.ultime.erase(s.ultime.begin());
            s.ultime.push_back(r.substr(0, kLunghezza));
        };
        std::vector<char> pezzo(std::size_t(1) << 20);
        std::string aperta;  // a line that goes on in the next piece, kept up to a bound
        auto aggiungi = [&aperta](std::string_view testo) {
            aperta.append(testo.substr(0, kRigaMassima - std::min(aperta.size(), kRigaMassima)));
        };
        while (in) {
            in.read(pezzo.data(), static_cast<std::streamsize>(pezzo.size()));
            std::string_view letto(pezzo.data(), static_cast<std::size_t>(in.gcount()));
            for (std::size_t fine; (fine = letto.find_first_of("\r\n")) != std::string_view::npos;) {
                aggiungi(letto.substr(0, fine));
                riga(aperta);
                aperta.clear();
                letto.remove_prefix(fine + 1);
            }
            aggiungi(letto);
        }
        riga(aperta);
        return s;
    }

    // The lines a tool printed, blank ones left out; a carriage return ends a line too (progress
    // counters rewrite their line with it).
    static std::vector<std::string> Righe(const std::string& stampato) {
        std::vector<std::string> righe;
        std::size_t inizio = 0;
        while (inizio < stampato.size()) {
            std::size_t fine = stampato.find_first_of("\r\n", inizio);
            if (fine == std::string::npos) fine = stampato.size();
            std::string riga = Rifila(stampato.substr(inizio, fine - inizio));
            if (!riga.empty()) righe.push_back(std::move(riga));
            inizio = fine + 1;
        }
        return righe;
    }

    // A line in which a tool says it failed: such a tool may still end with 0 and leave an output
    // that looks complete. Warnings are not failures ("warning: cannot find entry symbol").
    static bool DiceErrore(const std::string& riga) {
        static const char* const segni[] = {"error:", "can't open", "cannot open", "cannot find", "cannot create",
                                            "cannot write", "file not found", "undefined reference"};
        const std::string m = Minuscolo(riga);
        if (m.find("warning") != std::string::npos) return false;
        for (const char* segno : segni)
            if (m.find(segno) != std::string::npos) return true;
        return false;
    }

    // Why an S-record file is not one a send can take: not well formed (each line "S", a type, a
    // count that matches the line, hex digits, the checksum of count, address and data), or no
    // record carries data. Empty when it is sound.
    static std::optional<std::pair<Guasto, std::string>> GuastoRecordS(const std::string& testo) {
        bool dati = false;
        int numero = 0;
        std::size_t inizio = 0;
        while (inizio < testo.size()) {
            std::size_t fine = testo.find('\n', inizio);
            if (fine == std::string::npos) fine = testo.size();
            std::string_view riga(testo.data() + inizio, fine - inizio);
            inizio = fine + 1;
            ++numero;
            if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
            if (riga.empty()) continue;
            const std::string dove = "line " + std::to_string(numero);
            RecordS rec;
            const DifettoS difetto = LeggiRecordS(riga, rec);
            if (difetto == DifettoS::Checksum) return std::pair{Guasto::NonRecordS, dove + ": checksum"};
            if (difetto != DifettoS::Nessuno) return std::pair{Guasto::NonRecordS, dove};
            if (rec.tipo >= '1' && rec.tipo <= '3' && rec.n > 0) dati = true;
        }
        if (!dati) return std::pair{Guasto::SenzaDati, std::string()};
        return std::nullopt;
    }

    // The page and PLC sources close with ".end" (the PLC compiler and the page writer write it,
    // and the simulator tables bring it after a compile told "noend"); one without it was cut short,
    // and the assembler would take what is left for the whole. The set-up source is data merged in
    // front of the program and has no end of its own.
    static bool ChiusaDaEnd(const fs::path& sorgente) {
        const std::string nome = Minuscolo(sorgente.filename().string());
        return nome == "pages.asm" || nome == "plc.asm";
    }
    static bool FinisceConEnd(const std::string& testo) {
        const std::vector<std::string> righe = Righe(testo);
        for (auto riga = righe.rbegin(); riga != righe.rend(); ++riga) {
            if ((*riga)[0] == ';') continue;  // a comment after the end
            std::string_view resto = *riga;
            std::optional<std::string> primo = ProssimaParola(resto);
            return primo && Minuscolo(*primo) == ".end";
        }
        return false;
    }

    // The file the assembler reads: its first word that is neither an option nor an option's value.
    static std::string SorgenteAssembler(const std::vector<std::string>& parole) {
        for (std::size_t i = 1; i < parole.size(); ++i) {
            if (parole[i] == "-o") {
                ++i;
                continue;
            }
            if (!parole[i].empty() && parole[i][0] != '-') return parole[i];
        }
        return {};
    }

    // The PLC compilers end with 0 whatever the source holds: their error file is their verdict.
    std::optional<std::pair<Guasto, std::string>> VerdettoCompilatore(const Strumento& s) const {
        const char* nome = s.nome == "tarnac" ? "Tarnac.err" : s.nome == "vorsk" ? "Vorsk.err" : nullptr;
        if (!nome) return std::nullopt;
        const fs::path file = FindIgnoringCase(cartella_, nome);
        const LetturaFile l = LeggiFileRegolare(file, std::size_t(1) << 16);
        if (!l.ok) return std::pair{Guasto::NonScritto, std::string(nome)};
        for (const std::string& riga : Righe(l.bytes)) {
            std::string maiuscola = riga;
            for (char& c : maiuscola)
                if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
            if (maiuscola == "ERRORS: NONE") return std::nullopt;
            return std::pair{Guasto::FileErrori, riga};
        }
        return std::pair{Guasto::FileErrori, std::string(nome)};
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
            guasto_ = Guasto::NonDisponibile;
            dettaglio_ = s.nome;
            return CodiceNonTrovato;
        }
        strumento_ = eseguibile.string();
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
        EsitoProcesso ep = EseguiProcesso(argv, po, -1, [this] { return ArrestoChiesto(); });
        const Stampa stampa = uscita.empty() ? Stampa{} : LeggiStampa(uscita, ec ? 0 : prima);
        if (opzioni_.log.empty() && !uscita.empty()) fs::remove(uscita, ec);
        ultimeRighe_ = stampa.ultime;
        if (!ep.avviato) {
            Log("    cannot start: " + ep.errore);
            guasto_ = Guasto::NonAvviato;
            dettaglio_ = ep.errore;
            return CodiceNonTrovato;
        }
        if (ep.fermato) {
            Log("    stopped while running");
            fermato_ = true;
            return ep.codice;
        }
        if (ep.segnale != 0) {
            Log("    ended by signal " + std::to_string(ep.segnale));
            segnale_ = ep.segnale;
            guasto_ = Guasto::Segnale;
            dettaglio_ = std::to_string(ep.segnale);
            return ep.codice;
        }
        if (ep.codice != 0) {
            guasto_ = Guasto::Uscita;
            return ep.codice;
        }
        // A tool that ended with 0 still failed when its compiler verdict or its own output says
        // so, or when it left its output unwritten, empty or not the S-records a send can take.
        if (auto v = VerdettoCompilatore(s)) return Fallisce(v->first, v->second, 1);
        if (!stampa.rigaErrore.empty()) return Fallisce(Guasto::RigaErrore, stampa.rigaErrore, 1);
        // Checked once the assembler has had its say: its own complaint about a source is the clearer.
        if (s.nome == "h8300-as") {
            const std::string sorgente = SorgenteAssembler(parole);
            const fs::path file = sorgente.empty() ? fs::path() : Trova(sorgente);
            if (!sorgente.empty() && ChiusaDaEnd(file) && fs::is_regular_file(file, ec) &&
                !FinisceConEnd(LeggiFileRegolare(file, std::size_t(64) << 20).bytes))
                return Fallisce(Guasto::SenzaFine, sorgente, 1);
        }
        if (attesa.empty()) return 0;
        const StatoFile dopo = Stato(fileAtteso);
        if (!dopo.esiste) return Fallisce(Guasto::NonScritto, attesa, 1);
        if (statoPrima.esiste && dopo == statoPrima) return Fallisce(Guasto::NonRiscritto, attesa, 1);
        if (dopo.dimensione == 0) return Fallisce(Guasto::Vuoto, attesa, 1);
        if (Minuscolo(fs::path(Barre(attesa)).extension().string()) == ".s20") {
            constexpr std::size_t kLimiteImmagine = std::size_t(256) << 20;
            const LetturaFile l = LeggiFileRegolare(fileAtteso, kLimiteImmagine);
            if (!l.ok) return Fallisce(Guasto::NonRecordS, attesa + ": " + l.errore, 1);
            if (auto g = GuastoRecordS(l.bytes))
                return Fallisce(g->first, g->second.empty() ? attesa : attesa + ", " + g->second, 1);
        }
        return 0;
    }

    int Fallisce(Guasto guasto, const std::string& dettaglio, int codice) {
        guasto_ = guasto;
        dettaglio_ = dettaglio;
        Log("    failed: " + Spiegazione(guasto, dettaglio));
        return codice;
    }

    const OpzioniBatch& opzioni_;
    fs::path cartella_;
    fs::path radice_;
};

}  // namespace

namespace {

constexpr std::string_view kPasso = "step=", kComando = "command=", kStrumento = "tool=", kCodice = "exit=",
                           kSegnale = "signal=", kGuasto = "fault=", kDettaglio = "detail=", kUscita = "output=";

// One line of the marker: line ends inside a value would start a false entry.
std::string Voce(std::string_view chiave, std::string_view valore) {
    std::string r(chiave);
    for (char c : valore) r += (c == '\r' || c == '\n') ? ' ' : c;
    return r + "\r\n";
}

int Numero(std::string_view testo) {
    int n = 0;
    const auto r = std::from_chars(testo.data(), testo.data() + testo.size(), n);
    return r.ec == std::errc() ? n : 0;
}

}  // namespace

std::string TestoFineBatch(const FineBatch& fine) {
    std::string t = fine.ok ? "ok\r\n" : "failed\r\n";
    const FallimentoPasso& f = fine.fallimento;
    if (fine.ok || f.riga == 0) return t;
    t += Voce("", fine.motivo);
    t += Voce(kPasso, std::to_string(f.riga));
    t += Voce(kComando, f.comando);
    t += Voce(kStrumento, f.strumento);
    t += Voce(kCodice, std::to_string(f.codice));
    t += Voce(kSegnale, std::to_string(f.segnale));
    t += Voce(kGuasto, std::to_string(static_cast<int>(f.guasto)));
    t += Voce(kDettaglio, f.dettaglio);
    for (const std::string& riga : f.ultimeRighe) t += Voce(kUscita, riga);
    return t;
}

FineBatch LeggiFineBatch(std::string_view testo) {
    FineBatch fine;
    int numero = 0;
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        std::size_t a = testo.find('\n', inizio);
        if (a == std::string_view::npos) a = testo.size();
        std::string_view riga = testo.substr(inizio, a - inizio);
        inizio = a + 1;
        if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
        ++numero;
        FallimentoPasso& f = fine.fallimento;
        auto valore = [&riga](std::string_view chiave) -> std::optional<std::string_view> {
            if (riga.substr(0, chiave.size()) != chiave) return std::nullopt;
            return riga.substr(chiave.size());
        };
        if (numero == 1) {
            fine.ok = riga.substr(0, 2) == "ok";
        } else if (numero == 2) {
            fine.motivo = std::string(riga);
        } else if (auto v = valore(kPasso)) {
            f.riga = Numero(*v);
        } else if (auto v = valore(kComando)) {
            f.comando = std::string(*v);
        } else if (auto v = valore(kStrumento)) {
            f.strumento = std::string(*v);
        } else if (auto v = valore(kCodice)) {
            f.codice = Numero(*v);
        } else if (auto v = valore(kSegnale)) {
            f.segnale = Numero(*v);
        } else if (auto v = valore(kGuasto)) {
            const int g = Numero(*v);
            f.guasto = g >= 0 && g <= static_cast<int>(Guasto::Comando) ? static_cast<Guasto>(g) : Guasto::Uscita;
        } else if (auto v = valore(kDettaglio)) {
            f.dettaglio = std::string(*v);
        } else if (auto v = valore(kUscita)) {
            f.ultimeRighe.emplace_back(*v);
        }
    }
    return fine;
}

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
            esecutore.NuovoPasso();
            int codice = esecutore.Esegui(riga, esito);
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inizio);
            esecutore.codice_ = codice;
            esecutore.Log(Passo(numero) + "exit " + std::to_string(codice) + " (" + std::to_string(ms.count()) + " ms)");
            esito.passi.push_back({numero, riga, codice});
            // A tool killed by the stop file: the batch stops as it would before a line, and the
            // images go even when the stop file has gone meanwhile.
            if (esecutore.fermato_) {
                (void)esecutore.Arresto();
                esecutore.EliminaImmagini();
                esito.arrestato = true;
                esito.fallito = true;
                break;
            }
            if (codice == 0) continue;
            // The first failure ends the batch: what follows would build on its missing or stale output.
            FallimentoPasso& f = esito.fallimento;
            f.riga = numero;
            f.comando = Rifila(riga);
            f.strumento = esecutore.strumento_;
            f.codice = codice;
            f.segnale = esecutore.segnale_;
            f.guasto = esecutore.guasto_ == Guasto::Nessuno ? Guasto::Uscita : esecutore.guasto_;
            f.dettaglio = esecutore.dettaglio_;
            f.ultimeRighe = esecutore.ultimeRighe_;
            const std::string perche = Spiegazione(f.guasto, f.dettaglio);
            esito.motivo = Passo(numero) + f.comando + ": " + (perche.empty() ? "exit " + std::to_string(codice) : perche);
            esito.fallito = true;
            esito.interrotto = true;
            esecutore.EliminaImmagini();
            break;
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
        // A batch stopped by a failed step names it, for the message of whoever waits for the build.
        // Whole or not at all: the one waiting reads it as soon as it appears.
        std::string perche;
        if (!ScriviFileAtomico(opzioni.marker, TestoFineBatch({!esito.fallito, esito.motivo, esito.fallimento}), &perche,
                               Sincronia::Nessuna)) {
            if (!esito.errore.empty()) esito.errore += "; ";
            esito.errore += "cannot write the end marker " + opzioni.marker.string() + ": " + perche;
        }
    }
    return esito;
}

}  // namespace parvela::platform
