#pragma once
// The page-image compiler: turns the project into the terminal's page memory and writes it as
// S-records. Text and no-display projects go through CreaS20, graphic ones through CreaS20Grafico;
// CompilaPagine picks the one that fits the display.
//
// The compiled model is built afresh by every compile, so the same project always gives the same
// bytes. Every stream item is laid out once and each pointer is resolved against the address of the
// item it names, so a pointer always lands on the bytes that were written for it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/ConfigurazioneTerminale.h"
#include "compile/ModelloS20.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"

namespace parvela::compile {

// The alarm window of a graphic terminal in display pixels.
struct FinestraAllarmi {
    int sinistra = 0;
    int alto = 0;
    int larghezza = 0;
    int altezza = 0;
};

struct ModelloCompilato;

struct ContestoS20 {
    catalogo::ConfigurazioneTerminale terminale;
    int tipoRecord = 2;  // 1: S1 records (interpreted ladder), 2: S2
    int numeroIngressi = 0;
    int numeroTimer = 0;
    int numeroContatori = 0;
    int numeroFlag = -1;  // the terminal's flags, the limit of the flag macros; below 0: not checked
    bool finestraImpostata = false;  // otherwise the alarm window is the whole display
    FinestraAllarmi finestra;
    std::filesystem::path fileUscita;                    // pages.s20; empty: nothing is written
    std::function<void(const std::string&)> progresso;  // second line of the progress window
    std::function<void()> pompa;                         // lets the windows run during long compiles
    // Where the compiled model goes: the build output of the project's document (CompilatoDi). Null:
    // the open project's (Compilato).
    ModelloCompilato* uscita = nullptr;
};

// The context for a terminal: record type by its ladder, counts of its PLC items, pages.s20 in the
// program folder.
ContestoS20 ContestoTerminale(const catalogo::StatoTerminale& t);

// The byte a string or bit-string table holds for a character on a terminal: on a terminal with a
// PLC (HOV_610 excepted) the special characters 0 to 7 become the terminal's glyph codes, and on
// every terminal code 83 is held as A0. The page image and the page source hold the same bytes.
class CodiciTabella {
public:
    explicit CodiciTabella(const catalogo::ConfigurazioneTerminale& t);
    std::uint8_t operator()(char ch) const;

private:
    bool ansi_ = true, ladder_ = false;
};

enum class TipoElemento { Liste, Pagina, Variabile, Stringhe, BitStringhe, Allarme, Immagine, AllarmeGrafico };

// One item of the stream after the list block, as it lies in the terminal's memory.
struct ElementoCompilato {
    TipoElemento tipo;
    int numero = 0;  // page, variable, alarm or image number
    std::uint32_t indirizzo = 0;
    std::vector<std::uint8_t> byte;
};

struct BloccoFisso {
    std::uint32_t indirizzo = 0;
    std::vector<std::uint8_t> byte;
};

struct ModelloCompilato {
    bool riuscito = false;
    std::uint32_t origine = 0;
    std::vector<BloccoFisso> blocchiPlc;  // input filters, timer modes, counter modes (those present)
    BloccoFisso setup, porta[3], generali;
    std::vector<ElementoCompilato> elementi;  // list block first, then pages, variables, ...
    std::uint32_t fine = 0;                   // first address past the stream
    std::string righe;                        // the S-record text, CR LF lines
    int NumeroRigheS20 = 0;
    std::uint32_t UltimoIndirizzoS20 = 0;
    // The project's alarm address as checked, for the page source of a PLC image that has no room for it.
    std::uint16_t allarmeLocale = 0;
    // The free-memory report (memoria 0: the model gives no size).
    std::int64_t memoria = 0;
    std::int64_t libera = 0;
    double percentuale = 0;
    std::string testoMemoria;
    // The same content by record and field, for the assembler source writers.
    ModelloS20 s20;
};

// The compiled model of a project's latest compile, read by the writers that follow the compile: the
// project's document keeps it and empties it when the whole project is replaced, so no build output
// of another project is taken for this one's.
ModelloCompilato& CompilatoDi(progetto::DocumentoProgetto& documento);
const ModelloCompilato& CompilatoDi(const progetto::DocumentoProgetto& documento);
// The open project's (progetto::DocumentoAperto()), where a compile is handed no output
// (ContestoS20::uscita); the layers test names the files that still read it. ResetCompilato empties
// it (tests).
ModelloCompilato& Compilato();
void ResetCompilato();

// Compile the project; false when the compile was refused (a message said why, no file was left).
// The project is only read.
bool CreaS20(const progetto::ModelloProgetto& p, const ContestoS20& c);
bool CreaS20Grafico(const progetto::ModelloProgetto& p, const ContestoS20& c);
bool CompilaPagine(const progetto::ModelloProgetto& p, const ContestoS20& c);

// The page memory of a model's Memory text (decimal or "&H"), capped at 0xFFFFFF; `noto` false when
// the text is not a number.
std::int64_t LimiteMemoria(const std::string& memoria, bool* noto);

// The status-bar text of the free-memory report for a memory size text ("&H" allowed) and the bytes used.
std::string TestoMemoriaLibera(const std::string& memoria, std::int64_t usati, std::int64_t* libera = nullptr,
                               double* percentuale = nullptr);

// Message numbers of the compile's own refusals and warnings.
namespace Msg {
constexpr int NonEntra = 9101;        // the image does not fit the terminal's memory
constexpr int FuoriCampo = 9102;      // a value does not fit its field
constexpr int ImmagineRotta = 9103;   // an image string is cut short or damaged
constexpr int SenzaTabella = 9104;    // a string variable without its table (warning)
constexpr int Sovrapposti = 9105;     // two blocks of the image share addresses
constexpr int PagineNelBlocco = 9640;  // detail of Sovrapposti: the pages ran into a PLC block
constexpr int BloccoFiltri = 9641;
constexpr int BloccoTimer = 9642;
constexpr int BloccoContatori = 9643;
constexpr int PagineCheStanno = 9644;  // how many pages fit before that block
constexpr int ScritturaFallita = 9106;
constexpr int Pagina = 9107;
constexpr int Oggetto = 9108;
constexpr int AllarmeGrafico = 9109;
constexpr int Cella = 9110;
constexpr int Menu = 9870;        // a graphic menu of a page
constexpr int VoceMenu = 9871;    // one of its items
constexpr int TestoTasto = 9873;  // a face text of a touch key
constexpr int OpzioneFuoriCampo = 9542;  // a project option its field cannot carry
constexpr int MacroSconosciuta = 9801;   // a key macro the firmware constants do not define
constexpr int FuoriDisplay = 9611;       // objects that start past the display (warning)
constexpr int MacroSenzaPosto = 9612;    // key macros the image has no place for (warning)
constexpr int StessoTasto = 9704;        // detail of MacroSenzaPosto: the key's place is another name's
constexpr int Premuto = 391, Rilasciato = 392;  // the key dialog's own captions
}  // namespace Msg

}  // namespace parvela::compile
