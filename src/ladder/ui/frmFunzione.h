/*
 * Declares the dialog that edits one function component. The choices are held in a model and
 * written to the component on OK, so the widgets are just a view of it.
 */
#pragma once
#include <QDialog>
#include <array>
#include <memory>

#include "ladder/ModelloFunzione.h"
#include "ladder/ui/SupportoDialoghi.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace parvela::ladder::ui {

// The function box dialog over its logic; OK writes the component.
class frmFunzione : public QDialog {
    Q_OBJECT
public:
    frmFunzione(ContestoDialoghi& contesto, CComponente& componente, const std::string& etichettaPannello,
                QWidget* padre = nullptr);
    ModelloFunzione& Modello() { return m_; }

    // Tells the model of the cancellation before closing.
    void reject() override;

private:
    void Mostra();
    // The widgets of one operand row, in the same order as the model's rows.
    struct Riga {
        QWidget* controlli[7]{};
        QLineEdit* dato = nullptr;
        QLineEdit* simbolo = nullptr;
        QPushButton* sfoglia = nullptr;
        QPushButton* scrivi = nullptr;
        QLabel* hex = nullptr;
    };
    ModelloFunzione m_;
    // Held by reference, so the component must outlive the dialog.
    CComponente& comp_;
    QListWidget* lstTipoFunzioni_;
    QListWidget* lstElencoFunzioni_;
    QLineEdit* txtSelectFunz_;
    QLabel* txtFunzione_;
    std::array<Riga, 4> righe_;
    QRadioButton* optDECHEX_[2];
    QCheckBox* chkRefresh_;
    QCheckBox* chkCommentato_;
    QLineEdit* txtCommento_;
};

}  // namespace parvela::ladder::ui
