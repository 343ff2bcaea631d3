/*
 * Splits the lines of a batch text into words and reads from the words which tool a line runs and
 * which files it names. ProssimaParola does the splitting for Parole, PrimaParolaE and LeggiSe.
 * These take their view by value, so the caller's own view stays where it was. ParoleStrumenti
 * peels the conditions off each line, drops batch commands and keeps the tools that remain.
 * UscitaAttesa and the functions after it expect the words of one line with the tool at index 0.
 */
#include "platform/LinguaBatch.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <sstream>

namespace parvela::platform::batch {

std::string Rifila(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// The carriage return counts as a blank because lines cut at '\n' from a CRLF text still end in
// one, which would otherwise stick to the last word.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string Minuscolo(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return r;
}

std::optional<std::string> ProssimaParola(std::string_view& resto) {
    std::size_t i = 0;
    while (i < resto.size() && Blank(resto[i])) ++i;
    // Nothing but blanks is left, which ends the callers' loops. A quoted "" is different: it
    // comes back as a word that is present but empty.
    if (i == resto.size()) {
        resto = {};
        return std::nullopt;
    }
    std::string parola;
    bool virgolette = false;
    // Blanks end a word only outside quotes, so a quote that is never closed takes in the rest of
    // the line.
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

// Only the word from the line is lowered, so comando must be given in lower case.
bool PrimaParolaE(std::string_view riga, const char* comando) {
    std::optional<std::string> p = ProssimaParola(riga);
    return p && Minuscolo(*p) == comando;
}

std::optional<Condizione> LeggiSe(std::string_view riga) {
    std::optional<std::string> se = ProssimaParola(riga);
    std::optional<std::string> errorlevel = ProssimaParola(riga);
    std::optional<std::string> soglia = ProssimaParola(riga);
    // The first word is taken unchecked, since the caller has already tested it for "if". Another
    // form such as "if exist x y" fails here on its second word.
    if (!se || !errorlevel || !soglia || Minuscolo(*errorlevel) != "errorlevel") return std::nullopt;
    std::size_t inizio = 0;
    while (inizio < riga.size() && Blank(riga[inizio])) ++inizio;
    if (inizio == riga.size()) return std::nullopt;
    // atoi turns a threshold that is no number into 0. The command is a view, so the text behind
    // riga must outlive the result.
    return Condizione{std::atoi(soglia->c_str()), riga.substr(inizio)};
}

std::string Barre(std::string s) {
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// Walks both strings once and goes back only to the latest star, so no recursion is needed. With
// "*.asm" and "a.b.asm" the star first takes nothing, then grows: the dot after "a" matches but
// "b" is not "a", so it grows on to "a.b" and the rest fits.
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
            // The star is first tried as matching nothing. Its place and the name's position are
            // kept for a later retry.
            stella = m++;
            ritorno = n;
        } else if (stella != std::string::npos) {
            // Mismatch after a star: let the star take one more character and try again from just
            // behind it.
            m = stella + 1;
            n = ++ritorno;
        } else {
            return false;
        }
    }
    while (m < modello.size() && modello[m] == '*') ++m;
    return m == modello.size();
}

// "..\tarnac" gives "tarnac" with relativo set; "\bin\m91\bin\f2ms" gives "f2ms" without it.
Strumento NomeStrumento(const std::string& parola) {
    Strumento s;
    std::string p = Barre(parola);
    std::size_t barra = p.find_last_of('/');
    s.nome = Minuscolo(barra == std::string::npos ? p : p.substr(barra + 1));
    s.relativo = p.rfind("../", 0) == 0;
    return s;
}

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

std::vector<std::string> FileMellis(const std::vector<std::string>& parole) {
    std::vector<std::string> file;
    // Index 0 is the tool itself. An empty word counts as a file, and a lone "-" as an option.
    for (std::size_t i = 1; i < parole.size(); ++i)
        if (parole[i].empty() || parole[i][0] != '-') file.push_back(parole[i]);
    return file;
}

bool MellisPiano(const std::vector<std::string>& parole) {
    // The test is for a prefix, so "-n1" counts as well as "-n".
    for (std::size_t i = 1; i < parole.size(); ++i)
        if (parole[i] == "-" || parole[i].rfind("-n", 0) == 0) return true;
    return false;
}

std::string UscitaAttesa(const Strumento& s, const std::vector<std::string>& parole) {
    if (s.nome == "mellis") {
        const std::vector<std::string> file = FileMellis(parole);
        return file.size() >= 3 ? file[2] : std::string();
    }
    if (s.nome == "tarnac" || s.nome == "vorsk") {
        if (parole.size() < 2) return {};
        const std::string& sorgente = parole[1];
        const std::size_t nome = sorgente.find_last_of("/\\");
        // The search starts behind the last separator, so dots in folder names such as "..\" do
        // not cut the path. "src\a.b.plc" gives "src\a.asm"; a name without a dot just gets ".asm"
        // added.
        const std::size_t punto = sorgente.find('.', nome == std::string::npos ? 0 : nome + 1);
        return sorgente.substr(0, punto) + ".asm";
    }
    // Stops one word early, so a "-o" that ends the line yields no file.
    for (std::size_t i = 1; i + 1 < parole.size(); ++i)
        if (parole[i] == "-o") return parole[i + 1];
    return {};
}

std::string FileOpzioniSenzaUscita(const std::vector<std::string>& parole) {
    std::string opzioni;
    for (std::size_t i = 1; i < parole.size(); ++i) {
        // An "-o" anywhere on the line cancels an option file already found, so the loop must run
        // to the end even after a "-f". Of several "-f" the first non-empty value stays.
        if (parole[i] == "-o") return {};
        if (parole[i] == "-f" && i + 1 < parole.size() && opzioni.empty()) opzioni = parole[i + 1];
    }
    return opzioni;
}

std::string SorgenteAssembler(const std::vector<std::string>& parole) {
    for (std::size_t i = 1; i < parole.size(); ++i) {
        // Skips the value along with the option: "-o x.obj y.asm" gives "y.asm".
        if (parole[i] == "-o") {
            ++i;
            continue;
        }
        if (!parole[i].empty() && parole[i][0] != '-') return parole[i];
    }
    return {};
}

std::vector<Strumento> ParoleStrumenti(const std::string& testoBatch) {
    std::vector<Strumento> strumenti;
    std::istringstream in(testoBatch);
    std::string riga;
    while (std::getline(in, riga)) {
        // "if errorlevel N <command>" runs a command of its own.
        std::string_view comando = riga;
        // Each pass strips one level and leaves a shorter view: "if errorlevel 2 if errorlevel 1
        // ..\vorsk x" ends as "..\vorsk x". A condition LeggiSe cannot read keeps its "if", and
        // Comando then drops the line.
        while (PrimaParolaE(comando, "if")) {
            std::optional<Condizione> se = LeggiSe(comando);
            if (!se) break;
            comando = se->comando;
        }
        std::optional<std::string> primo = ProssimaParola(comando);
        if (!primo || Comando(*primo)) continue;
        Strumento s = NomeStrumento(*primo);
        // Tools are compared by name alone, so the first spelling met decides relativo.
        if (std::none_of(strumenti.begin(), strumenti.end(), [&](const Strumento& t) { return t.nome == s.nome; }))
            strumenti.push_back(s);
    }
    return strumenti;
}

}  // namespace parvela::platform::batch
