#pragma once
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/PortaTerminale.h"
#include "device/SessioneDebug.h"
#include "device/WatchDebug.h"
#include "platform/SerialLine.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSocketNotifier;
class QSpinBox;
class QTableWidget;
class QTimer;

namespace parvela::progetto {
struct TabellaDebugProgetto;
class DocumentoProgetto;
}

namespace parvela::device::ui {

// The debugger window: the watch table polled over its own port, a whole cycle of lines per tick at
// the pace of the line's replies, new values written on request, the log. Closing or hiding it, by
// any path, stops the poll and closes the port and the log.
class frmDebug : public QWidget {
    Q_OBJECT
public:
    // What the window takes from the program when it opens.
    struct Ambiente {
        int porta = 1;
        std::string impostazioni = "19200,N,8,1";
        bool modem = false;  // over a modem link: its line settings, station 01, longer waits
        // The open line of a modem call: polled as it is and left open (the call hangs it up).
        platform::SerialLine* linea = nullptr;
        bool cpuArm = false;
        bool ladderInterpretato = false;
        std::filesystem::path fileLog{};  // empty: no log
        // The log holds this session's header: without it the records would follow another
        // session's and tell its story, so none is written.
        bool logIntestato = true;
        catalogo::PrefissiAree prefissi{};
        // The project whose terminal and expansion modules the address list is made for at the
        // opening (none: the list as last made).
        const progetto::DocumentoProgetto* documento = nullptr;
        // The symbol the project's table gives an operand (none: no symbols).
        std::function<std::string(const std::string&)> simbolo{};
        // The edited table goes back to the project through this (none: written in place).
        std::function<void(const progetto::TabellaDebugProgetto&)> tabellaModificata{};
    };

    explicit frmDebug(QWidget* parent = nullptr);
    ~frmDebug() override;

    // Loads the grid from the table and opens the port; a port that cannot be opened is reported
    // and nothing is polled, the window staying open.
    void Avvia(progetto::TabellaDebugProgetto& tabella, const Ambiente& a);
    // Stops the poll and closes the log and the port (also on close and hide).
    void Chiudi();

    void ImpostaHexDec(bool hex);
    static bool HexDecMode();  // program-wide: new values entered in hexadecimal
    void ChangeLangDebugger();

    debug::PollDebugger* Poll() { return poll_.get(); }
    bool LadderInterpretato() const { return amb_.ladderInterpretato; }
    // Polling: the port is open and the poll timer runs.
    bool InPolling() const;
    // The line the window polls: its own port, or the modem call's.
    platform::SerialLine& Porta() { return linea_ != nullptr ? *linea_ : porta_; }

    QLabel* lblTitolo;
    QTableWidget* msgDebug = nullptr;
    QSpinBox* txtSpeed;
    QLabel* lblSpeed;
    QPushButton* cmdHEXDEC;
    QPushButton* cmdWriteNewVal;
    QCheckBox* chkScriviFileLog;
    QTimer* tmrTX;
    // The watch table's in-cell editors, hidden until a cell is entered.
    QComboBox* cboAddr = nullptr;
    QComboBox* cboSimb = nullptr;
    QListWidget* lisType = nullptr;
    QComboBox* cmbDimDeb = nullptr;
    QLabel* lblAppendLine;
    QPushButton* cmdAppendLine;
    QLabel* lblDelLine;
    QPushButton* cmdDelLine;

    // Opens the editor of the grid's current cell.
    void EnterCell();
    // The project's symbols changed (an edit or an undo elsewhere): the lines show the symbols the
    // table gives now, and the address and symbol editors list them from their next opening.
    void SimboliCambiati();
    void AppendLine();
    void RemoveLine(int riga);

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void IntestaGriglia();
    void LoadDebugGrid();
    void AggiornaRiga(int linea, bool evidenzia);
    void TickPoll();
    void AvviaCiclo();
    void Prosegui();
    void SeguiScadenza();
    void LineaLetta(int linea);
    void MostraLetture();
    void VistaDovuta();
    void GuastoPorta();
    void CadutaChiamata();
    void NuovoValoreScritto(int riga, const QString& testo, bool invio, bool digitato);
    void FillOperandCombos();
    void PiazzaEditor(QWidget* w);
    void ApplyCboAddr(const QString& testo);
    void ApplyLisType();
    void RipristinaIndirizzo();
    void ChiudiEditor(QWidget* w);
    void TornaAllaGriglia();
    void TabellaCambiata();
    debug::LineaDebug* LineaCorrente();

    progetto::TabellaDebugProgetto* tabella_ = nullptr;
    Ambiente amb_;
    platform::SerialLine porta_;
    platform::PortaTenuta tenuta_{porta_, 9711};  // a transfer that finds the port in use names this window
    platform::SerialLine* linea_ = nullptr;  // a modem call's line, borrowed
    std::unique_ptr<debug::PollDebugger> poll_;
    debug::LogDebugger log_;
    QSocketNotifier* notifica_ = nullptr;
    QTimer* scadenza_;
    // The grid shows the values read at most this often: repainting it per reply would cost more
    // than the exchanges themselves.
    QTimer* tmrVista_;
    std::vector<int> letture_;  // lines read since the grid was last brought up to date
    int evidenziata_ = -1;      // the line whose value cell is highlighted
    int64_t ultimaVista_ = 0;
    bool tickPerso_ = false;  // a tick came while a cycle ran: the next cycle starts at its end
    bool polling_ = false;    // the port is open and cycles follow one another
    bool inChiusura_ = false;
    // What the line held when its editor opened (Escape brings it back).
    std::string savedAddress_;
    int savedType_ = -1;
    debug::DebugWidth savedWidth_ = debug::DebugWidth::Word;
    double savedNuovoWidth_ = debug::ValoreNessuno;  // the new value a width choice may drop
    bool suppressEvents_ = false;
    bool simboliVecchi_ = false;  // the symbol editor's entries predate a change of the symbols
    bool tabellaPropria_ = false;  // the window's own edit of the table is reaching the project
};

}  // namespace parvela::device::ui
