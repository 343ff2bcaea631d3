/*
 * Asks for a terminal model from a short fixed list and keeps the answer as a complete model line.
 * The constructor builds the controls without their translated texts, which are set at every show,
 * so a change of language is picked up the next time. Showing also removes all override cursors,
 * so that a wait cursor left on by the caller does not cover the question.
 */
#include "catalogue/ui/frmNomeTerm.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/ui/DentroSchermo.h"
#include "common/ui/Dialoghi.h"
#include "common/ui/TestoUi.h"

namespace parvela::catalogo::ui {
namespace {

QString TestoNomeTerm(int n) { return comune::ui::TestoUi(n); }

constexpr int kTwipNomeTerm = 15;

}  // namespace

frmNomeTerm::frmNomeTerm(QWidget* parent) : QDialog(parent) {
    setObjectName("frmNomeTerm");
    // Twips divided by 15 give 318 by 108 pixels.
    setFixedSize(4770 / kTwipNomeTerm, 1620 / kTwipNomeTerm);
    comune::ui::SfondoGrigio(this);
    auto* l = new QVBoxLayout(this);
    auto* titolo = new QLabel(this);
    titolo->setObjectName("lblTesto_0");
    QFont f = titolo->font();
    f.setBold(true);
    f.setItalic(true);
    titolo->setFont(f);
    auto* riga = new QHBoxLayout;
    auto* scegli = new QLabel(this);
    scegli->setObjectName("lblTesto_1");
    QPalette blu = scegli->palette();
    blu.setColor(QPalette::WindowText, QColor(0, 0, 192));
    scegli->setPalette(blu);
    cmbNomeTerm = new QComboBox(this);
    cmbNomeTerm->setObjectName("cmbNomeTerm");
    for (const char* m : {"NUE_630", "NUE_780", "NUO_780", "NUY_680", "NUI_780", "NUI_2780", "HO_52", "HO_610",
                          "HOR_620", "HOR_610"})
        cmbNomeTerm->addItem(m);
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Stored before accept() so that the line is ready when the caller sees the dialog
        // accepted; closing it any other way leaves linea_ as it was.
        linea_ = "Model=" + cmbNomeTerm->currentText().toStdString();
        accept();
    });
    riga->addWidget(scegli);
    riga->addWidget(cmbNomeTerm);
    l->addWidget(titolo);
    l->addLayout(riga);
    l->addWidget(cmdOK, 0, Qt::AlignCenter);
}

void frmNomeTerm::showEvent(QShowEvent* e) {
    setWindowTitle(TestoNomeTerm(768));
    // The labels are found by the object names given in the constructor, so both places must
    // change together.
    findChild<QLabel*>("lblTesto_0")->setText(TestoNomeTerm(769));
    findChild<QLabel*>("lblTesto_1")->setText(TestoNomeTerm(770));
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // Centred on the screen, not over the window that asks.
    comune::ui::CentraNelloSchermo(*this);
    QDialog::showEvent(e);
}

}  // namespace parvela::catalogo::ui
