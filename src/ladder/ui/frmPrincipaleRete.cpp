#include "ladder/ui/frmPrincipale.h"

// The network header over the grid, the end strip under it and the list of the program's networks.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "common/Codifica.h"
#include "common/ui/TestoUi.h"
#include "ladder/Reti.h"
#include "ladder/ui/GrigliaLadder.h"

namespace parvela::ladder::ui {

namespace {
QString Testo(const std::string& s) { return QString::fromStdString(comune::DaSingoloByte(s)); }
}  // namespace

void frmPrincipale::CaricaListaNetwork() {
    aggiornando_ = true;
    cmbListNet_->clear();
    vociLista_.clear();
    QStringList voci;
    for (const CNetwork* n : editor_->Programma().InOrdine()) {
        voci << Testo(VoceListaNetwork(*n));
        vociLista_.emplace_back(n->Nome, n->Titolo);
    }
    cmbListNet_->addItems(voci);
    cmbListNet_->setCurrentIndex(editor_->Network().Posizione);
    aggiornando_ = false;
}

void frmPrincipale::AggiornaListaNetwork() {
    // Entry i is the i-th network in place order, as the whole list is built.
    const std::vector<const CNetwork*> reti = editor_->Programma().InOrdine();
    bool tutta = reti.size() != vociLista_.size() || cmbListNet_->count() != static_cast<int>(reti.size());
    int diversa = -1;
    for (size_t i = 0; i < reti.size() && !tutta; ++i) {
        if (reti[i]->Nome == vociLista_[i].first && reti[i]->Titolo == vociLista_[i].second) continue;
        tutta = diversa >= 0;
        diversa = static_cast<int>(i);
    }
    if (tutta) {
        CaricaListaNetwork();
        return;
    }
    if (diversa < 0) return;
    const CNetwork& n = *reti[size_t(diversa)];
    vociLista_[size_t(diversa)] = {n.Nome, n.Titolo};
    const bool prima = aggiornando_;
    aggiornando_ = true;
    cmbListNet_->setItemText(diversa, Testo(VoceListaNetwork(n)));
    cmbListNet_->setCurrentIndex(editor_->Network().Posizione);
    aggiornando_ = prima;
}

void frmPrincipale::MostraTitoloNetwork() {
    CNetwork& n = editor_->Network();
    cmdNameNet_->setText(Testo(n.Nome));
    cmdNameNet_->setToolTip(Testo(n.Nome));
    const QString titolo = Testo(TitoloIntestazione(n, comune::ASingoloByte(comune::ui::TestoUi(690).toStdString())));
    lblNetwork_->setText(titolo);
    lblNetwork_->setToolTip(titolo);
    lblEndProg_->setText(Testo(n.Commento));
    lblEndProg_->setToolTip(Testo(n.Commento));
    const QColor colore = QColor::fromRgb(ColoreIntestazione(n));
    for (QLabel* l : {lblNetwork_, lblEndProg_}) {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, colore);
        l->setPalette(p);
    }
}

void frmPrincipale::PosizionaFine() {
    // Under the network's last row when it is in view; a network taller than the window keeps the
    // strip under the last row shown.
    const CNetwork& n = editor_->Network();
    const int riga = std::clamp(n.Dimensione_Y - editor_->origineY, 0, editor_->righeVisibili);
    const QPoint a = griglia_->Angolo(riga, 0);
    fraFine_->setGeometry(a.x(), a.y() + 1, std::max(0, griglia_->width() - a.x() - 2), GrigliaLadder::kFine - 2);
    fraFine_->show();
}

}  // namespace parvela::ladder::ui
