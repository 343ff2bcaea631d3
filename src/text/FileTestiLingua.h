#pragma once
// The translation file: every text of one project language that a translator touches, as 8-bit
// lines with CR LF ends. The writer and the reader walk the project in the order of the text table
// and take every count and position from language 1, so a file fits the project it came from as
// long as pages and variables have not changed in between.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "project/InterfacciaProgetto.h"
#include "project/ProfiloTerminale.h"
#include "project/Progetto.h"

namespace parvela::text {

// What the head of the file names besides the language.
struct TestaFileTesti {
    std::string percorsoProgetto;
    std::string modello;  // the model line, "Model=" + name
    std::string nomeProgetto;
    std::string data;     // "dd.mm.yyyy"
};

// The file of language `lingua` (from 1) as bytes: header, the blocks of the project kind, END.
// Empty without a display.
std::string EsportaTesti(const progetto::ModelloProgetto& p, const progetto::ProfiloTerminale& t, int lingua,
                         const TestaFileTesti& testa);

// The file written for a chosen name: its extension (after the last dot of the name) becomes .txt,
// and a name without one gets .txt.
std::string NomeFileTesti(const std::string& scelto);

// The lines of a file without their ends (CR LF, LF or CR). An 8-bit file keeps every byte; a
// UTF-16 file (byte-order mark first, either byte order) is put through the terminal's character
// map: Cyrillic letters become terminal codes, Latin-1 characters their byte.
std::vector<std::string> RigheFileTesti(std::string_view bytes);

struct DestinazioneImport {
    bool sovrascrivi = false;
    int lingua = 0;  // the language overwritten (from 1)
};

// What adds a language, a page and a text alarm to the project being built; each false when refused
// (its own refusal has been shown).
struct StrutturaImport {
    std::function<bool(progetto::ModelloProgetto&)> aggiungiLingua;
    std::function<bool(progetto::ModelloProgetto&)> aggiungiPagina;
    std::function<bool(progetto::ModelloProgetto&)> aggiungiAllarme;
};

// The project's own routines, asking and telling through `ui`; the new language gets `nome`.
StrutturaImport StrutturaDiProgetto(const progetto::ProfiloTerminale& t, progetto::InterfacciaProgetto& ui,
                                    std::string maxLang, std::string nome, int offsetLingua);

enum class EsitoImport {
    Fatto,
    FileVuoto,          // nothing in the file
    ModelloErrato,      // written for another terminal model
    LinguaNonAggiunta,  // no new language could be added: nothing written
    Errore,             // a line that does not fit: `riga` holds it
};

struct RisultatoImport {
    EsitoImport esito = EsitoImport::Fatto;
    std::string riga;
    int lingua = 0;  // the language written
};

// Reads a file into `p`. On anything but Fatto `p` may hold part of the file: the caller works on a
// copy and takes it only when the import is done, so a failed import leaves the project as it was.
// `avanzamento` hears the share done (0..1) after every block.
RisultatoImport ImportaTesti(std::string_view bytes, progetto::ModelloProgetto& p, const progetto::ProfiloTerminale& t,
                             const DestinazioneImport& destinazione, const StrutturaImport& struttura,
                             const std::function<void(double)>& avanzamento = {});

// The choices the dialogs keep between their openings.
struct StatoTraduzione {
    std::string PercorsoFileTesti;  // the file last chosen, shown by the import dialog
    int LinguaEsportata = 1;
};
StatoTraduzione& Traduzione();
void ResetTraduzione();

}  // namespace parvela::text
