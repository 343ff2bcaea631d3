#pragma once
#include <string>
#include <vector>

namespace parvela::compile {

// The build recipes of go.bat, chosen by the terminal model.
enum class RicettaGoBat { A, B, C, D, E, F, G, H, Predefinita };

// The recipe of a model line ("Model=" and the name, compared upper-cased as a whole name).
RicettaGoBat SceltaRicetta(const std::string& lineaModello);

// The recipe's lines, without line ends.
std::vector<std::string> RigheRicetta(RicettaGoBat ricetta);

// Whether the recipe assembles the page source pages.asm in the model folder: the preparation must
// then copy it there, or the batch would assemble a stale or missing one.
bool RicettaAssemblaPagine(RicettaGoBat ricetta);

// Whether the recipe merges or assembles the set-up source setup.asm of the model folder.
bool RicettaUsaSetup(RicettaGoBat ricetta);

// The whole go.bat: "cd " and the model folder as given, "del *.err", then the recipe; CR LF.
std::string TestoGoBat(const std::string& cartellaModello, const std::string& lineaModello);

// The simulator tables merged after the PLC code of simulation targets; CR LF.
std::string TestoSimulAsm();

// The error file the recipe's PLC compiler leaves ("Tarnac.err", "Vorsk.err"; empty for none).
std::string FileErroriRicetta(RicettaGoBat ricetta);

}  // namespace parvela::compile
