/*
 * Shows the progress of a transfer through one set of calls, on two kinds of view. frmTrasmetti is
 * a complete window with captions, values, a bar and a status line; VistaAttesa passes the calls
 * on to widgets it is given. Both let pending events run when shown or hidden, so the screen
 * follows while the caller is busy. In frmTrasmetti the wait text is the state that matters: while
 * it is not empty, a one-second timer rewrites the status panel with the time elapsed.
 */
#include "device/ui/frmTrasmetti.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace parvela::device::ui {

namespace {
QString QTrasmetti(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
}  // namespace

frmTrasmetti::frmTrasmetti(QWidget* parent) : QDialog(parent) {
    setObjectName("frmTrasmetti");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(QFont("Lucida Sans Typewriter"));
    auto* griglia = new QGridLayout;
    for (int i = 0; i < 10; ++i) {
        Lbl1[i] = new QLabel(this);
        Lbl1[i]->setObjectName(QString("Lbl1_%1").arg(i));
    }
    for (int i = 0; i < 5; ++i) {
        LblInfo[i] = new QLabel(this);
        LblInfo[i]->setObjectName(QString("LblInfo_%1").arg(i));
        LblInfo[i]->setMinimumWidth(360);
    }
    // Not placed in the grid below, so it must stay hidden or it would lie over the other widgets.
    // Info(2) still sets its text.
    LblInfo[2]->hide();
    PBar1 = new QProgressBar(this);
    PBar1->setObjectName("PBar1");
    PBar1->setTextVisible(false);
    LblPerc = new QLabel("0%", this);
    LblPerc->setObjectName("LblPerc");
    // Rows: panel, file, bytes to send, bytes sent, status; ":" separators between the columns.
    const int didascalia[5] = {3, 2, 0, 1, 5};
    const int separatore[5] = {4, 6, 7, 8, 9};
    const int valore[4] = {0, 1, 3, 4};
    for (int r = 0; r < 5; ++r) {
        griglia->addWidget(Lbl1[didascalia[r]], r, 0);
        Lbl1[separatore[r]]->setText(":");
        griglia->addWidget(Lbl1[separatore[r]], r, 1);
        if (r < 4) {
            griglia->addWidget(LblInfo[valore[r]], r, 2, 1, 2);
        } else {
            griglia->addWidget(PBar1, r, 2);
            griglia->addWidget(LblPerc, r, 3);
        }
    }
    auto* barra = new QStatusBar(this);
    barra->setObjectName("StBar");
    barra->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        StBarPanel[i] = new QLabel(this);
        StBarPanel[i]->setObjectName(QString("StBar_Panel%1").arg(i + 1));
        barra->addWidget(StBarPanel[i], i == 0 ? 3 : 2);
    }
    LblNota = new QLabel(this);
    LblNota->setObjectName("LblNota");
    LblNota->setWordWrap(true);
    LblNota->hide();
    auto* v = new QVBoxLayout(this);
    v->addLayout(griglia);
    v->addWidget(LblNota);
    v->addWidget(barra);
    orologio_ = new QTimer(this);
    orologio_->setObjectName("OrologioAttesa");
    orologio_->setInterval(1000);
    connect(orologio_, &QTimer::timeout, this, &frmTrasmetti::ContaAttesa);
    ChangeLangTrasmetti();
    // Measured with the note hidden, so the starting size has no room for it; Nota adjusts the
    // height later.
    setFixedSize(sizeHint().expandedTo(QSize(560, 0)));
}

void frmTrasmetti::Nota(const std::string& testo) {
    LblNota->setText(QTrasmetti(testo));
    LblNota->setVisible(!testo.empty());
    // The window keeps a fixed size: it grows by the note's lines and shrinks back without it.
    layout()->invalidate();
    const int altezza = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                      : layout()->totalSizeHint().height();
    setFixedSize(width(), altezza);
}

// A text starts a wait, or restarts its count from zero if one is running; an empty text ends it
// and puts the bar back to 0 to 100.
void frmTrasmetti::Attesa(const std::string& testo) {
    testoAttesa_ = QTrasmetti(testo);
    if (testoAttesa_.isEmpty()) {
        orologio_->stop();
        PBar1->setRange(0, 100);
        PBar1->setValue(0);
        LblPerc->setText("0%");
        return;
    }
    // A bar with no end runs by itself; the seconds say how long the terminal has been silent.
    PBar1->setRange(0, 0);
    LblPerc->clear();
    attesaDa_.start();
    orologio_->start();
    // Shows "0 s" at once instead of after the first tick, and the event call paints it before the
    // caller goes on to block.
    ContaAttesa();
    QApplication::processEvents();
}

// Whole seconds, rounded down: 2900 ms shows as 2 s. The panel is the one Stato writes to, so
// during a wait the next tick replaces a status set there.
void frmTrasmetti::ContaAttesa() {
    if (testoAttesa_.isEmpty()) return;
    StBarPanel[0]->setText(testoAttesa_ + QString(" %1 s").arg(attesaDa_.elapsed() / 1000));
}

void frmTrasmetti::ChangeLangTrasmetti() {
    Lbl1[0]->setText(QTrasmetti(Testo(429)));
    Lbl1[1]->setText(QTrasmetti(Testo(430)));
    Lbl1[2]->setText(QTrasmetti(Testo(428)));
    Lbl1[3]->setText(QTrasmetti(Testo(404)));
    Lbl1[5]->setText(QTrasmetti(Testo(431)));
}

void frmTrasmetti::Titolo(const std::string& t) { setWindowTitle(QTrasmetti(t)); }

void frmTrasmetti::Mostra(bool visibile) {
    if (visibile) {
        ChangeLangTrasmetti();
        show();
    } else {
        // Ends a wait still running, or the timer would go on behind the hidden window and the
        // next showing would start with a busy bar.
        if (!testoAttesa_.isEmpty()) Attesa("");
        hide();
    }
    QApplication::processEvents();
}

void frmTrasmetti::Stato(const std::string& s) { StBarPanel[0]->setText(QTrasmetti(s)); }
void frmTrasmetti::Porta(const std::string& s) { StBarPanel[1]->setText(QTrasmetti(s)); }

void frmTrasmetti::Info(int i, const std::string& t) {
    if (i >= 0 && i < 5) LblInfo[i]->setText(QTrasmetti(t));
}

void frmTrasmetti::Barra(int minimo, int massimo, int valore) {
    // A range with no width is widened by one, since 0 to 0 would turn the bar into the busy
    // display that Attesa uses.
    PBar1->setRange(minimo, massimo > minimo ? massimo : minimo + 1);
    PBar1->setValue(valore);
}

void frmTrasmetti::Percentuale(const std::string& p) { LblPerc->setText(QTrasmetti(p)); }
// The detail has no label of its own here: it appears as the tooltip of the status panel.
void frmTrasmetti::Dettaglio(const std::string& d) { StBarPanel[0]->setToolTip(QTrasmetti(d)); }

// Any of the four widgets may be null: the calls meant for it then do nothing.
VistaAttesa::VistaAttesa(QWidget* finestra, QLabel* passo, QLabel* dettaglio, QProgressBar* barra)
    : finestra_(finestra), label1_(passo), label2_(dettaglio), barra_(barra) {}

void VistaAttesa::Barra(int minimo, int massimo, int valore) {
    if (!barra_) return;
    barra_->setRange(minimo, massimo > minimo ? massimo : minimo + 1);
    barra_->setValue(valore);
}

void VistaAttesa::Mostra(bool visibile) {
    if (finestra_) finestra_->setVisible(visibile);
    // Runs even without a window, so a caller still gets its pending events handled at this point.
    QApplication::processEvents();
}
void VistaAttesa::Stato(const std::string& s) {
    if (label1_) label1_->setText(QTrasmetti(s));
}
void VistaAttesa::Dettaglio(const std::string& d) {
    if (label2_) label2_->setText(QTrasmetti(d));
}

}  // namespace parvela::device::ui
