/*
 * Declares a dialog whose three fixed rows of widgets mirror the three rows of its model.
 */
#pragma once
#include <QDialog>
#include <array>

#include "ladder/ModelloTimCnt.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace parvela::ladder::ui {

// The timer and counter dialog over its logic; OK writes the component.
class frmTimCnt : public QDialog {
    Q_OBJECT
public:
    frmTimCnt(ContestoDialoghi& contesto, CComponente& componente, bool timer, QWidget* padre = nullptr);
    ModelloTimCnt& Modello() { return m_; }
    void reject() override;

private:
    void Mostra();
    struct Riga {
        // The row's widgets in column order, shown or hidden together; the pointers below are in
        // this list too.
        std::vector<QWidget*> controlli;
        QLineEdit* dato = nullptr;
        QLineEdit* simbolo = nullptr;
        QPushButton* sfoglia = nullptr;
        QPushButton* scrivi = nullptr;
    };
    ModelloTimCnt m_;
    // Held by reference until OK, so the component must outlive the dialog.
    CComponente& comp_;
    std::array<Riga, 3> righe_;
    QLineEdit* txtCommento_;
    QCheckBox* chkCommentato_;
    QRadioButton* optDECHEX_[2];
};

}  // namespace parvela::ladder::ui
