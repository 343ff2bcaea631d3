/*
 * Shows the variables of the current page in a table and lets the user open one or move it. The
 * model holds its own copy of the rows, rebuilt whole on each document change, on a language
 * change and after an edit or a move, so the chosen row is saved before a refill and looked up
 * again after it. RigaScelta and ApriRiga count rows from 1, with 0 for no choice, while the model
 * and the view count from 0. ApriVariabilePagina does the editing and does not depend on the grid.
 */
#include "text/ui/frmVariabiliPagina.h"

#include <QEvent>
#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>

#include "common/Indice.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/Codifica.h"
#include "graphic/EditorPagina.h"
#include "graphic/ui/FinestraGrafica.h"
#include "ladder/StatoLadder.h"
#include "project/ProfiloCatalogo.h"
#include "project/ui/DocumentoQt.h"
#include "text/EditorVariabile.h"
#include "text/ui/ApriEditorVariabile.h"

namespace parvela::text::ui {

// Read-only table model over copies of the rows and headings, which change together and only
// through Imposta.
class ModelloGriglia : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // The reset pair tells the view that every old index is void, so the table loses its current
    // row here. A caller that wants to keep the choice must read it first.
    void Imposta(std::vector<RigaVariabile> righe, std::array<std::string, kColonneGriglia> intestazioni) {
        beginResetModel();
        righe_ = std::move(righe);
        intestazioni_ = std::move(intestazioni);
        endResetModel();
    }
    const std::vector<RigaVariabile>& Righe() const { return righe_; }
    // A valid parent is a cell, and cells of a flat table have no children, hence 0.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(righe_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : kColonneGriglia; }
    QVariant data(const QModelIndex& i, int ruolo) const override {
        if (!i.isValid()) return {};
        if (ruolo == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        if (ruolo != Qt::DisplayRole) return {};
        // fromStdString reads UTF-8, so a cell goes through DaSingoloByte first; the headings are
        // passed on without that step.
        return QString::fromStdString(comune::DaSingoloByte(righe_[size_t(i.row())].celle[size_t(i.column())]));
    }
    QVariant headerData(int s, Qt::Orientation o, int ruolo) const override {
        if (o != Qt::Horizontal || ruolo != Qt::DisplayRole || s < 0 || s >= kColonneGriglia) return {};
        return QString::fromStdString(intestazioni_[size_t(s)]);
    }

private:
    std::vector<RigaVariabile> righe_;
    std::array<std::string, kColonneGriglia> intestazioni_{};
};

frmVariabiliPagina::frmVariabiliPagina(progetto::ui::DocumentoQt& documento, std::function<ContestoGriglia()> contesto,
                                       QWidget* parent)
    : QWidget(parent), documento_(documento), contesto_(std::move(contesto)) {
    setObjectName("frmVariabiliPaginaCorpo");
    auto* h = new QHBoxLayout(this);
    auto* frecce = new QVBoxLayout;
    cmdUp_ = new QToolButton(this);
    cmdUp_->setObjectName("cmdUp");
    cmdUp_->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    cmdDown_ = new QToolButton(this);
    cmdDown_->setObjectName("cmdDown");
    cmdDown_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    frecce->addWidget(cmdUp_);
    frecce->addWidget(cmdDown_);
    frecce->addStretch();
    h->addLayout(frecce);
    griglia_ = new QTableView(this);
    griglia_->setObjectName("MSHF1");
    griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->verticalHeader()->hide();
    griglia_->verticalHeader()->setDefaultSectionSize(18);
    // The filter sees the table's key presses before the table does, which lets eventFilter take
    // Return for opening a row.
    griglia_->installEventFilter(this);
    modello_ = new ModelloGriglia(this);
    griglia_->setModel(modello_);
    h->addWidget(griglia_);
    // The view's row 0 is row 1 for ApriRiga.
    connect(griglia_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { ApriRiga(i.row() + 1); });
    connect(cmdUp_, &QToolButton::clicked, this, [this] { Sposta(false); });
    connect(cmdDown_, &QToolButton::clicked, this, [this] { Sposta(true); });
    // The signal's argument is ignored: whatever changed, the whole list is read again. With this
    // widget as context the connection ends when the widget is destroyed.
    connect(&documento_, &progetto::ui::DocumentoQt::cambiato, this, [this](unsigned) { CaricaListaVariabiliPagina(); });
    // The first fill calls contesto_ from the constructor, so the function passed in must be
    // usable already.
    CaricaListaVariabiliPagina();
}

// Nothing is deleted by hand: the table, the buttons and the model are children of this widget and
// Qt destroys them with it.
frmVariabiliPagina::~frmVariabiliPagina() = default;

// The reference is to the model's own vector, whose contents the next refill replaces; copy a row
// that must outlast one.
const std::vector<RigaVariabile>& frmVariabiliPagina::Righe() const { return modello_->Righe(); }

// Works from the table's current index: its row 0 gives 1, and no current index gives 0.
int frmVariabiliPagina::RigaScelta() const {
    const auto i = griglia_->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void frmVariabiliPagina::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) CaricaListaVariabiliPagina();
    QWidget::changeEvent(e);
}

namespace {

// The row of `righe` that shows the variable of `scelta`, the old row `vicino` (0-based) of a list
// of `prima` rows: the same texts past the row and object numbers, which objects or cells deleted or
// inserted before it shift, looked for outwards from `vicino`; else, where no row came or went, the
// same row on the same cell and object (the variable edited in place). -1 when it is gone.
int RigaDellaVariabile(const std::vector<RigaVariabile>& righe, const RigaVariabile& scelta, int vicino, size_t prima) {
    const int n = int(righe.size());
    // Several rows may carry the same texts, so the search starts from the old place and the
    // nearest match wins.
    if (const auto i = comune::PiuVicino(n, vicino, [&](int k) {
            return std::equal(righe[size_t(k)].celle.begin() + 2, righe[size_t(k)].celle.end(), scelta.celle.begin() + 2);
        }))
        return *i;
    // Example: row 4 of 10 has its address edited. Its texts match nowhere, but there are still 10
    // rows and row 4 has the same cell and object, so 4 is returned.
    if (righe.size() == prima && vicino < n && righe[size_t(vicino)].cella == scelta.cella && righe[size_t(vicino)].oggetto == scelta.oggetto)
        return vicino;
    return -1;
}

}  // namespace

// The order matters: the chosen row and the old row count are taken before Imposta, since the
// reset clears the current index and the old rows are replaced.
void frmVariabiliPagina::CaricaListaVariabiliPagina() {
    const ContestoGriglia c = contesto_();
    const int riga = RigaScelta();
    const size_t prima = modello_->Righe().size();
    std::optional<RigaVariabile> scelta;
    // A copy, because the row it comes from is gone once Imposta has run.
    if (riga >= 1 && size_t(riga) <= prima) scelta = modello_->Righe()[size_t(riga - 1)];
    modello_->Imposta(ElencoVariabiliPagina(documento_.Modello(), documento_.Modello().Flag.PaginaCorrente, c),
                      IntestazioniGriglia(c.profilo));
    const bool testo = c.profilo.Testo();
    cmdUp_->setVisible(!testo);
    cmdDown_->setVisible(!testo);
    // Column widths in twips, at 15 twips a pixel.
    static constexpr int kLarghezze[kColonneGriglia] = {450, 900, 900, 900, 500, 500, 1000, 1250, 450, 450, 1600, 1100, 1100,
                                                       1200, 450, 450, 450, 450, 450, 450, 450, 450, 450, 450, 450};
    for (int k = 0; k < kColonneGriglia; ++k) {
        int w = kLarghezze[k];
        if (k == 1 && testo) w = 0;
        if (k == 3 && c.profilo.PlcPresente()) w = 2150;
        // Set both ways on each refill, so a column hidden under one profile comes back under
        // another.
        griglia_->setColumnHidden(k, w == 0);
        // Never narrower than what the column holds: an address cut to "DATA2..." names no variable.
        if (!w) continue;
        griglia_->resizeColumnToContents(k);
        // The content width was set by the call just before. For example 450 twips give 30 pixels,
        // and a column whose content needs 52 gets 52.
        griglia_->setColumnWidth(k, std::max(w / 15, griglia_->columnWidth(k)));
    }
    // The selection stays on the variable chosen, not on its row number, which may now be another's.
    if (scelta) {
        const int ora = RigaDellaVariabile(modello_->Righe(), *scelta, riga - 1, prima);
        // When the variable is gone nothing is selected, and RigaScelta then gives 0.
        if (ora >= 0) griglia_->selectRow(ora);
    }
}

// Checks that the page and cell exist, opens the editor on them and, for an object, refits it
// afterwards. False means nothing was opened or the editor did not report success, and no refit is
// done then.
bool ApriVariabilePagina(QWidget* parent, progetto::ui::DocumentoQt& documento, int cella, int oggetto) {
    const auto& m = documento.Modello();
    // Pages are read from Lingue[1], so two entries are needed before it can be indexed, and page
    // 0 is refused along with negative ones.
    if (m.Lingue.size() < 2 || m.Flag.PaginaCorrente < 1 || size_t(m.Flag.PaginaCorrente) >= m.Lingue[1].Pagine.size()) return false;
    const auto& pg = m.Lingue[1].Pagine[size_t(m.Flag.PaginaCorrente)];
    // Checked only with an object, because only then is the cell itself read below.
    if (oggetto && (cella < 1 || size_t(cella) >= pg.Celle.size())) return false;
    BersaglioVariabile b;
    b.cella = cella, b.oggetto = oggetto;
    // Bars, graphs, gauges and sliders keep their kind; numeric fields open as such.
    const std::string tipo = oggetto ? pg.Celle[size_t(cella)].Var->tipoVar : std::string();
    static const std::vector<std::string> kGrafici{"H_ISTO", "V_ISTO", "SLIDE", "GRAPH", "GRAPH_XY", "GRAPH_GAUSS", "TACHI", "TACHI_2"};
    // Any other kind leaves tipoOggetto as BersaglioVariabile sets it up.
    if (std::find(kGrafici.begin(), kGrafici.end(), tipo) != kGrafici.end()) b.tipoOggetto = tipo;
    if (!ApriEditorVariabile(parent, documento, b)) return false;
    if (oggetto) {
        // The object shows the variable's placeholder, fitted in every language as the page
        // editor fits it (bars, graphs and gauges keep their size).
        const int pagina = m.Flag.PaginaCorrente;
        const grafico::ContestoEditor c = grafico::ui::ContestoTerminale(documento.Terminale());
        // The model is only a const reference here; the change is made on the one Esegui hands to
        // the function.
        documento.Documento().Esegui([&](progetto::ModelloProgetto& p) { grafico::AggiornaOggettoVariabile(p, pagina, oggetto, c); });
    }
    return true;
}

// A row out of range does nothing, so the 0 of an empty selection can be passed in directly.
void frmVariabiliPagina::ApriRiga(int riga) {
    if (riga < 1 || riga > int(modello_->Righe().size())) return;
    // Copied because the document may change while the editor is open, and a refill would replace
    // the model's rows under a reference.
    const RigaVariabile r = modello_->Righe()[size_t(riga - 1)];
    if (apriEditor) {
        const auto& m = documento_.Modello();
        const auto& pg = m.Lingue[1].Pagine[size_t(m.Flag.PaginaCorrente)];
        apriEditor(r.cella, r.oggetto, r.oggetto ? pg.Celle[size_t(r.cella)].Var->tipoVar : std::string());
    } else {
        ApriVariabilePagina(this, documento_, r.cella, r.oggetto);
    }
    // Runs whatever the editor returned; its result is not used here.
    CaricaListaVariabiliPagina();
    griglia_->selectRow(riga - 1);
}

void frmVariabiliPagina::Sposta(bool giu) {
    const int r = RigaScelta();
    if (!SpostaVariabile(documento_.Documento(), documento_.Modello().Flag.PaginaCorrente, r, giu)) return;
    CaricaListaVariabiliPagina();
    // r counts from 1, so the row's own index is r - 1. With row 3 chosen, index 2, a move down
    // selects index 3 and a move up index 1.
    griglia_->selectRow(giu ? r : r - 2);
}

bool frmVariabiliPagina::eventFilter(QObject* o, QEvent* e) {
    if (o == griglia_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool invio = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Only these three modifiers are tested: Enter on the number pad carries a keypad modifier
        // of its own and must still open the row.
        if (invio && !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            ApriRiga(RigaScelta());
            // The key is consumed even when no row is chosen, so the table never acts on a plain
            // Return.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Makes the widget without a parent, so the caller must take ownership of it or give it one.
std::function<QWidget*(progetto::ui::DocumentoQt&, QSize)> CorpoVariabiliPagina() {
    return [](progetto::ui::DocumentoQt& documento, QSize) -> QWidget* {
        // The context is built anew at each refill and thus follows changes of terminal or project
        // data. The document is captured by reference and must outlive the widget.
        return new frmVariabiliPagina(documento, [&documento] {
            ContestoGriglia c;
            c.profilo = progetto::ProfiloDaTerminale(documento.Terminale());
            c.numeri = ladder::ConfigurazioneNumeri::Di(documento.Terminale());
            c.esterne = documento.Modello().Plc.VariabiliEsterne;
            c.simbolo = SimboloOperandoDi(documento.Modello(), documento.Terminale(),
                                          ladder::LadderDi(std::as_const(documento.Documento())));
            return c;
        });
    };
}

}  // namespace parvela::text::ui
