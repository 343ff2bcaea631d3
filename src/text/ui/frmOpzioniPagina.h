#pragma once
// The page options dialog: the name, the option bits, the alarm bell's corner and the colours of the
// current page or alarm. A view over the logic: OK and the colour copy reach the project as edits.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>

#include "text/OpzioniPagina.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace parvela::text::ui {

class frmOpzioniPagina : public QDialog {
public:
    using Modifica = std::function<void(const std::function<void(progetto::ModelloProgetto&)>&)>;
    // `modifica` applies an edit to the project (through its document); `p` is read at load.
    frmOpzioniPagina(const progetto::ModelloProgetto& p, const ModelloOpzioni& modello, bool allarmi, int offsetLingua,
                     Modifica modifica, QWidget* genitore = nullptr);

    // The colour picker: the colour chosen from the one given; nullopt when nothing was chosen.
    std::function<std::optional<uint32_t>(uint32_t)> ScegliColore;

    const StatoOpzioni& Stato() const { return stato_; }
    void ChangeLangOpzioniPagina();

    QFrame* Frame1 = nullptr;
    QLabel* lblInsegna = nullptr;
    QLineEdit* txtPagina = nullptr;
    QCheckBox* chkOpzioni[4] = {};
    QLabel* lblPosAlr = nullptr;
    QRadioButton* optPosAlr[4] = {};
    QPushButton* cmdOpzioni[2] = {};
    QPushButton *cmdBackAlarm = nullptr, *cmdCornice = nullptr, *cmdColoreSfondo = nullptr, *cmdForeScritta = nullptr;
    QLabel *shpBackAlarm = nullptr, *shpCornice = nullptr, *shpColoreSfondo = nullptr, *shpForeScritta = nullptr;
    QPushButton* cmdCopiaColori = nullptr;

protected:
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;

private:
    void Colore(QPushButton* pulsante, QLabel* campione, uint32_t& variabile);
    void SalvaAttributiPagina();
    void Copia();
    // The dialog's controls into the state the logic stores.
    void LeggiControlli();

    ModelloOpzioni modello_;
    StatoOpzioni stato_;
    int offsetLingua_;
    Modifica modifica_;
    QWidget* campanella_ = nullptr;
};

}  // namespace parvela::text::ui
