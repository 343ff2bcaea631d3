/*
 * Lets the user pick a function by category, by list entry or by typed code, and fill in up to
 * four operand rows. The values live in the model m_: a widget signal passes the user's action to
 * it, and Mostra then copies the model back to the widgets, since one choice can change many of
 * them. The check boxes and the comment write straight to the model without a redraw. OK asks the
 * model to write the component, while leaving by reject tells it to cancel first.
 */
#include "ladder/ui/frmFunzione.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/ui/TestoUi.h"

namespace parvela::ladder::ui {

using comune::ui::TestoUi;

namespace {
// Builds the object name of a repeated widget: Numerato("txtDato", 2) gives "txtDato_2".
QString Numerato(const char* nome, int n) { return QString("%1_%2").arg(nome).arg(n); }
}  // namespace

// Builds the widgets and connections first and loads the component last, because Mostra touches
// every widget created here.
frmFunzione::frmFunzione(ContestoDialoghi& c, CComponente& comp, const std::string& etichetta, QWidget* padre)
    : QDialog(padre), m_(c), comp_(comp) {
    setObjectName("frmFunzione");
    setWindowTitle(TestoUi(549));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* intro = new QLabel(TestoUi(552), this);
    lstTipoFunzioni_ = new QListWidget(this);
    lstTipoFunzioni_->setObjectName("lstTipoFunzioni");
    for (int id : ModelloFunzione::TestiCategorie()) lstTipoFunzioni_->addItem(TestoUi(id));
    lstElencoFunzioni_ = new QListWidget(this);
    lstElencoFunzioni_->setObjectName("lstElencoFunzioni");
    txtSelectFunz_ = new QLineEdit(this);
    txtSelectFunz_->setObjectName("txtSelectFunz");
    txtSelectFunz_->setMaxLength(2);
    // With the length limit of 2 this admits an empty box or one or two digits, so the model must
    // cope with an empty code while the user is retyping.
    txtSelectFunz_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), txtSelectFunz_));
    txtFunzione_ = new QLabel(this);
    txtFunzione_->setObjectName("txtFunzione");
    txtFunzione_->setFrameShape(QFrame::Panel);

    auto* liste = new QHBoxLayout;
    liste->addWidget(lstTipoFunzioni_);
    liste->addWidget(lstElencoFunzioni_);
    auto* codice = new QHBoxLayout;
    auto* lblCodice = new QLabel(TestoUi(545), this);
    codice->addWidget(lblCodice);
    codice->addWidget(txtSelectFunz_);
    codice->addWidget(new QLabel(TestoUi(551) + " : ", this));
    codice->addWidget(txtFunzione_, 1);

    auto* griglia = new QGridLayout;
    for (int n = 0; n < 4; ++n) {
        Riga& r = righe_[static_cast<size_t>(n)];
        auto* lblDato = new QLabel(TestoUi(550) + " " + QString::number(n + 1), this);
        lblDato->setObjectName(Numerato("lblDato", n));
        auto* lblIndirizzo = new QLabel(TestoUi(158) + " : ", this);
        r.dato = new QLineEdit(this);
        r.dato->setObjectName(Numerato("txtDato", n));
        r.dato->setMaxLength(20);
        auto* lblSimbolico = new QLabel(TestoUi(578) + " : ", this);
        r.simbolo = new QLineEdit(this);
        r.simbolo->setObjectName(Numerato("txtSimbolico", n));
        r.simbolo->setMaxLength(20);
        const BottoniRiga b = CreaBottoniRiga(this, n);
        r.sfoglia = b.sfoglia;
        r.scrivi = b.scrivi;
        r.hex = new QLabel("Hex", this);
        r.hex->setObjectName(Numerato("lblHex", n));
        // The seven widgets in grid columns 0 to 6, shown and hidden together. The "Hex" label in
        // column 7 stays out of the array because it has a further condition of its own.
        QWidget* tutti[7] = {lblDato, lblIndirizzo, r.dato, lblSimbolico, r.simbolo, r.sfoglia, r.scrivi};
        for (int i = 0; i < 7; ++i) {
            r.controlli[i] = tutti[i];
            griglia->addWidget(tutti[i], n, i);
        }
        griglia->addWidget(r.hex, n, 7);
        CollegaRiga(this, m_, n, r.dato, r.simbolo, b, [this] { Mostra(); });
        // The operand is handed over when editing ends (Enter or loss of focus), not at each
        // keystroke, so the redraw does not disturb a half-typed operand.
        connect(r.dato, &QLineEdit::editingFinished, this, [this, n] {
            m_.EsciDato(n);
            Mostra();
        });
    }

    auto* basi = new QHBoxLayout;
    basi->addWidget(new QLabel(TestoUi(1007), this));
    for (int i = 0; i < 2; ++i) {
        optDECHEX_[i] = new QRadioButton(i == 0 ? "DEC" : "HEX", this);
        optDECHEX_[i]->setObjectName(Numerato("optDECHEX", i));
        basi->addWidget(optDECHEX_[i]);
        // The clicked signal comes from the user's action and not from setChecked, so Mostra can
        // set the buttons without choosing a base again. Index 1 is HEX.
        connect(optDECHEX_[i], &QRadioButton::clicked, this, [this, i] {
            m_.ScegliBase(i == 1);
            Mostra();
        });
    }
    chkRefresh_ = new QCheckBox(TestoUi(586), this);
    chkRefresh_->setObjectName("chkRefresh");
    chkCommentato_ = new QCheckBox(TestoUi(820), this);
    chkCommentato_->setObjectName("chkCommentato");
    basi->addStretch();
    basi->addWidget(chkRefresh_);
    basi->addWidget(chkCommentato_);
    // Unlike clicked, toggled also fires when code changes the box, which is why Mostra blocks the
    // signals of both check boxes.
    connect(chkRefresh_, &QCheckBox::toggled, this, [this](bool v) { m_.refresh = v; });
    connect(chkCommentato_, &QCheckBox::toggled, this, [this](bool v) { m_.commentato = v; });

    auto* commento = new QHBoxLayout;
    commento->addWidget(new QLabel(TestoUi(561) + " : ", this));
    txtCommento_ = new QLineEdit(this);
    txtCommento_->setObjectName("txtCommento");
    txtCommento_->setMaxLength(40);
    commento->addWidget(txtCommento_);
    connect(txtCommento_, &QLineEdit::textEdited, this, [this](const QString& t) { m_.commento = AByte(t); });

    QPushButton* ok = nullptr;
    auto* bottoni = OkAnnulla(this, &ok);
    connect(ok, &QPushButton::clicked, this, [this] {
        // When the model refuses, Ok returns false and the window stays open with the user's
        // entries.
        if (m_.Ok(comp_)) QDialog::accept();
    });

    auto* l = new QVBoxLayout(this);
    l->addWidget(intro);
    l->addLayout(liste);
    l->addLayout(codice);
    l->addLayout(griglia);
    l->addLayout(basi);
    l->addLayout(commento);
    l->addWidget(bottoni);

    // Connected after the categories were added, so filling the list does not count as a choice.
    // Mostra then rebuilds the entry list from the model.
    connect(lstTipoFunzioni_, &QListWidget::currentRowChanged, this, [this](int i) {
        m_.ClickCategoria(i);
        Mostra();
    });
    connect(lstElencoFunzioni_, &QListWidget::currentRowChanged, this, [this](int i) {
        m_.ClickVoce(i);
        Mostra();
    });
    // The textEdited signal reports typing only. Text set by the program does not raise it, so the
    // redraw cannot start another code change.
    connect(txtSelectFunz_, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_.CambiaCodice(AByte(t));
        Mostra();
    });

    // F2..F5 browse rows 0..3, with Ctrl they write the row's symbol; a hidden row's key does nothing.
    PrevisioneTasti(this, [this](QKeyEvent* e) {
        const int f = TastoFunzione(e->key());
        if (!f) return false;
        // F2 is row 0, so F4 gives 4 - 2 = row 2. The index is valid only while f lies between 2
        // and 5, as righe_ has four entries.
        Riga& r = righe_[static_cast<size_t>(f - 2)];
        // Returning true marks the key as handled even though no button is clicked.
        if (r.sfoglia->isHidden()) return true;
        (e->modifiers() & Qt::ControlModifier ? r.scrivi : r.sfoglia)->click();
        return true;
    });

    // Must follow the widget setup above: the first Mostra shows what Carica read from the
    // component.
    m_.Carica(comp_, etichetta);
    Mostra();
}

// QDialog also sends Escape and the closing of the window here, so the model hears of the
// cancellation on those paths too, before the dialog ends.
void frmFunzione::reject() {
    m_.Annulla();
    QDialog::reject();
}

// Copies the whole model to the widgets. Signals are blocked wherever a program change would
// otherwise look like a user choice and call the model again.
void frmFunzione::Mostra() {
    {
        const QSignalBlocker b(lstTipoFunzioni_);
        lstTipoFunzioni_->setCurrentRow(m_.categoria);
    }
    {
        // Emptying and refilling the list changes its current row. Unblocked, that would reach
        // ClickVoce with rows the user did not choose and call Mostra again from within itself.
        const QSignalBlocker b(lstElencoFunzioni_);
        lstElencoFunzioni_->clear();
        for (const std::string& v : m_.voci) lstElencoFunzioni_->addItem(DaByte(v));
        lstElencoFunzioni_->setCurrentRow(m_.voce);
    }
    ImpostaTesto(txtSelectFunz_, DaByte(m_.codice));
    txtFunzione_->setText(DaByte(m_.mnemonico));
    txtFunzione_->setToolTip(DaByte(m_.mnemonico));
    for (size_t n = 0; n < 4; ++n) {
        Riga& r = righe_[n];
        const RigaOperando& mr = m_.righe[n];
        // The hidden state set here is also what the function keys test before clicking a row's
        // button.
        for (QWidget* w : r.controlli) w->setVisible(mr.visibile);
        r.hex->setVisible(mr.visibile && mr.hex);
        ImpostaTesto(r.dato, DaByte(mr.dato));
        ImpostaTesto(r.simbolo, DaByte(mr.simbolo));
    }
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker b(optDECHEX_[i]);
        // The two buttons exclude each other, and Qt ignores unchecking the one that is checked.
        // Going from DEC to HEX, the first pass changes nothing and the second checks HEX, which
        // releases DEC.
        optDECHEX_[i]->setChecked(m_.hex == (i == 1));
    }
    // Only HEX can be disabled; DEC stays available whatever the function.
    optDECHEX_[1]->setEnabled(m_.hexAbilitato);
    {
        const QSignalBlocker b(chkRefresh_);
        chkRefresh_->setChecked(m_.refresh);
        chkRefresh_->setEnabled(m_.refreshAbilitato);
    }
    {
        const QSignalBlocker b(chkCommentato_);
        chkCommentato_->setChecked(m_.commentato);
    }
    ImpostaTesto(txtCommento_, DaByte(m_.commento));
}

}  // namespace parvela::ladder::ui
