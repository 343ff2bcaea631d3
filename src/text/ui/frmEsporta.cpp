/*
 * Lets the user pick one of the project's languages and gives it back as a number. The constructor
 * fills the list in the order received, and that position alone ties a row to its language. OK and
 * Cancel just end the dialog with accept or reject; Lingua() reads the list whichever was pressed.
 */
#include "text/ui/frmEsporta.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Codifica.h"
#include "common/ui/TestoUi.h"

namespace parvela::text::ui {

using comune::ui::TestoUi;

frmEsporta::frmEsporta(const std::vector<std::string>& lingue, QWidget* padre) : QDialog(padre) {
    setObjectName("frmEsporta");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* v = new QVBoxLayout(this);
    lblTitolo = new QLabel(this);
    lblTitolo->setObjectName("lblTitolo");
    cmbLingue = new QComboBox(this);
    cmbLingue->setObjectName("cmbLingue");
    for (const std::string& l : lingue) cmbLingue->addItem(QString::fromStdString(comune::DaSingoloByte(l)));
    cmbLingue->setCurrentIndex(0);
    cmdOk = new QPushButton("OK", this);
    cmdOk->setObjectName("cmdOk");
    cmdOk->setDefault(true);
    cmdAnnulla = new QPushButton(this);
    cmdAnnulla->setObjectName("cmdAnnulla");
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOk);
    pulsanti->addWidget(cmdAnnulla);
    v->addWidget(lblTitolo);
    v->addWidget(cmbLingue);
    v->addLayout(pulsanti);
    v->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    ChangeLangEsporta();
}

// The list counts from 0 and languages from 1, so the third row gives 3. An empty list has index
// -1 and gives 0, which is no language.
int frmEsporta::Lingua() const { return cmbLingue->currentIndex() + 1; }

void frmEsporta::ChangeLangEsporta() {
    setWindowTitle(TestoUi(247));
    lblTitolo->setText(TestoUi(687));
    cmdAnnulla->setText(TestoUi(318));
}

}  // namespace parvela::text::ui
