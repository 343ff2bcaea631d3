#pragma once
#include <filesystem>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ladder/Ladder.h"

class QWidget;

namespace parvela::progetto {
class DocumentoProgetto;
}
namespace parvela::ladder {
struct StatoLadder;
struct TabellaMOVT;
}  // namespace parvela::ladder

namespace parvela::ladder::ui {

// What the ladder window offers the dialogs that act on it (the network manager, find, go to
// network): they open networks and ask for redraws through it, never through the window's widgets.
class FinestraLadder {
public:
    virtual ~FinestraLadder() = default;
    // Opens the network at that position, selects it in the list and redraws; false when none.
    virtual bool ApriNetworkPosizione(int32_t posizione) = 0;
    // Puts the cursor on cell (x, y) of the network at that position, opening it when another is
    // shown: a cell below the view comes up on the view's last row, one right of it at its left edge.
    virtual bool MostraCella(int32_t posizione, int32_t x, int32_t y) = 0;
    // Redraws the shown network from the model (after a dialog changed it).
    virtual void Ridisegna() = 0;
    // Runs one command of the ladder window (e.g. 49, renumber networks, from the network manager).
    virtual void ComandoUtenteLadder(int16_t id) = 0;
    // Creates a network with one empty row at position p (later networks already moved on by the
    // caller), and opens it; nullptr when every name is in use (message 517 shown).
    virtual CNetwork* CreaNuovoNetwork(int32_t p) = 0;
    // Deletes the network at position p, closing the gap; refuses the only network. True when deleted.
    virtual bool EliminaNetwork(int32_t p) = 0;
    // An undo snapshot of the whole program before (true) and after (false) a change made from
    // outside the editor (find and replace), so that undo takes it back like any edit.
    virtual void Istantanea(bool prima) = 0;
    // The network the window shows.
    virtual CNetwork& NetworkMostrato() = 0;
    // The project document the window works for.
    virtual progetto::DocumentoProgetto& Documento() = 0;
};

// The choice made in the insert dialog for rows, columns or networks.
struct SceltaInserimento {
    bool confermato = false;  // OK pressed
    bool inFondo = true;      // at the end of the network (rows, columns) or of the program (networks)
};

// Modes of the insert dialog.
enum ModoInserimento : int { InsRighe = 0, InsColonne = 1, InsNetwork = 2 };

// The dialogs and tool windows the ladder window opens. Each takes the parent widget and what it
// works on; a `bool` result says whether the model was changed (OK pressed). The default of every
// dialog shows a "not available" message and changes nothing, so the window works without them;
// the real set is installed once at start and tests install a fake.
class DialoghiLadder {
public:
    virtual ~DialoghiLadder() = default;

    // Insert rows, columns or a network: which of the two positions was chosen.
    virtual SceltaInserimento InserimentoRigaColonnaNetwork(QWidget* parent, ModoInserimento modo);
    // The element dialogs work for `documento`, the window's: its symbols, instructions, MOVT tables
    // and terminal, its edits.
    // Contact or coil on `cella` (its Strumento says which): operand, symbol, edge state.
    virtual bool ContattoBobina(QWidget* parent, progetto::DocumentoProgetto& documento, CNetwork& network, CComponente& cella);
    // Function box on `cella`: instruction in Indirizzo, operands in Dato1..Dato4. `condizionale`
    // receives the chosen instruction's conditional flag.
    virtual bool Funzione(QWidget* parent, progetto::DocumentoProgetto& documento, CNetwork& network, CComponente& cella,
                          bool& condizionale);
    // Timer or counter on `cella` (Strumento 8 or 9): operand, symbol, preset, reset operand.
    virtual bool TimerContatore(QWidget* parent, progetto::DocumentoProgetto& documento, CNetwork& network, CComponente& cella);
    // The shown network's settings: title, comment, masked.
    virtual bool ImpostazioniNetwork(QWidget* parent, CNetwork& network);
    // The network manager (modal): inserts, moves, deletes, renames networks through `finestra`.
    virtual bool GestioneNetwork(QWidget* parent, CProgetto& programma, FinestraLadder& finestra);
    // Go to network (modal): opens the chosen network itself through `finestra`.
    virtual void VaiANetwork(QWidget* parent, const CProgetto& programma, FinestraLadder& finestra);
    // Find and replace (modeless).
    virtual void Trova(QWidget* parent, CProgetto& programma, FinestraLadder& finestra);
    // The symbol editor (modeless) over the symbols of `documento`'s ladder state, for its terminal.
    virtual void EditorSimboli(QWidget* parent, progetto::DocumentoProgetto& documento, FinestraLadder& finestra);
    // The instruction list of the last translation of `documento`'s ladder state (modeless).
    virtual void ListaIstruzioni(QWidget* parent, progetto::DocumentoProgetto& documento);
    // The MOVT tables (modal).
    virtual bool TabelleMovt(QWidget* parent, std::vector<TabellaMOVT>& tabelle);
    // Export of networks as a subroutine (modal).
    virtual void EsportaSubroutine(QWidget* parent, const CProgetto& programma);
    // The .lad file to open (modal), the dialog starting in `cartella`; none when cancelled.
    virtual std::optional<std::string> ScegliLadder(QWidget* parent, const std::filesystem::path& cartella);
    // Export of the ladder program to a text file (modal). True when the file was written.
    virtual bool EsportaLadder(QWidget* parent, StatoLadder& stato);
    // Import of a subroutine file into the program of `documento` in front of / after position p
    // (modal). True when imported.
    virtual bool ImportaSubroutine(QWidget* parent, progetto::DocumentoProgetto& documento, int32_t p);
    // The printout of the program of `documento`, which its translation brings up to date.
    virtual void Stampa(QWidget* parent, progetto::DocumentoProgetto& documento);

protected:
    // The "not available" box every default shows, naming the dialog.
    static void NonDisponibile(QWidget* parent, const std::string& nome);
};

// The set the ladder window uses; never null (the defaults when none was installed).
DialoghiLadder& Dialoghi();
// Installs a set (the window does not own it); nullptr puts the defaults back.
void ImpostaDialoghi(DialoghiLadder* dialoghi);

}  // namespace parvela::ladder::ui
