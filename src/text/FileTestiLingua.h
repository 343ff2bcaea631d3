#pragma once
// The translation file: every text of one project language that a translator touches, as 8-bit
// lines with CR LF ends. The writer and the reader walk the project in the order of the text table
// and take every count and position from language 1, so a file fits the project it came from as
// long as pages and variables have not changed in between.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "project/DocumentoProgetto.h"
#include "project/InterfacciaProgetto.h"
#include "project/ProfiloTerminale.h"
#include "project/Progetto.h"

namespace parvela::text {

// What the head of the file names besides the language.
struct TestaFileTesti {
    std::string percorsoProgetto;  // as the file system names it (UTF-8)
    std::string modello;  // the model line, "Model=" + name
    std::string nomeProgetto;
    std::string data;     // "dd.mm.yyyy"
};

// A file that could not be written: the first of its lines that a text's own line end (a CR or LF
// code) would cut in two, from 1, and the head of its block ("PAG 003"; empty in the header).
struct RifiutoEsportazione {
    int riga = 0;
    std::string blocco;
};

// The file of language `lingua` (from 1) as bytes: header, the blocks of the project kind, END.
// Empty without a display, and when a text holds a line end (the file could not be read back):
// `rifiuto` then says where.
std::string EsportaTesti(const progetto::ModelloProgetto& p, const progetto::ProfiloTerminale& t, int lingua,
                         const TestaFileTesti& testa, RifiutoEsportazione* rifiuto = nullptr);

// The file written for a chosen name: its extension (after the last dot of the name) becomes .txt,
// and a name without one gets .txt; a name that ends in .txt in any letters is kept as it is.
std::string NomeFileTesti(const std::string& scelto);

// The lines of a file without their ends (CR LF, LF or CR), in the project's code page. An 8-bit
// file keeps every byte; a UTF-16 file (byte-order mark first, either byte order) and a UTF-8 file
// (with its mark, or well-formed with characters beyond ASCII) are converted: Cyrillic letters
// become terminal codes, Latin-1 characters their byte, others their Windows-1252 byte. Empty when
// a character has no byte.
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

// Why a file was refused.
enum class MotivoImport {
    Nessuno,
    TestaIncompleta,      // the file ends within its head
    NumeroBlocco,         // a head whose number is not a number
    PaginaSconosciuta,    // `valore`: the page's number in the file
    TroppePagine,         // `valore`: the most pages a project holds
    AllarmeSconosciuto,   // `valore`: the alarm's number in the file
    TroppiAllarmi,        // `valore`: the most alarms
    VariabileSconosciuta, // `valore`: the block's number
    PulsanteSconosciuto,  // `valore`: the block's number
    TestoLungo,           // `valore`: the characters its place holds
    RigaTroncata,         // a line cut short, or missing
    RigaInPiu,            // a line the block has no place for
    Campo,                // a number field that is not one, or out of range
    Bit,                  // a bit-string block without its BITS=0 / BITS=1 lines
    SenzaFine,            // no END line
    Carattere,            // `valore`: a character the project's code page has no byte for
    FuoriCornice,         // a text outside the STX frames of its line, where it has no place
    BloccoRipetuto,       // `valore`: the number of a block given a second time
    CarattereRotto,       // a character cut short or not valid in the file's encoding (UTF-8, UTF-16)
    CodiceZero,           // a text holding code 0, which would end it on the terminal
    NomeCodiceZero,       // a project name holding code 0, which the project file cannot keep
};

struct RisultatoImport {
    EsitoImport esito = EsitoImport::Fatto;
    std::string riga;  // the line refused, in the project's code page (Carattere, CarattereRotto: UTF-8, up to it)
    int lingua = 0;    // the language written
    int numeroRiga = 0;  // the line refused, from 1; 0 when none
    MotivoImport motivo = MotivoImport::Nessuno;
    int valore = 0;
    // Fatto: what the import really changed (a file of the texts a language has changes nothing).
    bool lingueCambiate = false, nomeCambiato = false;
};

// Reads a file into `p`. Fatto only when every text of the file went in as written; any block that
// names something the project lacks, a text longer than its place, a cut line, a line with no place
// or a missing END refuses the whole file with the line and the reason, and `p` is as it was: every
// block is checked before any text is written. The current page, alarm and language stay as they
// were. Time and memory grow with the file, not with its count of lines or with the project.
// `avanzamento` hears the share done (0..1) after every block.
RisultatoImport ImportaTesti(std::string_view bytes, progetto::ModelloProgetto& p, const progetto::ProfiloTerminale& t,
                             const DestinazioneImport& destinazione, const StrutturaImport& struttura,
                             const std::function<void(double)>& avanzamento = {});

// The import as one edit of the document (refused, Errore, while a long operation holds it).
RisultatoImport ImportaNelDocumento(progetto::DocumentoProgetto& documento, std::string_view bytes,
                                    const progetto::ProfiloTerminale& t, const DestinazioneImport& destinazione,
                                    const StrutturaImport& struttura,
                                    const std::function<void(double)>& avanzamento = {});

// The refusal of an import that is not Fatto, in the interface language (UTF-8): the line's number,
// the reason, and the line as the file has it.
std::string DescriviRifiuto(const RisultatoImport& r);

// The choices the dialogs keep between their openings.
struct StatoTraduzione {
    std::string PercorsoFileTesti;  // the file last chosen, shown by the import dialog
    int LinguaEsportata = 1;
};
StatoTraduzione& Traduzione();
void ResetTraduzione();

}  // namespace parvela::text
