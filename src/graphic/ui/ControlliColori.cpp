/*
 * Builds the two colour rows and the font list once, as children of the dialog's widget, and
 * leaves placing them to the dialog. In each array index 0 is fore and 1 is back, for the rows,
 * buttons and swatches alike.
 */
#include "graphic/ui/ControlliColori.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/ui/TestoUi.h"
#include "graphic/InputTesto.h"
#include "graphic/ui/frmColori.h"

namespace parvela::grafico::ui {

ControlliColori::ControlliColori(QWidget* padre) {
    const char* nomi[2][2] = {{"lblFore", "cmdForeColor"}, {"lblBack", "cmdBackColor"}};
    for (int i = 0; i < 2; ++i) {
        lbl_[i] = new QLabel(padre);
        lbl_[i]->setObjectName(nomi[i][0]);
        pic_[i] = NuovoCampione(padre, QString("PicColor_%1").arg(i));
        cmd_[i] = new QPushButton("...", padre);
        cmd_[i]->setObjectName(nomi[i][1]);
        // Made without a parent: the dialog's layout takes the row over when it is added there,
        // while the widgets already belong to `padre`.
        righe_[i] = new QHBoxLayout;
        righe_[i]->addWidget(lbl_[i]);
        righe_[i]->addWidget(pic_[i]);
        righe_[i]->addWidget(cmd_[i]);
    }
    lblFont_ = new QLabel("Font : ", padre);
    lblFont_->setObjectName("lblFont");
    cmbFont_ = new QComboBox(padre);
    cmbFont_->setObjectName("cmbFont");
    for (const std::string& n : NomiFontInput()) cmbFont_->addItem(QString::fromStdString(n));
}

void ControlliColori::Mostra(bool mostra, int32_t fore, int32_t back) {
    for (int i = 0; i < 2; ++i)
        for (QWidget* w : {static_cast<QWidget*>(lbl_[i]), static_cast<QWidget*>(pic_[i]), static_cast<QWidget*>(cmd_[i])})
            w->setVisible(mostra);
    lblFont_->setVisible(mostra);
    cmbFont_->setVisible(mostra);
    // When hiding, `fore` and `back` are ignored and the captions and swatches keep their last
    // state.
    if (!mostra) return;
    lbl_[0]->setText(comune::ui::TestoUi(908) + " : ");
    lbl_[1]->setText(comune::ui::TestoUi(909) + " : ");
    lblFont_->setText(comune::ui::TestoUi(8802) + " : ");
    Dipingi(0, fore);
    Dipingi(1, back);
}

void ControlliColori::Dipingi(int i, int32_t colore) { DipingiCampione(pic_[i], colore); }

// With nine entries, 8 stays 8, while 9 and -1 give 0; an empty list gives 0 too.
int ControlliColori::VoceFont(int font) const { return font >= 0 && font < cmbFont_->count() ? font : 0; }

}  // namespace parvela::grafico::ui
