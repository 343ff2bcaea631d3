#pragma once
#include <string>

// The main window's title follows the open project, so the project's file flows build it; it is
// named with the shell's other captions.
namespace parvela::progetto {

// The main window's title: string 165, the project file, and for an instruction-list PLC the
// instruction-list file.
std::string TitoloMain(int offsetLingua, const std::string& percorsoProgetto, bool plc, int programmazione,
                       const std::string& percorsoPlc);

}  // namespace parvela::progetto
