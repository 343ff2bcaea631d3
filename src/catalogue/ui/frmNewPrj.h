#pragma once
#include <QDialog>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace parvela::catalogo::ui {

// The picture of a model in the model pictures (1..51), by name compared without letter case;
// models without a picture of their own get 25.
int NumeroImmagineModello(const std::string& modello);

// The new-project dialog: a terminal model from Parvela.cfg, a project name and, for a model with
// a PLC, instruction list or ladder. OK hands the choice to `creazione`; Annulla restores the
// current project's model section.
class frmNewPrj : public QDialog {
    Q_OBJECT
public:
    explicit frmNewPrj(QWidget* parent = nullptr);

    QComboBox* cmbTerminale;
    QLineEdit* txtProgetto;
    QRadioButton* optProgrammazione[2];
    QLabel* imgTerminale;
    QPushButton* cmdNuovoProgetto[2];  // 0 OK, 1 Annulla

    void ChangeLangNewPrj();
    // The creation of the project; the dialog hides itself before the creation asks anything more.
    std::function<void(const std::string& lineaModello, const std::string& nome, bool ladder)> creazione;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The model box's text as the catalogue writes it.
    std::string ModelloScelto() const;
    void ClickTerminale();
    void Ok();
};

// The model's picture: the shipped picture when there is one, else one drawn with the model's name.
QPixmap ImmagineModello(const std::string& modello, QSize dimensioni);

}  // namespace parvela::catalogo::ui
