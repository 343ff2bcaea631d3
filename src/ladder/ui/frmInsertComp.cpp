/*
 * Edits the address, symbol, comment and state of one component through a model. Typing an address
 * or a symbol goes to the model at each keystroke, and Mostra then redraws the fields, as either
 * one can change the other. Toolbar buttons and keys share one path, Comando, so both behave
 * alike. OK writes the component only if the model accepts, and reject tells the model to cancel
 * before the window closes.
 */
#include "ladder/ui/frmInsertComp.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/ui/TestoUi.h"
#include "ladder/ui/SupportoDialoghi.h"

namespace parvela::ladder::ui {

using comune::ui::TestoUi;

namespace {
// Text numbers of the symbol box's tooltip: the normal one, and the one for a symbol without an
// address.
constexpr int kSimboloCercato = 8205, kSimboloIgnoto = 8206;
}  // namespace

// The component and the current tool are loaded last, once the widgets that Mostra fills exist.
frmInsertComp::frmInsertComp(ContestoDialoghi& c, CComponente& comp, int strumento, QWidget* padre)
    : QDialog(padre), m_(c), comp_(comp) {
    setObjectName("frmInsertComp");
    setWindowTitle(TestoUi(581));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // Commands are dispatched on the buttons' key texts, the same in every language.
    QToolBar* barra = BarraComandi(this, "ToolbarComp",
                                   {{"Annulla", TestoUi(318) + " [ ESC ]"},
                                    {"OK", "OK [ ENTER ]"},
                                    {nullptr, {}},
                                    {"Sfoglia...", TestoUi(175) + " [ F3 ]"},
                                    {"Scrivi Simbolico", TestoUi(991) + " [ F4 ]"},
                                    {"Salva Commento", TestoUi(920) + " [ F5 ]"}},
                                   [this](const QString& chiave) { Comando(chiave); });

    txtIndirizzo_ = new QLineEdit(this);
    txtIndirizzo_->setObjectName("txtIndirizzo");
    txtIndirizzo_->setMaxLength(20);
    txtIndirizzo_->setAlignment(Qt::AlignCenter);
    txtIndirizzo_->setStyleSheet("QLineEdit { background: #ffffc0; font-weight: bold; }");
    txtNomeSimb_ = new QLineEdit(this);
    txtNomeSimb_->setObjectName("txtNomeSimb");
    txtNomeSimb_->setMaxLength(20);
    txtNomeSimb_->setAlignment(Qt::AlignCenter);
    txtCommento_ = new QLineEdit(this);
    txtCommento_->setObjectName("txtCommento");
    txtCommento_->setMaxLength(40);
    txtCommento_->setAlignment(Qt::AlignCenter);
    auto* campi = new QFormLayout;
    campi->addRow(TestoUi(158) + " : ", txtIndirizzo_);
    campi->addRow(TestoUi(578) + " : ", txtNomeSimb_);
    campi->addRow(TestoUi(561) + " : ", txtCommento_);

    auto* stati = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        // The captions are consecutive texts: buttons 0, 1 and 2 use 567, 568 and 569. The button
        // index is also the value stored as the state.
        optStato_[i] = new QRadioButton(TestoUi(567 + i), this);
        optStato_[i]->setObjectName(QString("optStato_%1").arg(i));
        stati->addWidget(optStato_[i]);
        connect(optStato_[i], &QRadioButton::clicked, this, [this, i] { m_.stato = i; });
    }
    chkCommentato_ = new QCheckBox(TestoUi(820), this);
    chkCommentato_->setObjectName("chkCommentato");
    stati->addStretch();
    stati->addWidget(chkCommentato_);
    // This signal also fires on program changes, so Mostra blocks it while setting the box.
    connect(chkCommentato_, &QCheckBox::toggled, this, [this](bool v) { m_.commentato = v; });

    auto* l = new QVBoxLayout(this);
    l->setMenuBar(barra);
    setMinimumWidth(barra->sizeHint().width() + 24);  // every command stays on the bar
    l->addLayout(campi);
    l->addLayout(stati);

    // Raised by the user's typing and not by setText, so the redraw of this field does not come
    // back here as a new address.
    connect(txtIndirizzo_, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_.CambiaIndirizzo(AByte(t));
        Mostra();
    });
    // Works the other way round: the symbol typed may find an address, or leave it empty when no
    // operand bears that symbol.
    connect(txtNomeSimb_, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_.CambiaSimbolo(AByte(t));
        Mostra();
    });
    // No redraw here, as storing the comment changes no other field.
    connect(txtCommento_, &QLineEdit::textEdited, this, [this](const QString& t) { m_.commento = AByte(t); });

    // The five keys act whatever the modifiers and wherever the focus is.
    PrevisioneTasti(this, [this](QKeyEvent* e) {
        // Returning true claims the key, so Escape and Enter go through Comando instead of the
        // dialog's default handling. Other keys return false and reach the focused field.
        switch (e->key()) {
            case Qt::Key_Escape: Comando("Annulla"); return true;
            case Qt::Key_Return:
            case Qt::Key_Enter: Comando("OK"); return true;
            case Qt::Key_F3: Comando("Sfoglia..."); return true;
            case Qt::Key_F4: Comando("Scrivi Simbolico"); return true;
            case Qt::Key_F5: Comando("Salva Commento"); return true;
            default: return false;
        }
    });

    m_.Carica(comp_, strumento);
    Mostra();
}

// Runs one command by its key. The redraw at the end follows every branch, so what the model
// changed is shown even when OK is refused and the window stays open.
void frmInsertComp::Comando(const QString& chiave) {
    if (chiave == "Annulla") {
        reject();
    } else if (chiave == "OK") {
        // QDialog::accept is reached only after the model has written the component.
        if (m_.Ok(comp_)) QDialog::accept();
    } else if (chiave == "Sfoglia...") {
        m_.Sfoglia();
    } else if (chiave == "Scrivi Simbolico") {
        m_.ScriviSimbolo();
    } else if (chiave == "Salva Commento") {
        m_.SalvaCommento();
    }
    Mostra();
}

// Reached from Comando as well as from QDialog when the window is closed, so the model's Annulla
// runs in each case.
void frmInsertComp::reject() {
    m_.Annulla();
    QDialog::reject();
}

// Copies the model to the widgets, and must follow any change made to the model by code.
void frmInsertComp::Mostra() {
    ImpostaTesto(txtIndirizzo_, DaByte(m_.indirizzo));
    ImpostaTesto(txtNomeSimb_, DaByte(m_.simbolo));
    ImpostaTesto(txtCommento_, DaByte(m_.commento));
    // The symbol box finds operands by their symbols: a symbol that no operand bears leaves no
    // address, and the address typed again shows that operand's own symbol. The box says so in red,
    // with the way a symbol is given, rather than let the text go without a word.
    const bool ignoto = !m_.simbolo.empty() && m_.indirizzo.empty();
    // A filled symbol with an empty address counts as unknown. With both empty, as before any
    // typing, the normal tooltip and colour stay.
    txtNomeSimb_->setToolTip(TestoUi(ignoto ? kSimboloIgnoto : kSimboloCercato));
    // The empty style sheet takes the red away again once the symbol finds an operand or is
    // cleared.
    txtNomeSimb_->setStyleSheet(ignoto ? "QLineEdit { color: #c00000; }" : "");
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker b(optStato_[i]);
        // State 0 can always be chosen; states 1 and 2 only when the model's fronti is set.
        optStato_[i]->setEnabled(i == 0 || m_.fronti);
        // Checking one button releases the others, because radio buttons under the same parent
        // exclude each other. The pass that checks the model's state therefore settles all three.
        optStato_[i]->setChecked(m_.stato == i);
    }
    const QSignalBlocker b(chkCommentato_);
    chkCommentato_->setChecked(m_.commentato);
}

}  // namespace parvela::ladder::ui
