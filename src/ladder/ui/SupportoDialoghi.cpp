/*
 * Builds the pieces that ladder dialogs share: a key filter, OK and cancel buttons, a command bar,
 * the two buttons of an operand row, and the modal questions behind InterazioneDialoghi.
 * PrevisioneTasti puts one FiltroTasti on a dialog and its child widgets, so a single callback
 * sees a key before the focused control does. The widgets made here belong to the parent passed
 * in, while the modal dialogs live on the stack for one question.
 */
#include "ladder/ui/SupportoDialoghi.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QEvent>
#include <QToolBar>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>

#include "common/Codifica.h"
#include "common/ui/TestoUi.h"
#include "ladder/ui/frmElenco.h"

namespace parvela::ladder::ui {

using comune::ui::TestoUi;

using comune::ui::TestoUi;


// setText raises textChanged but not textEdited, so a redraw that comes through here does not set
// off the handlers CollegaRiga connects to typing.
void ImpostaTesto(QLineEdit* casella, const QString& testo) {
    if (casella->text() != testo) casella->setText(testo);
}

namespace {
class FiltroTasti : public QObject {
public:
    FiltroTasti(QWidget* finestra, std::function<bool(QKeyEvent*)> tasto)
        : QObject(finestra), finestra_(finestra), tasto_(std::move(tasto)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        // A box shown over the dialog is a child window of its own: its Enter closes the box and must
        // not press the dialog's OK again.
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->window() != finestra_) return false;
        if (e->type() == QEvent::KeyPress) return tasto_(static_cast<QKeyEvent*>(e));
        // Controls created later, such as the edit box a table opens over a cell, are picked up
        // here; without this their keys would bypass the callback.
        if (e->type() == QEvent::ChildAdded)
            if (auto* c = static_cast<QChildEvent*>(e)->child(); c && c->isWidgetType()) Segui(c);
        return false;
    }
    // Covers the whole subtree, parent first. Skipping non-widgets loses no control, since widgets
    // placed in a layout are children of the widget that owns the layout.
    void Segui(QObject* o) {
        o->installEventFilter(this);
        for (QObject* c : o->children())
            if (c->isWidgetType()) Segui(c);
    }

private:
    QWidget* finestra_;
    std::function<bool(QKeyEvent*)> tasto_;
};
}  // namespace

void PrevisioneTasti(QDialog* finestra, std::function<bool(QKeyEvent*)> tasto) {
    // The filter is a child of the dialog and is deleted with it, so whatever the callback
    // captures must live as long as the dialog.
    auto* f = new FiltroTasti(finestra, std::move(tasto));
    f->Segui(finestra);
}

QDialogButtonBox* OkAnnulla(QDialog* d, QPushButton** ok) {
    auto* b = new QDialogButtonBox(d);
    QPushButton* pulsante = b->addButton("OK", QDialogButtonBox::AcceptRole);
    pulsante->setObjectName("cmdOk");
    pulsante->setDefault(true);
    QPushButton* annulla = b->addButton(TestoUi(318), QDialogButtonBox::RejectRole);
    annulla->setObjectName("cmdAnnulla");
    // An autoDefault button takes over Enter when it gets the focus; switched off here, Enter
    // stays with OK.
    annulla->setAutoDefault(false);
    QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
    if (ok) *ok = pulsante;
    else QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
    return b;
}

QToolBar* BarraComandi(QWidget* padre, const char* nome, std::initializer_list<Comando> comandi,
                       std::function<void(const QString&)> esegui) {
    auto* barra = new QToolBar(padre);
    barra->setObjectName(nome);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const Comando& c : comandi) {
        if (!c.chiave) {
            barra->addSeparator();
            continue;
        }
        QAction* a = barra->addAction(c.testo);
        a->setObjectName(c.chiave);
        // The key is copied into a QString held by the connection, because the list of commands is
        // gone by the time a button is pressed.
        const QString chiave = c.chiave;
        QObject::connect(a, &QAction::triggered, padre, [esegui, chiave] { esegui(chiave); });
    }
    return barra;
}

// Row 1, for example, gets the captions [F3] and [CTRL+F3] and the name cmdSfogliaDati_1. The
// captions only announce the keys: no shortcut is set here, so the dialog has to handle them.
BottoniRiga CreaBottoniRiga(QWidget* padre, int n) {
    BottoniRiga b{new QPushButton(TestoUi(175) + QString("[F%1]").arg(n + 2), padre),
                  new QPushButton(TestoUi(992) + QString("[CTRL+F%1]").arg(n + 2), padre)};
    b.sfoglia->setObjectName(QString("cmdSfogliaDati_%1").arg(n));
    b.scrivi->setObjectName(QString("cmdScriviSimb_%1").arg(n));
    b.sfoglia->setAutoDefault(false);
    b.scrivi->setAutoDefault(false);
    return b;
}

// Subtracting 2 gives the operand row: F4 returns 4, which is row 2.
int TastoFunzione(int tasto) {
    switch (tasto) {
        case Qt::Key_F2: return 2;
        case Qt::Key_F3: return 3;
        case Qt::Key_F4: return 4;
        case Qt::Key_F5: return 5;
        default: return 0;
    }
}

SceltaElenco InterazioneQt::Scegli(const std::vector<std::string>& voci, const std::string& operando,
                                   const std::string& simbolo) {
    frmElenco f(padre_);
    f.Riempi(voci);
    return f.Scegli(operando, simbolo);
}

std::optional<std::string> InterazioneQt::ChiediTesto(int idPrompt, int idTitolo, const std::string& predefinito,
                                                      const std::string& aggiunta) {
    QInputDialog d(padre_);
    d.setObjectName("InputBox");
    d.setWindowTitle(TestoUi(idTitolo));
    d.setLabelText(TestoUi(idPrompt) + QString::fromStdString(aggiunta));
    d.setTextValue(DaByte(predefinito));
    d.setCancelButtonText(TestoUi(318));  // Qt's own caption would stay English under every language
    // Cancelling gives nullopt, which callers can tell apart from an empty text confirmed with OK.
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return AByte(d.textValue());
}

}  // namespace parvela::ladder::ui
