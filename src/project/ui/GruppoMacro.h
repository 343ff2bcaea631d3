#pragma once
// One macro group of a key-macro dialog (press or release): the macro list, the address or printer
// port, the value, the PLC address and the port, over the group of a GruppiMacro. Both key dialogs use
// it; a dialog that has the seven-segment options gives the settings button its action.
#include <QGroupBox>
#include <functional>

#include "project/RegoleMacro.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace parvela::progetto::ui {

// A number typed into `box` past `limite` would be cut down to it without a word and do something else
// on the terminal: the box gets back `prima` and the message names the field (its caption `campo`,
// when it has one) and the limit. True when refused.
bool RifiutaOltreIlLimite(QLineEdit* box, const QString& battuto, const QString& prima, std::int64_t limite,
                          const QString& campo = {});

class GruppoMacro : public QGroupBox {
    Q_OBJECT
public:
    // Group g (0 press, 1 release); the controls are named as the dialogs' control arrays ("cmbMacro_0",
    // "txtIndirizzo_1", "cmbCom_2" for the press group's printer port ...).
    GruppoMacro(GruppiMacro& gruppi, int g, QWidget* parent = nullptr);

    // Shows the group as the model has it, storing nothing.
    void Carica();
    void ChangeLang();
    // The settings button's action; without one the button never shows.
    std::function<void(int g)> impostazioni;

private:
    std::string MacroDelGruppo() const;

    GruppiMacro& gruppi_;
    int g_;
    bool inCaricamento_ = false;
    QComboBox* cmbMacro_ = nullptr;
    QLineEdit* txtIndirizzo_ = nullptr;
    QLineEdit* txtValore_ = nullptr;
    QComboBox* cmbStampante_ = nullptr;
    QComboBox* cmbCom_ = nullptr;
    QComboBox* cmbIndPlc_ = nullptr;
    QLabel* lblParametro_[2] = {};
    QLabel* lblMultiPlc_ = nullptr;
    QLabel* lblMultiPorta_ = nullptr;
    QPushButton* cmdImpostazioni_ = nullptr;
};

}  // namespace parvela::progetto::ui
