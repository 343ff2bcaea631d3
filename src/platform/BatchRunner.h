#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace parvela::platform {

// Runs a build batch (go.bat) line by line with only the commands the build recipes use:
// cd, del, copy, set, "if errorlevel N <command>", pause, and tool lines ("..\tool args" or a
// rooted "\bin\...\tool args"). Tools are started with an argument vector in the current folder;
// no shell reads any line. "pause" never waits: it is logged and the batch goes on. Words are
// separated by blanks outside double quotes; relative folders follow the last "cd"; cd, del, copy
// and the stop file never reach outside the batch's own folder.
//
// Every line, the tools' output and each exit code go to the log; when the batch has ended a
// marker file is written, so that whoever waits for the build knows the last step is done.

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
    // When this file appears the batch stops before its next line, and first deletes the files
    // the stop file names (one name a line, in the batch's current folder): a build that was given
    // up must not leave an image that a later send would take for current.
    std::filesystem::path arresto;
};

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
    bool arrestato = false;  // stopped by the stop file
    // Stopped after a tool that ended with 0 but could not open a file ("Can't open ...") or did
    // not write the output its line names: what follows would take the stale file for new.
    bool interrotto = false;
    // The first failed step: "[line] what failed"; on the end marker's second line when the batch
    // was stopped by it.
    std::string motivo;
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

}  // namespace parvela::platform
