/*
 * Builds the language choice and paints the splash. In the choice one index ties everything
 * together: button i stands beside flag i, and Offset turns the checked button back into i * 10000
 * once the dialog has been accepted. The splash holds no child widgets and draws its gradient and
 * title at every paint.
 */
#include "shell/ui/Dialoghi.h"

#include "common/ui/DentroSchermo.h"
#include "common/ui/Twip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/draw/SfondoMDI.h"

namespace parvela::shell::ui {
namespace {

using comune::ui::kTwip;

// The flags beside the language choices: 0 Italy, 1 the United Kingdom, 2 Poland, on 30 x 20.
void DisegnaBandiera(QPainter& p, int lingua) {
    if (lingua == 0) {
        const QColor bande[] = {QColor(0, 146, 70), Qt::white, QColor(206, 43, 55)};
        for (int s = 0; s < 3; ++s) p.fillRect(s * 10, 0, 10, 20, bande[s]);
    } else if (lingua == 1) {
        const QColor blu(1, 33, 105), rosso(200, 16, 46);
        p.fillRect(0, 0, 30, 20, blu);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 4));
        p.drawLine(0, 0, 30, 20);
        p.drawLine(30, 0, 0, 20);
        p.setPen(QPen(rosso, 1.5));
        p.drawLine(0, 0, 30, 20);
        p.drawLine(30, 0, 0, 20);
        // Smoothing serves the diagonals only. Left on, it would also blur the one-pixel grey
        // frame that the caller draws with this same painter.
        p.setRenderHint(QPainter::Antialiasing, false);
        // The upright cross goes over the diagonals, white before red: red columns 13 to 16 inside
        // white 12 to 17 leave a one-pixel white edge on both sides.
        p.fillRect(12, 0, 6, 20, Qt::white);
        p.fillRect(0, 7, 30, 6, Qt::white);
        p.fillRect(13, 0, 4, 20, rosso);
        p.fillRect(0, 8, 30, 4, rosso);
    } else {
        p.fillRect(0, 0, 30, 10, Qt::white);
        p.fillRect(0, 10, 30, 10, QColor(220, 20, 60));
    }
}

}  // namespace

frmSceltaLingua::frmSceltaLingua(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSceltaLingua");
    setWindowTitle("Select Language");
    // The customised hints ask for a title bar without a close button, in keeping with the empty
    // reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    auto* l = new QVBoxLayout(this);
    const char* testi[] = {"Italian", "English", "Polish"};
    for (int i = 0; i < 3; ++i) {
        auto* riga = new QHBoxLayout;
        // A new pixmap has undefined contents, so a flag must cover all 30 x 20 pixels.
        QPixmap pm(30, 20);
        QPainter p(&pm);
        DisegnaBandiera(p, i);
        p.setPen(Qt::gray);
        // A one-pixel outline reaches one pixel past the given size, so 29 x 19 lands exactly on
        // the border of the 30 x 20 picture.
        p.drawRect(0, 0, 29, 19);
        p.end();
        auto* img = new QLabel(this);
        img->setPixmap(pm);
        img->setObjectName(i == 0 ? "imgItaliano" : i == 1 ? "imgInglese" : "imgPolacco");
        // The buttons sit in separate row layouts but share the dialog as parent, which is what
        // makes them exclude one another.
        optLingua[i] = new QRadioButton(testi[i], this);
        optLingua[i]->setObjectName(QString("optLingua_%1").arg(i));
        riga->addWidget(img);
        riga->addWidget(optLingua[i]);
        riga->addStretch();
        l->addLayout(riga);
    }
    optLingua[1]->setChecked(true);
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    l->addWidget(cmdOK, 0, Qt::AlignCenter);
    // Its title is longer than its three choices: wide enough for the title bar to show it whole.
    setMinimumWidth(comune::ui::LarghezzaPerTitolo(*this));
}

// In the middle of the screen, not of the splash it is raised over.
void frmSceltaLingua::showEvent(QShowEvent* e) {
    comune::ui::CentraNelloSchermo(*this);
    QDialog::showEvent(e);
}

// Polish, at index 2, gives 20000. With no button checked the answer falls back to English.
int frmSceltaLingua::Offset() const {
    for (int i = 0; i < 3; ++i)
        if (optLingua[i]->isChecked()) return i * 10000;
    return 10000;
}

frmPresentazione::frmPresentazione() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("frmPresentazione");
    setFixedSize(7560 / kTwip, 4740 / kTwip);
}

void frmPresentazione::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(0xE0, 0xE0, 0xE0));
    g.setColorAt(1, QColor(40, 70, 120));
    shell::RiempiABande(p, rect(), g);
    QFont f = font();
    f.setPointSize(32);
    f.setItalic(true);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, "Parvela");
    // Set last, so Dipinta turns true only after a whole paint.
    dipinta_ = true;
}

}  // namespace parvela::shell::ui
