#include "text/ui/FinestraTesto.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/Testo.h"

namespace parvela::text::ui {

FinestraTesto::FinestraTesto(ContestoModifica& contesto, StatoTesto& stato, bool allarmi, QWidget* genitore)
    : QWidget(genitore), contesto_(contesto), stato_(stato), editor_(contesto, stato, allarmi) {
    setObjectName(allarmi ? "frmAllarmiText_superficie" : "frmDisplayText_superficie");
    griglia_ = new GrigliaTesto(editor_, this);
    auto* barra = new QWidget(this);
    barra->setObjectName("StBar1");
    auto* righe = new QHBoxLayout(barra);
    righe->setContentsMargins(2, 0, 2, 0);
    for (int i = 0; i < 3; ++i) {
        pannelli_[i] = new QLabel(barra);
        pannelli_[i]->setFrameShape(QFrame::Panel);
        pannelli_[i]->setFrameShadow(QFrame::Sunken);
        righe->addWidget(pannelli_[i], i == 2 ? 1 : 0);
    }
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    colonna->addWidget(griglia_);
    colonna->addWidget(barra);
    editor_.Ridisegna = [this] { Aggiorna(); };
    editor_.AggiornaPosizioneCursore();
    Aggiorna();
}

QString FinestraTesto::Pannello(int n) const {
    return n >= 1 && n <= 3 ? pannelli_[n - 1]->text() : QString();
}

void FinestraTesto::Aggiorna() {
    const int cc = std::clamp(stato_.CellaCorrente, 1, std::max(1, editor_.Celle()));
    const std::string modello = Maiuscolo(contesto_.t.Modello);
    const bool corto = modello == "MODEL=CIL_31D" || modello == "MODEL=QO_719";
    pannelli_[0]->setText(QString::fromStdString(editor_.StatoPannello1()));
    pannelli_[1]->setText(QString(corto ? "R: %1 C: %2" : "Row: %1 Col: %2")
                              .arg(editor_.Riga(cc))
                              .arg((cc - 1) % std::max(1, editor_.Colonne())));
    pannelli_[2]->setText(QString("%1x%2").arg(editor_.Colonne()).arg(editor_.Righe()));
    if (griglia_->size() != griglia_->sizeHint()) griglia_->setFixedSize(griglia_->sizeHint());
    griglia_->update();
}

}  // namespace parvela::text::ui
