#pragma once
// The page source for the GNU H8/300 assembler (pages.asm of terminals with an interpreted ladder):
// the writer state that its sections share, and the sections written by separate files.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "catalogue/ConfigurazioneTerminale.h"
#include "compile/ModelloS20.h"
#include "project/Progetto.h"

namespace parvela::progetto {
class DocumentoProgetto;
}

namespace parvela::compile::gnu {

// The writer refused a project text that stands for one operand but is no single name or number.
constexpr int kMsgOperandoNonSingolo = 9665;
// The writer refused a page that lights a LED its record's LED word has no bit for.
constexpr int kMsgLedOltreParola = 9595;
// The writer refused a value that its byte of the file cannot carry.
constexpr int kMsgValoreFuoriByte = 9616;
// The writer refused a project name that is also a label of the file (it would assemble as that
// label's address, not as the firmware's value).
constexpr int kMsgNomeEtichetta = 9619;

struct Scrittore {
    Scrittore(const progetto::ModelloProgetto& progetto, const ModelloS20& compilato, const catalogo::ConfigurazioneTerminale& terminale);

    const progetto::ModelloProgetto& p;
    const ModelloS20& m;
    const catalogo::ConfigurazioneTerminale& t;
    std::string testo;  // the file so far, CR LF lines, single-byte text

    // Capabilities, as the terminal's catalogue entry gives them.
    bool arm = false;           // CpuARM contains YES
    bool colori = false;        // DisplayColori is YES
    bool domotica = false;      // Domotica is YES
    bool noDomotica = false;    // Domotica is NO (an empty value is neither)
    bool displayTesto = false;  // Display TEXT
    bool displayGrafico = false;
    bool nessunDisplay = false;
    bool touch = false;         // Keys TOUCH
    bool canOpen = false;       // Can_Open is YES
    std::string modello;        // the model line, upper-cased ("MODEL=QO_719")
    int larghezzaCella = 0, altezzaCella = 0;  // pixels of a character cell
    int lingue = 0;             // languages of the compiled general data
    // A section met a value it cannot write so that it assembles (it has told the user already);
    // the file must not be kept.
    bool fallito = false;
    // The project's names written as operands, each with where it is, for the label check at the end.
    std::vector<std::pair<std::string, std::string>> nomi;

    void Riga(std::string_view s);  // appends s and CR LF
};

// The number a field of hexadecimal digits denotes; 0 for an empty or unreadable field.
std::int64_t ValoreHex(std::string_view testo);
// Labels' numbers: at least three digits, zero-filled.
std::string Nnn(long n);
// A text made safe to stand between double quotes: the assembled bytes are the text's own.
std::string ProteggiVirgolette(std::string_view s);
// A project text made safe to end a line as its comment: a line break would begin a line the
// assembler reads, so every control byte becomes a blank.
std::string ProteggiCommento(std::string_view s);
// The pointer line of an image address (eight digits); false when the address is not an image's.
bool ScriviPuntatoreImmagineAsm(Scrittore& s, const std::string& indirizzo, bool rigaVuota);
// The position operands of an ARM terminal, which takes pixels: the compiled position is in character
// cells on a monochrome display (so it is scaled by the firmware's cell size) and in pixels already on
// a colour one.
std::string PosizioneArm(const Scrittore& s, const std::string& x, const std::string& y);
// Whether any compiled page lists the variable (1-based index into VariabiliUsate).
bool ControllaUsoVariabile(const ModelloS20& m, int indice);

// Sections written by their own files, called by the frame for page NNN (0-based `pagina`).
// The graphic list is called for every page: on a display that is not graphic it writes only the
// blank line that comes before the key section.
void ScriviListaVariabiliGrafica(Scrittore& s, int pagina);  // vars_NNN of a graphic page
void ScriviListaVariabiliTesto(Scrittore& s, int pagina);    // vars_NNN of a text page
void ScriviRecordVariabili(Scrittore& s, int pagina);        // banner, var_NNN_k records and their tables
void ScriviTastiPagina(Scrittore& s, int pagina);            // keys_NNN or keyp_NNN / keyr_NNN
std::string AttributiVariabileAsm(const Scrittore& s, int modo, int indice);

// A value the file cannot carry (the message says which and why): the writer stops and writes nothing.
struct ErroreScrittura : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The whole pages.asm text (CR LF lines, single-byte text); throws ErroreScrittura (with an empty
// message when a section has told the user already).
std::string TestoPagesAsm(const progetto::ModelloProgetto& p, const ModelloS20& m, const catalogo::ConfigurazioneTerminale& t);

// A project text written as one operand (a size or mode name, a macro, a port, a type or size word):
// one that is no single name or number ("D11,1") would assemble into other or more bytes than the
// terminal reads there. It is reported once per file, with where it is, and the file is not kept.
void VerificaOperando(Scrittore& s, const std::string& testo, const std::string& dove);
// Notes a project text written as an operand when it is a name: one that is also a label of the file
// would assemble as that label's address, not as the firmware's value, so it stops the writer at the end.
void NotaNome(Scrittore& s, std::string_view testo, const std::string& dove);
// The first noted name that is a label of the file so far, reported as above; false when there is one.
bool VerificaNomi(Scrittore& s);
// The labels a GNU-dialect source defines: lines that start in their first column with a name and a colon.
std::unordered_set<std::string_view> EtichetteSorgente(std::string_view testo);
// A number the file writes into a byte (or the low bits of one): outside 0 .. `massimo` the assembler
// would cut it with a warning only, or it would run into the bits beside it. Reported once per file,
// with where it is, and the file is not kept; true when it fits.
bool VerificaByte(Scrittore& s, long valore, long massimo, const std::string& dove);
// Where a page's or a graphic alarm's object is, as the messages name it: "Page 3, Object 5".
std::string DoveOggetto(bool allarme, int numero, int oggetto);

// A whole-number operand as decimal text.
inline std::string Dec(std::int64_t n) { return std::to_string(n); }

}  // namespace parvela::compile::gnu

namespace parvela::compile {

// Writes pages.asm into the program folder (or into `file` when given) from the project and terminal
// of `documento` and its latest compile; false, after a message naming the file, when it could not.
bool CreaPagesAsmCAN(progetto::DocumentoProgetto& documento, const std::filesystem::path& file = {});

}  // namespace parvela::compile
