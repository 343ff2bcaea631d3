/*
 * Shows the ladder symbols one area at a time in a three-column grid and lets the user edit their
 * names and comments. The grid is only a view: MostraArea fills it from the model m_, and a cell
 * edit goes back through the itemChanged handler to the entry whose index is stored in the row's
 * first cell. Saving, searching and closing are passed on to the model. Apri keeps a single
 * modeless window, connects the model to the document through callbacks, and has the window closed
 * when another project takes the document's place.
 */
#include "ladder/ui/frmEditSimbolico.h"
#include "project/DocumentoProgetto.h"

#include <algorithm>

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/Testo.h"
#include "common/ui/CasellaRicerca.h"
#include "common/ui/TestoUi.h"
#include "ladder/StatoLadder.h"
#include "ladder/ui/SupportoDialoghi.h"
#include "project/Progetto.h"
#include "project/ui/DocumentoQt.h"

namespace parvela::ladder::ui {

using comune::ui::TestoUi;

namespace {

// The edit box over a symbol or comment cell limits typing only: it opens on the cell's text whole.
class DelegatoSimboli : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The limit has to be set before the base class fills the box, because QLineEdit cuts a text
    // longer than its maxLength. With a limit of 20 and a stored text of 25 characters the box
    // accepts 25, so opening a cell and leaving it loses nothing.
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override {
        if (auto* casella = qobject_cast<QLineEdit*>(editor)) {
            const int massimo = indice.column() == 1 ? EditorSimboli::kMaxSimboloTipato : EditorSimboli::kMaxCommentoTipato;
            casella->setMaxLength(std::max<int>(massimo, static_cast<int>(indice.data(Qt::EditRole).toString().size())));
        }
        QStyledItemDelegate::setEditorData(editor, indice);
    }
};

}  // namespace

// Builds the window and fills it with area 0. The model has no callbacks yet at this point; Apri
// assigns them after construction.
frmEditSimbolico::frmEditSimbolico(std::vector<RecordSimbolo>& tabella, EditorSimboli::Terminale t, QWidget* padre)
    : QDialog(padre), m_(tabella, t) {
    setObjectName("frmEditSimbolico");
    comune::ui::Didascalia(this, 530, {}, "windowTitle");
    setModal(false);
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
    auto* titolo = comune::ui::Didascalia(new QLabel(this), 529);

    griglia_ = new QTableWidget(0, 3, this);
    griglia_->setObjectName("MSHElenco");
    griglia_->verticalHeader()->hide();
    griglia_->setSelectionBehavior(QAbstractItemView::SelectItems);
    griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia_->setColumnWidth(0, 100);
    griglia_->setColumnWidth(1, 167);
    comune::ui::DidascalieColonne(griglia_, {158, 578, 561});
    griglia_->horizontalHeader()->setStretchLastSection(true);
    griglia_->setItemDelegate(new DelegatoSimboli(griglia_));
    griglia_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);

    auto* aree = comune::ui::Didascalia(new QGroupBox(this), 556, " :", "title");
    auto* lAree = new QGridLayout(aree);
    for (int i = 0; i < 12; ++i) {
        opzioni_[i] = new QRadioButton(EditorSimboli::Aree()[static_cast<size_t>(i)].titolo, aree);
        opzioni_[i]->setObjectName(QString("optSimbolico_%1").arg(i));
        // Two columns of six: area 8 goes to row 2 of column 1.
        lAree->addWidget(opzioni_[i], i % 6, i / 6);
        // clicked comes from the user only, not from setChecked, which is why Attiva calls
        // MostraArea itself.
        connect(opzioni_[i], &QRadioButton::clicked, this, [this, i] { MostraArea(i); });
    }
    auto* cerca = comune::ui::Didascalia(new QGroupBox(this), 542, {}, "title");
    cerca->setObjectName("FrameCerca");
    auto* lCerca = new QHBoxLayout(cerca);
    lCerca->addWidget(comune::ui::Didascalia(new QLabel(cerca), 677));
    txtCerca_ = new QLineEdit(cerca);
    txtCerca_->setObjectName("txtCerca");
    comune::ui::CasellaRicerca(txtCerca_);
    lCerca->addWidget(txtCerca_);
    auto* cmdCerca = comune::ui::Didascalia(new QPushButton(cerca), 542, " [ENTER]");
    cmdCerca->setObjectName("cmdCerca");
    // With autoDefault off on the three buttons, QDialog finds none of them to press on Enter, so
    // Enter searches without also saving or closing.
    cmdCerca->setAutoDefault(false);
    lCerca->addWidget(cmdCerca);
    auto* salva = comune::ui::Didascalia(new QPushButton(this), 378, " [F5]");
    salva->setObjectName("cmdSalva");
    salva->setAutoDefault(false);
    auto* chiudi = comune::ui::Didascalia(new QPushButton(this), 326, " [ESC]", "text", true);
    chiudi->setObjectName("cmdChiudi");
    chiudi->setAutoDefault(false);

    auto* destra = new QVBoxLayout;
    destra->addWidget(aree);
    destra->addWidget(cerca);
    destra->addStretch();
    destra->addWidget(salva);
    destra->addWidget(chiudi);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(griglia_, 1);
    corpo->addLayout(destra);
    auto* l = new QVBoxLayout(this);
    l->addWidget(titolo);
    l->addLayout(corpo);
    resize(900, 490);

    connect(cmdCerca, &QPushButton::clicked, this, [this] { Cerca(); });
    connect(salva, &QPushButton::clicked, this, [this] { m_.Salva(); });
    connect(chiudi, &QPushButton::clicked, this, &QDialog::close);
    connect(griglia_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        // itemChanged also fires for the changes MostraArea makes; without this check, filling the
        // grid would write the shown texts back into the model as edits.
        if (riempiendo_) return;
        // The entry is found by the index kept in column 0, not by the row number, since a row
        // only gives the position within the area shown.
        const QVariant voce = griglia_->item(it->row(), 0)->data(Qt::UserRole);
        if (!voce.isValid()) return;  // the empty row of an area without entries stores nothing
        const size_t i = voce.toULongLong();
        const std::string testo = AByte(it->text());
        if (it->column() == 2) {
            m_.ImpostaCommento(i, testo);
        } else if (!m_.ImpostaSimbolo(i, testo)) {
            // Emptying the cell of a refused symbol would raise itemChanged again, so the grid's
            // signals are blocked until the handler returns.
            const QSignalBlocker b(griglia_);
            it->setText(QString());
            return;
        }
        // The cell shows what is kept (the blanks that end a text are not).
        const std::string& tenuto = it->column() == 2 ? m_.commenti[i] : m_.simboli[i];
        // If "abc " is typed and the model keeps "abc", the two differ and the cell is rewritten
        // as "abc".
        if (tenuto != testo) {
            const QSignalBlocker b(griglia_);
            it->setText(DaByte(tenuto));
        }
    });
    // F5 saves and Enter searches wherever the focus is; the focused control then gets the key too.
    PrevisioneTasti(this, [this](QKeyEvent* e) {
        // Combinations with Shift, Ctrl or Alt go on to the focused control. The keypad modifier
        // is not in the mask, so the keypad's Enter searches too.
        if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
        if (e->key() == Qt::Key_F5) {
            m_.Salva();
            return true;
        }
        // Enter is not consumed, so a cell being edited still receives it and can commit its text.
        // F5 and Esc return true and stop here.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) Cerca();
        if (e->key() == Qt::Key_Escape) {
            // Going through close() reaches closeEvent, and with it m_.Chiudi(), instead of
            // leaving Esc to QDialog's own reject().
            close();
            return true;
        }
        return false;
    });

    const std::array<bool, 12> visibili = [this] {
        std::array<bool, 12> v{};
        for (int i = 0; i < 12; ++i) v[static_cast<size_t>(i)] = m_.Visibile(i);
        return v;
    }();
    // A hidden button keeps its index, so the number passed to MostraArea is the area number
    // whichever buttons are visible.
    for (int i = 0; i < 12; ++i) opzioni_[i]->setVisible(visibili[static_cast<size_t>(i)]);
    Attiva();
}

// Runs at construction and again at every Apri, so asking for a window that is already open takes
// it back to area 0.
void frmEditSimbolico::Attiva() {
    m_.Attiva();
    opzioni_[0]->setChecked(true);
    MostraArea(0);
}

// The model is told first, while the window still exists; a window made by Apri is deleted once
// the close is accepted.
void frmEditSimbolico::closeEvent(QCloseEvent* e) {
    m_.Chiudi();
    QDialog::closeEvent(e);
}

void frmEditSimbolico::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // Once another project has replaced the one the window was opened on, the counter no longer
    // equals progetto_ (say 4 against 3) and the model is not refreshed from a table that is no
    // longer its own.
    if (documento_ && documento_->Sostituzioni() != progetto_) return;
    // When the window becomes active again, the grid is rebuilt only if Aggiorna reports a change,
    // and on the area already shown.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_.Aggiorna()) MostraArea(area_);
}

// Rebuilds the grid for one area. riempiendo_ must stay true from the first change to the last, so
// that the itemChanged handler ignores them.
void frmEditSimbolico::MostraArea(int area) {
    area_ = area;
    riempiendo_ = true;
    const std::vector<size_t> voci = m_.Voci(area);
    griglia_->clearContents();
    // At least one row remains: five entries give five rows, none gives one blank row.
    griglia_->setRowCount(std::max<int>(1, static_cast<int>(voci.size())));
    for (int r = 0; r < static_cast<int>(voci.size()); ++r) {
        const size_t i = voci[static_cast<size_t>(r)];
        auto* indirizzo = new QTableWidgetItem();
        indirizzo->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // This index links the row to m_.simboli and m_.commenti; the itemChanged handler reads it
        // back to know which entry was edited.
        indirizzo->setData(Qt::UserRole, static_cast<qulonglong>(i));
        griglia_->setItem(r, 0, indirizzo);
        griglia_->setItem(r, 1, new QTableWidgetItem(DaByte(m_.simboli[i])));
        griglia_->setItem(r, 2, new QTableWidgetItem(DaByte(m_.commenti[i])));
    }
    for (int r = 0; r < static_cast<int>(voci.size()); ++r) {
        griglia_->item(r, 0)->setText(DaByte(m_.Indirizzo(voci[static_cast<size_t>(r)])));
        for (int c = 0; c < 3; ++c) griglia_->item(r, c)->setTextAlignment(Qt::AlignCenter);
    }
    if (voci.empty()) {
        auto* vuota = new QTableWidgetItem();
        vuota->setFlags(Qt::ItemIsEnabled);
        // The handler reads the first cell of the edited row without a null check, so the blank
        // row needs an item here. It carries no index, and that is how the handler knows there is
        // nothing to store.
        griglia_->setItem(0, 0, vuota);
    }
    riempiendo_ = false;
}

void frmEditSimbolico::Cerca() {
    const int riga = m_.Cerca(area_, AByte(txtCerca_->text()));
    // A row outside the grid leaves the view where it is. A match is only scrolled to the top;
    // selection and focus do not change.
    if (riga >= 0 && riga < griglia_->rowCount())
        griglia_->scrollToItem(griglia_->item(riga, 0), QAbstractItemView::PositionAtTop);
}

frmEditSimbolico* frmEditSimbolico::Apri(QWidget* padre, progetto::DocumentoProgetto& documento) {
    // The QPointer turns null when the closed window is deleted, and the next call then builds a
    // new one. While a window is open it is reused, and padre and documento are not looked at.
    static QPointer<frmEditSimbolico> aperto;
    if (!aperto) {
        StatoLadder& stato = LadderDi(documento);
        const catalogo::ConfigurazioneTerminale& c = documento.Terminale().ConfigurazioneTerminale;
        EditorSimboli::Terminale t;
        // The values are compared in upper case: "none" turns the LED flag off and "8" turns it
        // on. CANopen works the other way round and needs an explicit "YES".
        t.led = comune::Maiuscolo(c.Leds) != "NONE";
        t.ingressi = comune::Maiuscolo(c.Inputs) != "NONE";
        t.uscite = comune::Maiuscolo(c.Outputs) != "NONE";
        t.canOpen = comune::Maiuscolo(c.Can_Open) == "YES";
        t.interpretato = catalogo::LadderInterpretato(documento.Terminale());
        aperto = new frmEditSimbolico(stato.TabellaSimboli, t, padre);
        aperto->setAttribute(Qt::WA_DeleteOnClose);
        aperto->documento_ = &documento;
        aperto->progetto_ = documento.Sostituzioni();
        EditorSimboli& m = aperto->Modello();
        // The callbacks hold references to the document and its ladder state, so both must outlive
        // the window.
        m.salvaPrecedenti = [&stato] { SalvaSimboliPrecedenti(stato); };
        m.propagaSimboli = [&documento] { PropagaSimboli(documento); };
        m.ripristinaPrecedenti = [&stato](const std::vector<std::string>& p) { RipristinaSimboliPrecedenti(stato, p); };
        m.modifica = [&documento](const std::function<void()>& modifica) { return EseguiModificaLadder(documento, modifica); };
        // Its copy is of this project's table: another project taking its place (open, new, receive)
        // ends the window, its unsaved edits and the propagation of saved ones with it, so that one
        // project's symbols are never written into another's table.
        if (progetto::ui::DocumentoQt* d = progetto::ui::DocumentoQt::Di(padre)) {
            QPointer<frmEditSimbolico> finestra = aperto;
            // The callback may run after the window has been deleted, hence the guarded pointer.
            // salvato has to be cleared before close(), because closing runs m_.Chiudi() straight
            // away.
            d->AllaSostituzione(aperto, [finestra] {
                if (!finestra) return;
                finestra->m_.salvato = false;
                finestra->close();
            });
        }
    }
    // Reached by new and reused windows alike, and for a new one only after the callbacks are in
    // place.
    aperto->Attiva();
    aperto->show();
    aperto->raise();
    aperto->activateWindow();
    return aperto;
}

}  // namespace parvela::ladder::ui
