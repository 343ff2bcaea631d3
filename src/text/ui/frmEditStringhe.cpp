/*
 * Modal dialog that edits the texts of a string variable in a table. The constructor loads them
 * from the document into `griglia_`, and from then on the table's model, the delegate and the
 * commands read and write that one copy. Toolbar buttons and the keys caught by the event filter
 * meet in `Comando`, while typing into a cell goes through `AzioneCellaGriglia`. Closing passes
 * through `done`, which hands the texts to `rinvio_` when there is one and to the document
 * otherwise.
 */
#include "text/ui/frmEditStringhe.h"
#include "common/ui/Twip.h"

#include <algorithm>

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/Codifica.h"
#include "common/StatoComune.h"
#include "common/Testo.h"
#include "common/ui/TestoUi.h"
#include "text/EditorVariabile.h"
#include "text/TastiStringhe.h"
#include "text/ui/GrigliaStringheUi.h"

namespace parvela::text::ui {

using comune::ui::TestoUi;

namespace {
using comune::ui::kTwip;
}

// The order matters: the grid must be filled before `Costruisci`, whose model and column widths
// read it, and the captions come last because `ChangeLangEditStr` writes to widgets that
// `Costruisci` creates.
frmEditStringhe::frmEditStringhe(EditorVariabile& editor, progetto::DocumentoProgetto& documento, QWidget* parent,
                                 TestiRinviati* rinvio)
    : QDialog(parent), editor_(editor), documento_(documento), rinvio_(rinvio) {
    setObjectName("frmEditStringhe");
    // With CustomizeWindowHint only the hints named here apply: the dialog has a title bar but no
    // close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setCaratteri_ = static_cast<int>(comune::Val(documento.Modello().Dati.setCaratteri));
    id_ = IdentitaDaEditor(editor);
    std::vector<std::string> lingue;
    for (int l = 1; l <= progetto::Ub(documento.Modello().Lingue); ++l) lingue.push_back(documento.Modello().Lingue[size_t(l)].Nome);
    griglia_ = std::make_unique<GrigliaStringhe>(id_, lingue);
    editor_.Valori().massimo = id_.massimo;  // the corrected maximum goes back into the editor's field
    // The index returned here is kept until the end: `SalvaValoriArrayStringa` passes it back so
    // that the texts go to the same entry.
    indiceVoce_ = CaricaValoriArrayStringa(documento.Modello(), id_, *griglia_);
    // The texts held for this entry come back row by row, also when the limits changed since: the
    // rows the limits now give show them under their new labels.
    if (rinvio_ && rinvio_->griglia && StessaVoce(rinvio_->id, id_)) {
        // Only the part both grids share is copied. With 5 rows held and 3 now, rows 1 to 3 come
        // back; with 3 held and 5 now, rows 4 and 5 keep what the document gave.
        const GrigliaStringhe& tenuta = *rinvio_->griglia;
        for (int r = 1; r <= std::min(tenuta.Righe(), griglia_->Righe()); ++r)
            for (int c = 1; c <= std::min(tenuta.Colonne(), griglia_->Colonne()); ++c) griglia_->ImpostaTesto(r, c, tenuta.Testo(r, c));
    }
    Costruisci();
    ChangeLangEditStr();
}

frmEditStringhe::~frmEditStringhe() {
    // The grid reads the texts while it goes: it goes first, before the members it reads.
    delete vista_;
    // Left to the QWidget destructor, the view and model would go after `griglia_`, which the
    // model's callbacks use. Deleting a child also takes it off its parent's list, so neither is
    // deleted twice.
    delete modello_;
}

void frmEditStringhe::Costruisci() {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setFixedSize(13620 / kTwip, 5460 / kTwip);
    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(3, 0, 3, 3);
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName("Toolbar2");
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    principale->addWidget(toolbar_);
    auto pulsante = [this](const char* chiave) {
        PulsanteComando(toolbar_, pulsanti_, chiave, [this](const std::string& k) { Comando(k); });
    };
    pulsante("Esci");
    pulsante("Salva");
    pulsanti_["Salva"]->setVisible(false);
    toolbar_->addSeparator();
    for (const char* k : {"Prima", "Precedente", "Successiva", "Ultima"}) pulsante(k);
    toolbar_->addSeparator();
    for (const char* k : {"Taglia", "Copia", "Incolla"}) pulsante(k);

    auto* riga = new QHBoxLayout;
    principale->addLayout(riga);
    cmdSpeciali_ = new QPushButton(this);
    cmdSpeciali_->setObjectName("cmdSpeciali");
    riga->addWidget(cmdSpeciali_);
    auto* centro = new QVBoxLayout;
    riga->addLayout(centro, 1);
    lblVariabile_ = new QLabel(this);
    lblVariabile_->setObjectName("lblVariabile");
    lblVariabile_->setAlignment(Qt::AlignCenter);
    lblVariabile_->setStyleSheet("QLabel { color: rgb(0, 0, 192); background: rgb(224, 224, 224); }");
    centro->addWidget(lblVariabile_);
    auto* prev = new QHBoxLayout;
    lblAnteprima_ = new QLabel(this);
    lblAnteprima_->setObjectName("lblAnteprima");
    lblAnteprima_->setStyleSheet(lblVariabile_->styleSheet());
    anteprima_ = new AnteprimaStringa(this);
    anteprima_->setFixedWidth(7095 / kTwip);
    prev->addWidget(lblAnteprima_);
    prev->addWidget(anteprima_, 1);
    centro->addLayout(prev);
    shapeCir_ = new QWidget(this);
    shapeCir_->setObjectName("ShapeCir");
    shapeCir_->setStyleSheet("#ShapeCir { background: rgb(192, 255, 192); border-radius: 6px; }");
    auto* opzioni = new QVBoxLayout(shapeCir_);
    for (int i = 0; i < 2; ++i) {
        optTastiera_[i] = new QRadioButton(shapeCir_);
        optTastiera_[i]->setObjectName(QString("optTastiera_%1").arg(i));
        opzioni->addWidget(optTastiera_[i]);
        // `clicked` comes from the user and not from `setChecked`, so the initial choice made
        // further down does not write the keyboard type back to the shared state.
        connect(optTastiera_[i], &QRadioButton::clicked, this, [this] {
            Aggiorna_Anteprima();
            comune::ImpostaTipoTastiera(Cirillico() ? 1 : 0);
        });
    }
    riga->addWidget(shapeCir_);

    // The grid: column 0 the labels, then the texts; rows without widgets of their own.
    ModelloTesti::Sorgente s;
    // The model counts rows from 0 and the grid from 1, hence the `r + 1`. Columns need no shift,
    // because the labels take model column 0: model cell (0, 1) is grid text (1, 1).
    s.righe = [this] { return griglia_->Righe(); };
    s.colonne = [this] { return griglia_->Colonne() + 1; };
    s.testo = [this](int r, int c) { return c == 0 ? griglia_->Etichetta(r + 1) : griglia_->Testo(r + 1, c); };
    s.imposta = [this](int r, int c, const std::string& t) { griglia_->ImpostaTesto(r + 1, c, t); };
    s.intestazione = [this](int c) { return DaByte(griglia_->Intestazione(c)); };
    s.grassetto = [this](int r) { return r == rigaEvidenziata_; };
    s.pagina = comune::PaginaDelSet(setCaratteri_);
    modello_ = new ModelloTesti(std::move(s), this);
    vista_ = new QTableView(this);
    vista_->setObjectName("MSHF2");
    vista_->setModel(modello_);
    vista_->verticalHeader()->hide();
    // Double click is the only trigger left to the view; keys open a cell through `eventFilter`
    // and `AzioneCellaGriglia`, which first hands the typed code to the delegate.
    vista_->setEditTriggers(QAbstractItemView::DoubleClicked);
    vista_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const bool bit = griglia_->BitStringa();
    vista_->setColumnWidth(0, (bit ? 300 : 620) / kTwip);
    for (int c = 1; c <= griglia_->Colonne(); ++c) vista_->setColumnWidth(c, (bit ? 1500 : 3000) / kTwip);
    vista_->verticalHeader()->setDefaultSectionSize(vista_->verticalHeader()->minimumSectionSize());
    // A variable of limits 0..0 keeps one value row that nobody sees, so nothing opens on it.
    if (griglia_->RigaNascosta()) vista_->setRowHidden(0, true);
    delegato_ = new DelegatoTesti(this);
    delegato_->pagina = comune::PaginaDelSet(setCaratteri_);
    // Under the Cyrillic keyboard each key enters as its Cyrillic terminal code; the box already
    // holds the terminal's codes, so what was there before is never converted again.
    delegato_->tastiera = [this](int codice) { return CodiceBattuto(codice, Cirillico()); };
    delegato_->cambiato = [this](const QModelIndex& i, const std::string& codici) {
        griglia_->ImpostaTesto(i.row() + 1, i.column(), codici);
        modello_->CellaCambiata(i.row(), i.column());
        if (setCaratteri_ == 1) anteprima_->Imposta(PianoAnteprima(codici, setCaratteri_));
    };
    delegato_->tagliaCopia = [this](const std::string& selezione) { griglia_->AppuntiCella(selezione); };
    // While a cell is open the toolbar is disabled, so no button can move the row or cut and paste
    // under the text being typed.
    delegato_->statoEditor = [this](bool aperto) { toolbar_->setEnabled(!aperto); };
    vista_->setItemDelegate(delegato_);
    vista_->installEventFilter(this);
    principale->addWidget(vista_, 1);
    connect(vista_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { RigaCambiata(); });
    connect(cmdSpeciali_, &QPushButton::clicked, this, [this] {
        // The target cell is taken before the picker opens, so the picked codes go to that cell.
        // Each code is added at the end of its text, and nothing happens when the current cell was
        // a label.
        const QModelIndex corrente = vista_->currentIndex();
        ApriSpecialiStringhe(this, documento_, [this, corrente](int codice) {
            if (!corrente.isValid() || corrente.column() < 1) return;
            const int r = corrente.row() + 1, c = corrente.column();
            // A picked code is the terminal's own already.
            griglia_->ImpostaTesto(r, c, griglia_->Testo(r, c) + char(codice));
            modello_->CellaCambiata(r - 1, c);
            Aggiorna_Anteprima();
        });
    });

    // The header: port (PLC address) area and index, or port (area and number).
    const ValoriEditor& v = editor_.Valori();
    lblVariabile_->setText(editor_.Visibile(Campo::IndirizzoNumerico)
                               ? DaByte(v.com + " (" + v.indPlc + ") " + v.varInt + v.indVariabile)
                               : DaByte(v.com + " (" + v.varInt + id_.numero + ")"));
    if (setCaratteri_ != 1) {
        for (QWidget* w : {static_cast<QWidget*>(shapeCir_), static_cast<QWidget*>(lblAnteprima_), static_cast<QWidget*>(anteprima_)})
            w->hide();
    } else {
        // Any stored keyboard type other than 1 selects the first button.
        optTastiera_[comune::Comune().TipoTastiera == 1 ? 1 : 0]->setChecked(true);
    }
    // This comes after the connections and the keyboard choice, since a change of current cell
    // runs `RigaCambiata`, which needs the preview. The explicit call after it covers the case
    // where no change was signalled.
    vista_->setCurrentIndex(modello_->index(0, 1));
    RigaCambiata();
}

// Both conditions count: with another character set the buttons are hidden and their state must
// not alter the typed codes.
bool frmEditStringhe::Cirillico() const { return setCaratteri_ == 1 && optTastiera_[1]->isChecked(); }

// Runs at construction and again at each activation, so it may only set texts and must stay
// repeatable.
void frmEditStringhe::ChangeLangEditStr() {
    setWindowTitle(TestoUi(376));
    optTastiera_[0]->setText(TestoUi(185));
    optTastiera_[1]->setText(TestoUi(186));
    cmdSpeciali_->setText(TestoUi(367));
    lblAnteprima_->setText(TestoUi(188));
    auto testi = [this](const char* k, const QString& testo, const QString& suggerimento) {
        pulsanti_[k]->setText(testo);
        pulsanti_[k]->setToolTip(suggerimento);
    };
    testi("Esci", TestoUi(377) + " [ESC]", TestoUi(377) + " [ESC]");
    testi("Salva", TestoUi(378), TestoUi(378));
    const char* navigazione[] = {"Prima", "Precedente", "Successiva", "Ultima"};
    // The keys and the two runs of text numbers follow the order of the array: "Prima" gets F3
    // with texts 379 and 383, "Ultima" gets F6 with 382 and 386. Reordering the names would
    // mislabel the buttons.
    for (int i = 0; i < 4; ++i) {
        const QString tasto = QString(" [F%1]").arg(3 + i);
        testi(navigazione[i], TestoUi(379 + i) + tasto, TestoUi(383 + i) + tasto);
    }
    testi("Taglia", TestoUi(478) + " [CTRL+X]", TestoUi(478) + " " + TestoUi(210));
    testi("Copia", TestoUi(479) + " [CTRL+C]", TestoUi(479) + " " + TestoUi(210));
    testi("Incolla", TestoUi(480) + " [CTRL+V]", TestoUi(480) + " " + TestoUi(210));
}

// ActivationChange arrives both on gaining and on losing activation; the `isActiveWindow` test
// keeps the gain alone.
void frmEditStringhe::changeEvent(QEvent* e) {
    // A block cut or copied is pasted within one activation only.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        ChangeLangEditStr();
        griglia_->SvuotaAppunti();
    }
    QDialog::changeEvent(e);
}

void frmEditStringhe::Aggiorna_Anteprima() {
    if (setCaratteri_ != 1) return;
    const QModelIndex i = vista_->currentIndex();
    // Without a valid current cell, or on the label column, the preview is given an empty text.
    const std::string testo = i.isValid() && i.column() >= 1 ? griglia_->Testo(i.row() + 1, i.column()) : std::string();
    anteprima_->Imposta(PianoAnteprima(testo, setCaratteri_));
}

// Moves the highlight with the current cell. `rigaEvidenziata_` must change before the two
// notifications, because the model asks it which row is bold: going from row 2 to row 3, label 2
// is redrawn plain and label 3 bold. A move within one row refreshes just the preview.
void frmEditStringhe::RigaCambiata() {
    Aggiorna_Anteprima();
    const int riga = vista_->currentIndex().row();
    if (riga == rigaEvidenziata_) return;
    const int prima = rigaEvidenziata_;
    rigaEvidenziata_ = riga;
    if (prima >= 0) modello_->CellaCambiata(prima, 0);
    if (riga >= 0) modello_->CellaCambiata(riga, 0);
}

// `riga` counts from 1, as in the grid. The column is kept but raised to at least 1, so navigation
// lands on a text and not on a label.
void frmEditStringhe::VaiARiga(int riga, bool inCima) {
    const int colonna = std::max(1, vista_->currentIndex().column());
    const QModelIndex i = modello_->index(riga - 1, colonna);
    vista_->setCurrentIndex(i);
    vista_->scrollTo(i, inCima ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
    RigaCambiata();
}

// Gives the smallest rectangle holding the current cell and every selected range, rows from 1.
// With the current cell at model (2, 1) and rows 4 to 5, columns 2 to 3 selected, it gives rows 3
// to 6 and columns 1 to 3. A column of 0 is possible when labels are selected.
void frmEditStringhe::Blocco(int& r1, int& c1, int& r2, int& c2) const {
    const QModelIndex i = vista_->currentIndex();
    r1 = r2 = i.row() + 1, c1 = c2 = i.column();
    for (const QItemSelectionRange& s : vista_->selectionModel()->selection()) {
        r1 = std::min(r1, s.top() + 1), r2 = std::max(r2, s.bottom() + 1);
        c1 = std::min(c1, s.left()), c2 = std::max(c2, s.right());
    }
}

void frmEditStringhe::Comando(const std::string& chiave) {
    // Without a current cell `riga` is 0: "Precedente" then does nothing and "Successiva" goes to
    // row 1.
    const int riga = vista_->currentIndex().row() + 1, ultima = griglia_->Righe();
    if (chiave == "Esci") {
        SalvaValoriArrayStringa();
        accept();
    } else if (chiave == "Prima") {
        VaiARiga(1, true);
    } else if (chiave == "Precedente") {
        if (riga >= 2) VaiARiga(riga - 1, false);
    } else if (chiave == "Successiva") {
        if (riga < ultima) VaiARiga(riga + 1, false);
    } else if (chiave == "Ultima") {
        VaiARiga(ultima, true);
    } else if (chiave == "Taglia" || chiave == "Copia") {
        int r1, c1, r2, c2;
        Blocco(r1, c1, r2, c2);
        if (chiave == "Taglia") griglia_->Taglia(r1, c1, r2, c2);
        else griglia_->Copia(r1, c1, r2, c2);
        modello_->TuttoCambiato();
        Aggiorna_Anteprima();
    } else if (chiave == "Incolla") {
        const QModelIndex i = vista_->currentIndex();
        // Pasting needs a text cell as its top left corner; on a label or with no current cell it
        // is ignored.
        if (!i.isValid() || i.column() < 1) return;
        griglia_->Incolla(i.row() + 1, i.column());
        modello_->TuttoCambiato();
        Aggiorna_Anteprima();
    }
}

// Opens the current cell for a typed code. Negative codes, labels and the hidden row open nothing.
void frmEditStringhe::AzioneCellaGriglia(int codice) {
    const QModelIndex i = vista_->currentIndex();
    if (codice < 0 || !i.isValid() || i.column() < 1 || griglia_->RigaNascosta()) return;
    delegato_->codiceApertura = codice;
    // Read before the editor opens, so that it tells how the cell stood without the typed
    // character.
    const bool vuota = griglia_->Testo(i.row() + 1, i.column()).empty();
    // This form of `edit` opens the cell whatever the view's edit triggers are.
    vista_->edit(i);
    // The code types into this opening only: a later double-click opens its cell as it stands.
    delegato_->codiceApertura = 0;
    // The view selects an editor's whole text: a typed key on an empty cell keeps the caret after it.
    auto* box = qobject_cast<QLineEdit*>(vista_->indexWidget(i));
    if (box && vuota && codice > 0) {
        box->deselect();
        box->setCursorPosition(1);
    }
}

bool frmEditStringhe::eventFilter(QObject* o, QEvent* e) {
    if (o == vista_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int tasto = CodiceTasto(*k, comune::PaginaDelSet(setCaratteri_));
        // The arrows move the grid and, with Shift, widen the selection.
        if (tasto >= Tasto::Sinistra && tasto <= Tasto::Giu) return false;
        const AzioneGriglia a = TastoGrigliaEditStringhe(tasto, MascheraModificatori(k->modifiers()));
        if (a.tipo == AzioneGriglia::Comando && !a.comando.empty()) Comando(a.comando);
        else if (a.tipo == AzioneGriglia::Apri) AzioneCellaGriglia(a.codice);
        // The key is consumed even when no action came of it, so the table's own key handling,
        // such as its search by typed letter, sees nothing but the arrows.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void frmEditStringhe::SalvaValoriArrayStringa() {
    if (rinvio_) {
        // The identity travels with the texts: the next opening compares it with its own entry
        // before taking them back. The document is left untouched on this path.
        rinvio_->id = id_;
        rinvio_->griglia = *griglia_;
        return;
    }
    // The `text::` qualifier is needed: without it the name would find this member, which takes no
    // arguments.
    text::SalvaValoriArrayStringa(documento_, id_, *griglia_, indiceVoce_);
}

// QDialog's accept and reject both end here, Esc included, which makes it the one place to store
// from. The flag is set before storing, so a further call does not store again.
void frmEditStringhe::done(int r) {
    // Every way out stores the texts; none discards them.
    if (!salvando_) {
        salvando_ = true;
        SalvaValoriArrayStringa();
    }
    QDialog::done(r);
}

void ApriEditStringhe(QWidget* parent, EditorVariabile& editor, progetto::DocumentoProgetto& documento,
                      TestiRinviati* rinvio) {
    // `exec` returns once the dialog is closed, so by then the texts are already in `rinvio` or
    // the document. The dialog keeps references to the editor and the document, which must outlive
    // this call.
    frmEditStringhe f(editor, documento, parent, rinvio);
    f.exec();
}

}  // namespace parvela::text::ui
