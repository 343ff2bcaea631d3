#pragma once
// The set-up source of terminals with an interpreted ladder: serial ports, fieldbus network and
// nodes, input filters, timer and counter modes, home-automation network and external variables,
// as GNU H8/300 assembler data for the firmware's equates file.
#include <string>
#include <vector>

#include "catalogue/ConfigurazioneTerminale.h"
#include "project/Progetto.h"

namespace parvela::progetto {
class DocumentoProgetto;
}

namespace parvela::compile {

// The set-up block's two four-character values: terminal type code and project flags (hex).
struct DatiSetup {
    std::string tipo = "0000";
    std::string flag = "0000";
};

// The project-flags value after the filter check: bit 2 set when a home-automation or 36109
// terminal has an input filter other than 1.
std::string FlagConFiltri(const std::string& flag, const progetto::ModelloProgetto& p, const catalogo::ConfigurazioneTerminale& t);

// The whole file text, CR LF lines, in the terminal code page. An empty mode of an external
// variable is written as mode 0. `fuoriCampo`, when given, receives every value of the records that
// its field cannot carry ("external variable 3, index / address = 70000 (0 .. 65535)"): the text
// then holds it cut to the field, and is not to be written. `etichette`, when given, receives every
// name the project holds where a firmware constant goes that is also a label of the file ("port
// COM_0, parity = _SET_UP"): the text would assemble it as the label's address, and is not to be written.
// `sovrapposti`, when given, receives every block that the terminal's capabilities place over the one
// before it ("_INPUT_FILTERS at 0x000200 is below the end of _CAN_NETWORK, which runs to 0x000C75"): the
// assembler cannot place it, and the text is not to be written.
std::string TestoSetupAsm(const progetto::ModelloProgetto& p, const catalogo::ConfigurazioneTerminale& t, const DatiSetup& d,
                          std::vector<std::string>* fuoriCampo = nullptr, std::vector<std::string>* etichette = nullptr,
                          std::vector<std::string>* sovrapposti = nullptr);

// The external variables of an ARM terminal that stand in none of the file's lists, each named with its
// port ("external variable 3 Pump (CAN_0)"): that firmware reads them port by port, COM_0 to COM_5,
// so one on any other port (a CAN port among them) it never reads or writes. Empty on other terminals,
// whose one list holds every variable.
std::vector<std::string> VariabiliEsterneSenzaLista(const progetto::ModelloProgetto& p, const catalogo::ConfigurazioneTerminale& t);
// The set-up source was written, and such variables were named to the user (a warning).
constexpr int kMsgVariabiliSenzaLista = 9703;

// Writes setup.asm into the folder of the model of `documento`'s terminal from its project and its
// latest compile (whose project flags may gain bit 2, as in the file). False, after a message box, when the model
// folder is missing or empty, when a value of its records does not fit its field, when the model's
// capabilities place two of its blocks on the same addresses, or when the file
// cannot be written. External variables no list holds are named in a warning after the file is written.
bool CreaSetupAsm(progetto::DocumentoProgetto& documento);

}  // namespace parvela::compile
