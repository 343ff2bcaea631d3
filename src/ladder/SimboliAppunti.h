#pragma once
#include <string>
#include <vector>

#include "ladder/FileLadder.h"
#include "ladder/Ladder.h"
#include "ladder/TabellaSimboli.h"
#include "ladder/TabelleMovt.h"

namespace parvela::ladder {

// The symbol and MOVT tables of the program the editor shows: a copy reads them, a paste adds to
// them. Null tables: the editor has none (nothing is carried).
struct TabelleProgramma {
    std::vector<RecordSimbolo>* simboli = nullptr;
    const BasiAree* basi = nullptr;
    ModelloSimboli modello;
    std::vector<TabellaMOVT>* movt = nullptr;
};

// What copied cells name beyond themselves, as the program they were copied from had it: the table
// entry of each operand they use that has a symbol or a comment, and each MOVT table a box reads.
// Another program (opened in the window after the copy) may lack them.
struct SimboliCopiati {
    std::vector<RecordSimbolo> operandi;
    std::vector<TabellaMOVT> tabelle;
    bool operator==(const SimboliCopiati&) const = default;
};

SimboliCopiati RaccogliSimboli(const std::vector<const CComponente*>& celle, const TabelleProgramma& t);
SimboliCopiati RaccogliSimboli(const std::vector<CComponente>& celle, const TabelleProgramma& t);

// Adds to the program's tables what the copy carries and they lack: a symbol to an operand without
// one whose name no other operand bears, a comment to an operand without one, a MOVT table under a
// name no table bears. Nothing the program has is overwritten: each copied symbol or table that
// differs from what the program has is returned as one line, "copied  (the program's)".
std::vector<std::string> UnisciSimboli(const SimboliCopiati& s, const TabelleProgramma& t);

// A pasted cell shows its operand's symbol and comment as the program's table has them (a contact,
// coil, timer or counter; a box keeps its own comment).
void AllineaSimboliCella(CComponente& c, const TabelleProgramma& t);

// The message after a paste that kept some of the program's own symbols or tables: those lines.
std::string MessaggioSimboliTenuti(const std::vector<std::string>& conflitti, int offsetLingua);
constexpr int kMsgSimboliTenuti = 9589;

}  // namespace parvela::ladder
