#pragma once
#include <QDialog>
#include <functional>
#include <string>

#include "device/EEprom.h"
#include "device/Trasmissione.h"
#include "platform/SerialLine.h"
#include "project/DocumentoProgetto.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace parvela::device::ui {

// Reads a range of the terminal's EEPROM into a dump file, or writes a range from one. The window
// blocks the rest of the program while it is open but runs in the program's own event loop; a
// transfer waits for the terminal with the window still answering, so Cancel reaches it.
class frmEEprom : public QDialog, public VistaTrasferimento {
    Q_OBJECT
public:
    // `scrittura`: the window serves a write (else a read).
    frmEEprom(const progetto::DocumentoProgetto& documento, bool scrittura, QWidget* parent = nullptr);
    ~frmEEprom() override;

    // Asks for the dump file: the save dialog for a read, the open dialog for a write. Empty: the
    // user gave up. Tests answer it.
    std::function<std::string(bool scrittura, const std::string& cartella)> sceltaFile;

    void ChangeLangEEprom();
    void RiempiListeIndirizzi();
    UnitaEEprom Unita() const;
    ListaEEprom Lista() const;
    bool InCorso() const { return inCorso_; }
    platform::SerialLine& Porta() { return porta_; }

    QLabel* lblSpiegazione;
    QLabel* Lbl1[3];
    QLabel* LblInfo[2];
    QLabel* lblWordIni;
    QComboBox* cmbWordIni;
    QLabel* lblWordFin;
    QComboBox* cmbWordFin;
    QLabel* lblTitolo;
    QProgressBar* PBar1;
    QLabel* LblPerc;
    QRadioButton* optByteWord[2];
    QPushButton* cmdStart;
    QPushButton* cmdAnnulla;
    QLabel* StBarEEprom;

    // VistaTrasferimento
    void Info(int indice, const std::string& testo) override;
    void Percentuale(const std::string& p) override;
    void Barra(int minimo, int massimo, int valore) override;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;  // Esc and the close box are Cancel
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Start();
    void Annulla();
    void Modificato(QComboBox* box);
    void Allinea(QComboBox* box);
    void Colore(QComboBox* box, bool allineato);
    void Abilita(bool abilitato);
    std::string SceltaDialogo(bool scrittura, const std::string& cartella);

    const progetto::DocumentoProgetto& documento_;
    bool scrittura_;
    bool inCorso_ = false;
    bool interrotto_ = false;
    platform::SerialLine porta_;
};

}  // namespace parvela::device::ui
