#pragma once
// The printout of a project: the options picture, then per language the chosen pages with their
// variables and key macros and the chosen alarms, the string and bit-string tables, and last the
// ladder printout, all on one surface. The windows that draw the pictures are reached through
// `EditoriStampa`, so the same printout runs on the real editors and in tests.
#include <functional>
#include <string>
#include <vector>

#include "print/GriglieStampa.h"
#include "print/SelezioneStampa.h"
#include "print/SuperficieStampa.h"
#include "project/Progetto.h"

namespace parvela::stampa {

// The fixed-pitch font every line is printed in, and its sizes in points.
inline constexpr const char* kCarattereStampa = "Courier New";
inline constexpr int kPuntiBase = 8, kPuntiLingua = 16, kPuntiTitolo = 12, kPuntiTabella = 7;

// What the printout asks of the windows. Every call may throw ErroreStampa.
struct EditoriStampa {
    // Makes a language, page or alarm current (the page and alarm editors follow).
    std::function<void(int lingua)> lingua;
    // Loads page `pagina` into the page editor in the current language and captures it.
    std::function<ImmagineStampa(int pagina)> pagina;
    // Loads page `pagina` without capturing it (pages are not printed).
    std::function<void(int pagina)> visitaPagina;
    std::function<ImmagineStampa(int allarme)> allarme;
    std::function<ImmagineStampa()> opzioni;
    // The rows of the page's variables table, heading row included; fewer than 2 rows: none.
    std::function<GrigliaStampa(int pagina)> variabili;
    // Before the first section, and after the last or after a failure (always, once prepared).
    std::function<void()> prepara;
    std::function<void()> ripristina;
    // Lets the user interface run for a while (the editors draw); none in tests.
    std::function<void(int millisecondi)> attendi;
};

struct DatiStampa {
    const progetto::ModelloProgetto* progetto = nullptr;
    SelezioneStampa selezione;
    bool grafico = false;      // graphic display: zoom 1 pictures, the alarm sheet numbers
    bool tastiTouch = false;   // the key-macro table lists the touch keys
    bool ladder = false;       // the project has a PLC programmed in ladder
    int retiLadder = 0;        // the networks of that program (the ladder diagram's steps)
    std::string percorso;      // the project file, as the header names it
    std::string dataOra;       // the date and time of the header and of the sheet numbers
};

// The vertical spacing and the sheet rules of a printout.
class FoglioStampa {
public:
    explicit FoglioStampa(SuperficieStampa& s) : altezza(s.AltezzaFoglio()), s_(s) {}

    // One line at (x, y) at the current size; y moves down one line and x back to 0. A line that
    // would pass the sheet's end goes to the top of a new sheet.
    void Riga(const std::string& testo = {});
    void Immagine(const ImmagineStampa& i);
    // A new sheet without header or number: y 200, base size. The printer begins it with the first
    // thing written on it, so that no sheet comes out blank: not one begun on a sheet that holds
    // nothing yet, nor one begun last with nothing after it.
    void NuovoFoglio();
    // The number of the sheet being written, the one begun and not yet on the printer included.
    int Foglio() const { return s_.FoglioCorrente() + (nuovo_ ? 1 : 0); }
    // The sheet begun goes to the printer now (before another printout writes on it).
    void Inizia();
    // The sheet holds nothing yet.
    bool Vuoto() const { return !scritto_; }

    SuperficieStampa& Superficie() { return s_; }
    int x = 0, y = 0, punti = kPuntiBase;
    const int altezza;

private:
    SuperficieStampa& s_;
    bool scritto_ = false, nuovo_ = false;
};

// What a printout tells while it runs, and the user's word to stop it: the print command's progress
// window implements it.
class AvanzamentoStampa {
public:
    virtual ~AvanzamentoStampa() = default;
    // Once, before the first sheet: the steps of the job, each picture it will draw (options, pages,
    // alarms) and each ladder network it will print.
    virtual void Inizio(int immagini) = 0;
    // After each step and each table line: the steps done so far and the sheet being written.
    virtual void Avanza(int immagini, int foglio) = 0;
    // True once the user has asked to stop: the job is dropped at its next step.
    virtual bool Annullata() const = 0;
};

enum class EsitoStampa {
    Fatta,      // ran to its end, the document closed
    Annullata,  // stopped by the user: the job dropped, nothing left behind
    Fallita,    // the job dropped; `errore` says why
};

// Runs a printout whose selection was confirmed. On a failure or a stop the job is dropped
// (a file it was writing goes with it); the editors are put back in every case.
EsitoStampa StampaProgetto(SuperficieStampa& superficie, const DatiStampa& dati, const EditoriStampa& editori,
                           std::string& errore, AvanzamentoStampa* avanzamento = nullptr);

// What "Printing done!" adds for the last printout that ended whole: the PDF file it wrote, and the
// ladder network whose translation failed (the diagram printed whole, the instruction list stopping
// at that network). Empty when there is nothing to add.
std::string& NotaStampaFatta();
std::string NotaStampa(const std::string& filePdf, const std::string& reteNonTradotta);

// The widths of the two text tables.
const std::vector<int>& LarghezzeVariabili();
const std::vector<int>& LarghezzeMacro();

}  // namespace parvela::stampa
