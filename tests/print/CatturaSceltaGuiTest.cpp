// The capture of a window for the printout, and the print selection dialog driven by its controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "common/OffsetLingua.h"
#include "platform/MessageSink.h"
#include "print/SceltaStampa.h"
#include "print/ui/ComandiStampa.h"
#include "print/ui/SuperficieQt.h"
#include "print/ui/frmPrint.h"

namespace parvela::stampa::ui {
namespace {

// An editor inside the main window is captured as its own window, black on white, and every
// control is as it was afterwards.
TEST(PrintCapture, TakesTheSubWindowBlackOnWhiteAndPutsTheControlsBack) {
    QMdiArea area;
    area.resize(800, 600);
    auto* corpo = new QWidget;
    auto* campo = new QLineEdit("testo", corpo);
    campo->setGeometry(10, 10, 200, 30);
    campo->setEnabled(false);
    QPalette rosso = campo->palette();
    rosso.setColor(QPalette::Base, Qt::red);
    campo->setPalette(rosso);
    QMdiSubWindow* sotto = area.addSubWindow(corpo);
    sotto->resize(300, 200);
    area.show();
    QApplication::processEvents();
    const QImage i = CreaImmagineDaForm(campo);
    EXPECT_EQ(i.size(), sotto->frameGeometry().size() + QSize(4, 4));
    // The field's red base is white on paper.
    const QPoint dentro = campo->mapTo(sotto, QPoint(150, 15));
    EXPECT_EQ(QColor(i.pixel(dentro)), QColor(Qt::white));
    EXPECT_FALSE(campo->isEnabled());
    EXPECT_EQ(campo->palette().color(QPalette::Base), QColor(Qt::red));
}

// Run by the next case in a process of its own whose screen has twice as many pixels to a point
// (QT_SCALE_FACTOR=2): the picture is the whole window, its far corner included, and it goes on
// paper at the window's size, not twice it.
TEST(PrintCapture, DISABLED_OnAScreenOfTwiceTheScale) {
    if (qEnvironmentVariable("QT_SCALE_FACTOR") != "2") GTEST_SKIP() << "run by AtTwiceTheScreensScale";
    // A control that paints itself red whatever its colours.
    struct Rosso : QWidget {
        using QWidget::QWidget;
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
    };
    QWidget finestra;
    finestra.resize(200, 100);
    auto* angolo = new Rosso(&finestra);
    angolo->setGeometry(190, 90, 10, 10);
    finestra.show();
    QApplication::processEvents();
    ASSERT_EQ(finestra.devicePixelRatio(), 2.0);
    const QImage i = CreaImmagineDaForm(&finestra);
    const ImmagineStampa carta = ImmagineDa(i);
    EXPECT_EQ(carta.larghezza, (finestra.frameGeometry().width() + 4) * 15);
    EXPECT_EQ(carta.altezza, (finestra.frameGeometry().height() + 4) * 15);
    const QPoint dove = (QPointF(angolo->mapTo(&finestra, QPoint(5, 5))) * i.devicePixelRatio()).toPoint();
    ASSERT_TRUE(i.rect().contains(dove)) << i.width() << "x" << i.height();
    EXPECT_EQ(QColor(i.pixel(dove)), QColor(Qt::red));
}

TEST(PrintCapture, AtTwiceTheScreensScale) {
    QProcess figlio;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_SCALE_FACTOR", "2");
    figlio.setProcessEnvironment(ambiente);
    figlio.setProcessChannelMode(QProcess::MergedChannels);
    figlio.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_also_run_disabled_tests", "--gtest_filter=PrintCapture.DISABLED_OnAScreenOfTwiceTheScale"});
    ASSERT_TRUE(figlio.waitForFinished(60000));
    const QString uscita = QString::fromLocal8Bit(figlio.readAll());
    EXPECT_EQ(figlio.exitCode(), 0) << uscita.toStdString();
    EXPECT_TRUE(uscita.contains("[  PASSED  ] 1 test")) << uscita.toStdString();
}

OfferteStampa Offerte() {
    OfferteStampa o;
    o.ladder = true;
    o.pagine = 5;
    o.allarmi = 3;
    o.reti = {"Net_0 - a", "Net_1 - b", "Net_2 - c"};
    return o;
}

TEST(PrintSelectionDialog, StartsWithEverySectionAndTheFullRanges) {
    comune::ImpostaOffsetLingua(10000);
    frmPrint d(Offerte());
    d.show();
    for (QCheckBox* c : d.chkPrint) EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_EQ(d.cmbPage[0]->count(), 5);
    EXPECT_EQ(d.cmbPage[0]->currentText(), "0");
    EXPECT_EQ(d.cmbPage[1]->currentText(), "4");
    EXPECT_EQ(d.cmbAllarmi[1]->currentText(), "2");
    EXPECT_EQ(d.cmbListNet->count(), 3);
    EXPECT_FALSE(d.cmbListNet->isEnabled());
    EXPECT_EQ(d.windowTitle(), "PRINT");
    EXPECT_EQ(d.chkPrint[0]->text(), "Pages : ");
    EXPECT_EQ(d.cmdStampa[0]->text(), "Cancel");
    comune::ImpostaOffsetLingua(0);
}

TEST(PrintSelectionDialog, StoresWhatTheControlsShow) {
    comune::ImpostaOffsetLingua(10000);
    frmPrint d(Offerte());
    d.show();
    // Pages off: the range and the two page boxes go, their values stay.
    d.chkPrint[0]->click();
    EXPECT_FALSE(d.cmbPage[0]->isVisible());
    EXPECT_FALSE(d.chkPrint[1]->isVisible());
    d.cmbAllarmi[0]->setCurrentIndex(2);
    d.cmbAllarmi[1]->setCurrentIndex(0);
    d.optPrintLad[1]->click();
    EXPECT_TRUE(d.cmbListNet->isEnabled());
    d.cmbListNet->setCurrentIndex(2);
    d.cmdStampa[1]->click();
    const SelezioneStampa& s = d.Selezione();
    EXPECT_TRUE(s.Confermata);
    EXPECT_FALSE(s.Sezioni[SezPagine]);
    EXPECT_TRUE(s.Sezioni[SezVariabiliPagina]);
    EXPECT_EQ(s.PaginaDa, 0);
    EXPECT_EQ(s.PaginaA, 0);
    // A range chosen backwards is stored as chosen.
    EXPECT_EQ(s.AllarmeDa, 2);
    EXPECT_EQ(s.AllarmeA, 0);
    EXPECT_TRUE(s.Sezioni[SezReteSola]);
    EXPECT_EQ(s.NetworkScelto, 2);
    comune::ImpostaOffsetLingua(0);
}

TEST(PrintSelectionDialog, WhatTheProjectCannotPrintIsNotOffered) {
    OfferteStampa senzaDisplay = Offerte();
    senzaDisplay.display = false;
    senzaDisplay.pagine = 0;
    senzaDisplay.allarmi = 0;
    frmPrint d(senzaDisplay);
    d.show();
    EXPECT_FALSE(d.frmParvela->isVisible());
    EXPECT_TRUE(d.frmLadder->isVisible());
    d.optPrintLad[1]->click();
    d.optPrintLad[0]->click();
    EXPECT_FALSE(d.cmbListNet->isEnabled());
    QTest::keyClick(&d, Qt::Key_Return);
    const SelezioneStampa& s = d.Selezione();
    ASSERT_TRUE(s.Confermata);
    for (int i : {0, 1, 2, 3, 4, 5, 9}) EXPECT_FALSE(s.Sezioni[size_t(i)]) << i;
    EXPECT_TRUE(s.Sezioni[SezLadder]);
    EXPECT_FALSE(s.Sezioni[SezReteSola]);
    EXPECT_EQ(s.NetworkScelto, 0);

    OfferteStampa senzaLadder = Offerte();
    senzaLadder.ladder = false;
    frmPrint e(senzaLadder);
    e.show();
    EXPECT_FALSE(e.frmLadder->isVisible());
    EXPECT_TRUE(e.chkPrint[6]->isChecked());
    for (int i : {7, 8, 9, 10}) EXPECT_FALSE(e.chkPrint[size_t(i)]->isChecked()) << i;
    // Esc leaves the selection unconfirmed.
    QTest::keyClick(&e, Qt::Key_Escape);
    EXPECT_FALSE(e.Selezione().Confermata);
}

// PRINT with nothing to print is no printout: the dialog says so and stays open, so that no blank
// sheet is printed and called done. A box hidden with its section (the ladder's on a project
// without one) prints nothing, and the page's variables or macros print nothing without the pages.
TEST(PrintSelectionDialog, NothingToPrintIsSaidAndNoPrintoutStarts) {
    OfferteStampa senzaLadder = Offerte();
    senzaLadder.ladder = false;
    frmPrint d(senzaLadder);
    d.show();
    for (int i : {0, 3, 4, 5}) d.chkPrint[size_t(i)]->click();
    ASSERT_TRUE(d.chkPrint[SezLadder]->isChecked()) << "kept, hidden with its section";
    ASSERT_TRUE(d.chkPrint[SezVariabiliPagina]->isChecked());
    platform::RecordingMessageSink messaggi;
    d.cmdStampa[1]->click();
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{kMsgNienteDaStampare});
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.Selezione().Confermata);
    // One section ticked again: PRINT goes ahead.
    d.chkPrint[SezOpzioni]->click();
    d.cmdStampa[1]->click();
    EXPECT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_TRUE(d.Selezione().Confermata);
    EXPECT_FALSE(d.isVisible());

    // A project without display: the ladder boxes alone.
    OfferteStampa senzaDisplay = Offerte();
    senzaDisplay.display = false;
    frmPrint e(senzaDisplay);
    e.show();
    for (int i : {6, 7, 8, 10}) e.chkPrint[size_t(i)]->click();
    QTest::keyClick(&e, Qt::Key_Return);
    EXPECT_EQ(messaggi.messaggi.size(), 2u);
    EXPECT_FALSE(e.Selezione().Confermata);
    e.chkPrint[SezCommenti]->click();
    QTest::keyClick(&e, Qt::Key_Return);
    EXPECT_TRUE(e.Selezione().Confermata);

    // One network of a program that has none names nothing to print but the symbols.
    senzaDisplay.reti.clear();
    frmPrint r(senzaDisplay);
    r.show();
    r.optPrintLad[1]->click();
    r.chkPrint[SezSimbolici]->click();
    QTest::keyClick(&r, Qt::Key_Return);
    EXPECT_EQ(messaggi.Numeri().back(), kMsgNessunaRete);
    EXPECT_FALSE(r.Selezione().Confermata);
    r.chkPrint[SezSimbolici]->click();
    QTest::keyClick(&r, Qt::Key_Return);
    EXPECT_TRUE(r.Selezione().Confermata);

    // Pages and alarms of a project that has none: only the headings would print.
    OfferteStampa vuoto = senzaLadder;
    vuoto.pagine = vuoto.allarmi = 0;
    frmPrint v(vuoto);
    v.show();
    for (int i : {4, 5}) v.chkPrint[size_t(i)]->click();  // the options box goes with the ladder
    messaggi.messaggi.clear();
    QTest::keyClick(&v, Qt::Key_Return);
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{kMsgNienteDaStampare});
    EXPECT_FALSE(v.Selezione().Confermata);
}

TEST(PrintSelectionOffers, NetworksAreListedInProgramOrder) {
    progetto::ModelloProgetto p;
    p.Dati.Programmazione = 1;
    p.Lingue[1].Pagine.resize(6);
    p.Lingue[1].AllarmiTesto.resize(4);
    ladder::CProgetto programma;
    for (auto [nome, pos] : {std::pair{"B", 1}, {"C", 2}, {"A", 0}}) {
        ladder::CNetwork n;
        n.Nome = nome;
        n.Titolo = "t";
        n.Posizione = pos;
        programma.Networks.push_back(n);
    }
    const OfferteStampa o = OfferteDi(p, "text", true, &programma);
    EXPECT_EQ(o.pagine, 5);
    EXPECT_EQ(o.allarmi, 3);
    EXPECT_EQ(o.reti, (std::vector<std::string>{"A - t", "B - t", "C - t"}));
    EXPECT_FALSE(OfferteDi(p, "TEXT", false, &programma).ladder);
    EXPECT_EQ(OfferteDi(p, "NONE", true, &programma).allarmi, 0);
}

}  // namespace
}  // namespace parvela::stampa::ui
