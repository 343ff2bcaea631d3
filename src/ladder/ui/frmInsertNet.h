#pragma once
#include <QDialog>

#include "ladder/Ladder.h"
#include "ladder/ui/DialoghiLadder.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace parvela::ladder::ui {

// Title, comment and mask of one network; OK writes them.
class frmInsertNet : public QDialog {
    Q_OBJECT
public:
    frmInsertNet(CNetwork& network, QWidget* padre = nullptr);

private:
    CNetwork& n_;
    QLineEdit* txtTitolo_;
    QLineEdit* txtCommento_;
    bool titoloToccato_ = false, commentoToccato_ = false;  // edited by the user
    QCheckBox* chkCommentato_;
};

// Shows frmInsertNet modally; true when OK was pressed.
bool ApriImpostazioniNetwork(QWidget* padre, CNetwork& network);

// Where a row, a column or a network is inserted: here or at the end (chosen when it opens).
class frmInsRowNet : public QDialog {
    Q_OBJECT
public:
    frmInsRowNet(ModoInserimento modo, QWidget* padre = nullptr);
    SceltaInserimento Scelta() const;

private:
    QRadioButton* optInsRowNet_[2];
};

}  // namespace parvela::ladder::ui
