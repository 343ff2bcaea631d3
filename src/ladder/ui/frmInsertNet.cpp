/*
 * Holds two small modal dialogs: one edits the title, comment and mask of a network, the other
 * asks where something is to be inserted. The first works on the caller's network by reference but
 * changes it only when accepted, so cancelling leaves it as it was. The second changes nothing
 * itself; its answer is read through Scelta after it has closed.
 */
#include "ladder/ui/frmInsertNet.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/TestoUi.h"
#include "ladder/GestioneNetwork.h"
#include "ladder/ui/SupportoDialoghi.h"

namespace parvela::ladder::ui {

using comune::ui::TestoUi;


frmInsertNet::frmInsertNet(CNetwork& n, QWidget* padre) : QDialog(padre), n_(n) {
    setObjectName("frmInsertNet");
    setWindowTitle(TestoUi(558));
    // The name is shown in a label, so it cannot be edited here.
    auto* nome = new QLabel(DaByte(n.Nome), this);
    nome->setObjectName("lblNome_1");
    nome->setStyleSheet("QLabel { background: #ffffc0; font-weight: bold; border: 1px solid gray; }");
    txtTitolo_ = new QLineEdit(DaByte(n.Titolo), this);
    txtTitolo_->setObjectName("txtTitolo");
    txtTitolo_->setMaxLength(55);
    txtTitolo_->setAlignment(Qt::AlignCenter);
    txtTitolo_->setToolTip(DaByte(n.Titolo));
    txtCommento_ = new QLineEdit(DaByte(n.Commento), this);
    txtCommento_->setObjectName("txtCommento");
    txtCommento_->setMaxLength(75);
    txtCommento_->setAlignment(Qt::AlignCenter);
    txtCommento_->setToolTip(DaByte(n.Commento));
    chkCommentato_ = new QCheckBox(TestoUi(820), this);
    chkCommentato_->setObjectName("chkCommentato");
    chkCommentato_->setChecked(n.Commentato);
    auto* campi = new QFormLayout;
    campi->addRow(TestoUi(159) + " : ", nome);
    campi->addRow(TestoUi(560) + " : ", txtTitolo_);
    campi->addRow(TestoUi(561) + " : ", txtCommento_);
    campi->addRow(QString(), chkCommentato_);
    auto* l = new QVBoxLayout(this);
    l->addLayout(campi);
    l->addWidget(OkAnnulla(this));
    resize(515, 170);
    // The lengths limit typing: a longer title or comment (read from a file, or given in the network
    // manager) is shown cut, and stays whole unless the user edits it.
    connect(txtTitolo_, &QLineEdit::textEdited, this, [this] { titoloToccato_ = true; });
    connect(txtCommento_, &QLineEdit::textEdited, this, [this] { commentoToccato_ = true; });
    // Writing waits for the accepted signal. A title of 70 characters shows its first 55: OK
    // without typing keeps all 70, while a single edit makes OK store the box's text, at most 55
    // long.
    connect(this, &QDialog::accepted, this, [this] {
        if (titoloToccato_) n_.Titolo = AByte(txtTitolo_->text());
        if (commentoToccato_) n_.Commento = AByte(txtCommento_->text());
        // Needs no flag like the texts, since the check box shows the whole value and writing it
        // back loses nothing.
        n_.Commentato = chkCommentato_->isChecked();
    });
}

// Blocks until the dialog closes. By the time it returns true, the network already holds the new
// values.
bool ApriImpostazioniNetwork(QWidget* padre, CNetwork& network) {
    frmInsertNet f(network, padre);
    return f.exec() == QDialog::Accepted;
}

// The mode only selects the texts; the two choices and their order are the same for each mode.
frmInsRowNet::frmInsRowNet(ModoInserimento modo, QWidget* padre) : QDialog(padre) {
    setObjectName("frmInsRowNet");
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    const TestiInserimento t = TestiDialogoInserimento(modo);
    setWindowTitle(QString::fromStdString(t.titolo));
    auto* l = new QVBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
        // Button 0 means here and button 1 means at the end; Scelta relies on this order.
        optInsRowNet_[i] = new QRadioButton(QString::fromStdString(i == 0 ? t.qui : t.inFondo), this);
        optInsRowNet_[i]->setObjectName(QString("optInsRowNet_%1").arg(i));
        l->addWidget(optInsRowNet_[i]);
    }
    // One button is checked from the start, so OK always has a choice to report.
    optInsRowNet_[1]->setChecked(true);
    l->addWidget(OkAnnulla(this));
}

// Meaningful once the dialog has closed. OK with the first button checked gives {true, false}, and
// with the second {true, true}. After a cancel the first member is false and the second should be
// ignored.
SceltaInserimento frmInsRowNet::Scelta() const {
    return {result() == QDialog::Accepted, !optInsRowNet_[0]->isChecked()};
}

}  // namespace parvela::ladder::ui
