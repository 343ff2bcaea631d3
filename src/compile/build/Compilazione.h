#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace parvela::progetto {
class DocumentoProgetto;
}

namespace parvela::compile {

// What the build needs of other parts of the program, installed by them (the page-image compiler,
// the page and set-up source writers, the wait window). Empty functions are skipped.
struct ServiziCompilazione {
    // Writes pages.s20 (and pages.asm) into the program folder for the project being built; false
    // when the compile was refused (it has said why). Empty: the page-image compiler of the program.
    std::function<bool()> compilaPagine;
    // Writes pages.asm into the program folder (interpreted ladder); false when it could not.
    std::function<bool()> creaPagesAsm;
    // Writes pages.asm in the ASEG dialect into the program folder (the other terminals); false when
    // it could not.
    std::function<bool()> creaPageAsm;
    // Writes setup.asm into the model folder; false when it could not.
    std::function<bool()> creaSetupAsm;
    // Translates the ladder into Plc.plc in the program folder; false when a network failed its check
    // (it has said why). Empty: the translation of the built document's ladder.
    std::function<bool()> traduciLadder;
    // Writes the page source in the H8/300 assembler's dialect into the given file: the model
    // folder's pages.asm of a terminal without an interpreted ladder whose recipe assembles it (its
    // own page source is in the other dialect). False when it could not (it has said why); empty:
    // none is written, and the batch stops at the assembler.
    std::function<bool(const std::filesystem::path&)> creaPagineAssembler;
    // The shared wait window: shown, given the elapsed text ("12.3 sec."), asked for a cancel, closed.
    std::function<void()> mostraAttesa;
    std::function<void(const std::string&)> tempoAttesa;
    std::function<bool()> attesaAnnullata;
    std::function<void()> chiudiAttesa;
    // The compile buttons of the main toolbars.
    std::function<void(bool)> abilitaCompila;
    // The page compile's progress window: one call per step with its text (the last says the
    // compile is done), then closed whatever the outcome.
    std::function<void(const std::string&)> progressoPagine;
    std::function<void()> chiudiProgressoPagine;
    // The free page memory after a page image was written (the status-bar report).
    std::function<void(const std::string&)> memoriaLibera;
};

// Program-wide state of the build.
struct StatoCompilazione {
    std::string CartellaModello;             // model folder of the last preparation, ending with '/'
    std::string CartellaUltimaCompilazione;  // read by the line-by-line page download
    int TipoRecordS20 = 2;                   // 1: S1 records (interpreted ladder), 2: S2 records
    // Folder of our own build tools (gobat, tarnac, mellis); empty: this executable's folder.
    std::filesystem::path cartellaStrumenti;
    // The batch runner; empty: "gobat" in the program folder, in the tools' folder, or on PATH.
    std::filesystem::path runner;
    int pidRunner = 0;  // the runner of the last batch started, ended when its wait is given up
    // Turn limits of the wait for the error file (tests shorten them).
    int turniAttesa = 120000;
    ServiziCompilazione servizi;
};

StatoCompilazione& Compilazione();
void ResetCompilazione();

// The first non-empty line of the compiler's error file in the model folder (Vorsk.err when both
// exist, names matched without regard to case).
struct GiudizioErrori {
    bool fileTrovato = false;  // Tarnac.err or Vorsk.err exists
    bool giudicato = false;    // a non-empty line was read
    bool successo = false;     // that line, upper-cased, is "ERRORS: NONE"
    std::string riga;
};
GiudizioErrori GiudicaFileErrori(const std::filesystem::path& cartellaModello);

// The settings section and environment names that give the path of an outside tool the recipes
// call and we do not ship; every tool the model's recipe needs that cannot be found, with the path
// of the setting that would supply it.
constexpr const char* kSezioneStrumenti = "Tools";
std::vector<std::string> StrumentiMancanti(const std::string& lineaModello, const std::filesystem::path& cartellaProgramma);

// The build acts on the project and terminal of the document it is handed and leaves the compiled
// model in that document's build output (CompilatoDi). A ladder program is translated from that
// document's ladder state (ladder::LadderDi).

// Prepares the model folder, writes go.bat (and simul.asm) and starts the batch runner.
// True when the batch was started.
bool CompilaProgetto(progetto::DocumentoProgetto& documento);

// Builds the page image and the page source; false when the page compiler refused the project.
bool Compila(progetto::DocumentoProgetto& documento);

// The whole build: -1 on success, 0 on failure or cancel.
int GestioneCompilazione(progetto::DocumentoProgetto& documento);

}  // namespace parvela::compile
