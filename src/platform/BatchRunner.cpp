#include "platform/BatchRunner.h"

#include "common/Testo.h"

#include "platform/ProgramFolder.h"
#include "platform/Processo.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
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

std::vector<std::string> Parole(const std::string& riga) {
    std::vector<std::string> parole;
    std::istringstream in(riga);
    std::string p;
    while (in >> p) parole.push_back(p);
    return parole;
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
    Esecutore(const OpzioniBatch& o, fs::path cartella) : opzioni_(o), cartella_(std::move(cartella)) {}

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

    int Esegui(const std::string& riga, int numero, EsitoBatch& esito) {
        std::vector<std::string> parole = Parole(riga);
        if (parole.empty()) return codice_;
        std::string primo = Minuscolo(parole[0]);
        if (primo == "rem" || primo == "echo") return codice_;
        if (primo == "pause") {
            Log("    (pause: not waiting)");
            return codice_;
        }
        if (primo == "if") return Se(parole, numero, esito);
        if (primo == "cd") return Cd(Rifila(riga.substr(riga.find_first_not_of(" \t") + 2)));
        if (primo == "set") return Set(Rifila(riga.substr(riga.find_first_not_of(" \t") + 3)));
        if (primo == "del") return Del(parole);
        if (primo == "copy") return Copy(parole);
        return Tool(parole, esito);
    }

    int codice_ = 0;

    // True when the stop file is there; the files it names are deleted first.
    bool Arresto() {
        std::error_code ec;
        if (opzioni_.arresto.empty() || !fs::exists(opzioni_.arresto, ec)) return false;
        std::ifstream in(opzioni_.arresto, std::ios::binary);
        std::string nome;
        while (std::getline(in, nome)) {
            if (!nome.empty() && nome.back() == '\r') nome.pop_back();
            if (nome.empty() || nome.find('/') != std::string::npos || nome == "." || nome == "..") continue;
            fs::path p = Trova(nome);
            if (fs::remove(p, ec)) Log("    stopped: deleted " + p.filename().string());
        }
        Log("stopped");
        return true;
    }

private:
    int Se(const std::vector<std::string>& parole, int numero, EsitoBatch& esito) {
        if (parole.size() < 4 || Minuscolo(parole[1]) != "errorlevel") {
            Log("    unknown form of if");
            return 1;
        }
        int soglia = std::atoi(parole[2].c_str());
        if (codice_ < soglia) return codice_;
        std::string resto;
        for (std::size_t i = 3; i < parole.size(); ++i) resto += (i > 3 ? " " : "") + parole[i];
        return Esegui(resto, numero, esito);
    }

    int Cd(const std::string& cartella) {
        fs::path p = Barre(cartella);
        std::error_code ec;
        if (!fs::is_directory(p, ec)) {
            Log("    no such folder");
            return 1;
        }
        cartella_ = p.lexically_normal();
        if (!cartella_.has_filename() && cartella_.has_parent_path()) cartella_ = cartella_.parent_path();
        return 0;
    }

    int Set(const std::string& assegnazione) {
        std::size_t uguale = assegnazione.find('=');
        if (uguale == std::string::npos || uguale == 0) return 1;
        ::setenv(assegnazione.substr(0, uguale).c_str(), assegnazione.substr(uguale + 1).c_str(), 1);
        return 0;
    }

    fs::path Dentro(const std::string& nome) const {
        fs::path p = Barre(nome);
        return p.is_absolute() ? p : cartella_ / p;
    }

    // A file named in the batch, found without regard to case as the batch's platform did.
    fs::path Trova(const std::string& nome) const {
        fs::path p = Dentro(nome);
        std::error_code ec;
        if (fs::exists(p, ec)) return p;
        return FindIgnoringCase(p.parent_path(), p.filename().string());
    }

    int Del(const std::vector<std::string>& parole) {
        for (std::size_t i = 1; i < parole.size(); ++i) {
            fs::path p = Dentro(parole[i]);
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

    int Copy(const std::vector<std::string>& parole) {
        if (parole.size() != 3) return 1;
        fs::path da = Trova(parole[1]);
        fs::path a = Dentro(parole[2]);
        std::error_code ec;
        if (!fs::is_regular_file(da, ec)) {
            Log("    file not found: " + parole[1]);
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
        po.uscita = opzioni_.log.empty() ? fs::path("/dev/null") : opzioni_.log;
        po.errori = po.uscita;
        po.accoda = true;
        po.ingresso = "/dev/null";  // a tool that asks for a key gets end of input, never a hang
        EsitoProcesso ep = EseguiProcesso(argv, po);
        if (!ep.avviato) {
            Log("    cannot start: " + ep.errore);
            return CodiceNonTrovato;
        }
        return ep.codice;
    }

    const OpzioniBatch& opzioni_;
    fs::path cartella_;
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
        std::vector<std::string> parole = Parole(riga);
        // "if errorlevel N <command>" runs a command of its own.
        while (parole.size() >= 4 && Minuscolo(parole[0]) == "if") parole.erase(parole.begin(), parole.begin() + 3);
        if (parole.empty() || Comando(parole[0])) continue;
        Strumento s = NomeStrumento(parole[0]);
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
    std::ifstream in(batch, std::ios::binary);
    if (in) {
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
            int codice = esecutore.Esegui(riga, numero, esito);
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inizio);
            esecutore.codice_ = codice;
            esecutore.Log(Passo(numero) + "exit " + std::to_string(codice) + " (" + std::to_string(ms.count()) + " ms)");
            esito.passi.push_back({numero, riga, codice});
            if (codice != 0) esito.fallito = true;
        }
        esito.ultimoCodice = esecutore.codice_;
        if (!esito.arrestato && esecutore.Arresto()) esito.arrestato = true;
        esecutore.Log("end of batch");
    } else {
        esecutore.Log("cannot read " + batch.string());
        esito.fallito = true;
        esito.ultimoCodice = 1;
    }
    if (!opzioni.marker.empty()) {
        std::ofstream m(opzioni.marker, std::ios::binary | std::ios::trunc);
        m << (esito.fallito ? "failed" : "ok") << "\r\n";
    }
    return esito;
}

}  // namespace parvela::platform
