#pragma once
// Turns a page image read back from a terminal (rx.s20, or any pages.s20) into a fresh project. The
// decoder reads what the page compiler writes: where the two could read a field differently, the
// compiler's layout holds, so that compiling the decoded project gives the image back.
//
// Nothing here touches the open project: the caller replaces it with the result only on success.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/ConfigurazioneTerminale.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"

namespace parvela::device::decodifica {

struct ContestoDecodifica {
    // The configuration of a model line; nothing when the catalogue does not hold the model.
    std::function<std::optional<catalogo::ConfigurazioneTerminale>(const std::string& lineaModello)> configurazione;
    // Asked for a model line when the image's type code names none; an empty answer gives up.
    std::function<std::string()> sceltaModello;
    // Fills the key list of a page of language 1 for the model (macros find their key by name).
    std::function<void(progetto::ModelloProgetto&, const std::string& lineaModello, int pagina)> tasti;
    // What a new project of the model holds where the image holds nothing, as its options store it:
    // the ports a protocol serves (`serial` of port `porta`, from 1) and the CAN speed. Where not
    // given, `serial` names the terminal and the port, and the CAN speed stays 0.
    std::function<std::string(const std::string& protocollo, int porta)> serialePorta;
    std::function<std::string()> velocitaCan;
    // Builds a large model on the calling thread only; the result is the same either way.
    bool unFilo = false;
    // Builds a large model on several threads, where the decoder would build it on the calling thread
    // from a heap put in place ahead (a text model); the result is the same either way.
    bool piuFili = false;
};

// The context of the program: the catalogue in Parvela.cfg (the loaded terminal state is left as it
// was), the model's own key lists, and no chooser.
ContestoDecodifica ContestoProgramma();

namespace Msg {
constexpr int FileNonValido = 512;   // no line at all
constexpr int StringaCorrotta = 121;  // a line is not a sound record (title 131)
constexpr int TitoloCorrotta = 131;
constexpr int Upload = 728;           // the image is incomplete, of an unknown kind, or does not hold together
constexpr int SenzaPagine = 8402;     // the model keeps its pages out of its page image
constexpr int SenzaDisplay = 9320;    // the model has no display, so no pages to read back
// What a refusal names: the first address no record brought, and the block it belongs to.
constexpr int RecordMancante = 8403;
constexpr int BloccoSetup = 8404;
constexpr int BloccoPorta = 8405;
constexpr int BloccoGenerali = 8406;
constexpr int BloccoPagine = 8407;
constexpr int BloccoFiltri = 8408;
constexpr int BloccoTimer = 8409;
constexpr int BloccoContatori = 8410;
constexpr int RecordFineMancante = 8411;
constexpr int SenzaProgrammaPlc = progetto::kNotaProgrammaPlcAssente;  // a PLC terminal's program is not in its image
// Where a field failed: the page or graphic alarm read, and what on it (the compiler's own captions).
constexpr int Pagina = 9107;
constexpr int Oggetto = 9108;
constexpr int AllarmeGrafico = 9109;
constexpr int Cella = 9110;
constexpr int Porta = 9842;
constexpr int TastoTouch = 9872;
constexpr int TestoTasto = 9873;
// A value the image holds that no project compiles to, named by where it is; the image is refused
// whole, as one that does not hold together is.
constexpr int Danneggiata = 9572;
constexpr int CodiceIgnoto = 9573;      // why: no constant of its group has that value
constexpr int ValoreNonScritto = 9574;  // why: the compile writes no such value there
constexpr int FuoriPosto = 9511;        // why: a pointer names another place than the layout gives what it points at
}  // namespace Msg

struct EsitoDecodifica {
    bool riuscito = false;
    int messaggio = 0;  // string-table id of the failure
    int titolo = 0;     // string-table id of its title; 0: the program's
    std::string dettaglio;  // the line or field that failed; the damaged values, one a line
    progetto::ModelloProgetto progetto;
    catalogo::ConfigurazioneTerminale terminale;
};

// True when a line is not a record the decoder takes: shorter than 10 characters, not starting with
// "S", or whose last two characters are not platform::ChecksumRigaS of the rest in upper-case digits.
bool ControllaStringaCorrotta(std::string_view riga);

// Decodes the lines of an image (CR LF, CR or LF).
EsitoDecodifica DecodificaS20(std::string_view testo, const ContestoDecodifica& c);

// Shows why a decoding failed: its message, with the field at fault for an image that does not hold
// together.
void MostraErrore(const EsitoDecodifica& e);

// The terminal a decoded project comes with: `base` (the open one) loaded with the image's model.
catalogo::StatoTerminale TerminaleDecodificato(const EsitoDecodifica& e, catalogo::StatoTerminale base);

// Decodes a receive buffer (rx.s20) and, only when the whole image decodes, hands the document the
// result with the image's model as its terminal; otherwise shows why and leaves the document as it
// was. A missing file does nothing (the receive was cancelled or failed and said so).
bool DecompilaS20(const std::filesystem::path& file, const ContestoDecodifica& c, progetto::DocumentoProgetto& documento);

}  // namespace parvela::device::decodifica
