#pragma once
#include <QDialog>
#include <memory>

#include "ladder/RicercaLadder.h"
#include "ladder/ui/SupportoDialoghi.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace parvela::ladder::ui {

// The find and replace window (modeless): every button reads the options as they stand.
class frmTrova : public QDialog {
    Q_OBJECT
public:
    // Over the ladder state of `documento`, its replacements edits of it.
    frmTrova(CProgetto& programma, VistaRicerca& vista, progetto::DocumentoProgetto& documento, QWidget* padre = nullptr);
    RicercaLadder& Ricerca() { return r_; }
    void Comando(const QString& chiave);

private:
    void LoadTrova1();
    void LeggiOpzioni();
    InterazioneQt interazione_;
    ContestoDialoghi c_;
    RicercaLadder r_;
    QComboBox* cmbTrova_[3];
    QLabel* lblTrova2_;
    QLabel* lblTrova4_;
    QLineEdit* txtTesto_;
    QLineEdit* txtSostituisci_;
    QCheckBox* chkTrovaParole_;
    QCheckBox* chkMaiuscole_;
    QAction* sostituisci_ = nullptr;
    QAction* sostituisciTutto_ = nullptr;
    const CProgetto& p_;
};

// Go to network (modal): by name or title, or picked from the list.
class frmVaiaNet : public QDialog {
    Q_OBJECT
public:
    frmVaiaNet(const CProgetto& programma, std::function<void(int32_t)> apri, QWidget* padre = nullptr);

private:
    const CProgetto& p_;
    std::function<void(int32_t)> apri_;
    // The entry last picked from the list: its name and title tell apart two networks of one name.
    std::string sceltoNome_, sceltoTitolo_;
};

}  // namespace parvela::ladder::ui
