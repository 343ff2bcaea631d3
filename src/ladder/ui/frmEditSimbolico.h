#pragma once
#include <QDialog>

#include "ladder/EditorSimboli.h"
#include "ladder/StatoLadder.h"

class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace parvela::ladder::ui {

// The symbol and comment editor (modeless, topmost) over the program's symbol table.
class frmEditSimbolico : public QDialog {
    Q_OBJECT
public:
    frmEditSimbolico(std::vector<RecordSimbolo>& tabella, EditorSimboli::Terminale terminale, QWidget* padre = nullptr);
    EditorSimboli& Modello() { return m_; }
    // Shows the window over the symbols of `stato`, the project's ladder state, or raises the one
    // already open.
    static frmEditSimbolico* Apri(QWidget* padre, progetto::DocumentoProgetto& documento);

    // Takes the table again (unsaved edits are dropped): at opening and when the command comes
    // again while the window is open.
    void Attiva();

protected:
    void closeEvent(QCloseEvent* e) override;
    // Made active again: what the table gained meanwhile is shown and kept by the next save.
    void changeEvent(QEvent* e) override;

private:
    void MostraArea(int area);
    void Cerca();
    EditorSimboli m_;
    QTableWidget* griglia_;
    QRadioButton* opzioni_[12];
    QLineEdit* txtCerca_;
    int area_ = 0;
    bool riempiendo_ = false;
    // The document whose table this is, and the project it held at opening: while it holds another
    // (a new project not confirmed yet), that one's table is not merged into this window's edits.
    const progetto::DocumentoProgetto* documento_ = nullptr;
    unsigned progetto_ = 0;
};

}  // namespace parvela::ladder::ui
