#pragma once
// The empty shapes of the project model: start-up, a new project, the blank page template, the
// reset to project defaults; and the page-key services that work across all pages.
#include <filesystem>
#include <string>

#include "catalogue/ConfigurazioneTerminale.h"
#include "project/ProfiloTerminale.h"
#include "project/Progetto.h"

namespace parvela::progetto {

// Default names: string 154 (page) or 155 (alarm) of the UI language followed by number - 1.
std::string NomePaginaDefault(int numero, int offsetLingua);
std::string NomeAllarmeDefault(int numero, int offsetLingua);
// The name alarm `numero` (from 1) is listed by: its own, or for a blank one string 155 followed by
// "0" (a text alarm, the name its load used to store) or by its number (a graphic alarm). Shown, never
// stored, so that an untouched project saves back as it was read.
std::string NomeAllarmeMostrato(const ModelloProgetto& p, int numero, bool grafico, int offsetLingua);

// Start-up shapes: one language with pages 0 and 1, every list empty.
void InizializzazioneArray(ModelloProgetto& p);
// The model of a new project for the terminal: one language, page 1 with its cells and keys.
void CreaArrayDisplay(ModelloProgetto& p, const ProfiloTerminale& t, int offsetLingua);
// Sizes page 0 of language 1, the template an inserted page copies.
void CreaArrayZeroPagina(ModelloProgetto& p);
// Project data defaults of a new project; `modelLine` becomes the model line.
void SvuotaArrayDati(ModelloProgetto& p, const ProfiloTerminale& t, const std::string& modelLine, int offsetLingua);
// The colours of a new graphic alarm on a colour display: counter text, counter back, window fill
// and frame.
void ColoriNuovoAllarme(Pagina& a);
// Graphic alarm 1 of language 1 in a new graphic project: the colours of a new alarm on colour
// displays; on monochrome ones only the frame (`Attributi`) is written, 2.
void DefaultPrimoAllarmeGrafico(ModelloProgetto& p, bool colori);
// Empties the project information texts (firm, plant, project, version, author, notes), which the
// data reset keeps: a new project must not carry the previous project's.
void AzzeraInfoProgetto(DatiProgetto& d);

// The cycle-time entry a new project of the model starts with (the model line upper-cased): 16
// ("5.0"), 26 ("10.0") or 10 ("2.0").
int VoceTCicloModello(const std::string& lineaModello);
// The remote display a new project of the model starts with (the model line upper-cased): on QO_716.
int16_t DisplayRemotoModello(const std::string& lineaModello);
// The character set a project of the model takes where nothing else says: Cyrillic ("1") on a
// colour display or an ARM processor, whose options always show it, else standard ("0").
std::string SetCaratteriModello(const catalogo::ConfigurazioneTerminale& c);
// A new project of the model `c` (profile `t`) as the new-project dialog makes it before its options
// are shown: `p` holds the previous project, of which the data reset keeps a few values.
void PreparaNuovoProgetto(ModelloProgetto& p, const ProfiloTerminale& t, const catalogo::ConfigurazioneTerminale& c,
                          const std::string& lineaModello, const std::string& nome, bool ladder,
                          const std::filesystem::path& cartellaProgramma, int offsetLingua);
// The colours a new project's page 1 and first graphic alarm take once its options are confirmed,
// and the colours the graphic editors start with.
void ColoriNuovoProgetto(ModelloProgetto& p, const catalogo::ConfigurazioneTerminale& c);

// Key macro services of the current page (language 1) and of every page.
void AzzeraMacroTasti(ModelloProgetto& p, int pagina);
std::vector<PulsantePagina> SalvaMacroTasti(const ModelloProgetto& p, int pagina);
void RipristinaMacroTasti(ModelloProgetto& p, int pagina, const std::vector<PulsantePagina>& appunti);
// Writes MainCom into parameter 3 of the key macros of every page: every macro when `tutte`,
// else only the empty, MAC_NULL and MAC_PAGE ones. With `soloVuote` (a project being read) only a
// parameter 3 that holds nothing is filled: a port the file stored is kept as it was read.
void ImpostaMacroDefault(ModelloProgetto& p, const ProfiloTerminale& t, bool tutte, bool soloVuote = false);
// After the options' OK: the free macros (empty, MAC_NULL, MAC_PAGE) that had no port or followed the main
// port before it (`mainComPrima`) take the main port; a port chosen for a key stays.
void MacroSeguonoMainCom(ModelloProgetto& p, const ProfiloTerminale& t, const std::string& mainComPrima);
// The same for one key (physical or touch): the port of a free macro is MainCom.
template <class Tasto>
void PortaMacroDefault(Tasto& tasto, const std::string& porta, bool tutte, bool soloVuote = false) {
    auto libera = [](const std::string& m) { return m.empty() || m == "MAC_NULL" || m == "MAC_PAGE"; };
    if ((tutte || libera(tasto.MacroP)) && (!soloVuote || tasto.ParametriP[3].empty())) tasto.ParametriP[3] = porta;
    if ((tutte || libera(tasto.MacroR)) && (!soloVuote || tasto.ParametriR[3].empty())) tasto.ParametriR[3] = porta;
}

// Single-cell moves of the text editors (codes 0, 2..7); see CodiceCella.
enum class CodiceCella : int {
    Vuota = 0,          // blank a cell (record of cell 0 of language 1, character " ")
    DaAppoggio = 2,     // paste from the cell buffer
    InAppoggio = 3,     // copy to the cell buffer
    Sposta = 4,         // move within the page, rebasing the variable start
    Azzera = 5,         // reset a cell (record of cell 0 of the target language)
    InAppunti = 6,      // copy to the page clipboard
    DaAppunti = 7,      // paste from the page clipboard
};
struct AppuntiCelle {
    std::vector<Cella> CelleAppoggio;
    std::vector<Pagina> PagineAppunti;  // by language
};
// Moves one cell of page `pagina`; out-of-range numbers change nothing.
void SpostaRecordCella(ModelloProgetto& p, AppuntiCelle& a, int pagina, int destinazione, int codice, int sorgente,
                       int linguaDest, int linguaSorg);

}  // namespace parvela::progetto
