#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "ladder/Ladder.h"
#include "ladder/ModificaCelle.h"
#include "ladder/StrutturaNetwork.h"
#include "ladder/TabellaIstruzioni.h"
#include "ladder/UndoLadder.h"

namespace parvela::ladder {

// The ladder window's command ids.
namespace ComandiLadder {
constexpr int16_t CmdStampa = 11, CmdInsRighe = 20, CmdDelRiga = 21, CmdInsNetwork = 22, CmdDelNetwork = 23,
                  CmdListaIstruzioni = 24, CmdTrova = 25, CmdEditSimbolico = 26, CmdGestNet = 27, CmdCheckNet = 28, CmdEsci = 30,
                  CmdApri = 31, CmdNuovo = 32, CmdSalva = 33, CmdSalvaConNome = 34, CmdCopiaNetwork = 41, CmdIncollaNetwork = 42,
                  CmdGoToNet = 43, CmdFirstNet = 44, CmdPrevNet = 45, CmdNextNet = 46, CmdLastNet = 47, CmdOnline = 48,
                  CmdNumeriNet = 49, CmdCopia = 53, CmdIncolla = 54, CmdTaglia = 55, CmdEsportaLadder = 69, CmdInsCol = 70,
                  CmdDelCol = 71, CmdCommenta = 75, CmdInsCella = 79, CmdImpostaSimbolici = 81, CmdImportaSub = 82,
                  CmdEsportaSub = 83, CmdAnnulla = 84, CmdRipeti = 85, CmdTabelleMovt = 91;
}

// The question before the window closes, by its menu or its close box: it names the ladder editor,
// since only the editor closes and the program goes on.
constexpr int kMsgChiudiLadder = 8200;
// A network paste refused: the program would grow beyond what its file can give back.
constexpr int kMsgReteTroppoGrande = 9510;

// What the engine asks of the window around it: the dialogs, the main window's commands and the
// redraw. Every default does nothing (a test implements what it needs).
class ServiziEditor {
public:
    virtual ~ServiziEditor() = default;
    // The insert dialog (0 rows, 1 columns, 2 network): -1 cancelled, 0 at the cursor, 1 at the end.
    virtual int ChiediInserimento(int /*modo*/) { return -1; }
    // The element dialog of `strumento` (2..5 contact/coil, 7 function, 8 timer, 9 counter) on the
    // cell, which it fills; false when cancelled. `condizionale`: the chosen instruction is a test.
    virtual bool DialogoElemento(CNetwork&, CComponente&, int16_t /*strumento*/, bool& /*condizionale*/) {
        return false;
    }
    // The dialogs and tool windows reached by a command id (24, 25, 26, 27, 43, 69, 83, 91, 82).
    // For 27 and 82 the result says whether the program changed.
    virtual bool Dialogo(int16_t /*comando*/) { return false; }
    // A command of the main window (94 print, 33 save, 34 save as).
    virtual void ComandoPrincipale(int /*id*/) {}
    // The open and new program commands' file choice and the ladder work file save.
    virtual bool SalvaLavoro() { return true; }
    // Asks for a .lad file and loads it as the program; true when one was loaded.
    virtual bool ApriProgramma() { return false; }
    virtual void NuovoProgramma() {}
    virtual void Chiudi() {}
    // Runs an edit of the program, its symbols or MOVT tables as one edit of the project; false
    // when refused (not run). `rete`: the one network it can change; null: any.
    virtual bool Modifica(const std::function<void()>& modifica, const CNetwork* /*rete*/) {
        modifica();
        return true;
    }
    // The same for an edit that says itself whether it changed anything (an undo step).
    virtual bool ModificaDichiarata(const std::function<bool()>& modifica) {
        (void)modifica();
        return true;
    }
    virtual void Ridisegna() {}
    // The translation of the program for the instruction list (true when written), and the fixed
    // symbols written into the table and carried into the project: those of the document whose
    // program the window shows, which only the window knows.
    virtual bool TraduciProgramma() = 0;
    virtual void SimboliciFissi() = 0;
    // The symbol table laid out again after an undo step restored the program: the same document's.
    virtual void RicostruisciSimboli() = 0;
    // The symbol and MOVT tables of the program shown, which a copy carries and a paste adds to;
    // none by default.
    virtual TabelleProgramma Tabelle() { return {}; }
};

// The editor state of the ladder window and its command dispatcher, without any window: the
// program, the shown network, the visible window over it, the cursor, the selection, the
// clipboard and the undo ring.
class EditorLadder {
public:
    EditorLadder(CProgetto& programma, const TabellaIstruzioni& istruzioni, ServiziEditor& servizi,
                 std::filesystem::path cartellaUndo);

    CProgetto& Programma() { return p_; }
    const CProgetto& Programma() const { return p_; }
    // The shown network (the program always holds one while the editor is open).
    CNetwork& Network();
    int IndiceNetwork() const { return rete_; }
    void RiallineaRete();  // after the program was replaced from outside
    // The editor over another project's program, or opened again after it was closed: its first
    // network from the origin, no selection, the undo ring started afresh (an undo must not bring the
    // last project's program back) and the clipboard emptied. An empty program is left empty: it may
    // be loaded yet.
    void Ricomincia();

    // Visible window: rows and columns it shows; origin = network cell in the top-left cell.
    int32_t righeVisibili = 10, colonneVisibili = 12;
    int32_t origineX = 0, origineY = 0;
    int16_t casellaAttiva = 1;
    int16_t strumentoSelezionato = ToolSelezione;
    bool modoOnline = false;
    bool pollingOnline = true;
    bool dialogoInCorso = false;
    SelezioneCelle selezione;
    AppuntiLadder appunti;
    AnelloUndo undo;

    // Cursor rule: network column and row of window cell `casella` (0, 0 when no columns).
    std::pair<int32_t, int32_t> Cella(int casella) const;
    std::pair<int32_t, int32_t> Cursore() const { return Cella(casellaAttiva); }
    CComponente* ComponenteAttivo();
    // Window cell number of (x, y), or -1 outside the window.
    int32_t Casella(int32_t x, int32_t y) const;
    int32_t MaxScrollX() const;
    int32_t MaxScrollY() const;  // the last first-shown row: Dimensione_Y - R, or 0
    // Scrolls so that (x, y) is visible and puts the cursor on it.
    void PortaCursore(int32_t x, int32_t y);
    void Scorri(int32_t x, int32_t y);  // clamps to the ranges

    // Opens the network at that position from its first cell; false when none.
    bool ApriNetwork(int32_t posizione);
    // A network with one empty row at position p (the later ones already moved on), opened; null
    // when every name is taken (message 517).
    CNetwork* CreaNuovoNetwork(int32_t p);
    // Deletes the network at p, closing the gap, and opens position 0; the only one is refused (518).
    bool EliminaNetwork(int32_t p);
    // Network navigation (44..47 without the frame).
    void VaiANetwork(int32_t posizione) { ApriNetwork(posizione); }

    // Runs one command with the on-line filter and the polling frame.
    // False for an id that is no command of the window.
    bool ComandoUtenteLadder(int16_t id);
    static bool AmmessoOnline(int16_t id);
    // The commands that may change the program, its symbols or MOVT tables.
    static bool CambiaProgramma(int16_t id);
    // Those of them that can change only the shown network (and the symbols).
    static bool CambiaRete(int16_t id);

    // A tool on the cell at (x, y), with the element's dialog when `conDialogo`; takes the two
    // network snapshots unless the tool is the selection tool. Moves the cursor onto the cell.
    void ClicCella(int32_t x, int32_t y, int16_t strumento);
    // The tool keys: the tool applied at the cursor for one cell.
    void InserisciStrumentoDaTastiera(int16_t strumento);
    // Double click (or Enter): the dialog of the element under the cursor.
    void DoppioClic(bool daTastiera);
    // The network settings dialog (title, comment, mask) on the shown network, as one undo step
    // when it changed them. The dialog's answer is returned.
    bool ImpostazioniNetwork(const std::function<bool(CNetwork&)>& dialogo);
    // Right button at (x, y): selection corners.
    void ClicDestro(int32_t x, int32_t y);
    // Any other button at (x, y): the cursor onto the cell, no tool, the selection kept.
    void ClicAltroTasto(int32_t x, int32_t y);
    // Keys F5..F8: insert/append a row or column without the dialog.
    void InserisciDaTasto(bool colonna, bool inFondo);
    // Cursor keys: 0 up, 1 down, 2 left, 3 right.
    void MuoviCursore(int direzione);

private:
    void SnapshotRete(bool prima) {
        if (prima) passoProgramma_ = false;  // a step cut short by an error leaves no mark on the next
        undo.Salva(p_, &Network(), prima);
    }
    void SnapshotProgramma(bool prima) { undo.Salva(p_, nullptr, prima); }
    // The element dialog of a step on the shown network, whose before-snapshot is taken: when the
    // symbols it wrote changed other networks, the step becomes one of the whole program, and
    // SnapshotDopoDialogo takes its after-snapshot so.
    bool DialogoElemento(CNetwork& n, CComponente& c, int16_t strumento, bool& condizionale);
    void SnapshotDopoDialogo();
    // The window's commands by what they act on; each false for an id that is not its own.
    bool Comando(int16_t id);
    bool ComandoStruttura(int16_t id);   // rows, columns and networks inserted or deleted
    bool ComandoDialogo(int16_t id);     // the dialogs on the program and its networks
    bool ComandoProgramma(int16_t id);   // the program as a file: open, new, save, print, import, close
    bool ComandoNavigazione(int16_t id, int32_t pos, int32_t numero);  // moving between networks, renumbering
    bool ComandoAppunti(int16_t id);     // copy, cut and paste of cells and networks
    bool ComandoCelle(int16_t id);       // comment, insert and symbols on the cells
    // A dialog the command opens: the window knows one is open while it runs.
    void ConDialogo(const std::function<void()>& f);
    int Chiedi(int id, int stile, const char* titolo = "Ladder");
    ModificaCelle Modifica();
    CComponente* ApplicaStrumento(int32_t x, int32_t y, int16_t strumento, bool conDialogo);
    bool Ammessa(bool colonna);
    void InserimentoRigaColonna(bool colonna, bool inFondo);
    void InsRigheColonne(bool colonna);
    void DelRiga();
    void DelColonna();
    void InsNetwork();
    void DelNetwork();
    bool CaricaUndo(bool avanti);  // true when a step was restored
    void IncollaCelle();
    void TagliaCelle();
    // Copies of cells take along the symbols and tables they name; a paste brings in what the
    // program lacks and tells what it kept of its own.
    void RaccogliSimboliCopiati(bool rettangolo);
    void UnisciSimboliIncollati(const SimboliCopiati& s, const std::vector<std::pair<int32_t, int32_t>>& celle);
    void DopoScroll();

    CProgetto& p_;
    const TabellaIstruzioni& tab_;
    ServiziEditor& s_;
    int rete_ = 0;
    bool passoProgramma_ = false;  // the step running takes whole-program snapshots
};

}  // namespace parvela::ladder
