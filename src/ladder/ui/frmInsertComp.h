/*
 * Declares the dialog for one contact or coil, whose fields mirror a model that is written to the
 * component on OK.
 */
#pragma once
#include <QDialog>

#include "ladder/ModelloContatto.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QToolBar;

namespace parvela::ladder::ui {

// The contact and coil dialog over its logic; OK writes the component.
class frmInsertComp : public QDialog {
    Q_OBJECT
public:
    frmInsertComp(ContestoDialoghi& contesto, CComponente& componente, int strumentoCorrente, QWidget* padre = nullptr);
    ModelloContatto& Modello() { return m_; }
    void reject() override;

private:
    void Comando(const QString& chiave);
    void Mostra();
    ModelloContatto m_;
    // Held by reference, so the component must outlive the dialog.
    CComponente& comp_;
    QLineEdit* txtIndirizzo_;
    QLineEdit* txtNomeSimb_;
    QLineEdit* txtCommento_;
    // The index of the checked button equals the model's stato, 0 to 2.
    QRadioButton* optStato_[3];
    QCheckBox* chkCommentato_;
};

}  // namespace parvela::ladder::ui
