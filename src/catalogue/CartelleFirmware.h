#pragma once
#include <string>

namespace parvela::catalogo {

struct StatoTerminale;

// The terminal model's own folder under the program folder, ending with the separator so that
// callers append a file name ("pages.s20"); "" for a model without a folder. The folder is found
// without regard to case; neither routine checks that it exists.
std::string TrovaCartellaFirmware(const StatoTerminale& t);
// The model's operating-system image inside that folder; "" for a model without one.
std::string TrovaFileFirmware(const StatoTerminale& t);

// The same for a given model line ("Model=" and the name, compared upper-cased, not trimmed).
std::string CartellaFirmware(const std::string& lineaModello);
std::string FileFirmware(const std::string& lineaModello);

}  // namespace parvela::catalogo
