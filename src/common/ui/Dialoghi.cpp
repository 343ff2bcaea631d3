/*
 * Builds the wait, progress and about windows. The first two share a cancel button that closes
 * nothing: it raises the caller's flag, and the operation that polls the flag decides when to stop
 * and close the window. The about box holds a panel whose timer draws each credit frame off screen
 * and then asks for a repaint, so painting copies a finished image.
 */
#include "common/ui/Dialoghi.h"
#include "common/ui/Twip.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/ui/DentroSchermo.h"
#include "common/ui/TestoUi.h"
#include "common/VersioneProgramma.h"

namespace parvela::comune::ui {
namespace {

QString Testo(int n) { return TestoUi(n); }
// The About box's scrolling lines.
constexpr int kRigaStazione = 9766, kRigaTerminali = 9767, kRigaQt = 9768;


// The cancel button of the wait and progress windows: hidden until an operation offers it, it sets
// the operation's flag, which the operation polls.
QPushButton* PulsanteAnnulla(QDialog* finestra, bool* annullata) {
    // The click handler keeps the bare pointer, so the flag must live as long as the window can be
    // clicked; a null pointer makes the click do nothing.
    auto* b = new QPushButton(finestra);
    b->setObjectName("cmdAnnulla");
    b->setDefault(true);
    b->setVisible(false);
    QObject::connect(b, &QPushButton::clicked, finestra, [annullata] {
        if (annullata) *annullata = true;
    });
    return b;
}

}  // namespace

void SfondoGrigio(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    pal.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

frmWait::frmWait(QWidget* parent, bool* annullata) : QDialog(parent) {
    setObjectName("frmWait");
    // CustomizeWindowHint drops the default title-bar buttons and leaves the title alone, so no
    // close button is offered.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(4290 / kTwip, 2325 / kTwip);
    SfondoGrigio(this);
    auto* l = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    QFont f = Label1->font();
    f.setPointSize(14);
    f.setBold(true);
    f.setItalic(true);
    Label1->setFont(f);
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    QFont g = Label2->font();
    g.setBold(true);
    Label2->setFont(g);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    cmdAnnulla = PulsanteAnnulla(this, annullata);
    l->addWidget(Label1);
    l->addWidget(Label2);
    l->addWidget(cmdAnnulla, 0, Qt::AlignCenter);
    // Must come after the label and the button are made, since it writes to both.
    ChangeLangWait();
}

// Label2 is left out: its text belongs to the caller and survives a change of language.
void frmWait::ChangeLangWait() {
    setWindowTitle(Testo(402));
    Label1->setText(Testo(236));
    cmdAnnulla->setText(Testo(318));
}

void frmWait::showEvent(QShowEvent* e) {
    ChangeLangWait();
    CentraNelloSchermo(*this);
    QDialog::showEvent(e);
}

void frmWait::changeEvent(QEvent* e) {
    // ActivationChange also arrives when the window loses activation; the second test limits the
    // refresh to gaining it.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) ChangeLangWait();
    QDialog::changeEvent(e);
}

frmProgress::frmProgress(QWidget* parent, bool* annullata) : QDialog(parent) {
    setObjectName("frmProgress");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("Progress");
    setFixedSize(5205 / kTwip, 2355 / kTwip);
    SfondoGrigio(this);
    auto* l = new QVBoxLayout(this);
    for (int i = 0; i < 3; ++i) {
        lblInfo1[i] = new QLabel(this);
        lblInfo1[i]->setObjectName(QString("lblInfo1_%1").arg(i));
        lblInfo1[i]->setAlignment(Qt::AlignCenter);
        l->addWidget(lblInfo1[i]);
    }
    // The operation's title line stands out from its two detail lines.
    QFont titolo = lblInfo1[0]->font();
    // One point smaller than the label's font but never below 6: 9 gives 8. A font sized in pixels
    // reports -1, which would be an invalid size without the limit.
    titolo.setPointSize(std::max(6, titolo.pointSize() - 1));
    titolo.setBold(true);
    titolo.setItalic(true);
    lblInfo1[0]->setFont(titolo);
    QPalette giallo = lblInfo1[0]->palette();
    giallo.setColor(QPalette::WindowText, Qt::yellow);
    lblInfo1[0]->setPalette(giallo);
    pBar1 = new QProgressBar(this);
    pBar1->setObjectName("pBar1");
    pBar1->setRange(0, 100);
    pBar1->setValue(0);
    l->addWidget(pBar1);
    cmdAnnulla = PulsanteAnnulla(this, annullata);
    l->addWidget(cmdAnnulla, 0, Qt::AlignCenter);
}

void frmProgress::showEvent(QShowEvent* e) {
    // The constructor gives the button no text, so it gets its caption here, in the language in
    // force at each showing.
    cmdAnnulla->setText(Testo(318));
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    CentraNelloSchermo(*this);
    QDialog::showEvent(e);
}

// Esc is the cancel button while it is offered.
void frmProgress::reject() {
    // Goes through click() so that Esc raises the same flag as the mouse. The base reject() is not
    // called, so the window stays open until the operation closes it.
    if (cmdAnnulla->isVisible()) cmdAnnulla->click();
}

// Gives "1 . 0 . 0" from the three numbers; kVersioneProgramma is a separate constant, so the two
// must be changed together.
QString frmAbout::Versione() { return QString("%1 . %2 . %3").arg(comune::kVersioneMaggiore).arg(comune::kVersioneMinore).arg(comune::kVersioneRevisione); }

QColor ColoreCredito(int y) {
    if (y >= 245) return Qt::white;
    if (y <= 15) return Qt::black;
    // Red and green fade over 235 pixels but blue over 25, so a line turns blue before it goes
    // dark: y = 100 gives (109, 109, 255) and y = 20 gives (22, 22, 204). The cap matters from y =
    // 236 to 244, where 255 * y / 235 passes 255.
    auto parte = [y](double fondo) { return static_cast<int>(std::min(255L, std::lround(255.0 * y / fondo))); };
    return QColor(parte(235), parte(235), parte(25));
}

PannelloCrediti::PannelloCrediti(QWidget* parent) : QWidget(parent) {
    setObjectName("picOut");
    setFixedSize(3975 / kTwip, 1815 / kTwip);
    buffer_ = QImage(size(), QImage::Format_RGB32);
    mostrato_ = QImage(size(), QImage::Format_RGB32);
    // The panel may be painted before the first timer tick, so it starts as a blank white image.
    mostrato_.fill(Qt::white);
    y0_ = height() - 20;
    auto* t = new QTimer(this);
    t->setObjectName("ReDrawTimer");
    connect(t, &QTimer::timeout, this, &PannelloCrediti::Fotogramma);
    t->start(30);
}

QStringList PannelloCrediti::Righe() {
    // Fotogramma indexes seven lines and seven font sizes, so an entry added or removed here needs
    // the same change to both its loop and its size table.
    return {"Parvela", "", Testo(kRigaStazione), Testo(kRigaTerminali), "", "", Testo(kRigaQt)};
}

void PannelloCrediti::Fotogramma() {
    // Fetched anew for each frame, so a change of language shows at the next one.
    const QStringList righe = Righe();
    static const int dimensioni[] = {14, 12, 8, 8, 8, 8, 8};
    buffer_.fill(Qt::white);
    QPainter p(&buffer_);
    for (int i = 1; i <= 7; ++i) {
        QFont f = font();
        f.setPointSize(dimensioni[i - 1]);
        f.setBold(i == 1);
        p.setFont(f);
        // The first baseline is 14 + 6 + y0_, which at the starting offset is exactly the panel's
        // height, so the block enters from the bottom edge. The last is 8 * 7 + 6 * 7 + y0_ = 98 +
        // y0_, so the restart comes when y0_ reaches -109.
        const int y = p.font().pointSize() * i + 6 * i + y0_;
        // Once the last line has left the top the block starts again from the bottom; this frame
        // shows nothing new and does not move the block.
        if (y <= 15 && i == 7 && y < -10) {
            y0_ = height() - 20;
            return;
        }
        p.setPen(ColoreCredito(y));
        p.drawText((width() - p.fontMetrics().horizontalAdvance(righe[i - 1])) / 2, y, righe[i - 1]);
    }
    // The painter is ended before the assignment, so the two images can share pixels; the next
    // fill of buffer_ detaches it and leaves the shown frame intact.
    p.end();
    mostrato_ = buffer_;
    update();
    --y0_;
}

void PannelloCrediti::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Draws the last finished frame without moving the block, so extra repaints from the window
    // system do not speed up the scroll.
    p.drawImage(0, 0, mostrato_);
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle("Parvela by Vestrel");
    setFixedSize(6600 / kTwip, 4680 / kTwip);
    QPalette grigio = palette();
    grigio.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grigio);
    setAutoFillBackground(true);
    auto* l = new QVBoxLayout(this);
    auto* titolo = new QLabel("Parvela", this);
    titolo->setObjectName("lblTitolo");
    QFont f = titolo->font();
    f.setPointSize(20);
    f.setItalic(true);
    titolo->setFont(f);
    titolo->setAlignment(Qt::AlignCenter);
    auto* versione = new QLabel(Versione(), this);
    versione->setObjectName("lblVersion");
    versione->setAlignment(Qt::AlignCenter);
    auto* data = new QLabel("11 / 01 / 2019", this);
    data->setObjectName("lblDate");
    data->setAlignment(Qt::AlignCenter);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    l->addWidget(titolo);
    l->addWidget(versione);
    l->addWidget(data);
    l->addWidget(new PannelloCrediti(this), 0, Qt::AlignCenter);
    l->addWidget(ok, 0, Qt::AlignCenter);
}

}  // namespace parvela::comune::ui
