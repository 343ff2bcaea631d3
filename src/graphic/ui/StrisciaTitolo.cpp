#include "graphic/ui/StrisciaTitolo.h"

#include <algorithm>

#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace parvela::grafico::ui {

namespace {
constexpr int kLarghezza = 16;
}

StrisciaTitolo::StrisciaTitolo(QWidget* finestra) : QWidget(finestra), finestra_(finestra) {
    setObjectName("picCaption");
    setFixedWidth(kLarghezza);
    const QString simboli[2] = {QString::fromUtf8("\u25C2"), QString::fromUtf8("\u2715")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString("cmdWindowAction_%1").arg(i));
        b->setText(simboli[i]);
        b->setGeometry(1, 1 + 14 * i, kLarghezza - 2, 13);
        b->setAutoRaise(true);
        // Both give the focus back to the strip when released.
        connect(b, &QToolButton::released, this, [this] { setFocus(); });
        cmdWindowAction_[i] = b;
    }
    setFocusPolicy(Qt::ClickFocus);
    finestra->installEventFilter(this);
    connect(cmdWindowAction_[0], &QToolButton::clicked, this, [this] { Commuta(); });
    cmdWindowAction_[1]->setEnabled(false);
}

void StrisciaTitolo::ChiusuraNasconde() {
    cmdWindowAction_[1]->setEnabled(true);
    connect(cmdWindowAction_[1], &QToolButton::clicked, this, [this] { Ospite()->hide(); });
}

void StrisciaTitolo::ScriviCaptionToolbar(const QString& titolo) {
    titolo_ = titolo;
    update();
}

QWidget* StrisciaTitolo::Ospite() const {
    QWidget* w = finestra_;
    while (w->parentWidget() && !w->isWindow() && !w->parentWidget()->inherits("QMdiSubWindow") &&
           !w->parentWidget()->inherits("QMdiArea") && !w->parentWidget()->inherits("QDockWidget"))
        w = w->parentWidget();
    if (w->parentWidget() && (w->parentWidget()->inherits("QMdiSubWindow") || w->parentWidget()->inherits("QDockWidget")))
        w = w->parentWidget();
    return w;
}

void StrisciaTitolo::Commuta() {
    QWidget* o = Ospite();
    // The window's body goes while collapsed, so that its layout lets the window narrow to the strip.
    const bool espandi = larghezza_ > 0;
    for (QWidget* w : finestra_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != this && !w->isWindow()) w->setVisible(espandi);
    if (finestra_->layout()) finestra_->layout()->activate();
    if (espandi) {
        o->resize(larghezza_, o->height());
        larghezza_ = 0;
        return;
    }
    larghezza_ = o->width();
    // The frame around the tool window stays; only the window's own part goes.
    o->resize(std::max(kLarghezza, o->width() - finestra_->width() + kLarghezza), o->height());
}

bool StrisciaTitolo::eventFilter(QObject* oggetto, QEvent* evento) {
    // The window's rows and captions need more room than its frame gives: the frame grows by what is
    // missing, so that nothing is drawn cut; a larger size the user gave it stays.
    if (oggetto == finestra_ && evento->type() == QEvent::LayoutRequest && finestra_->layout()) {
        finestra_->layout()->activate();
        const QSize manca = (finestra_->minimumSizeHint() - finestra_->size()).expandedTo(QSize(0, 0));
        if (!manca.isNull()) {
            QWidget* o = Ospite();
            o->resize(o->size() + manca);
        }
    }
    return false;
}

void StrisciaTitolo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Highlight));
    p.setPen(palette().color(QPalette::HighlightedText));
    // A caption longer than the strip closes its letters up, and past that takes a smaller font, so that
    // no letter is lost below the window's edge.
    constexpr int kInizio = 30;
    QFont carattere = font();
    QFontMetrics fm(carattere);
    const int lettere = static_cast<int>(titolo_.size());
    int passo = fm.height() + 1;
    if (lettere > 0 && kInizio + lettere * passo > height()) {
        passo = std::max(1, (height() - kInizio) / lettere);
        if (passo < fm.ascent()) {
            carattere.setPixelSize(std::max(1, passo));
            p.setFont(carattere);
            fm = QFontMetrics(carattere);
        }
    }
    int y = kInizio;
    for (const QChar c : titolo_) {
        p.drawText(5, y + fm.ascent(), QString(c));
        y += passo;
    }
}

void StrisciaTitolo::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    trascina_ = true;
    presa_ = e->globalPosition().toPoint() - Ospite()->pos();
}

void StrisciaTitolo::mouseMoveEvent(QMouseEvent* e) {
    if (trascina_ && (e->buttons() & Qt::LeftButton)) Ospite()->move(e->globalPosition().toPoint() - presa_);
}

void StrisciaTitolo::mouseReleaseEvent(QMouseEvent*) { trascina_ = false; }

void StrisciaTitolo::mouseDoubleClickEvent(QMouseEvent*) {
    trascina_ = false;
    Commuta();
}

}  // namespace parvela::grafico::ui
