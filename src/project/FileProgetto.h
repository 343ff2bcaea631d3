#pragma once
// The project file (.vrl): single-byte text, CR LF lines, INI-like sections from [Generale] to
// [Tabelle_MOVT] and, for a project with a PLC, a closing "End" line.
//
// The writer turns the model into bytes; the reader builds a fresh model from bytes and either
// returns it whole or refuses the file, naming the line, so a damaged file never half-replaces the
// open project. Numbers and flags are written the same way in every locale ("." and True/False);
// the reader also accepts a decimal comma and every word for true of the project file.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/VersioneProgramma.h"
#include "project/ProfiloTerminale.h"
#include "project/Progetto.h"

namespace parvela::progetto {

struct OpzioniScrittura {
    bool ScriviVersione = false;  // the program's version line; every save of the program writes it
    std::string Versione = comune::kVersioneProgramma;
};

// The whole project as file bytes; the project is only read. The file of a graphic project holds the
// pictures something uses, compacted. A few values are written in the form the file must hold (an empty
// delay as "0", a filter 0 as 1, an operand symbol with its first 12 characters); the reader gives them
// back in that form.
std::string ScriviProgetto(const ModelloProgetto& p, const ProfiloTerminale& t, const OpzioniScrittura& o = {});

// What the writer writes for the model of `t` and the project's values `d` (its kind of PLC program
// among them, which the project keeps from its making), so that the reader
// keeps as it stands what it takes in but a save would not write: a key of the general section, and
// a section by the first five characters of its name. Keys and sections every file holds give true.
// ChiaveGeneraleDelModello tells the keys written for some models only.
bool ChiaveGeneraleDelModello(std::string_view chiave);
bool ChiaveGeneraleScritta(std::string_view chiave, const ProfiloTerminale& t, const DatiProgetto& d);
bool SezioneScritta(std::string_view parola, const ProfiloTerminale& t, const DatiProgetto& d);
// A page's menus are sections of one name: the kept lines of its `menu`-th (from 1) are filed under this.
inline std::string NomeMenuConservato(long pagina, long menu) {
    return "MenuPagina" + std::to_string(pagina) + "#" + std::to_string(menu);
}

struct EsitoLettura {
    bool ok = false;
    int messaggio = 0;     // string-table message for a refused file (512 not valid, 892 foreign program)
    int riga = 0;          // 1-based line where the damage was found, 0 when not line-bound
    std::string dettaglio; // what is wrong, for the message box and the log
    // The error number when the file itself could not be opened or read (EISDIR a folder, EINVAL a
    // device or a pipe, EFBIG past the bound): the box tells it by comune::RagioneErrno, in the
    // interface language, where the log keeps `dettaglio`.
    int numero = 0;
    // What `dettaglio` says, in the interface language (UTF-8), where the reader words it from the
    // string table; empty where the box shows `dettaglio`, which may quote the file's own text (an
    // English interface, where the table's text stands for several of the reader's English ones).
    std::string motivo;
    ModelloProgetto modello;
    ProfiloTerminale profilo;
    std::vector<int> pagineConErrore;  // variable runs leaving a text page (user page numbers), load goes on
    // Options and key macros their terminal field cannot carry ("iniPage = 70000 (0 .. 65535)"), the
    // macros named by page and key; in UTF-8. The load goes on.
    std::vector<std::string> fuoriCampo;
    std::vector<std::string> valoriFuoriCampo;  // the same for variables and ports, each with where it is (UTF-8)
    std::vector<std::string> oggettiFuoriCampo;  // the same for positions and sizes of graphic objects (UTF-8)
    // Graphic objects read without their Tipo line, kept with a blank kind (which is neither drawn nor
    // compiled); the load goes on and the user is told where the line belongs.
    struct OggettoSenzaTipo {
        bool allarme = false;  // of a graphic alarm page
        int pagina = 0;
        int oggetto = 0;
        int riga = 0;  // the object's first line, where its Tipo line belongs
    };
    std::vector<OggettoSenzaTipo> oggettiSenzaTipo;
};

struct OpzioniLettura {
    int offsetLingua = 10000;  // UI language base for default names
    // Threads that read a file's sections beside the one that builds the model (LeggiFileProgetto):
    // 0 lets the reader choose (only a large file is worth them), 1 reads on this thread alone, more
    // start that many beside it whatever the file's size.
    int fili = 0;
    // Called at each section header with the string number of its progress caption (the wait
    // window's second line); a "MenuPagina" section gives 293 and the caller adds ": Menu".
    std::function<void(int caption, const std::string& sezione)> avanzamento;
};

// The progress caption of a section, by the first five characters of its name.
int CaptionSezione(const std::string& sezione);

EsitoLettura LeggiProgetto(std::string_view bytes, const CaricaProfilo& profili, const OpzioniLettura& o = {});

// Opens and reads a project file, as LeggiProgetto reads its bytes, in pieces so that the file is
// never held whole beside the model. Only a regular file is read: a device, a pipe or a folder is
// refused at once with the reason (line 0), as reading it would never end or not give a project.
EsitoLettura LeggiFileProgetto(const std::filesystem::path& file, const CaricaProfilo& profili,
                               const OpzioniLettura& o = {});

// Reals as the file writes them: up to 15 significant digits, "." as the point, no grouping.
std::string TestoReale(double v);
// Reads "1.5", "1,5", "1E-05", "-3"; false when the text is not a number.
bool LeggiReale(std::string_view s, double& out);

}  // namespace parvela::progetto
