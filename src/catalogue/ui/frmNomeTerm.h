#pragma once
#include <QDialog>
#include <string>

class QComboBox;
class QPushButton;

namespace parvela::catalogo::ui {

// Picks the terminal model of a received image whose type code is unknown; OK sets the model line.
class frmNomeTerm : public QDialog {
    Q_OBJECT
public:
    explicit frmNomeTerm(QWidget* parent = nullptr);
    QComboBox* cmbNomeTerm;
    QPushButton* cmdOK;
    // "Model=" and the name chosen; empty until OK.
    const std::string& LineaModello() const { return linea_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::string linea_;
};

}  // namespace parvela::catalogo::ui
