#pragma once
// The project text table without windows: every text of one language as a list of rows, in a fixed
// order that fill and write-back share (row k is the k-th text and nothing else records it), and
// the mark of texts imported but not applied.
#include <string>
#include <vector>

#include "project/DocumentoProgetto.h"
#include "project/ProfiloTerminale.h"

namespace parvela::text {

// Whether a variable on a page of the project shows entry `indice` of language 1's string list
// (tipo "STR") or bit-string list (tipo "BIT_STR"): text pages, and graphic pages through VAR objects.
bool ControllaUsoVarStringa(const progetto::ModelloProgetto& p, int indice, const std::string& tipo);
bool ControllaUsoVarStringaGraph(const progetto::ModelloProgetto& p, int indice, const std::string& tipo);

// The rows of language `lingua`: pages, alarms, the used string and bit-string variables and, on
// graphic projects, the touch-key faces. No rows without a display.
std::vector<std::string> RigheTabella(const progetto::ModelloProgetto& p, const progetto::ProfiloTerminale& t,
                                      int lingua);

// Writes the rows back into language `lingua`, row k into the k-th text, through the document.
// Rows missing at the end leave their texts as they are.
void ScriviTabella(progetto::DocumentoProgetto& d, const progetto::ProfiloTerminale& t, int lingua,
                   const std::vector<std::string>& righe);

// The mark of imported texts that were not applied: set by every import (toolbar or key), cleared at
// loading and by a confirmed Apply. Closing with the mark set asks first, on every way out.
class StatoTabella {
public:
    void Caricata() { modificata_ = false; }
    void Importata() { modificata_ = true; }
    void Applicata() { modificata_ = false; }
    bool Modificata() const { return modificata_; }

private:
    bool modificata_ = false;
};

}  // namespace parvela::text
