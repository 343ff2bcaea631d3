#pragma once
// The print selection: which sections go on paper, the page and alarm ranges, and the whole ladder
// or one network. Every opening starts from all sections and the full ranges.
#include <QDialog>
#include <array>

#include "print/SceltaStampa.h"
#include "print/SelezioneStampa.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace parvela::stampa::ui {

class frmPrint : public QDialog {
    Q_OBJECT
public:
    explicit frmPrint(OfferteStampa offerte, QWidget* padre = nullptr);

    // The choice as the print button stored it; Confermata is false after any other way out.
    const SelezioneStampa& Selezione() const { return selezione_; }

    void ChangeLangPrint();
    void AnalizzaTerminale();

    std::array<QCheckBox*, 11> chkPrint{};
    std::array<QComboBox*, 2> cmbPage{}, cmbAllarmi{};
    std::array<QRadioButton*, 2> optPrintLad{};
    std::array<QPushButton*, 2> cmdStampa{};
    QComboBox* cmbListNet = nullptr;
    QGroupBox *frmParvela = nullptr, *frmLadder = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;

private:
    void Spunta(int box);
    void Stampa();

    OfferteStampa offerte_;
    SelezioneStampa selezione_;
};

}  // namespace parvela::stampa::ui
