/*
 * Shows how full the program and page areas are, one row each with size, bar, percentage and
 * warning icon, plus a line for areas past their limit. MostraDimensioni hands
 * ControllaDimensioneFile a callback that opens the dialog on the figures it receives. The
 * constructor creates the widgets, then IniDimensioni fills in the figures and ChangeLangDimension
 * the texts; showEvent runs both again. The dialog does no measuring: numbers, texts and warning
 * flags arrive ready in FigureDimensioni.
 */
#include "compile/ui/frmDimensioni.h"

#include "common/ui/TestoUi.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace parvela::compile::ui {

namespace {

using comune::ui::TestoUi;

QLabel* Etichetta(QWidget* parent, const char* nome, const QString& testo = {}) {
    auto* l = new QLabel(testo, parent);
    l->setObjectName(nome);
    return l;
}

// The bar's range is an int; the page limits of every model fit.
void Barra(QProgressBar* b, const FiguraArea& f) {
    // The range is set before the value because QProgressBar ignores a value outside its current
    // range.
    b->setMinimum(0);
    b->setMaximum(static_cast<int>(f.limite));
    b->setValue(f.barra);
}

}  // namespace

// The figures are copied, so the caller's object need not outlive the constructor. Every widget
// has the dialog as parent, and Qt deletes them with it.
frmDimensioni::frmDimensioni(const FigureDimensioni& figure, QWidget* parent) : QDialog(parent), figure_(figure) {
    setObjectName("frmDimensioni");
    // CustomizeWindowHint with the title alone leaves out the title bar's close button; cmdChiudi
    // closes the dialog by accepting it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* g = new QGridLayout(this);
    const QPixmap avviso = style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24);

    lblProg = Etichetta(this, "lblProg");
    lblDimProg = Etichetta(this, "lblDimProg");
    lbludm1 = Etichetta(this, "lbludm1", "Byte");
    Label1 = Etichetta(this, "Label1", ":");
    PBarProg = new QProgressBar(this);
    PBarProg->setObjectName("PBarProg");
    PBarProg->setTextVisible(false);
    lblPercProg = Etichetta(this, "lblPercProg");
    imgAttentionProg = Etichetta(this, "imgAttentionProg");
    imgAttentionProg->setPixmap(avviso);

    lblPage = Etichetta(this, "lblPage");
    lblDimPage = Etichetta(this, "lblDimPage");
    lbludm2 = Etichetta(this, "lbludm2", "Byte");
    Label2 = Etichetta(this, "Label2", ":");
    PBarPage = new QProgressBar(this);
    PBarPage->setObjectName("PBarPage");
    PBarPage->setTextVisible(false);
    lblPercPage = Etichetta(this, "lblPercPage");
    imgAttentionPage = Etichetta(this, "imgAttentionPage");
    imgAttentionPage->setPixmap(avviso);

    lblOltre = Etichetta(this, "lblOltre");

    cmdChiudi = new QPushButton(this);
    cmdChiudi->setObjectName("cmdChiudi");
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::accept);

    QWidget* riga1[] = {lblProg, Label1, lblDimProg, lbludm1, PBarProg, lblPercProg, imgAttentionProg};
    QWidget* riga2[] = {lblPage, Label2, lblDimPage, lbludm2, PBarPage, lblPercPage, imgAttentionPage};
    for (int c = 0; c < 7; ++c) {
        g->addWidget(riga1[c], 0, c);
        g->addWidget(riga2[c], 1, c);
    }
    // Both bars share grid column 4, so this width also widens the page bar.
    PBarProg->setMinimumWidth(200);
    g->addWidget(lblOltre, 2, 0, 1, 7);
    g->addWidget(cmdChiudi, 3, 0, 1, 7, Qt::AlignCenter);
    imgAttentionProg->setVisible(false);
    imgAttentionPage->setVisible(false);
    IniDimensioni();
    ChangeLangDimension();
    // Has to come last: the size hint depends on the texts and on which rows IniDimensioni has
    // hidden.
    setFixedSize(sizeHint());
}

void frmDimensioni::IniDimensioni() {
    Barra(PBarProg, figure_.programma);
    Barra(PBarPage, figure_.pagine);
    lblPercProg->setText(QString::fromStdString(figure_.programma.testoPercentuale));
    lblPercPage->setText(QString::fromStdString(figure_.pagine.testoPercentuale));
    lblDimProg->setText(QString::fromStdString(figure_.programma.testoDimensione));
    lblDimPage->setText(QString::fromStdString(figure_.pagine.testoDimensione));
    imgAttentionProg->setVisible(figure_.programma.avviso);
    // The warning follows the figure alone: a terminal without a display still has its page area.
    imgAttentionPage->setVisible(figure_.pagine.avviso);
    // Program area first, then pages, one line for each area that has a text; with neither, the
    // label is hidden and takes no room.
    QStringList oltre;
    for (const FiguraArea* f : {&figure_.programma, &figure_.pagine})
        if (!f->testoOltre.empty()) oltre << QString::fromStdString(f->testoOltre);
    lblOltre->setText(oltre.join('\n'));
    lblOltre->setVisible(!oltre.isEmpty());
    // The icon is left out of this list on purpose: with mostraPagine false and the page warning
    // set, it is still shown while the rest of its row is hidden. The casts give the list one
    // common type.
    for (QWidget* w : {static_cast<QWidget*>(lblPage), static_cast<QWidget*>(lblDimPage),
                       static_cast<QWidget*>(PBarPage), static_cast<QWidget*>(lbludm2),
                       static_cast<QWidget*>(lblPercPage), static_cast<QWidget*>(Label2)})
        w->setVisible(figure_.mostraPagine);
}

void frmDimensioni::ChangeLangDimension() {
    cmdChiudi->setText(TestoUi(401));
    lblProg->setText(TestoUi(636));
    lblPage->setText(TestoUi(637));
    setWindowTitle(TestoUi(638));
}

void frmDimensioni::showEvent(QShowEvent* e) {
    // Refilled at each showing, so the texts follow the current language. The loop below removes
    // every override cursor, however many are stacked, and nothing here puts them back.
    IniDimensioni();
    ChangeLangDimension();
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // Centres on the whole screen, not on the parent. On a 1920 x 1080 screen at 0,0 a 400 x 200
    // dialog moves to 959 - 199 = 760 and 539 - 99 = 440.
    if (QScreen* s = screen()) move(s->geometry().center() - rect().center());
    QDialog::showEvent(e);
}

bool MostraDimensioni(QWidget* parent, const catalogo::StatoTerminale& terminale) {
    // The dialog lives on the callback's stack and exec() blocks until it is closed, so the check
    // cannot return while the window is open. A null parent is allowed and leaves the icon at its
    // default.
    return ControllaDimensioneFile(terminale, [parent](const FigureDimensioni& f) {
        frmDimensioni finestra(f, parent);
        if (parent) finestra.setWindowIcon(parent->windowIcon());
        finestra.exec();
    });
}

}  // namespace parvela::compile::ui
