#pragma once
// The picture-list editor of OBJ and BIT_OBJ variables: one strip of pictures, or two (bit value 1
// above, 0 below), with insert, add, remove, extract, the one size every picture is scaled to, and
// the apply that writes the list into the project.
#include <QDialog>
#include <QTimer>
#include <memory>

#include "graphic/ListaImmagini.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace parvela::progetto::ui {
class DocumentoQt;
}

namespace parvela::grafico::ui {

class StrisciaImmagini;

class frmEditObj : public QDialog {
    Q_OBJECT
public:
    // `oggetto`: the selected object of the current page (1-based), whose size the list takes.
    frmEditObj(progetto::ui::DocumentoQt& documento, VariabileImmagini variabile, int oggetto, QWidget* parent = nullptr);
    ~frmEditObj() override;

    const EditorListaImmagini& Editor() const { return *editor_; }
    // The variable editor's maximum field after an apply of an OBJ list (empty before).
    std::string Massimo() const { return editor_->Massimo(); }

    void InserisciImmagine(bool aggiungi);
    void RimuoviImmagine();
    void EstraiImmagine();
    // Writes the list into the project; false when nothing could be written (no project page).
    void RichiestaApplicaModifiche();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Ridisegna();
    void AttivaStriscia(int s);
    void LeggiDimensioni();

    progetto::ui::DocumentoQt& documento_;
    std::unique_ptr<EditorListaImmagini> editor_;
    int oggetto_;
    StrisciaImmagini* strisce_[2];
    QLabel* imgSel_;
    QScrollBar* HScroll1_;
    QLineEdit* txtTotImg_;
    QLineEdit* txtIndice_;
    QComboBox* cmbLarghezza_;
    QComboBox* cmbAltezza_;
    QTimer Timer1_;
};

}  // namespace parvela::grafico::ui
