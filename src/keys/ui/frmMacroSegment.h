#pragma once
// "Impostazioni Macro SEGMENT": the two parameters of a seven-segment macro of a physical key.
#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "catalogue/ConfigurazioneTerminale.h"
#include "keys/MacroSegment.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace parvela::tasti::ui {

class frmMacroSegment : public QDialog {
    Q_OBJECT
public:
    // `pressione`: the press macro's parameters, else the release macro's.
    frmMacroSegment(bool pressione, const std::string& p1, const std::string& p2, std::vector<std::string> indirizzi,
                    QWidget* parent = nullptr);

    // After OK: the texts to store.
    std::string Parametro1() const { return p1_; }
    std::string Parametro2() const { return p2_; }
    ParametriSegment Stato() const;

    void ChangeLangMacroSegment();

private:
    void Conferma();

    bool pressione_;
    std::vector<std::string> indirizzi_;
    std::string p1_, p2_;
    std::array<QLabel*, 5> lblTitle_{};
    std::array<QCheckBox*, 8> chkSegment_{};
    std::array<QRadioButton*, 2> optOnOff_{}, optConsecutivi_{}, optShowLedPeriodi_{};
    QComboBox* cmbAddressLed_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdAnnulla_ = nullptr;
};

// Shows the options modally on the loaded terminal's DATA words; true with p1 and p2 set on OK.
bool MostraMacroSegment(QWidget* parent, const catalogo::StatoTerminale& terminale, bool pressione, std::string& p1,
                        std::string& p2);

}  // namespace parvela::tasti::ui
