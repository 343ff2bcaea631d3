#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ladder/EseguiModifica.h"
#include "ladder/FileLadder.h"
#include "ladder/Ladder.h"
#include "ladder/TabellaIstruzioni.h"
#include "ladder/TabellaSimboli.h"
#include "ladder/TabelleMovt.h"
#include "ladder/Traduzione.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"

namespace parvela::ladder {

// The ladder state of a project, a part of its document: the program, the symbol table, the MOVT
// tables and the last instruction list.
struct StatoLadder {
    CProgetto ProgettoCorrente;
    std::vector<RecordSimbolo> TabellaSimboli;
    // The lines of the program file's symbol sections and after them that no reader took (an address
    // the table lacks, a hand's note), written back where they stood.
    comune::RigheConservate SimboliConservati;
    BasiAree Basi;
    std::vector<std::string> SimboliPrecedenti;
    bool SimboliDaPropagare = false;
    std::vector<TabellaMOVT> TabelleMOVT;
    std::vector<std::string> ListaIstruzioniPLC;
    std::vector<FronteIgnorato> FrontiIgnorati;  // edges the last translation could not write
    TabellaIstruzioni Istruzioni{};
    // The program is the project's: loaded from it or made for it. An emptied state, or one a load
    // failed on, holds no program a save may write into the project.
    bool ProgrammaDelProgetto = false;
    // The file the project's program did not load from (damaged or missing). The editor then shows
    // an empty program: it takes no edit of it, and nothing writes it over that file, until the user
    // opens or makes another program in its place (ProgrammaSostituito).
    std::filesystem::path ProgrammaIlleggibile;
};

// The program of `s` is the one the user opened or made in the ladder window: the project's from now
// on, what a save takes, whatever file did not load before.
inline void ProgrammaSostituito(StatoLadder& s) {
    s.ProgrammaIlleggibile.clear();
    s.ProgrammaDelProgetto = true;
}

// An edit refused because the project's program did not load from `file`: the user is told which
// file, and that it is kept as it is.
constexpr int kMsgProgrammaIlleggibile = 9700;
void SegnalaProgrammaIlleggibile(const std::filesystem::path& file);

// The ladder state of a project is its document's: emptied when the whole project is replaced.
StatoLadder& LadderDi(progetto::DocumentoProgetto& documento);
const StatoLadder& LadderDi(const progetto::DocumentoProgetto& documento);
// The open project's (progetto::DocumentoAperto()), for the tests; the logic is handed its
// document. ResetLadder empties it.
StatoLadder& Ladder();
void ResetLadder();

// Options of the translation for `terminale` and the interface language.
OpzioniTraduzione OpzioniDi(const catalogo::StatoTerminale& terminale);

// Rebuilds the symbol table of the ladder state of `documento` (see RicostruisciTabella), laid out
// by its terminal and operand counts.
void InizializzaMemoriaLadder(progetto::DocumentoProgetto& documento, bool azzera);

// Builds the instruction table of `s` for `terminale`: its ladder kind, CAN/home-automation
// capability and timer count. The table is the terminal's: made again whenever the state is made for
// another project, which empties it.
void CreaTabellaIstruzioni(StatoLadder& s, const catalogo::StatoTerminale& terminale);

// Writes the fixed names of `terminale` into the symbol table of `s`.
void ImpostaSimboliciFissi(StatoLadder& s, const catalogo::StatoTerminale& terminale);

// A new program of the ladder state of `documento` named after the project (or "Ladder"), the
// symbol table rebuilt and the fixed names written, by its terminal. `azzera` starts the table empty
// (a new project).
void NuovoProgettoLadder(progetto::DocumentoProgetto& documento, const std::string& nomeProgetto, bool azzera);

// Loads a .lad file as the program of the ladder state of `documento` and reads its symbols, laid
// out and checked by its terminal. On a missing path (message
// 546), an empty or unreadable file or a file beyond the limits (512) the program and the
// table stay as they were. A file without a Project_Name line is refused silently. True when loaded.
// A program that names operands the terminal does not have is still loaded (it is the project's
// own), with the warning kMsgOperandiEstraneiProgetto naming the model and those operands.
constexpr int kMsgOperandiEstraneiProgetto = 8910;
// A text cut short or broken off (RigaTroncata: a cell never closed, fewer networks than announced,
// a section never closed, missing or out of order, a second program header, a cell outside its
// network's grid) is still loaded here, with message 512 naming the file and the line
// (kMsgLadderTroncato) and what a save would do (kMsgLadderTroncatoCaricato); ApriLadder and
// ImportaSubroutine refuse it with the same line named.
constexpr int kMsgLadderTroncato = 9242;
constexpr int kMsgLadderTroncatoCaricato = 9243;
bool CaricaProgettoLadder(progetto::DocumentoProgetto& documento, const std::filesystem::path& file);

// Open of a .lad file chosen by the user: remembers its folder (PathPlc), loads it as
// CaricaProgettoLadder does and, once it has loaded, copies it over the project's ladder work file
// `lavoro` (none when empty), so saving and building the project take the program opened. A program
// that names operands the terminal does not have (one written for another model) is refused with
// message kMsgOperandiEstranei naming the model and those operands; the program, its symbols and the
// work file stay as they were. True when the program was loaded; a failed copy is reported with the
// work file's path.
constexpr int kMsgOperandiEstranei = 9867;
// The program and operands are those of `documento`'s ladder state and terminal.
bool ApriLadder(progetto::DocumentoProgetto& documento, const std::filesystem::path& scelto,
                const std::filesystem::path& lavoro);

// Saves the program of `s` and its symbol table as .lad (through Roll-Back/TmpLadder.lad in the
// program folder). A failure is reported; false then.
bool SalvaProgettoLadder(StatoLadder& s, const std::filesystem::path& destinazione);

// The name a subroutine is written under: ".sub" appended unless the name already ends in it.
std::filesystem::path NomeFileSub(const std::filesystem::path& file);
// The subroutine an import reads, given the file picked: its last four characters become ".sub",
// unless they are ".sub" in another letter case already: the file picked is then the one read (names
// differing in case are other files here).
std::string FileSubScelto(const std::string& scelto);

// Writes the networks at positions primo..ultimo of `programma` as a .sub file, named by
// NomeFileSub. Message 716 when ultimo < primo; false on any failure.
bool EsportaSubroutine(const CProgetto& programma, std::filesystem::path file, int32_t primo, int32_t ultimo);

// Merges the networks of a .sub file into the program of `documento`'s ladder state, in front of
// the network at position `p` when `prima`, else after the last; imported contacts and coils take their symbols
// from the table. Message 512 for a missing, empty or malformed file; a subroutine whose networks
// name operands its terminal does not have is refused as ApriLadder refuses such a program
// (kMsgOperandiEstranei), the program and symbols left as they were. True when imported.
bool ImportaSubroutine(progetto::DocumentoProgetto& documento, const std::filesystem::path& file, bool prima,
                       int32_t p);

// Takes the copy of the symbols of `s` that a later propagation compares against.
void SalvaSimboliPrecedenti(StatoLadder& s);
// Puts back a copy taken earlier (of the table's present size), over one taken since.
void RipristinaSimboliPrecedenti(StatoLadder& s, const std::vector<std::string>& precedenti);
// Carries the symbol edits of the ladder state of `documento` since SalvaSimboliPrecedenti into the
// page variables and string-list names of the first language of its project and, when the
// project's PLC program is a ladder, into the ladder cells; then the ladder window redraws, or,
// when it is not shown, the work file is written.
void PropagaSimboli(progetto::DocumentoProgetto& documento);

// A change of the ladder program, its symbols or its MOVT tables as one edit of the project's
// document: they live in the ladder state and enter the project's PLC part when it is saved. The
// state is compared before and after, so an edit that changes nothing marks nothing; a long
// operation refuses the edit before it runs. An edit that can change only one network of the
// program (with the symbols and MOVT tables) names it, and only that much is compared: a copy of a
// large program costs far more than a cell edit.
// `stato` is the ladder state compared: that of the document the edit runs in.
class ModificaLadder : public progetto::Modifica {
public:
    ModificaLadder(const StatoLadder& stato, std::function<void()> modifica, const CNetwork* rete = nullptr)
        : stato_(stato), modifica_(std::move(modifica)), rete_(rete) {}
    // An edit that says itself whether it changed anything (an undo step restores one or none).
    ModificaLadder(const StatoLadder& stato, std::function<bool()> dichiarata)
        : stato_(stato), dichiarata_(std::move(dichiarata)) {}
    unsigned Applica(progetto::ModelloProgetto& p) override;

private:
    const StatoLadder& stato_;
    std::function<void()> modifica_;
    std::function<bool()> dichiarata_;
    const CNetwork* rete_ = nullptr;
};

// Runs `modifica` as a ModificaLadder in `documento`, on its ladder state; inside one running on the
// same document, as part of it (inside another document's, as this one's own). False when refused; a
// long operation's refusal is told to the user (see SegnalaModificaRifiutata).
bool EseguiModificaLadder(progetto::DocumentoProgetto& documento, const std::function<void()>& modifica,
                          const CNetwork* rete = nullptr);
// The same for an edit that says itself whether it changed anything.
bool EseguiModificaLadderDichiarata(progetto::DocumentoProgetto& documento, const std::function<bool()>& dichiarata);

// A ladder edit refused while a long operation holds the project is told as the document tells it.
using progetto::kMsgProgettoFermo;
inline void SegnalaModificaRifiutata() { progetto::SegnalaProgettoFermo("Ladder"); }

// Where the propagation sends its results. `modificaProgetto` runs the edit of the pages (none
// given, the document runs it); `ridisegnaLadder` redraws the shown ladder window and says whether
// there was one; `attesa` shows (true) and closes (false) the wait window around the pass.
struct VisteSimboli {
    std::function<void(std::function<void(progetto::ModelloProgetto&)>)> modificaProgetto;
    std::function<bool()> ridisegnaLadder;
    std::function<void(bool)> attesa;
    // The propagation changed ladder cells outside the ladder window's steps: its undo ring, whose
    // snapshots predate them, starts afresh.
    std::function<void()> programmaCambiato;
};
// The views are the open project's windows: a propagation in another document has none of them to
// redraw, restart or wait in, and writes that document's own work file.
void ImpostaVisteSimboli(VisteSimboli viste);

// Translates the program of `s`, a project made for `terminale`, into <program folder>/Plc.plc, its
// instruction list kept in `s`. A network with broken wiring is reported with its row and column;
// nothing is left behind as Plc.plc then. True when written.
// `reteErrata`, when given, receives the name (UTF-8) of that network, empty for any other failure;
// `posizioneErrata` the failing network's position (names may repeat), -1 for any other failure.
bool CompilaLadderVerticale(StatoLadder& s, const catalogo::StatoTerminale& terminale, std::string* reteErrata = nullptr,
                            int32_t* posizioneErrata = nullptr);

// Told of every translation that wrote Plc.plc, with the ladder state translated (its instruction
// list is the new one), whoever ran it (the ladder window, a build, a printout): the instruction list
// window, while open, shows the latest one of its own project.
void ImpostaAvvisoListaIstruzioni(std::function<void(const StatoLadder&)> avviso);

}  // namespace parvela::ladder
