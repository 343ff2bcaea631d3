/*
 * Shows the instruction listing held in a ladder state as a three-column grid, in a modeless
 * window that stays on top, and writes that grid to a text file on request. Apri keeps one window
 * at a time, ties it to a StatoLadder and fills it at once; later, a callback registered by the
 * constructor refills it when it is called with that same state. Callback and window meet through
 * one static pointer, which the destructor clears. Saving reads the cells back, so the file
 * follows what the grid shows.
 */
#include "ladder/ui/frmIstruzioni.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/RagioneFile.h"
#include "common/Testo.h"
#include "common/ui/DialoghiFile.h"
#include "common/ui/TestoUi.h"
#include "ladder/ContestoDialoghi.h"
#include "ladder/ListaIstruzioni.h"
#include "ladder/Reti.h"
#include "ladder/StatoLadder.h"
#include "ladder/ui/SupportoDialoghi.h"
#include "platform/MessageSink.h"
#include "project/DocumentoProgetto.h"

namespace parvela::ladder::ui {

using comune::ui::TestoUi;

namespace {
// The window the translations refill: the one made last, while it lives.
frmIstruzioni*& Avvisata() {
    static frmIstruzioni* f = nullptr;
    return f;
}
}  // namespace

frmIstruzioni::frmIstruzioni(QWidget* padre) : QDialog(padre) {
    setObjectName("frmIstruzioni");
    comune::ui::Didascalia(this, 565, {}, "windowTitle");
    setModal(false);
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
    griglia_ = new QTableWidget(0, 3, this);
    griglia_->setObjectName("MSHFIstruzioni");
    griglia_->verticalHeader()->hide();
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->setColumnWidth(0, 41);
    griglia_->setColumnWidth(1, 94);
    comune::ui::DidascalieColonne(griglia_, {433, 315, 574});
    griglia_->horizontalHeader()->setStretchLastSection(true);
    auto* salva = comune::ui::Didascalia(new QPushButton(this), 378);
    salva->setObjectName("cmdSalva");
    // In a QDialog a focused auto-default button takes over Enter; with that off, Enter stays with
    // the default button, chiudi.
    salva->setAutoDefault(false);
    auto* chiudi = comune::ui::Didascalia(new QPushButton(this), 401);
    chiudi->setObjectName("cmdChiudi");
    chiudi->setDefault(true);
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(salva);
    bottoni->addWidget(chiudi);
    bottoni->addStretch();
    auto* l = new QVBoxLayout(this);
    l->addWidget(griglia_);
    l->addLayout(bottoni);
    resize(462, 459);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::close);
    connect(salva, &QPushButton::clicked, this, [this] {
        auto d = comune::ui::NuovoDialogoFile(this, TestoUi(290), DaPercorso(CartellaPlc().string()),
                                              TestoUi(565) + " (*.plc *.txt);;" + TestoUi(1000) + " (*)");
        d->setAcceptMode(QFileDialog::AcceptSave);
        if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return;
        Salva(APercorso(d->selectedFiles().front()));
    });
    // The listing is the latest translation's, also one a build or a printout ran while the window
    // is open, of the project it was opened for.
    Avvisata() = this;
    // Nothing is captured: the window is looked up at each call, so a destroyed one is not
    // reached. States are compared by address, and seguito_ is null until Apri sets it, so a
    // window not yet tied to a state takes no refill.
    ImpostaAvvisoListaIstruzioni([](const StatoLadder& s) {
        if (Avvisata() && Avvisata()->seguito_ == &s) Avvisata()->AggiornaElencoIstruzioni(s.ListaIstruzioniPLC);
    });
}

frmIstruzioni::~frmIstruzioni() {
    // A window made later has already put itself in Avvisata(); its registration must outlive this
    // one.
    if (Avvisata() != this) return;
    Avvisata() = nullptr;
    ImpostaAvvisoListaIstruzioni({});
}

void frmIstruzioni::AggiornaElencoIstruzioni(const std::vector<std::string>& lista) {
    const auto righe = RigheListaIstruzioni(lista);
    griglia_->clearContents();
    griglia_->setRowCount(static_cast<int>(righe.size()));
    for (int i = 0; i < static_cast<int>(righe.size()); ++i) {
        // Rows are numbered from 0: three pairs show as 0, 1 and 2.
        griglia_->setItem(i, 0, new QTableWidgetItem(QString::number(i)));
        griglia_->setItem(i, 1, new QTableWidgetItem(DaByte(righe[static_cast<size_t>(i)].first)));
        griglia_->setItem(i, 2, new QTableWidgetItem(DaByte(righe[static_cast<size_t>(i)].second)));
    }
}

bool frmIstruzioni::Salva(const std::string& file) {
    // Saved from the grid: it is the window's copy of the listing.
    std::vector<std::pair<std::string, std::string>> righe;
    // The refill sets an item in each cell of each row, so item() is not null here; a row added
    // without items would break this. Column 0 is only the position and is not passed on.
    for (int i = 0; i < griglia_->rowCount(); ++i)
        righe.emplace_back(AByte(griglia_->item(i, 1)->text()), AByte(griglia_->item(i, 2)->text()));
    std::string errore;
    if (!comune::ScriviFile(file, TestoListaIstruzioni(righe), &errore)) {
        platform::MsgBox(errore, platform::Stile::Critical, "Ladder");
        return false;
    }
    MessaggioLadder(249, platform::Stile::Information);
    return true;
}

frmIstruzioni* frmIstruzioni::Apri(QWidget* padre, progetto::DocumentoProgetto& documento) {
    static QPointer<frmIstruzioni> aperta;
    const StatoLadder& stato = LadderDi(std::as_const(documento));
    if (aperta && aperta->seguito_ != &stato) {
        // With WA_DeleteOnClose, close() merely schedules the deletion. Deleting at once empties
        // the QPointer, so the test below makes a new window.
        aperta->close();
        delete aperta.data();
    }
    if (!aperta) {
        aperta = new frmIstruzioni(padre);
        aperta->setAttribute(Qt::WA_DeleteOnClose);
        aperta->seguito_ = &stato;
    }
    // A reused window is refilled too, not just raised.
    aperta->AggiornaElencoIstruzioni(stato.ListaIstruzioniPLC);
    aperta->show();
    aperta->raise();
    return aperta;
}

}  // namespace parvela::ladder::ui
