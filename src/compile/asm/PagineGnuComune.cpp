// Line helpers shared by the sections of the GNU-dialect page source.
#include "compile/asm/PagineGnu.h"

#include <charconv>

#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "platform/MessageSink.h"

namespace parvela::compile::gnu {

// Turns the terminal's catalogue texts into flags once, then gives the page sections their shared
// formatting, quoting, lookup and checking helpers. Sections append to the one growing text, while
// the checks share the failure flag: whichever fails first raises it and shows its message, and
// later failures stay quiet. Operand names are only collected as they are written. They are
// compared with the labels found in the text itself, so that comparison has to come after the last
// label is written.
Scrittore::Scrittore(const progetto::ModelloProgetto& progetto, const ModelloS20& compilato,
                     const catalogo::ConfigurazioneTerminale& terminale)
    : p(progetto), m(compilato), t(terminale) {
    arm = comune::Maiuscolo(t.CpuARM).find("YES") != std::string::npos;
    colori = comune::Maiuscolo(t.DisplayColori) == "YES";
    domotica = comune::Maiuscolo(t.Domotica) == "YES";
    noDomotica = comune::Maiuscolo(t.Domotica) == "NO";
    const std::string d = comune::Maiuscolo(t.Display);
    displayTesto = d == "TEXT";
    displayGrafico = d == "GRAPHIC";
    nessunDisplay = d == "NONE";
    touch = comune::Maiuscolo(t.Keys) == "TOUCH";
    canOpen = comune::Maiuscolo(t.Can_Open) == "YES";
    modello = comune::Maiuscolo(t.LineaModello);
    // X_max and Y_max hold the last pixel, so the display is one more wide and high.
    larghezzaCella = t.N_cols > 0 ? (t.X_max + 1) / t.N_cols : 0;
    // With Y_max 63 and 8 rows a cell is 64 / 8 = 8 pixels high; the division drops any remainder,
    // and a count of zero rows gives 0 instead of dividing by it.
    altezzaCella = t.N_rows > 0 ? (t.Y_max + 1) / t.N_rows : 0;
    // The count is held as hexadecimal text, so "0A" means 10 languages; an unreadable count
    // becomes 0.
    lingue = static_cast<int>(ValoreHex(m.DatiGenerali.NumeroLingue));
}

void Scrittore::Riga(std::string_view s) {
    testo.append(s);
    testo += "\r\n";
}

std::int64_t ValoreHex(std::string_view testo) {
    std::uint64_t n = 0;
    // Parsing stops at the first character that is no hexadecimal digit, so "1F;" gives 31 and
    // "0x10" gives 0, since no prefix is accepted. More than 64 bits is an error and also gives 0.
    const auto r = std::from_chars(testo.data(), testo.data() + testo.size(), n, 16);
    return r.ec == std::errc() ? static_cast<std::int64_t>(n) : 0;
}

std::string Nnn(long n) {
    std::string s = std::to_string(n);
    // 7 becomes "007", while 1234 keeps its four digits.
    if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
    return s;
}

// The assembler reads escapes inside a quoted text: a bare backslash would change the bytes that
// follow it (or swallow the closing quote), and a line end or other control byte would break the
// line. Those are written as escapes too, so the assembled bytes are the text's own.
std::string ProteggiVirgolette(std::string_view s) {
    static const char* kOttale = "01234567";
    std::string r;
    r.reserve(s.size());
    for (char c : s) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control bytes;
        // as unsigned they are copied unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            r += '\\';
            r += c;
        } else if (u < 0x20 || u == 0x7F) {
            r += '\\';
            // Three octal digits are written even for small values: byte 1 before the character
            // "2" gives \0012, where a shorter \12 would be read as a single byte 10.
            r += kOttale[(u >> 6) & 7];
            r += kOttale[(u >> 3) & 7];
            r += kOttale[u & 7];
        } else {
            r += c;
        }
    }
    return r;
}

std::string ProteggiCommento(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F) c = ' ';
    return r;
}

bool ScriviPuntatoreImmagineAsm(Scrittore& s, const std::string& indirizzo, bool rigaVuota) {
    // Both sides are padded before comparing, so "1A2B" matches "00001A2B"; letter case still
    // counts.
    auto otto = [](const std::string& a) { return a.size() >= 8 ? a : std::string(8 - a.size(), '0') + a; };
    const std::string cercato = otto(indirizzo);
    bool trovato = false;
    for (size_t i = 0; i < s.m.Immagini.size(); ++i) {
        const std::string& a = s.m.Immagini[i].Indirizzo;
        if (otto(a) != cercato) continue;
        // The label number is the image's 0-based place in Immagini, so that order must match the
        // one in which the objS_ labels are defined.
        s.Riga("       .long   objS_" + Nnn(long(i)) + "    ;(0x" + a + ")");
        trovato = true;
        break;
    }
    // A pointer is written even without a match, so the entries after it keep their place in the
    // table.
    if (!trovato) s.Riga("       .long   objS_000     ; Image Pointer NOT FOUND");
    if (rigaVuota) s.Riga("");
    return trovato;
}

std::string PosizioneArm(const Scrittore& s, const std::string& x, const std::string& y) {
    // For x "5" and y "2" this gives "5,2" in colour and "5*X_CHAR,2*Y_CHAR" otherwise, leaving
    // the multiplication to the assembler.
    return s.colori ? x + "," + y : x + "*X_CHAR," + y + "*Y_CHAR";
}

void VerificaOperando(Scrittore& s, const std::string& testo, const std::string& dove) {
    if (testo.empty()) return;
    if (comune::OperandoSingolo(testo)) return NotaNome(s, testo, dove);
    // Read before the flag is raised, or no message would ever appear.
    const bool primo = !s.fallito;
    s.fallito = true;
    if (primo)
        comune::MessaggioRisorsa(kMsgOperandoNonSingolo, 0, platform::Stile::Critical,
                                 comune::DaSingoloByte("\n" + dove + " = " + testo.substr(0, 40)));
}

void NotaNome(Scrittore& s, std::string_view testo, const std::string& dove) {
    // Text starting with a digit is a number and cannot clash with a label; text that is no single
    // operand is passed over without a message here.
    if (testo.empty() || (testo[0] >= '0' && testo[0] <= '9') || !comune::OperandoSingolo(testo)) return;
    s.nomi.emplace_back(testo, dove);
}

// The returned names are views into the given text, so they hold only while that text is neither
// changed nor destroyed.
std::unordered_set<std::string_view> EtichetteSorgente(std::string_view t) {
    std::unordered_set<std::string_view> etichette;
    for (size_t da = 0; da < t.size();) {
        size_t fine = t.find('\n', da);
        // A last line without a line end still counts.
        if (fine == std::string_view::npos) fine = t.size();
        const std::string_view riga = t.substr(da, fine - da);
        if (!riga.empty() && riga[0] != ' ' && riga[0] != ';')
            if (const size_t c = riga.find(':'); c != std::string_view::npos) etichette.insert(riga.substr(0, c));
        da = fine + 1;
    }
    return etichette;
}

bool VerificaNomi(Scrittore& s) {
    if (s.nomi.empty()) return true;
    const auto etichette = EtichetteSorgente(s.testo);
    for (const auto& [nome, dove] : s.nomi) {
        // Numbers were never noted, so each entry compared here is a name.
        if (!etichette.count(nome)) continue;
        const bool primo = !s.fallito;
        s.fallito = true;
        if (primo)
            comune::MessaggioRisorsa(kMsgNomeEtichetta, 0, platform::Stile::Critical, comune::DaSingoloByte("\n" + dove + " = " + nome));
        return false;
    }
    return true;
}

bool VerificaByte(Scrittore& s, long valore, long massimo, const std::string& dove) {
    // Both ends are allowed: with a maximum of 255, 0 and 255 pass while -1 and 256 fail.
    if (valore >= 0 && valore <= massimo) return true;
    const bool primo = !s.fallito;
    s.fallito = true;
    if (primo)
        comune::MessaggioRisorsa(kMsgValoreFuoriByte, 0, platform::Stile::Critical,
                                 comune::DaSingoloByte("\n" + dove + " = " + std::to_string(valore) + " (0 .. " +
                                                       std::to_string(massimo) + ")"));
    return false;
}

std::string DoveOggetto(bool allarme, int numero, int oggetto) {
    return std::string(comune::TestoLingua(allarme ? 9109 : 9107)) + " " + std::to_string(numero) + ", " +
           std::string(comune::TestoLingua(9108)) + " " + std::to_string(oggetto);
}

bool ControllaUsoVariabile(const ModelloS20& m, int indice) {
    for (const auto& pg : m.Pagine)
        for (const auto& v : pg.Variabili)
            if (v.IndiceVariabile == indice) return true;
    return false;
}

}  // namespace parvela::compile::gnu
