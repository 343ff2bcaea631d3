/*
 * Builds and runs the dialog that edits a timer or a counter through a model object. The
 * constructor lays out three rows, a comment line and the DEC/HEX choice, wires them to the model,
 * then loads the component and shows it. Values reach the widgets through Mostra, which the row
 * wiring also gets as its callback. OK closes the dialog only when the model's Ok returns true.
 */
#include "ladder/ui/frmTimCnt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/ui/TestoUi.h"
#include "ladder/ui/SupportoDialoghi.h"

namespace parvela::ladder::ui {

using comune::ui::TestoUi;

namespace {
const char* const kColori[3] = {"#ffffc0", "#c0ffc0", "#c0ffff"};
}  // namespace

frmTimCnt::frmTimCnt(ContestoDialoghi& c, CComponente& comp, bool timer, QWidget* padre)
    : QDialog(padre), m_(c, timer), comp_(comp) {
    setObjectName("frmTimCnt");
    // "Settings" and the kind, run together as the table gives them.
    setWindowTitle(TestoUi(579) + (timer ? QString(" Timer") : " " + TestoUi(580)));
    // CustomizeWindowHint with just the title hint leaves out the close button, so the user leaves
    // by the dialog's buttons or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* griglia = new QGridLayout;
    for (int n = 0; n < 3; ++n) {
        Riga& r = righe_[static_cast<size_t>(n)];
        QLabel* nome = nullptr;
        if (n == 0) {
            nome = new QLabel(timer ? QString("Timer : ") : TestoUi(580) + " : ", this);
            nome->setObjectName("lblNome");
        } else {
            nome = new QLabel(n == 1 ? TestoUi(387) : QString("Reset"), this);
            // These label numbers run one behind the row: row 1 has lblDato_0 beside txtDato_1,
            // because row 0 uses lblNome.
            nome->setObjectName(QString("lblDato_%1").arg(n - 1));
        }
        // Row 0 gets an empty label rather than none, so that each row fills the same seven
        // columns.
        auto* indirizzo = new QLabel(n == 0 ? QString() : TestoUi(158) + " : ", this);
        r.dato = new QLineEdit(this);
        r.dato->setObjectName(QString("txtDato_%1").arg(n));
        r.dato->setMaxLength(20);
        r.dato->setAlignment(Qt::AlignCenter);
        r.dato->setStyleSheet(QString("QLineEdit { background: %1; }").arg(kColori[n]));
        auto* simb = new QLabel(TestoUi(578) + " : ", this);
        r.simbolo = new QLineEdit(this);
        r.simbolo->setObjectName(QString("txtSimbolico_%1").arg(n));
        r.simbolo->setMaxLength(20);
        r.simbolo->setAlignment(Qt::AlignCenter);
        const BottoniRiga b = CreaBottoniRiga(this, n);
        r.sfoglia = b.sfoglia;
        r.scrivi = b.scrivi;
        r.controlli = {nome, indirizzo, r.dato, simb, r.simbolo, r.sfoglia, r.scrivi};
        for (int i = 0; i < 7; ++i) griglia->addWidget(r.controlli[static_cast<size_t>(i)], n, i);
        CollegaRiga(this, m_, n, r.dato, r.simbolo, b, [this] { Mostra(); });
    }

    auto* commento = new QHBoxLayout;
    commento->addWidget(new QLabel(TestoUi(561) + " : ", this));
    txtCommento_ = new QLineEdit(this);
    txtCommento_->setObjectName("txtCommento");
    txtCommento_->setMaxLength(40);
    txtCommento_->setEnabled(false);
    commento->addWidget(txtCommento_);
    chkCommentato_ = new QCheckBox(TestoUi(820), this);
    chkCommentato_->setObjectName("chkCommentato");
    commento->addWidget(chkCommentato_);
    connect(chkCommentato_, &QCheckBox::toggled, this, [this](bool v) { m_.commentato = v; });

    auto* basi = new QHBoxLayout;
    basi->addWidget(new QLabel(TestoUi(1007), this));
    for (int i = 0; i < 2; ++i) {
        optDECHEX_[i] = new QRadioButton(i == 0 ? "DEC" : "HEX", this);
        optDECHEX_[i]->setObjectName(QString("optDECHEX_%1").arg(i));
        basi->addWidget(optDECHEX_[i]);
        // clicked comes from a click and not from setChecked, so Mostra can set the buttons
        // without writing hex.
        connect(optDECHEX_[i], &QRadioButton::clicked, this, [this, i] { m_.hex = i == 1; });
    }
    basi->addStretch();
    QPushButton* ok = nullptr;
    basi->addWidget(OkAnnulla(this, &ok));
    connect(ok, &QPushButton::clicked, this, [this] {
        if (m_.Ok(comp_)) QDialog::accept();
    });

    auto* l = new QVBoxLayout(this);
    l->addLayout(griglia);
    l->addLayout(commento);
    l->addLayout(basi);

    // The buttons name F2..F4 and Ctrl+F2..F4: the keys act as the buttons they name.
    PrevisioneTasti(this, [this](QKeyEvent* e) {
        const int f = TastoFunzione(e->key());
        if (!f || f > 4) return false;
        Riga& r = righe_[static_cast<size_t>(f - 2)];
        // isHidden reads the button's own flag, whether or not the dialog itself is on screen. The
        // key of a hidden row clicks nothing but still counts as handled.
        if (!r.sfoglia->isHidden()) (e->modifiers() & Qt::ControlModifier ? r.scrivi : r.sfoglia)->click();
        return true;
    });

    // These two come last: Mostra touches the widgets built above and shows what Carica put in the
    // model.
    m_.Carica(comp_);
    Mostra();
}

void frmTimCnt::reject() {
    // Escape arrives here as well, so the model is told before the dialog closes.
    m_.Annulla();
    QDialog::reject();
}

void frmTimCnt::Mostra() {
    for (size_t n = 0; n < 3; ++n) {
        for (QWidget* w : righe_[n].controlli) w->setVisible(m_.righe[n].visibile);
        ImpostaTesto(righe_[n].dato, DaByte(m_.righe[n].dato));
        ImpostaTesto(righe_[n].simbolo, DaByte(m_.righe[n].simbolo));
    }
    ImpostaTesto(txtCommento_, DaByte(m_.commento));
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker b(optDECHEX_[i]);
        // With hex false, i 0 compares false == false and checks DEC, while i 1 compares false ==
        // true and leaves HEX unchecked.
        optDECHEX_[i]->setChecked(m_.hex == (i == 1));
    }
    // toggled fires on setChecked too; blocking it keeps a redraw from writing back into the
    // model.
    const QSignalBlocker b(chkCommentato_);
    chkCommentato_->setChecked(m_.commentato);
    adjustSize();
}

}  // namespace parvela::ladder::ui
