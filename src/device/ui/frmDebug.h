#pragma once
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "device/SessioneDebug.h"
#include "platform/SerialLine.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSocketNotifier;
class QSpinBox;
class QTableWidget;
class QTimer;

namespace parvela::progetto {
struct TabellaDebugProgetto;
}

namespace parvela::device::ui {

// The debugger window: the watch table polled one line per tick over its own port, new values
// written on request, the log. Closing or hiding it, by any path, closes the port and the log.
class frmDebug : public QWidget {
    Q_OBJECT
public:
    // What the window takes from the program when it opens.
    struct Ambiente {
        int porta = 1;
        std::string impostazioni = "19200,N,8,1";
        bool modem = false;
        bool cpuArm = false;
        bool ladderInterpretato = false;
        std::filesystem::path fileLog;  // empty: no log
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
    SerialLine& Porta() { return porta_; }

    QLabel* lblTitolo;
    QTableWidget* msgDebug;
    QSpinBox* txtSpeed;
    QLabel* lblSpeed;
    QPushButton* cmdHEXDEC;
    QPushButton* cmdWriteNewVal;
    QCheckBox* chkScriviFileLog;
    QTimer* tmrTX;

protected:
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void IntestaGriglia();
    void LoadDebugGrid();
    void AggiornaRiga(int linea, bool evidenzia);
    void TickPoll();
    void Prosegui();
    void GuastoPorta();
    void NuovoValoreScritto(int riga, const QString& testo);

    progetto::TabellaDebugProgetto* tabella_ = nullptr;
    Ambiente amb_;
    SerialLine porta_;
    std::unique_ptr<debug::PollDebugger> poll_;
    debug::LogDebugger log_;
    QSocketNotifier* notifica_ = nullptr;
    QTimer* scadenza_;
    bool inChiusura_ = false;
};

}  // namespace parvela::device::ui
