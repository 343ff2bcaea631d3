#pragma once
#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/SerialLine.h"

#include "ladder/EditorLadder.h"
#include "ladder/MonitorLadder.h"
#include "project/DocumentoProgetto.h"
#include "ladder/ui/DialoghiLadder.h"

class QAction;
class QActionGroup;
class QComboBox;
class QCursor;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolBar;
class QVBoxLayout;

namespace parvela::comune {
struct StatoFinestre;
}
namespace parvela::comune::ui {
class FinestraPrincipale;
}

namespace parvela::ladder::ui {

class GrigliaLadder;

// The ladder editor window: menus, the two toolbars, the network header and list, the grid, the
// row-comment panel, scroll bars and status bar, all thin over the editor engine.
class frmPrincipale : public QMainWindow, public FinestraLadder, public ServiziEditor {
    Q_OBJECT
public:
    // Every change of the program is told to `documento`, the open project's document.
    explicit frmPrincipale(progetto::DocumentoProgetto& documento, QWidget* parent = nullptr);
    ~frmPrincipale() override;

    EditorLadder& Editor() { return *editor_; }
    GrigliaLadder* Griglia() const { return griglia_; }
    QAction* Azione(const QString& nome) const;

    // The main window's commands (compile, save, debugger...), by their ids.
    std::function<void(int)> comandoPrincipale;
    // Tells the main window whether its application send builds first; set before the send is posted.
    std::function<void(bool)> compilaPrimaDiInviare;
    // The main window's routines by name (the project's save).
    std::function<int(const char*, const char*)> routinePrincipale;
    // The main window's build: true when it built. Without it the compile item posts the command.
    std::function<bool()> compilazione;

signals:
    // A command the window has nothing for (its own id, or a main-window command with no main window).
    void comandoSenzaRisposta(int id);

public:

    // FinestraLadder
    bool ApriNetworkPosizione(int32_t posizione) override;
    bool MostraCella(int32_t posizione, int32_t x, int32_t y) override;
    void Ridisegna() override;
    void ComandoUtenteLadder(int16_t id) override;
    CNetwork* CreaNuovoNetwork(int32_t p) override;
    bool EliminaNetwork(int32_t p) override;
    void Istantanea(bool prima) override;
    CNetwork& NetworkMostrato() override { return editor_->Network(); }
    progetto::DocumentoProgetto& Documento() override { return documento_; }

    // Closes as a confirmed exit does, asking nothing: the ladder written, on-line mode left.
    void ChiudiSalvando();
    // Panel 9 of the status bar says a printout is running.
    void StampaInCorso(bool si);

    // Shows the send-pages and send-PLC items and buttons as far as the terminal takes them.
    void AggiornaTrasmissioni();
    // Captions and hints again in the interface language, which the main window may have changed.
    void ChangeLangLadder();

    // A change notice of the project's document. When the whole project was replaced (opened,
    // created or received), nothing the editor held applies to the program now in the state: it starts
    // again on the new program's first network with a fresh undo ring, and the window closes without
    // a question or a write, as the next opening shows the new project.
    void DocumentoCambiato(unsigned parti);

    // Picks a tool as its toolbar button does (1 selection .. 12 delete).
    void ScegliStrumento(int16_t strumento);

    // On-line mode (command 48): the shown network animated with the terminal's live state over the
    // window's own port. Entering translates the program first; leaving restores the editing look.
    void Ladder_Online();
    void Stop_Online(bool ripristina);
    bool Online() const { return editor_->modoOnline; }
    platform::SerialLine& PortaLadder() { return comLadder_; }
    MonitorLadder* Monitor() { return monitor_.get(); }
    // The device area's monitor and modem line, handed in at composition.
    void ImpostaServiziOnline(ServiziOnline s) { online_ = std::move(s); }
    // Whether the debugger, which has a port of its own, is open (the command is then ignored).
    std::function<bool()> debuggerVisibile;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Keys that a header control left unused: the editor's, as from the grid (the window sees every key).
    void keyPressEvent(QKeyEvent* e) override;

private:
    // ServiziEditor
    int ChiediInserimento(int modo) override;
    bool DialogoElemento(CNetwork& n, CComponente& c, int16_t strumento, bool& condizionale) override;
    bool Dialogo(int16_t comando) override;
    void ComandoPrincipale(int id) override;
    bool SalvaLavoro() override;
    bool ApriProgramma() override;
    void NuovoProgramma() override;
    void Chiudi() override;
    bool Modifica(const std::function<void()>& modifica, const CNetwork* rete) override;
    bool ModificaDichiarata(const std::function<bool()>& modifica) override;
    bool TraduciProgramma() override;
    void SimboliciFissi() override;
    void RicostruisciSimboli() override;
    TabelleProgramma Tabelle() override;
    // True, the user told, while the window shows the empty program of one that did not load.
    bool ProgrammaNonModificabile() const;

    // Closes the window's dialogs, tool windows and the boxes over them, the one in front first.
    void ChiudiFinestreFiglie();
    void AggiornaFileRecentiLadder(const std::string& percorso);
    // What every write of the ladder does to the window: the project heads the recent ladder
    // files and the editor is back on the selection tool.
    void LadderScritto();
    void CostruisciMenu();
    void CostruisciBarre();
    void CostruisciTesta(QVBoxLayout* v, QWidget* centro);
    void CostruisciCorpo(QVBoxLayout* v, QWidget* centro);
    void CostruisciRiepilogo(QVBoxLayout* v, QWidget* centro);
    void CostruisciFine();
    void CostruisciStato();
    // The hints of both bars' buttons in the interface language.
    void Suggerimenti();
    void Dimensioni();
    void CaricaListaNetwork();
    // The list brought to the program: the one entry that differs rewritten in place, the whole list
    // rebuilt when more differ or their number changed, nothing when none differs.
    void AggiornaListaNetwork();
    // The header: name, title (marked when the network is masked), the end label, their colour.
    void MostraTitoloNetwork();
    // The end-of-network strip under the network's last row.
    void PosizionaFine();
    // The pointer over the cells follows the tool.
    void AggiornaPuntatore();
    static QCursor CursoreStrumento(int16_t strumento);
    // The model and, for a graphic display, its character grid in the status bar.
    void AggiornaStato();
    void AggiornaCommenti();
    void MostraDatiComponente();
    void SalvaCommento(int riga);
    void AggiornaAnnulla();  // the undo and redo items follow the ring
    void GestisciTasto(QKeyEvent* e);
    void TickOnline();
    void IndicatoriOnline();

    progetto::DocumentoProgetto& documento_;
    std::unique_ptr<EditorLadder> editor_;
    GrigliaLadder* griglia_ = nullptr;
    QScrollBar* hscroll_ = nullptr;
    QScrollBar* vscroll_ = nullptr;
    QComboBox* cmbListNet_ = nullptr;
    // The name and title of every entry cmbListNet_ holds, in its order.
    std::vector<std::pair<std::string, std::string>> vociLista_;
    bool listaDaConfrontare_ = false;  // an edit ran since the list was last compared whole
    QPushButton* cmdNameNet_ = nullptr;
    QLabel* lblNetwork_ = nullptr;
    QLabel* lblEndProg_ = nullptr;
    QLabel* statoCursore_ = nullptr;
    QLabel* statoOnline_ = nullptr;
    QWidget* fraCommenti_ = nullptr;
    QPushButton* cmdShowHide_ = nullptr;
    QLabel* lblCommenti_ = nullptr;
    // The comment panel starts collapsed at every opening of the window.
    bool commentiEspansi_ = false;
    static constexpr int kCommentiEspansi = 333, kCommentiChiusi = 27;  // 5000 and 400 twips
    QWidget* fraFine_ = nullptr;
    QPushButton* cmdEndProg_ = nullptr;
    QLabel* pannelloModello_ = nullptr;
    QLabel* pannelloGriglia_ = nullptr;
    QLabel* pannelloStampa_ = nullptr;
    QLabel* pannelloModem_ = nullptr;
    int16_t puntatore_ = 1;  // the tool whose pointer the cells show
    // The component panel: address, comment and four operand rows of the current cell.
    QFrame* fraRiepilogo_ = nullptr;
    QLabel* lblInd_ = nullptr;
    QLabel* txtInd_ = nullptr;
    QLabel* lblComm_ = nullptr;
    QLabel* txtCom_ = nullptr;
    std::array<QLabel*, 4> lblDato_{};
    std::array<QLabel*, 4> txtDato_{};
    std::vector<QLineEdit*> txtCommLinea_;
    QActionGroup* strumenti_ = nullptr;
    bool aggiornando_ = false;
    bool esciConfermato_ = false;
    bool sostituzioneProgramma_ = false;  // an Open or New command runs
    platform::SerialLine comLadder_;
    // A transfer or service command that finds the port in use while on line names this window.
    platform::PortaTenuta tenutaOnline_{comLadder_, 9632};
    QTimer* tmrOnline_ = nullptr;
    ServiziOnline online_;
    std::unique_ptr<MonitorLadder> monitor_;
    std::map<std::pair<int32_t, int32_t>, EsitoOnline> esitiOnline_;
    int32_t reteOnline_ = -1;  // the network the running pass reads
    int32_t reteEsiti_ = -1;   // the network esitiOnline_ was read for
    unsigned sostituzioni_ = 0;  // the document's replacements the editor has followed
    // "Ladder", and after a save of a project whose ladder it holds "Ladder - " and the project's file,
    // until another project takes its place.
    QString titolo_ = "Ladder";
};

// Hooks the ladder window into the main window: its launcher routine and the commands the main
// window sends it. The window is built at the first opening and kept; its send items set `stato`'s
// build-first flag.
void CollegaLadder(comune::ui::FinestraPrincipale& main, comune::StatoFinestre& stato, ServiziOnline online = {});

// The open ladder window, or null.
frmPrincipale* FinestraLadderAperta();

}  // namespace parvela::ladder::ui
