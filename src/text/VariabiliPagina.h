#pragma once
// The list of a page's variables as the page variable grid shows it, and the reordering of the
// variables of a graphic page.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ladder/NumeriVariabile.h"
#include "project/DocumentoProgetto.h"
#include "project/ProfiloTerminale.h"

namespace parvela::text {

constexpr int kColonneGriglia = 25;

// One listed variable: the texts of the 25 columns, and where it lives.
struct RigaVariabile {
    std::array<std::string, kColonneGriglia> celle;
    int cella = 0;    // text page: its first cell; graphic page: its record number
    int oggetto = 0;  // graphic page: its object
};

struct ContestoGriglia {
    progetto::ProfiloTerminale profilo;
    ladder::ConfigurazioneNumeri numeri;
    std::function<std::string(const std::string& operando)> simbolo;
    std::vector<progetto::VariabileEsterna> esterne;
};

// Header texts of the 25 columns in the UI language.
std::array<std::string, kColonneGriglia> IntestazioniGriglia(const progetto::ProfiloTerminale& profilo);

// The variables of page `pagina` (language 1): text pages in cell order, one row per variable;
// graphic pages one row per "VAR" object in object order. An object whose record is missing is skipped.
std::vector<RigaVariabile> ElencoVariabiliPagina(const progetto::ModelloProgetto& p, int pagina, const ContestoGriglia& c);

// Exchanges the variable of row `riga` (1-based) with the next one (`giu`) or the previous one, on a
// graphic page: the two objects change places in the object list of every language. False when the
// row has no neighbour that way (nothing changes).
bool SpostaVariabile(progetto::DocumentoProgetto& d, int pagina, int riga, bool giu);

}  // namespace parvela::text
