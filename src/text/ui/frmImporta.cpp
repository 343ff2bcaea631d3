/*
 * Collects what an import needs: a file path, and either the name of a new language or the number
 * of an existing one to overwrite. The two radio buttons decide which of the two inputs is
 * enabled, through Opzione(), and which answer counts, through Sovrascrivi(). The path lives in
 * percorso_ and is replaced when the browse callback returns one. Ok() checks the answers before
 * accepting; the caller's getters read the controls directly, so they must be called while the
 * dialog exists.
 */
#include "text/ui/frmImporta.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/ui/TestoUi.h"

namespace parvela::text::ui {

using comune::ui::TestoUi;

namespace {
// Message shown when a new language is asked for without a name.
constexpr int kMsgNomeLingua = 9794;
}

frmImporta::frmImporta(const std::vector<std::string>& lingue, const std::string& percorso,
                       std::function<std::string()> sfoglia, QWidget* padre)
    : QDialog(padre), percorso_(percorso), sfoglia_(std::move(sfoglia)) {
    setObjectName("frmImporta");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    const auto nome = [](QWidget* w, const char* n) {
        w->setObjectName(n);
        return w;
    };
    lblTitolo2 = new QLabel(this);
    nome(lblTitolo2, "lblTitolo2");
    lblFile = new QLabel(QString::fromStdString(percorso_), this);
    nome(lblFile, "lblFile");
    lblFile->setWordWrap(true);
    lblFile->setMinimumWidth(360);
    lblFile->setFrameShape(QFrame::StyledPanel);
    cmdSfoglia = new QPushButton(this);
    nome(cmdSfoglia, "cmdSfoglia");
    lblTitolo = new QLabel(this);
    nome(lblTitolo, "lblTitolo");
    optAggiungi = new QRadioButton(this);
    nome(optAggiungi, "optAggiungi");
    txtAggiungi = new QLineEdit(this);
    nome(txtAggiungi, "txtAggiungi");
    // Limits the text as typed; NomeNuova() trims and converts it afterwards.
    txtAggiungi->setMaxLength(16);
    optSovrascrivi = new QRadioButton(this);
    nome(optSovrascrivi, "optSovrascrivi");
    cmbLingue = new QComboBox(this);
    nome(cmbLingue, "cmbLingue");
    for (const std::string& l : lingue) cmbLingue->addItem(QString::fromStdString(comune::DaSingoloByte(l)));
    cmbLingue->setCurrentIndex(0);
    cmdOk = new QPushButton("OK", this);
    nome(cmdOk, "cmdOk");
    cmdOk->setDefault(true);
    cmdAnnulla = new QPushButton(this);
    nome(cmdAnnulla, "cmdAnnulla");

    auto* v = new QVBoxLayout(this);
    v->addWidget(lblTitolo2);
    auto* file = new QHBoxLayout;
    file->addWidget(lblFile, 1);
    file->addWidget(cmdSfoglia);
    v->addLayout(file);
    v->addWidget(lblTitolo);
    auto* g = new QGridLayout;
    g->addWidget(optAggiungi, 0, 0);
    g->addWidget(txtAggiungi, 0, 1);
    g->addWidget(optSovrascrivi, 1, 0);
    g->addWidget(cmbLingue, 1, 1);
    v->addLayout(g);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOk);
    pulsanti->addWidget(cmdAnnulla);
    v->addLayout(pulsanti);
    v->setSizeConstraint(QLayout::SetFixedSize);

    // Checked before the signals are connected, so Opzione() has to be called by hand to set the
    // first enabled state.
    optAggiungi->setChecked(true);
    Opzione();
    // One click toggles both buttons, so Opzione() runs twice; it reads the current state each
    // time and ends with the same result.
    connect(optAggiungi, &QRadioButton::toggled, this, [this] { Opzione(); });
    connect(optSovrascrivi, &QRadioButton::toggled, this, [this] { Opzione(); });
    connect(cmdSfoglia, &QPushButton::clicked, this, [this] {
        // An empty answer, or no callback at all, leaves the former path and its label as they
        // were.
        const std::string scelto = sfoglia_ ? sfoglia_() : std::string();
        if (scelto.empty()) return;
        percorso_ = scelto;
        lblFile->setText(QString::fromStdString(percorso_));
    });
    connect(cmdOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    ChangeLangImporta();
}

bool frmImporta::Sovrascrivi() const { return optSovrascrivi->isChecked(); }
// Has a meaning only when Sovrascrivi() is true. Row 0 is language 1; an empty list gives 0.
int frmImporta::Lingua() const { return cmbLingue->currentIndex() + 1; }
// Spaces around the name are dropped before conversion, so a name made of blanks counts as empty
// in Ok().
std::string frmImporta::NomeNuova() const { return comune::ASingoloByte(txtAggiungi->text().trimmed().toStdString()); }

// Exactly one of the two inputs is enabled, following optSovrascrivi alone.
void frmImporta::Opzione() {
    cmbLingue->setEnabled(optSovrascrivi->isChecked());
    txtAggiungi->setEnabled(!optSovrascrivi->isChecked());
}

// The file is checked first, and a missing one ends the dialog as a cancel. A missing name instead
// keeps it open with the cursor in the name box, so the chosen file is not lost. When overwriting,
// the name is not looked at.
void frmImporta::Ok() {
    namespace ps = platform::Stile;
    if (percorso_.empty()) {
        // The dialog goes: the user opens it again to choose a file.
        comune::MessaggioRisorsa(140, 250, ps::Critical);
        reject();
        return;
    }
    // A language without a name could not be told apart in the language box.
    if (!Sovrascrivi() && NomeNuova().empty()) {
        comune::MessaggioRisorsa(kMsgNomeLingua, 250, ps::Exclamation);
        txtAggiungi->setFocus();
        return;
    }
    accept();
}

void frmImporta::ChangeLangImporta() {
    setWindowTitle(TestoUi(250));
    lblTitolo->setText(TestoUi(181));
    lblTitolo2->setText(TestoUi(180));
    optAggiungi->setText(TestoUi(182));
    optSovrascrivi->setText(TestoUi(183));
    cmdSfoglia->setText(TestoUi(175));
    cmdAnnulla->setText(TestoUi(318));
}

}  // namespace parvela::text::ui
