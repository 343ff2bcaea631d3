#pragma once
#include <QDialog>

class QComboBox;
class QPushButton;

namespace parvela::catalogo::ui {

// Picks the terminal model of a received image whose type code is unknown; OK writes the model line.
class frmNomeTerm : public QDialog {
    Q_OBJECT
public:
    explicit frmNomeTerm(QWidget* parent = nullptr);
    QComboBox* cmbNomeTerm;
    QPushButton* cmdOK;

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace parvela::catalogo::ui
