#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/FormeOperandi.h"

namespace parvela::progetto {
class DocumentoProgetto;
}

namespace parvela::device::debug {

// One area of operands the debugger offers: prefix and index range (absent when last is 0).
struct AreaOperandi {
    std::string prefisso;
    int primo = 0;
    int ultimo = 0;
};

// The eleven areas of the terminal model in force, in the order the address list shows them.
std::vector<AreaOperandi> TabellaAreeOperandi(const catalogo::ConfigurazioneTerminale& c, const catalogo::PrefissiAree& p, int espansioni);
// Every operand name of the areas: prefix and index with at least two digits (INP_05, DATA_123).
std::vector<std::string> EspandiNomiOperandi(const std::vector<AreaOperandi>& aree);

using comune::FormeOperandi;

// The word after the operand's own is one of its area's, as the terminal maps its areas (index plus
// one inside a row of the same prefix): two words read or written from the operand stay inside. False
// for the last word of an area and for an operand of no area.
bool ParolaSeguenteInArea(std::string_view operando, const std::vector<AreaOperandi>& aree);

// INP_5 -> INP_05, DATA_007 -> DATA_07; anything without a known prefix and number unchanged.
std::string NormalizzaOperando(std::string_view operando, const catalogo::PrefissiAree& p);

// The program-wide list the debugger's address box offers, rebuilt on every model load and when
// the debugger opens; BuildOperandList reads the terminal (model, prefixes) and the expansions of
// the document's project.
const std::vector<std::string>& ListaOperandi();
void BuildOperandList(const progetto::DocumentoProgetto& documento);
// Position of the operand in the list (after normalising with the prefixes `p`), -1 when absent:
// names compare exactly.
int FindOperandPosition(std::string_view operando, const catalogo::PrefissiAree& p);
// ParolaSeguenteInArea over the areas the list was last built from.
bool ParolaSeguenteInArea(std::string_view operando);

}  // namespace parvela::device::debug
