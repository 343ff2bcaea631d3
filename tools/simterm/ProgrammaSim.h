#pragma once
// parvela-sim: the simulated terminal on a pseudo-terminal, run from a console so that the editor can
// be tried without a terminal. Options in, a pty (and a stable link to it) out; commands on a
// descriptor and signals drive it while it runs.
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace parvela::simterm {

struct OpzioniSim {
    std::string link;        // stable symlink to the current pty (empty: none)
    std::string famiglia = "h8s";
    std::string versione;    // raw reply to the version query, escapes decoded
    std::string modello;     // a catalogue model: its family and its own version reply, unless given
    std::string cartella;    // the program folder that holds the catalogue and the model folders
    std::string versioneModello;  // the version text the editor expects of that model
    std::string senzaVersione;    // why the model has none (its image holds none): it starts all the same
    std::string immagine;    // S-record file sent for Read Pages
    std::vector<std::string> record;  // its records, read at start
    int baud = 0;            // paces the line (0: as fast as the pty goes)
    bool arm = false;        // an ARM terminal: a long's low word first
    int dimBlocco = 32;      // data bytes of an H8S download block: the model's, with --model
    std::map<uint16_t, uint16_t> parole;  // memory words set at start
    bool aiuto = false;
};

// Parses the command line; none and `errore` set when it is wrong. Reads the image file too, and
// with --model the catalogue and the model's operating-system image.
std::optional<OpzioniSim> LeggiOpzioni(const std::vector<std::string>& args, std::string& errore);

// "\x02" "\r" "\n" "\\" in a command-line text become their bytes; false on a broken escape.
bool DecodificaEscape(const std::string& testo, std::string& out);

// Runs until SIGINT, SIGTERM or SIGHUP, or "quit" on `comandi` (a descriptor; -1: none). Exit code 0,
// 2 on a wrong command line, 1 when the simulator or its link cannot be made.
int SimMain(const std::vector<std::string>& args, int comandi, std::ostream& out, std::ostream& err);

}  // namespace parvela::simterm
