#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ladder/FileLadder.h"
#include "ladder/Ladder.h"
#include "ladder/StatoLadder.h"

class QPainter;
class QPrinter;

namespace parvela::ladder::ui {

// What the print selection asks for.
struct SelezioneStampaLadder {
    bool diagramma = true;
    bool lista = true;
    bool simboli = true;
    bool commenti = true;
    int32_t reteSola = -1;  // the Posizione of the only network to print, -1 for all
};

// What the printout reads; the caller translates first when the diagram or the comments are asked.
struct DatiStampaLadder {
    const CProgetto* programma = nullptr;
    const std::vector<std::string>* lista = nullptr;  // the instruction list, final empty entry included
    const std::vector<RecordSimbolo>* simboli = nullptr;
    std::string fileProgetto;
    // When set, called after each network of the diagram (`rete`), each line of the lists and each new
    // sheet, with the sheets begun so far; it may throw to stop the printout there.
    std::function<void(int fogliNuovi, bool rete)> passo;
    // The sheet the printout begins on already holds something (the sections of a project printout
    // before it); a sheet that holds nothing is where the instruction list begins, not a blank sheet
    // left before it.
    bool foglioIniziato = false;
};

// Prints the diagram network by network with the row comments, then the instruction list on a new
// sheet, then the symbol list. `numeroPagina` is the job's page counter. The printout is a document
// of its own: 0 when it went on paper whole (a PDF file found whole), else the string-table entry
// that says why not (the printer did not open, refused a sheet, did not finish the document, the PDF
// could not be written, with the system's reason in *dettaglio). A PDF file replaces the one asked
// for only once whole.
[[nodiscard]] int StampaProgettoLadder(QPrinter& stampante, const DatiStampaLadder& dati,
                                       const SelezioneStampaLadder& sel, int& numeroPagina,
                                       std::string* dettaglio = nullptr);
// The same onto a document already open with `pittore`, from `y` (twips) on; `y` is left where the
// printout stopped. 0, or the entry that says the printer refused a new sheet; the caller ends the
// document.
[[nodiscard]] int StampaProgettoLadder(QPrinter& stampante, QPainter& pittore, const DatiStampaLadder& dati,
                                       const SelezioneStampaLadder& sel, int& numeroPagina, int& y);

// The printout of the program of `documento` (its ladder state, for its terminal and under its file's
// name), as the ladder window calls it: nothing without a terminal model; the program is translated
// first when the diagram or the comments are asked, so that the list printed is the diagram's (else
// the last translation's). The results are those of the two above.
[[nodiscard]] int StampaLadderCorrente(QPrinter& stampante, progetto::DocumentoProgetto& documento,
                                       const SelezioneStampaLadder& sel, int& numeroPagina,
                                       std::string* dettaglio = nullptr);
[[nodiscard]] int StampaLadderCorrente(QPrinter& stampante, QPainter& pittore, progetto::DocumentoProgetto& documento,
                                       const SelezioneStampaLadder& sel, int& numeroPagina, int& y);

}  // namespace parvela::ladder::ui
