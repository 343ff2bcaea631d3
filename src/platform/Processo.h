#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace parvela::platform {

// Outside programs are started with an argument vector: no shell ever reads the arguments, so a
// path with blanks, quotes or ';' arrives as one argument, unchanged.
struct OpzioniProcesso {
    std::filesystem::path cartella;  // working folder; empty keeps ours
    std::filesystem::path uscita;    // standard output to this file; empty keeps ours
    std::filesystem::path errori;    // standard error to this file (may equal uscita)
    std::filesystem::path ingresso;  // standard input from this file; empty keeps ours
    bool accoda = false;             // append to the output files instead of truncating them
};

struct EsitoProcesso {
    bool avviato = false;  // false: not found or not executable (errore says why)
    bool scaduto = false;  // true: killed when the time ran out
    bool fermato = false;  // true: killed because the caller asked for a stop
    int codice = -1;       // exit status; 128 + signal when ended by a signal
    int segnale = 0;       // the signal that ended it; 0 when it exited
    int pid = 0;           // AvviaProcesso: the program's id, for FermaProcesso
    // Not started: the system's error number (ENOENT not found, EACCES not executable, ENOEXEC no
    // program it can run), which the windows word in the interface language; `errore` is the
    // platform's own text, for logs and console tools.
    int numero = 0;
    std::string errore;
};

// Starts a program and returns at once (outside editors, the desktop opener). The program is
// reaped later, so it never lingers as a zombie.
EsitoProcesso AvviaProcesso(const std::vector<std::string>& argv, const OpzioniProcesso& opzioni = {});

// Ends a program that AvviaProcesso started, when it still runs: asked with a termination signal,
// killed once `attesaMs` have passed, and waited for either way. False when it had ended already
// (an id that is no longer our running child is never signalled).
bool FermaProcesso(int pid, int attesaMs);

// True while a program that AvviaProcesso started still runs. Once it has ended it is waited for
// here, and its id is never taken for our program again.
bool ProcessoInCorso(int pid);

// Runs a program to its end, pumping events while it runs; a time-out below 0 waits for ever. While
// it runs, `ferma` (when given) is asked now and then whether to kill it.
EsitoProcesso EseguiProcesso(const std::vector<std::string>& argv, const OpzioniProcesso& opzioni = {},
                             int timeoutMs = -1, const std::function<bool()>& ferma = {});

// The program's full path found on PATH (or as given, when it holds a '/'); empty when absent.
std::filesystem::path TrovaEseguibile(const std::string& nome);

}  // namespace parvela::platform
