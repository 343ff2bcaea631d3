#pragma once
// The expansion-input dialog: type and enabling of each expansion module, the analog DATA start of
// an analog module, and the display unit and readers on the expansion network. It works on a copy of
// the project's expansion lists and stores it on OK.
#include <QDialog>

#include "project/DocumentoProgetto.h"

class QComboBox;
class QCheckBox;
class QLineEdit;
class QTableWidget;

namespace parvela::progetto::ui {

class frmConfigInputs : public QDialog {
    Q_OBJECT
public:
    frmConfigInputs(DocumentoProgetto& documento, bool arm, int ultimoIndiceData, QWidget* parent = nullptr);

    const IngressiDomotica& Lavoro() const { return lavoro_; }

private:
    int Selezionata() const;  // 1-based; 0 none
    void SceltaEspansione();
    void SceltaTipo();
    void AggiornaGrigliaStringhe();
    void VisualizzaDataAnalogiche();
    void Ok();

    DocumentoProgetto& documento_;
    bool arm_ = false;
    bool caricamento_ = false;
    IngressiDomotica lavoro_;
    QComboBox* espa_ = nullptr;
    QComboBox* tipo_ = nullptr;
    QCheckBox* abilita_ = nullptr;
    QLineEdit* data_ = nullptr;
    QTableWidget* griglia_ = nullptr;
};

}  // namespace parvela::progetto::ui
