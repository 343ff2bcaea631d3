/*
 * Shows the key macros of the current page in a read-only table of twelve columns.
 * CaricaMacroPagina builds the rows afresh from the document, lays any LED state on trial in the
 * key dialog over them, passes them to the model in one reset and refits the columns. It runs at
 * construction, at each showing, on a double click and on the document changes that concern the
 * grid. The model holds a copy of the texts, so the grid never writes to the project.
 */
#include "keys/ui/frmMacroPagina.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/Codifica.h"
#include "common/Testo.h"
#include "common/ui/TestoUi.h"
#include "keys/FigureTasti.h"
#include "keys/LayoutTastiera.h"
#include "keys/LedPagina.h"
#include "project/ui/DocumentoQt.h"

namespace parvela::tasti::ui {

namespace {

// Minimum column widths in twips. They add up to 9650, which fits the widget's minimum width of
// 10850 less the two side margins of 240.
constexpr int kLarghezze[12] = {600, 550, 1400, 700, 700, 900, 650, 1200, 700, 700, 900, 650};

// Divides in floating point, so that the fraction reaches ArrotondaPari instead of being cut off
// by integer division.
int Px(int twip) { return ArrotondaPari(twip / static_cast<double>(TwipPerPixel)); }

}  // namespace

// The reset calls must enclose the replacement: the view then drops its old indexes and asks for
// the row count again.
void ModelloMacroPagina::Imposta(std::vector<RigaMacroPagina> righe) {
    beginResetModel();
    righe_ = std::move(righe);
    endResetModel();
}

QVariant ModelloMacroPagina::data(const QModelIndex& i, int ruolo) const {
    // The row is tested against the data held; the column needs no test, since a valid index of
    // this model lies below columnCount.
    if (!i.isValid() || size_t(i.row()) >= righe_.size()) return {};
    if (ruolo == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (ruolo != Qt::DisplayRole) return {};
    return QString::fromStdString(comune::DaSingoloByte(righe_[size_t(i.row())][size_t(i.column())]));
}

QVariant ModelloMacroPagina::headerData(int sezione, Qt::Orientation o, int ruolo) const {
    // Row headers and sections outside the twelve columns are left to the base class.
    if (o != Qt::Horizontal || sezione < 0 || sezione >= 12) return QAbstractTableModel::headerData(sezione, o, ruolo);
    if (ruolo == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (ruolo != Qt::DisplayRole) return {};
    if (sezione == 0) return comune::ui::TestoUi(426);
    // The other headers are the same in every language.
    return QString(IntestazioniMacroPagina()[size_t(sezione)]);
}

// The model is both a member and a child object. It is destroyed with the members, before the
// QWidget base deletes the remaining children, so it is not deleted twice.
frmMacroPagina::frmMacroPagina(progetto::ui::DocumentoQt& documento, QWidget* parent)
    : QWidget(parent), documento_(documento), modello_(this) {
    setObjectName("frmMacroPagina");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);
    griglia_ = new QTableView(this);
    griglia_->setObjectName("MSHF1");
    griglia_->setModel(&modello_);
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->verticalHeader()->hide();
    // A small regular header font and compact rows, so that the twelve columns fit the window.
    QFont testo = griglia_->font();
    testo.setPointSizeF(8);
    griglia_->setFont(testo);
    QFont piccolo = testo;
    piccolo.setPointSizeF(7);
    piccolo.setBold(false);
    griglia_->horizontalHeader()->setFont(piccolo);
    // The vertical header is hidden but still sets the row height.
    griglia_->verticalHeader()->setDefaultSectionSize(QFontMetrics(testo).height() + 6);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(Px(240), Px(240), Px(240), Px(240));
    l->addWidget(griglia_);
    setMinimumSize(Px(10850), Px(3750));
    connect(griglia_, &QTableView::doubleClicked, this, [this] { CaricaMacroPagina(); });
    // Every key edit, LED switch, page shown or page pasted goes through the document.
    connect(&documento_, &progetto::ui::DocumentoQt::cambiato, this, [this](unsigned parti) {
        // The argument is a set of bits, and one of these five is enough for a reload; a change
        // with none of them leaves the grid as it is.
        if (parti & (progetto::ParteLingue | progetto::ParteSessione | progetto::ParteFile | progetto::ParteDati |
                     progetto::PartePorte))
            CaricaMacroPagina();
    });
    CaricaMacroPagina();
}

void frmMacroPagina::CaricaMacroPagina() {
    // Compared in upper case, so "Touch" counts too. Such a terminal gets no trial LED state
    // below.
    const bool touch = comune::Maiuscolo(documento_.Terminale().ConfigurazioneTerminale.Keys) == "TOUCH";
    const auto& p = documento_.Modello();
    auto righe = RigheMacroPagina(p, p.Flag.PaginaCorrente, touch);
    // A LED switched in the open key dialog shows before its OK writes it.
    for (size_t k = 0; !touch && k < righe.size(); ++k)
        if (const auto prova = StatoInProva(p.Flag.PaginaCorrente, static_cast<int>(k) + 1))
            righe[k][1] = *prova ? "True" : "False";
    modello_.Imposta(std::move(righe));
    AdattaColonne();
}

void frmMacroPagina::AdattaColonne() {
    // The design widths, widened where a value or a header needs more.
    griglia_->resizeColumnsToContents();
    // Reads back the widths just fitted to the contents and keeps the larger of the two, so the
    // fitting has to come first.
    for (int c = 0; c < 12; ++c) griglia_->setColumnWidth(c, std::max(Px(kLarghezze[c]), griglia_->columnWidth(c)));
}

void frmMacroPagina::changeEvent(QEvent* e) {
    // The headings in the new language, each whole.
    if (e->type() == QEvent::LanguageChange) {
        // Sections 0 to 11 are read again before the widths are fitted, since a new heading may be
        // longer.
        emit modello_.headerDataChanged(Qt::Horizontal, 0, 11);
        AdattaColonne();
    }
    QWidget::changeEvent(e);
}

void frmMacroPagina::showEvent(QShowEvent* e) {
    setWindowTitle(comune::ui::TestoUi(189));
    CaricaMacroPagina();
    QWidget::showEvent(e);
}

}  // namespace parvela::tasti::ui
