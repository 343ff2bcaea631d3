#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace parvela::platform {

// Runs a build batch (go.bat) line by line with only the commands the build recipes use:
// cd, del, copy, set, "if errorlevel N <command>", pause, and tool lines ("..\tool args" or a
// rooted "\bin\...\tool args"). Tools are started with an argument vector in the current folder;
// no shell reads any line. "pause" never waits: it is logged and the batch goes on. Words are
// separated by blanks outside double quotes; relative folders follow the last "cd"; cd, del, copy
// and the stop file never reach outside the batch's own folder.
//
// Every step is judged, and the first that fails ends the batch: a build goes on only from steps
// that did what they are there for. A tool step fails on an exit status other than 0 (a signal
// included), on an error line of its own output, on an output it did not write anew or wrote empty,
// on an S-record output that is not well formed or holds no data record, on a source cut short
// before its ".end", and, for the PLC compilers, on an error file that does not say "Errors: none"
// or an assembler source (the source's name with ".asm") not written anew; a tool that prints past
// the bound (`limiteStampa`) is stopped and fails.
//
// Every line, the tools' output and each exit code go to the log; when the batch has ended a
// marker file is written, so that whoever waits for the build knows the last step is done and,
// when one failed, which and why.

// Exit code of a command or tool that cannot be found, as the Windows command processor gives.
constexpr int CodiceNonTrovato = 9009;

struct OpzioniBatch {
    // Folder that "..\" names for the tools; empty: the parent of the folder after "cd".
    std::filesystem::path cartellaProgramma;
    // Further folders searched for our own tools (tarnac, mellis) after the program folder.
    std::vector<std::filesystem::path> cartelleStrumenti;
    // Full paths chosen by the user for a tool, by its name as the batch writes it, lower case.
    std::map<std::string, std::string> strumenti;
    std::filesystem::path log;     // empty: no log
    std::filesystem::path marker;  // empty: no marker
    // When this file appears the batch stops (a tool still running is killed), and first deletes
    // the files the stop file names (one name a line, in the batch's current folder): a build that
    // was given up must not leave an image that a later send would take for current.
    std::filesystem::path arresto;
    // Deleted from the batch's current folder when a step fails: images a later send would take
    // for the result of this build.
    std::vector<std::string> immaginiDaEliminare;
    // A tool that prints more than this (its output goes to the log) is stopped and its step fails:
    // one caught in a loop would fill the disk before the build's wait runs out. 0: no bound.
    std::uintmax_t limiteStampa = std::uintmax_t(256) << 20;
};

// Why a step failed.
enum class Guasto {
    Nessuno,
    Uscita,          // exit status other than 0
    Segnale,         // ended by a signal
    NonAvviato,      // could not be started (dettaglio: the reason)
    NonDisponibile,  // the tool is not available (dettaglio: its name)
    NonScritto,      // the output was not written (dettaglio: the file)
    NonRiscritto,    // the output is the one from before the step (dettaglio: the file)
    Vuoto,           // the output is empty (dettaglio: the file)
    NonRecordS,      // the output is not well-formed S-records (dettaglio: the file and line)
    SenzaDati,       // the S-record output holds no data record (dettaglio: the file)
    RigaErrore,      // the tool printed an error line (dettaglio: that line)
    FileErrori,      // the PLC compiler's error file is missing or names an error (dettaglio: its line)
    SenzaFine,       // the source to assemble ends before its ".end" (dettaglio: the file)
    Comando,         // a command of the batch (cd, del, copy, set, if) failed (dettaglio: why)
    TroppaStampa,    // the tool printed more than the bound and was stopped (dettaglio: the bound)
    Troncato,        // a merge's output ends before its second file's end (dettaglio: both files)
};

// The first failed step of a batch.
struct FallimentoPasso {
    int riga = 0;  // 1-based line of the batch; 0: no step failed
    std::string comando;    // the batch line
    std::string strumento;  // the program that ran (its full path); empty for a command
    int codice = 0;         // the step's exit status (128 + signal for a signal)
    int segnale = 0;
    Guasto guasto = Guasto::Nessuno;
    std::string dettaglio;
    int numero = 0;  // a tool that did not start: the system's error number (EsitoProcesso::numero)
    std::vector<std::string> ultimeRighe;  // the last lines the tool printed
    bool operator==(const FallimentoPasso&) const = default;
};

// The end marker as written by the runner and read by whoever waits for the build.
struct FineBatch {
    bool ok = false;
    std::string motivo;  // the second line: "[line] what failed"
    FallimentoPasso fallimento;
};
std::string TestoFineBatch(const FineBatch& fine);
FineBatch LeggiFineBatch(std::string_view testo);

struct PassoBatch {
    int riga = 0;  // 1-based line of the batch
    std::string comando;
    int codice = 0;
};

struct EsitoBatch {
    bool letto = false;  // false: the batch did not run (see errore)
    std::vector<PassoBatch> passi;
    std::vector<std::string> mancanti;  // tools that were not available, as named in the batch
    int ultimoCodice = 0;
    bool fallito = false;  // some step ended with a code other than 0
    bool arrestato = false;  // stopped by the stop file or a signal
    int segnaleArresto = 0;  // the signal that stopped it; 0: none
    // Stopped by a failed step: what follows would take its missing or stale output for new.
    bool interrotto = false;
    // The first failed step: "[line] what failed"; on the end marker's second line.
    std::string motivo;
    FallimentoPasso fallimento;
    // Why the batch did not run (unreadable batch, unwritable log) or its end went unmarked;
    // empty otherwise. The console runner prints it.
    std::string errore;
};

// The tool the batch names ("h8300-as", "tarnac", "vorsk", "fasm911s"), resolved as the runner
// would: the user's choice first, then the program folder, then (for the GNU tools) the installed
// H8/300 binutils, then (for our tools) the extra folders and PATH. Empty when not available.
std::filesystem::path RisolviStrumento(const std::string& nome, const OpzioniBatch& opzioni);

// The environment variable a user's choice of tool path may also be given in: PARVELA_TOOL_ and
// the name upper-cased with '-' as '_' (PARVELA_TOOL_VORSK).
std::string VariabileStrumento(const std::string& nome);

// The tool names of the tool lines of a batch text, in order, without repeats.
std::vector<std::string> StrumentiBatch(const std::string& testoBatch);
// Those of them the runner would not find (resolved as the runner does, "..\" tools in the
// program folder, rooted ones only by the user's choice).
std::vector<std::string> StrumentiMancanti(const std::string& testoBatch, const OpzioniBatch& opzioni);

EsitoBatch EseguiBatch(const std::filesystem::path& batch, const OpzioniBatch& opzioni);

// From now on an interrupt, a hang-up or a termination of this process stops the batch as the stop
// file does: the running tool and what it started are ended and waited for, the images to delete go
// and the end marker says the batch failed. The tools lead process groups of their own, so a Ctrl-C
// or a closed console would otherwise end the runner alone and leave the tool writing into the
// folder. For the console runner; a disposition inherited as ignored stays ignored.
void ArrestoAiSegnali();

}  // namespace parvela::platform
