#include "ladder/ui/frmPrincipale.h"

// On-line mode: the shown network animated with the terminal's live state over the window's port.
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QTimer>

#include "ladder/ContestoDialoghi.h"
#include "ladder/StatoLadder.h"
#include "ladder/ui/GrigliaLadder.h"

namespace parvela::ladder::ui {

void frmPrincipale::Ladder_Online() {
    if (editor_->modoOnline) {
        Stop_Online(true);
        Ridisegna();
        return;
    }
    // A program that does not translate stays off line, editable, with the port untouched.
    if (!TraduciProgramma()) return;
    // Without the device area's monitor there is no port to read: the window stays off line.
    if (!online_.avvia) return;
    ScegliStrumento(1);
    for (QAction* a : strumenti_->actions()) a->setEnabled(false);
    editor_->selezione.visibile = false;
    monitor_ = online_.avvia(comLadder_);
    esitiOnline_.clear();
    reteOnline_ = reteEsiti_ = -1;
    editor_->modoOnline = true;
    editor_->pollingOnline = true;
    tmrOnline_->start();
    IndicatoriOnline();
    Ridisegna();
}

void frmPrincipale::Stop_Online(bool ripristina) {
    editor_->modoOnline = false;
    editor_->pollingOnline = false;
    if (tmrOnline_ != nullptr) tmrOnline_->stop();
    if (monitor_) monitor_->Azzera();
    monitor_.reset();
    comLadder_.close();
    esitiOnline_.clear();
    reteOnline_ = reteEsiti_ = -1;
    if (strumenti_ != nullptr)
        for (QAction* a : strumenti_->actions()) a->setEnabled(true);
    ScegliStrumento(1);
    editor_->pollingOnline = true;
    IndicatoriOnline();
    if (ripristina) griglia_->update();
}

void frmPrincipale::IndicatoriOnline() {
    const bool on = editor_->modoOnline && monitor_;
    const QString testo = on ? QString::fromStdString(monitor_->TestoLink()) : QString("ONLINE OFF");
    statoOnline_->setText(testo);
    statoOnline_->setToolTip(testo);
    const QColor colore = !on ? QColor(255, 255, 0) : monitor_->LetturaOnlineOk() ? QColor(0, 255, 0) : QColor(255, 0, 0);
    statoOnline_->setStyleSheet(QString("background-color: %1; padding: 0 6px;").arg(colore.name()));
}

void frmPrincipale::TickOnline() {
    if (!editor_->modoOnline || !monitor_) return;
    const int32_t rete = editor_->Network().Posizione;
    auto raccogli = [this] {
        esitiOnline_.clear();
        reteEsiti_ = reteOnline_;
        const auto& el = monitor_->Elementi();
        for (std::size_t i = 0; i < el.size() && i < monitor_->Esiti().size(); ++i)
            esitiOnline_[{el[i].Coord_X, el[i].Coord_Y}] = monitor_->Esiti()[i];
        griglia_->update();
    };
    const bool inCorso = monitor_->InCorso();
    // Another network shown, or an edit under way: the pass is dropped and the grid drawn plain.
    if (inCorso && (rete != reteOnline_ || !editor_->pollingOnline)) {
        monitor_->Interrompi();
        if (!esitiOnline_.empty()) {
            esitiOnline_.clear();
            griglia_->update();
        }
    }
    // Driven between passes too: a read gone unanswered holds the line until its late reply can no
    // longer come, and the call may drop meanwhile.
    const bool finita = monitor_->Avanza();
    if (monitor_->ChiamataCaduta()) {
        // The modem's call is gone: off line, the link marked down, the user told.
        Stop_Online(true);
        Ridisegna();
        if (online_.chiamataCaduta) online_.chiamataCaduta();
        return;
    }
    if (inCorso) {
        if (finita && rete == reteOnline_ && editor_->pollingOnline) raccogli();
        IndicatoriOnline();
        return;
    }
    IndicatoriOnline();
    if (!editor_->pollingOnline) return;
    // The cells shown in the grid, row by row.
    CNetwork& n = editor_->Network();
    std::vector<CComponente> visibili;
    const int righe = std::min<int>(editor_->righeVisibili, n.Dimensione_Y - editor_->origineY);
    const int colonne = std::min<int>(editor_->colonneVisibili, n.Dimensione_X - editor_->origineX);
    for (int r = 0; r < righe; ++r)
        for (int k = 0; k < colonne; ++k)
            if (const CComponente* c = n.Componente(editor_->origineX + k, editor_->origineY + r)) visibili.push_back(*c);
    if (!monitor_->AvviaPassata(std::move(visibili))) return;
    reteOnline_ = rete;
    if (!monitor_->InCorso()) raccogli();
}

}  // namespace parvela::ladder::ui
