/*
 * Dialog that edits a list of named tables, with the tables on the left and the values of the
 * shown one on the right. Each button or cell edit is first handed to the editing logic and then
 * followed by Mostra(), which rebuilds both grids from the data, so the widgets never hold state
 * of their own beyond the current row. Filling the grids raises the same signal as typing in them,
 * and the riempiendo_ flag tells the two apart. The index in mostrata decides which table's values
 * appear.
 */
#include "ladder/ui/frmTabelleMOVT.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/ui/TestoUi.h"
#include "ladder/ui/SupportoDialoghi.h"

namespace parvela::ladder::ui {

using comune::ui::TestoUi;

namespace {
// In a QDialog push buttons are auto-default, so Enter could press one of them while the user is
// working in the grids; this turns that off.
QPushButton* Bottone(QWidget* padre, const char* nome, const QString& testo) {
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}
}  // namespace

// The tables are taken by non-const reference and the only closing button is wired to accept(), so
// this dialog offers no way to discard edits. The caller can look at modificato, which the
// callback below raises.
frmTabelleMOVT::frmTabelleMOVT(std::vector<TabellaMOVT>& tabelle, QWidget* padre)
    : QDialog(padre), m_(tabelle), t_(tabelle) {
    setObjectName("frmTabelleMOVT");
    setWindowTitle(TestoUi(836));
    // These callbacks let the editing logic ask for a name and report a change without knowing
    // about widgets. They must be in place before a button can use them.
    m_.chiediNome = [this](const std::string& predefinito) {
        return InterazioneQt(this).ChiediTesto(835, 836, predefinito, {});
    };
    m_.segnaModificato = [this] { modificato = true; };

    lblTabella_ = new QLabel(TestoUi(840), this);
    lblTabella_->setStyleSheet("QLabel { background: black; color: white; font-weight: bold; }");
    lblTabella_->setAlignment(Qt::AlignCenter);
    lblTabella_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    tabelle_ = new QTableWidget(0, 1, this);
    tabelle_->setObjectName("MSHFTabelle");
    tabelle_->setHorizontalHeaderLabels({TestoUi(843)});
    tabelle_->verticalHeader()->hide();
    tabelle_->horizontalHeader()->setStretchLastSection(true);
    auto* addTable = Bottone(this, "cmdAddTable", TestoUi(531) + " " + TestoUi(801));
    auto* delTable = Bottone(this, "cmdDelTable", TestoUi(491) + " " + TestoUi(801));
    auto* sinistra = new QGridLayout;
    sinistra->addWidget(lblTabella_, 0, 0, 1, 2);
    sinistra->addWidget(addTable, 1, 0);
    sinistra->addWidget(delTable, 2, 0);
    // The grid spans rows 1 to 3 beside the two buttons. Row 3 holds no button and takes the spare
    // height, which keeps both buttons at the top.
    sinistra->addWidget(tabelle_, 1, 1, 3, 1);
    sinistra->setRowStretch(3, 1);

    // The right-hand side has its own parent widget, so Mostra() can hide heading, grid and
    // buttons with one call.
    parteValori_ = new QWidget(this);
    lblValori_ = new QLabel(TestoUi(844), parteValori_);
    lblValori_->setStyleSheet(lblTabella_->styleSheet());
    lblValori_->setAlignment(Qt::AlignCenter);
    lblValori_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    valori_ = new QTableWidget(0, 2, parteValori_);
    valori_->setObjectName("MSHFValori");
    valori_->setHorizontalHeaderLabels({"Id", TestoUi(387)});
    valori_->verticalHeader()->hide();
    valori_->horizontalHeader()->setStretchLastSection(true);
    auto* insValue = Bottone(parteValori_, "cmdInsValue", TestoUi(369) + " " + TestoUi(387));
    auto* addValue = Bottone(parteValori_, "cmdAddValue", TestoUi(531) + " " + TestoUi(387));
    auto* delValue = Bottone(parteValori_, "cmdDelValue", TestoUi(491) + " " + TestoUi(387));
    auto* destra = new QGridLayout(parteValori_);
    destra->addWidget(lblValori_, 0, 0, 1, 2);
    destra->addWidget(valori_, 1, 0, 3, 1);
    destra->addWidget(insValue, 1, 1);
    destra->addWidget(addValue, 2, 1);
    destra->addWidget(delValue, 3, 1);
    destra->setRowStretch(3, 1);
    // Here the last button sits in the stretched row itself, and without the alignment it would
    // drift to the middle of the free space.
    destra->setAlignment(delValue, Qt::AlignTop);

    auto* esci = Bottone(this, "cmdEsci", TestoUi(377));
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(sinistra);
    corpo->addWidget(parteValori_);
    auto* l = new QVBoxLayout(this);
    l->addLayout(corpo);
    l->addWidget(esci, 0, Qt::AlignHCenter);
    valori_->setColumnWidth(0, 50);
    resize(620, 360);

    connect(esci, &QPushButton::clicked, this, &QDialog::accept);
    connect(addTable, &QPushButton::clicked, this, [this] {
        m_.AggiungiTabella();
        Mostra();
    });
    connect(delTable, &QPushButton::clicked, this, [this] {
        // With no current row the first table is taken, and an empty list is passed as -1.
        m_.EliminaTabella(t_.empty() ? -1 : std::max(0, tabelle_->currentRow()));
        Mostra();
    });
    connect(addValue, &QPushButton::clicked, this, [this] {
        m_.AggiungiValore();
        Mostra();
    });
    connect(insValue, &QPushButton::clicked, this, [this] {
        // With no current row the insertion index is 0, whereas the delete button below passes -1
        // through unchanged.
        m_.InserisciValore(std::max(0, valori_->currentRow()));
        Mostra();
    });
    connect(delValue, &QPushButton::clicked, this, [this] {
        m_.EliminaValore(valori_->currentRow());
        Mostra();
    });
    // cellClicked comes from the mouse, so the setCurrentCell calls in Mostra() do not lead back
    // here.
    connect(tabelle_, &QTableWidget::cellClicked, this, [this](int r) {
        m_.Mostra(r);
        Mostra();
    });
    connect(tabelle_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        // setItem in Mostra() also emits itemChanged; without this test each redraw would be taken
        // for a rename and start another redraw.
        if (riempiendo_) return;
        // Row and text are read before Mostra(), which replaces the items and deletes the old
        // ones, so `it` must not be used after it.
        m_.Rinomina(it->row(), AByte(it->text()));
        Mostra();
    });
    connect(valori_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (riempiendo_) return;
        // Only the row and text are passed, not the column. That works because the Id cells are
        // not editable, so a user's edit can only come from column 1.
        m_.ImpostaValore(it->row(), AByte(it->text()));
        Mostra();
    });
    // Picks the first table before the first fill, so the dialog opens with its values on show.
    if (!t_.empty()) m_.Mostra(0);
    Mostra();
}

// Rebuilds both grids from the data. The flag must be cleared on every way out, since a return
// that left it set would make the dialog ignore all later edits.
void frmTabelleMOVT::Mostra() {
    riempiendo_ = true;
    tabelle_->setRowCount(static_cast<int>(t_.size()));
    for (int r = 0; r < static_cast<int>(t_.size()); ++r) {
        auto* voce = new QTableWidgetItem(DaByte(t_[static_cast<size_t>(r)].Nome));
        voce->setTextAlignment(Qt::AlignCenter);
        tabelle_->setItem(r, 0, voce);
    }
    tabelle_->setVisible(!t_.empty());
    lblTabella_->setVisible(!t_.empty());
    parteValori_->setVisible(m_.mostrata >= 0);
    // mostrata must be either negative, for no table shown, or a valid index into the list, as it
    // is used below without a further check.
    if (m_.mostrata >= 0) {
        const TabellaMOVT& t = t_[static_cast<size_t>(m_.mostrata)];
        lblValori_->setText(TestoUi(844) + " : " + DaByte(t.Nome));
        // Read before the row count changes, because shrinking the grid can move the current row.
        const int riga = valori_->currentRow();
        valori_->setRowCount(static_cast<int>(t.Valori.size()));
        for (int i = 0; i < static_cast<int>(t.Valori.size()); ++i) {
            // The number shown is one above the index: the value at index 0 has Id 1. Leaving out
            // the editable and selectable flags makes the cell display-only.
            auto* id = new QTableWidgetItem(QString::number(i + 1));
            id->setFlags(Qt::ItemIsEnabled);
            valori_->setItem(i, 0, id);
            valori_->setItem(i, 1, new QTableWidgetItem(DaByte(t.Valori[static_cast<size_t>(i)])));
        }
        // Puts the cursor back on the same row if it still exists. With three values and row 2
        // current, deleting one leaves two rows, 2 < 2 fails, and no row is set here.
        if (riga >= 0 && riga < valori_->rowCount()) valori_->setCurrentCell(riga, 1);
        // Keeps the highlighted table in line with the values on the right, also when the shown
        // table changed without a click.
        if (tabelle_->currentRow() != m_.mostrata) tabelle_->setCurrentCell(m_.mostrata, 0);
    }
    riempiendo_ = false;
}

}  // namespace parvela::ladder::ui
