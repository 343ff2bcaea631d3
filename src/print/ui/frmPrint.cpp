/*
 * Turns what can be printed (pages, alarms, display, ladder networks) into a print selection. The
 * constructor builds and wires the widgets, sets their texts, then has AnalizzaTerminale drop what
 * the offer lacks. While the dialog is open, Spunta shows or hides the controls that hang on the
 * page and alarm boxes. Stampa gathers the widgets into a selection and stores it only when
 * QualcosaDaStampare accepts it for this offer; otherwise a message appears and the dialog stays
 * open.
 */
#include "print/ui/frmPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/ui/TestoUi.h"

namespace parvela::stampa::ui {

using comune::ui::TestoUi;

namespace {

// Entries run from 0 to voci - 1, so an entry's index equals its number: 5 gives 0 to 4. The
// constructor selects the last entry by index while Stampa reads the number from the text, so both
// rely on this. With voci at 0 the list stays empty and its text converts to 0.
QComboBox* Lista(QWidget* padre, const QString& nome, int voci) {
    auto* c = new QComboBox(padre);
    c->setObjectName(nome);
    c->setEditable(false);
    for (int i = 0; i < voci; ++i) c->addItem(QString::number(i));
    return c;
}

}  // namespace

// The parameter is moved into offerte_, so the body has to read the member.
frmPrint::frmPrint(OfferteStampa offerte, QWidget* padre) : QDialog(padre), offerte_(std::move(offerte)) {
    setObjectName("frmPrint");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* v = new QVBoxLayout(this);
    Label5 = new QLabel(this);
    Label5->setObjectName("Label5");
    v->addWidget(Label5);

    frmParvela = new QGroupBox("  Parvela   ", this);
    frmParvela->setObjectName("frmParvela");
    frmLadder = new QGroupBox("   Ladder   ", this);
    frmLadder->setObjectName("frmLadder");
    for (int i = 0; i < 11; ++i) {
        // The box number is also the section index Stampa fills, so a box can change place in the
        // layout but not its number. Box 9 stays in the first group although its neighbours 8 and
        // 10 are ladder boxes.
        const bool ladder = i == 6 || i == 7 || i == 8 || i == 10;
        chkPrint[size_t(i)] = new QCheckBox(ladder ? frmLadder : frmParvela);
        chkPrint[size_t(i)]->setObjectName(QString("chkPrint_%1").arg(i));
        chkPrint[size_t(i)]->setChecked(true);
    }
    auto etichetta = [](QWidget* padre, const char* nome) {
        auto* l = new QLabel(padre);
        l->setObjectName(nome);
        return l;
    };
    Label1 = etichetta(frmParvela, "Label1");
    Label2 = etichetta(frmParvela, "Label2");
    Label3 = etichetta(frmParvela, "Label3");
    Label4 = etichetta(frmParvela, "Label4");
    for (int i = 0; i < 2; ++i) {
        cmbPage[size_t(i)] = Lista(frmParvela, QString("cmbPage_%1").arg(i), offerte_.pagine);
        cmbAllarmi[size_t(i)] = Lista(frmParvela, QString("cmbAllarmi_%1").arg(i), offerte_.allarmi);
    }
    // The full ranges: the first entry on the left, the last on the right.
    if (offerte_.pagine > 0) cmbPage[1]->setCurrentIndex(offerte_.pagine - 1);
    if (offerte_.allarmi > 0) cmbAllarmi[1]->setCurrentIndex(offerte_.allarmi - 1);

    auto* g = new QGridLayout(frmParvela);
    g->addWidget(chkPrint[0], 0, 0);
    g->addWidget(Label1, 0, 1);
    g->addWidget(cmbPage[0], 0, 2);
    g->addWidget(Label2, 0, 3);
    g->addWidget(cmbPage[1], 0, 4);
    g->addWidget(chkPrint[1], 1, 0, 1, 5);
    g->addWidget(chkPrint[2], 2, 0, 1, 5);
    g->addWidget(chkPrint[3], 3, 0);
    g->addWidget(Label3, 3, 1);
    g->addWidget(cmbAllarmi[0], 3, 2);
    g->addWidget(Label4, 3, 3);
    g->addWidget(cmbAllarmi[1], 3, 4);
    g->addWidget(chkPrint[4], 4, 0, 1, 5);
    g->addWidget(chkPrint[5], 5, 0, 1, 5);
    g->addWidget(chkPrint[9], 6, 0, 1, 5);

    auto* l = new QGridLayout(frmLadder);
    l->addWidget(chkPrint[6], 0, 0);
    l->addWidget(chkPrint[7], 1, 0);
    l->addWidget(chkPrint[8], 2, 0);
    l->addWidget(chkPrint[10], 3, 0);
    for (int i = 0; i < 2; ++i) {
        // The shared parent makes the two radio buttons exclusive: checking one clears the other.
        optPrintLad[size_t(i)] = new QRadioButton(frmLadder);
        optPrintLad[size_t(i)]->setObjectName(QString("optPrintLad_%1").arg(i));
        l->addWidget(optPrintLad[size_t(i)], 4 + i, 0);
    }
    optPrintLad[0]->setChecked(true);
    cmbListNet = new QComboBox(frmLadder);
    cmbListNet->setObjectName("cmbListNet");
    // Set by hand to match the whole-ladder choice above, since the connection made further down
    // reacts only to later changes.
    cmbListNet->setEnabled(false);
    cmbListNet->setMinimumContentsLength(24);
    l->addWidget(cmbListNet, 6, 0);

    auto* sezioni = new QHBoxLayout;
    sezioni->addWidget(frmParvela, 0, Qt::AlignTop);
    sezioni->addWidget(frmLadder, 0, Qt::AlignTop);
    v->addLayout(sezioni);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    for (int i : {1, 0}) {
        cmdStampa[size_t(i)] = new QPushButton(this);
        cmdStampa[size_t(i)]->setObjectName(QString("cmdStampa_%1").arg(i));
        pulsanti->addWidget(cmdStampa[size_t(i)]);
    }
    cmdStampa[1]->setDefault(true);
    cmdStampa[1]->setAutoDefault(true);
    v->addLayout(pulsanti);
    // Keeps the dialog at its layout's size hint, so it shrinks and grows as Spunta and
    // AnalizzaTerminale hide or show controls.
    v->setSizeConstraint(QLayout::SetFixedSize);

    for (int i : {0, 3})
        connect(chkPrint[size_t(i)], &QCheckBox::toggled, this, [this, i] { Spunta(i); });
    connect(optPrintLad[1], &QRadioButton::toggled, cmbListNet, &QWidget::setEnabled);
    connect(cmdStampa[1], &QPushButton::clicked, this, &frmPrint::Stampa);
    // Discard, Esc and the close box all leave the selection unconfirmed.
    connect(cmdStampa[0], &QPushButton::clicked, this, &QDialog::reject);

    // Both calls come last: the texts need every widget to exist, and the boxes AnalizzaTerminale
    // clears must already be connected, or the range controls of boxes 0 and 3 would not follow.
    ChangeLangPrint();
    AnalizzaTerminale();
}

// Changes visibility alone: the hidden boxes 1 and 2 keep their marks and the lists their chosen
// entries, which are back as they were when the box is checked again.
void frmPrint::Spunta(int box) {
    const bool si = chkPrint[size_t(box)]->isChecked();
    if (box == 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, cmbPage[0], cmbPage[1], chkPrint[1], chkPrint[2]})
            w->setVisible(si);
    } else if (box == 3) {
        for (QWidget* w : std::initializer_list<QWidget*>{Label3, Label4, cmbAllarmi[0], cmbAllarmi[1]}) w->setVisible(si);
    }
}

// Clears marks but sets none again, so a second call does not bring back sections cleared by the
// first.
void frmPrint::AnalizzaTerminale() {
    if (!offerte_.display)
        for (int i : {0, 1, 2, 3, 4, 5, 9}) chkPrint[size_t(i)]->setChecked(false);
    frmParvela->setVisible(offerte_.display);
    if (!offerte_.ladder) {
        // Box 6 keeps its mark; the project options box goes with the ladder ones.
        for (int i : {7, 8, 9, 10}) chkPrint[size_t(i)]->setChecked(false);
        optPrintLad[0]->setChecked(true);
        frmLadder->setVisible(false);
        return;
    }
    frmLadder->setVisible(true);
    // Emptied first so that a repeated call does not double the networks. Their order must stay
    // that of offerte_.reti, because Stampa passes on the position and not the name.
    cmbListNet->clear();
    for (const std::string& r : offerte_.reti) cmbListNet->addItem(QString::fromStdString(comune::DaSingoloByte(r)));
    if (cmbListNet->count() > 0) cmbListNet->setCurrentIndex(0);
}

void frmPrint::ChangeLangPrint() {
    setWindowTitle(TestoUi(125));
    Label5->setText(TestoUi(198));
    // Position i holds the text of chkPrint[i], so the order here must follow the box numbers.
    const std::array<QString, 11> testi = {TestoUi(190) + " : ", TestoUi(191), TestoUi(9971), TestoUi(171) + " : ",
                                           TestoUi(193), TestoUi(194), TestoUi(641), TestoUi(565),
                                           TestoUi(578), TestoUi(413), TestoUi(789)};
    for (size_t i = 0; i < testi.size(); ++i) chkPrint[i]->setText(testi[i]);
    optPrintLad[0]->setText(TestoUi(790));
    optPrintLad[1]->setText(TestoUi(791));
    Label1->setText(TestoUi(196));
    Label3->setText(TestoUi(196));
    Label2->setText(TestoUi(197));
    Label4->setText(TestoUi(197));
    cmdStampa[0]->setText(TestoUi(318));
    cmdStampa[1]->setText(TestoUi(125).toUpper());
}

// Works on a local copy, so a refused choice leaves selezione_ untouched.
void frmPrint::Stampa() {
    SelezioneStampa s;
    s.Confermata = true;
    for (size_t i = 0; i < 11; ++i) s.Sezioni[i] = chkPrint[i]->isChecked();
    if (optPrintLad[1]->isChecked()) {
        s.Sezioni[SezReteSola] = true;
        // The network goes by its zero-based place in the list: the third one gives 2. An empty
        // list has index -1, which becomes 0.
        s.NetworkScelto = cmbListNet->currentIndex() < 0 ? 0 : cmbListNet->currentIndex();
    }
    // The page and alarm ranges are read only when their section is chosen; otherwise they keep
    // the defaults of SelezioneStampa.
    if (s.Sezioni[SezPagine]) {
        s.PaginaDa = int16_t(cmbPage[0]->currentText().toInt());
        s.PaginaA = int16_t(cmbPage[1]->currentText().toInt());
    }
    if (s.Sezioni[SezAllarmi]) {
        s.AllarmeDa = int16_t(cmbAllarmi[0]->currentText().toInt());
        s.AllarmeA = int16_t(cmbAllarmi[1]->currentText().toInt());
    }
    if (!QualcosaDaStampare(s, offerte_)) {
        // Picks the message: the one about networks when a single network was asked for among the
        // ladder sections, the general one otherwise.
        const bool reteSola = offerte_.ladder && s.Sezioni[SezReteSola] && s.SezioniLadder();
        comune::MessaggioRisorsa(reteSola ? kMsgNessunaRete : kMsgNienteDaStampare, 125, platform::Stile::Exclamation);
        return;
    }
    selezione_ = s;
    accept();
}

}  // namespace parvela::stampa::ui
