/*
 * Runs a modal list of entries and hands back the operand and symbol of the highlighted one.
 * Riempi has to load the rows before Scegli is called, because Scegli looks for the caller's
 * operand among the rows already there. Confirming by button or double click goes through
 * SceltaOperando, which stores the pair in scelta_ before the window closes. Any other way out
 * gives the caller's own pair back.
 */
#include "ladder/ui/frmElenco.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/TestoUi.h"
#include "ladder/ui/SupportoDialoghi.h"

namespace parvela::ladder::ui {

using comune::ui::TestoUi;

frmElenco::frmElenco(QWidget* padre) : QDialog(padre) {
    setObjectName("frmElenco");
    setWindowTitle(TestoUi(547));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lstElenco_ = new QListWidget(this);
    lstElenco_->setObjectName("lstElenco");
    QFont f = lstElenco_->font();
    f.setBold(true);
    lstElenco_->setFont(f);
    lstElenco_->setStyleSheet("QListWidget { background: #e0ffff; }");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOk");
    ok->setDefault(true);
    auto* annulla = new QPushButton(TestoUi(318), this);
    annulla->setObjectName("cmdAnnulla");
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(ok);
    bottoni->addWidget(annulla);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lstElenco_);
    l->addLayout(bottoni);
    setFixedSize(320, 360);
    connect(ok, &QPushButton::clicked, this, [this] {
        SceltaOperando();
        accept();
    });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstElenco_, &QListWidget::itemDoubleClicked, this, [this] {
        SceltaOperando();
        accept();
    });
}

// Replaces the rows. The row text is all that is kept of an entry, and DividiVoce later splits it
// back into operand and symbol.
void frmElenco::Riempi(const std::vector<std::string>& voci) {
    lstElenco_->clear();
    for (const std::string& v : voci) lstElenco_->addItem(DaByte(v));
}

void frmElenco::SceltaOperando() {
    // The highlighted row, which opening the list sets: OK takes what the user sees chosen.
    const QListWidgetItem* voce = lstElenco_->currentItem();
    // Qt can make a row current without selecting it, so both are checked. Returning early keeps
    // the pair that Scegli preset.
    if (!voce || !voce->isSelected() || voce->text().isEmpty()) return;
    auto [operando, simbolo] = DividiVoce(AByte(voce->text()));
    scelta_.operando = operando;
    scelta_.simbolo = simbolo;
}

void frmElenco::EvidenziaVoce(const std::string& operando) {
    // Only the caller's own operand: OK with no row chosen leaves the caller's field as it was.
    for (int i = 0; i < lstElenco_->count(); ++i)
        if (DividiVoce(AByte(lstElenco_->item(i)->text())).first == operando) {
            lstElenco_->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
            return;
        }
}

SceltaElenco frmElenco::Scegli(const std::string& operando, const std::string& simbolo) {
    scelta_ = {false, operando, simbolo};
    // The caller's operand highlighted when the list has it.
    EvidenziaVoce(operando);
    // When not accepted, the first member is true and the pair comes from the arguments, not from
    // scelta_.
    if (exec() != QDialog::Accepted) return {true, operando, simbolo};
    return scelta_;
}

}  // namespace parvela::ladder::ui
