#include "shell/ui/BarraLinkPagina.h"
#include "common/ui/Twip.h"

#include <QLabel>
#include <QPixmap>

#include "common/Codifica.h"
#include "shell/draw/FigureLink.h"

namespace parvela::shell::ui {

namespace {

using comune::ui::kTwip;
constexpr int kAltezza = 26;

int Px(int twips) { return twips / kTwip; }

QLabel* Etichetta(QWidget* padre, const QString& nome, int larghezza) {
    auto* l = new QLabel(padre);
    l->setObjectName(nome);
    l->setGeometry(0, 3, larghezza, kAltezza - 6);
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    l->hide();
    return l;
}

}  // namespace

BarraLinkPagina::BarraLinkPagina(QWidget* padre) : QWidget(padre) {
    setObjectName("picBaseLink");
    setFixedHeight(kAltezza);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumWidth(200);
}

// The pictures and labels are made when the bar first shows links: it starts hidden, and most
// sessions never show it.
void BarraLinkPagina::Prepara() {
    for (int i = 0; i < 6; ++i) imgLink[size_t(i)] = Etichetta(this, QString("imgLink_%1").arg(i), 20);
    // A bold font and a navy pen set directly: a style sheet on each of 28 labels costs start-up a
    // style of its own per label.
    QFont grassetto = font();
    grassetto.setBold(true);
    QPalette blu = palette();
    blu.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    for (int i = 0; i < 14; ++i) {
        lblLinkFunz[size_t(i)] = Etichetta(this, QString("lblLinkFunz_%1").arg(i), Px(480));
        lblLinkFunz[size_t(i)]->setFont(grassetto);
        lblLink[size_t(i)] = Etichetta(this, QString("lblLink_%1").arg(i), Px(600));
        lblLink[size_t(i)]->setPalette(blu);
    }
}

void BarraLinkPagina::Mostra(const std::vector<progetto::VoceLink>& voci, const QString& seVuota) {
    if (!imgLink[0]) {
        Prepara();
        lblNessunLink = Etichetta(this, "lblNessunLink", 0);
        lblNessunLink->move(Px(120), lblNessunLink->y());
        QPalette grigio = palette();
        grigio.setColor(QPalette::WindowText, QColor(0x50, 0x50, 0x50));
        lblNessunLink->setPalette(grigio);
        // Slots 0 and 5 keep their own pictures; the others get theirs at every rebuild.
        for (int i = 0; i < 6; ++i)
            imgLink[size_t(i)]->setPixmap(QPixmap::fromImage(FiguraLink(i == 0 ? 0 : i == 5 ? 9 : 4 + i)));
    }
    for (QLabel* l : imgLink) l->hide();
    for (QLabel* l : lblLinkFunz) l->hide();
    for (QLabel* l : lblLink) l->hide();
    lblNessunLink->setText(seVuota);
    lblNessunLink->resize(lblNessunLink->sizeHint().width(), lblNessunLink->height());
    lblNessunLink->setVisible(voci.empty() && !seVuota.isEmpty());
    for (const progetto::VoceLink& v : voci) {
        if (v.slot < 0 || v.slot > 13) continue;
        if (v.etichetta) {
            QLabel* f = lblLinkFunz[size_t(v.slot)];
            f->setText(QString::fromStdString(comune::DaSingoloByte(v.didascalia)));
            f->move(Px(v.left), f->y());
            f->show();
        } else {
            if (v.slot > 5) continue;
            QLabel* img = imgLink[size_t(v.slot)];
            if (v.immagine > 0) img->setPixmap(QPixmap::fromImage(FiguraLink(v.immagine)));
            img->move(Px(v.left), img->y());
            img->show();
        }
        QLabel* p = lblLink[size_t(v.slot)];
        p->setText(QString::fromStdString(comune::DaSingoloByte(v.pagina)));
        p->move(Px(v.leftPagina), p->y());
        p->setVisible(!v.pagina.empty());
    }
}

}  // namespace parvela::shell::ui
