#pragma once
// The external-variable window: over the options dialog, it edits the external variables of
// terminals without CAN (with their poll period) or the CAN configuration variables, and the COM
// recovery time on home-automation terminals.
#include <QDialog>

#include "project/ui/EditorVarEsterne.h"

namespace parvela::progetto::ui {

class frmVarExternal : public QDialog {
    Q_OBJECT
public:
    // `a.lista` is the window's mode; `domotica` shows the COM recovery time.
    frmVarExternal(DocumentoProgetto& documento, const AmbienteVarEsterne& a, bool domotica, QWidget* parent = nullptr);

    EditorVarEsterne* Editor() const { return editor_; }

private:
    void Ok();

    DocumentoProgetto& documento_;
    EditorVarEsterne* editor_ = nullptr;
    bool domotica_ = false;
    bool arm_ = false;
    bool configurazione_ = false;
    int numeroPorte_ = 1;
};

}  // namespace parvela::progetto::ui
