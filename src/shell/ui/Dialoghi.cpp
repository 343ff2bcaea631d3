#include "shell/ui/Dialoghi.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "shell/StatoShell.h"

namespace parvela::shell::ui {
namespace {

QString Testo(int n) { return QString::fromUtf8(TestoLingua(n).data(), TestoLingua(n).size()); }

constexpr int kTwip = 15;

void Grigio(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    pal.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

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
        p.setRenderHint(QPainter::Antialiasing, false);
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

frmWait::frmWait(QWidget* parent) : QDialog(parent) {
    setObjectName("frmWait");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(4290 / kTwip, 2325 / kTwip);
    Grigio(this);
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
    cmdAnnulla = new QPushButton(this);
    cmdAnnulla->setObjectName("cmdAnnulla");
    cmdAnnulla->setDefault(true);
    cmdAnnulla->setVisible(false);
    connect(cmdAnnulla, &QPushButton::clicked, this, [] { Shell().AttesaAnnullata = true; });
    l->addWidget(Label1);
    l->addWidget(Label2);
    l->addWidget(cmdAnnulla, 0, Qt::AlignCenter);
    ChangeLangWait();
}

void frmWait::ChangeLangWait() {
    setWindowTitle(Testo(402));
    Label1->setText(Testo(236));
    cmdAnnulla->setText(Testo(318));
}

void frmWait::showEvent(QShowEvent* e) {
    ChangeLangWait();
    QDialog::showEvent(e);
}

void frmWait::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) ChangeLangWait();
    QDialog::changeEvent(e);
}

frmProgress::frmProgress(QWidget* parent) : QDialog(parent) {
    setObjectName("frmProgress");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("Progress");
    setFixedSize(5205 / kTwip, 2355 / kTwip);
    Grigio(this);
    auto* l = new QVBoxLayout(this);
    for (int i = 0; i < 3; ++i) {
        lblInfo1[i] = new QLabel(this);
        lblInfo1[i]->setObjectName(QString("lblInfo1_%1").arg(i));
        lblInfo1[i]->setAlignment(Qt::AlignCenter);
        l->addWidget(lblInfo1[i]);
    }
    QPalette giallo = lblInfo1[0]->palette();
    giallo.setColor(QPalette::WindowText, Qt::yellow);
    lblInfo1[0]->setPalette(giallo);
    pBar1 = new QProgressBar(this);
    pBar1->setObjectName("pBar1");
    pBar1->setRange(0, 100);
    pBar1->setValue(0);
    l->addWidget(pBar1);
    cmdAnnulla = new QPushButton(this);
    cmdAnnulla->setObjectName("cmdAnnulla");
    cmdAnnulla->setDefault(true);
    cmdAnnulla->setVisible(false);
    connect(cmdAnnulla, &QPushButton::clicked, this, [] { Shell().ProgressoAnnullato = true; });
    l->addWidget(cmdAnnulla, 0, Qt::AlignCenter);
}

void frmProgress::showEvent(QShowEvent* e) {
    cmdAnnulla->setText(Testo(318));
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    QDialog::showEvent(e);
}

// Esc is the cancel button while it is offered.
void frmProgress::reject() {
    if (cmdAnnulla->isVisible()) cmdAnnulla->click();
}

frmSceltaLingua::frmSceltaLingua(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSceltaLingua");
    setWindowTitle("Select Language");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    auto* l = new QVBoxLayout(this);
    const char* testi[] = {"Italian", "English", "Polish"};
    for (int i = 0; i < 3; ++i) {
        auto* riga = new QHBoxLayout;
        QPixmap pm(30, 20);
        QPainter p(&pm);
        DisegnaBandiera(p, i);
        p.setPen(Qt::gray);
        p.drawRect(0, 0, 29, 19);
        p.end();
        auto* img = new QLabel(this);
        img->setPixmap(pm);
        img->setObjectName(i == 0 ? "imgItaliano" : i == 1 ? "imgInglese" : "imgPolacco");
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
}

int frmSceltaLingua::Offset() const {
    for (int i = 0; i < 3; ++i)
        if (optLingua[i]->isChecked()) return i * 10000;
    return 10000;
}

QString frmAbout::Versione() { return QString("%1 . %2 . %3").arg(1).arg(0).arg(0); }

namespace {

// The credit block rising through a white panel, darkening as it goes up.
class PannelloCrediti : public QWidget {
public:
    explicit PannelloCrediti(QWidget* parent) : QWidget(parent) {
        setObjectName("picOut");
        setFixedSize(3975 / kTwip, 1815 / kTwip);
        y0_ = height() - 20;
        auto* t = new QTimer(this);
        t->setObjectName("ReDrawTimer");
        connect(t, &QTimer::timeout, this, [this] {
            --y0_;
            update();
        });
        t->start(30);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        static const char* const righe[] = {"Parvela", "", "Engineering workstation", "for operator terminals",
                                            "", "", "Built with Qt"};
        static const int dimensioni[] = {14, 12, 8, 8, 8, 8, 8};
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        for (int i = 1; i <= 7; ++i) {
            QFont f = font();
            f.setPointSize(dimensioni[i - 1]);
            f.setBold(i == 1);
            p.setFont(f);
            const int y = dimensioni[i - 1] * i + 6 * i + y0_;
            if (y <= 15 && i == 7 && y < -10) {
                y0_ = height() - 20;
                return;
            }
            QColor c = Qt::black;
            if (y >= 245) c = Qt::white;
            else if (y > 15) c = QColor(std::min(255, 255 * y / 235), std::min(255, 255 * y / 235), std::min(255, 255 * y / 25));
            p.setPen(c);
            const int x = (width() - p.fontMetrics().horizontalAdvance(righe[i - 1])) / 2;
            p.drawText(x, y, righe[i - 1]);
        }
    }

private:
    int y0_;
};

}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle("Parvela by Vestrel");
    setFixedSize(6600 / kTwip, 4680 / kTwip);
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

frmPresentazione::frmPresentazione() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("frmPresentazione");
    setFixedSize(7560 / kTwip, 4740 / kTwip);
}

void frmPresentazione::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(0xE0, 0xE0, 0xE0));
    g.setColorAt(1, QColor(40, 70, 120));
    p.fillRect(rect(), g);
    QFont f = font();
    f.setPointSize(32);
    f.setItalic(true);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, "Parvela");
}

frmNomeTerm::frmNomeTerm(QWidget* parent) : QDialog(parent) {
    setObjectName("frmNomeTerm");
    setFixedSize(4770 / kTwip, 1620 / kTwip);
    Grigio(this);
    auto* l = new QVBoxLayout(this);
    auto* titolo = new QLabel(this);
    titolo->setObjectName("lblTesto_0");
    QFont f = titolo->font();
    f.setBold(true);
    f.setItalic(true);
    titolo->setFont(f);
    auto* riga = new QHBoxLayout;
    auto* scegli = new QLabel(this);
    scegli->setObjectName("lblTesto_1");
    QPalette blu = scegli->palette();
    blu.setColor(QPalette::WindowText, QColor(0, 0, 192));
    scegli->setPalette(blu);
    cmbNomeTerm = new QComboBox(this);
    cmbNomeTerm->setObjectName("cmbNomeTerm");
    for (const char* m : {"NUE_630", "NUE_780", "NUO_780", "NUY_680", "NUI_780", "NUI_2780", "HO_52", "HO_610",
                          "HOR_620", "HOR_610"})
        cmbNomeTerm->addItem(m);
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        Terminale().ConfigurazioneTerminale.LineaModello = "Model=" + cmbNomeTerm->currentText().toStdString();
        accept();
    });
    riga->addWidget(scegli);
    riga->addWidget(cmbNomeTerm);
    l->addWidget(titolo);
    l->addLayout(riga);
    l->addWidget(cmdOK, 0, Qt::AlignCenter);
}

void frmNomeTerm::showEvent(QShowEvent* e) {
    setWindowTitle(Testo(768));
    findChild<QLabel*>("lblTesto_0")->setText(Testo(769));
    findChild<QLabel*>("lblTesto_1")->setText(Testo(770));
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    QDialog::showEvent(e);
}

}  // namespace parvela::shell::ui
