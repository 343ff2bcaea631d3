/*
 * The code lays out a fixed-size dialog over the two parameter texts of a segment macro and hands
 * back the texts to store. The constructor builds the widgets, decodes the texts with
 * LeggiParametriSegment and sets the widgets from the result. Stato reads the widgets back into
 * the same structure, and Conferma encodes that into p1_ and p2_ only when something changed.
 * MostraMacroSegment runs the dialog modally and copies the texts to its caller after OK. The
 * address list in indirizzi_ and the entries of the combo box share one order, so a combo index is
 * also a position in the list.
 */
#include "keys/ui/frmMacroSegment.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/ui/TestoUi.h"
#include "keys/FigureTasti.h"
#include "keys/LayoutTastiera.h"

namespace parvela::tasti::ui {

using comune::ui::TestoUi;

namespace {

int PxMacroSegment(int twip) { return ArrotondaPari(twip / static_cast<double>(TwipPerPixel)); }
// Each of the four values is rounded by itself, so a right or bottom edge may land a pixel away
// from where rounding the sum would put it.
QRect TwMacroSegment(int l, int t, int w, int h) { return QRect(PxMacroSegment(l), PxMacroSegment(t), PxMacroSegment(w), PxMacroSegment(h)); }

QFrame* Riquadro(QWidget* parent, const char* nome, QRect r) {
    auto* f = new QFrame(parent);
    f->setObjectName(nome);
    f->setFrameShape(QFrame::StyledPanel);
    f->setGeometry(r);
    return f;
}

QLabel* Titolo(QWidget* parent, int n) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString("lblTitle_%1").arg(n));
    l->setWordWrap(true);
    // The frame's pixel width is turned back into twips to leave 60 on either side, so the parent
    // must have its geometry before this is called, as Riquadro sees to.
    l->setGeometry(TwMacroSegment(60, 60, parent->width() * TwipPerPixel - 120, 600));
    return l;
}

// Two options of one choice, NO (0) and YES (1).
std::array<QRadioButton*, 2> Opzioni(QWidget* parent, const char* nome, int top, const char* a, const char* b) {
    // The ids 0 and 1 match the positions in the returned array, which lets the constructor pick a
    // button with a flag turned into 0 or 1. With top 700 the buttons stand at 700 and 1060.
    auto* gruppo = new QButtonGroup(parent);
    std::array<QRadioButton*, 2> r{};
    for (int i = 0; i < 2; ++i) {
        r[size_t(i)] = new QRadioButton(i == 0 ? a : b, parent);
        r[size_t(i)]->setObjectName(QString("%1_%2").arg(nome).arg(i));
        r[size_t(i)]->setGeometry(TwMacroSegment(150, top + 360 * i, parent->width() * TwipPerPixel - 180, 300));
        gruppo->addButton(r[size_t(i)], i);
    }
    r[0]->setChecked(true);
    return r;
}

}  // namespace

// The widgets come first, then the state read from p1 and p2, then the texts in the current
// language. p1_ and p2_ keep the stored texts untouched until Conferma, which needs them for its
// comparison.
frmMacroSegment::frmMacroSegment(bool pressione, const std::string& p1, const std::string& p2,
                                 std::vector<std::string> indirizzi, QWidget* parent)
    : QDialog(parent), pressione_(pressione), indirizzi_(std::move(indirizzi)), p1_(p1), p2_(p2) {
    setObjectName("frmMacroSegment");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(PxMacroSegment(7200 - 100), PxMacroSegment(3450 - 450));
    // The design's frames are sized for a small font.
    QFont f = font();
    f.setPointSizeF(7.5);
    setFont(f);

    QFrame* f3 = Riquadro(this, "Frame3", TwMacroSegment(120, 0, 2295, 2940));
    lblTitle_[0] = Titolo(f3, 0);
    for (int n = 0; n < 8; ++n) {
        auto* c = new QCheckBox(f3);
        chkSegment_[size_t(n)] = c;
        c->setObjectName(QString("chkSegment_%1").arg(n));
        c->setLayoutDirection(Qt::RightToLeft);
        // The last box, n = 7, starts at 620 + 2030 = 2650 and ends at 2905, just inside the
        // frame's height of 2940.
        c->setGeometry(TwMacroSegment(435, 620 + 290 * n, 1455, 255));
    }
    QFrame* fo = Riquadro(this, "fraOnOff", TwMacroSegment(2520, 0, 2235, 1500));
    lblTitle_[1] = Titolo(fo, 1);
    optOnOff_ = Opzioni(fo, "optOnOff", 700, "ON = F09 / OFF = F12", "ON = F10 / OFF = F11");
    QFrame* f1 = Riquadro(this, "Frame1", TwMacroSegment(2520, 1500, 2235, 1440));
    lblTitle_[2] = Titolo(f1, 2);
    optConsecutivi_ = Opzioni(f1, "optConsecutivi", 700, " NO", " SI");
    QFrame* f2 = Riquadro(this, "Frame2", TwMacroSegment(4800, 0, 2295, 2175));
    lblTitle_[3] = Titolo(f2, 3);
    optShowLedPeriodi_ = Opzioni(f2, "optShowLedPeriodi", 700, " NO", " SI");
    lblTitle_[4] = new QLabel(f2);
    lblTitle_[4]->setObjectName("lblTitle_4");
    lblTitle_[4]->setGeometry(TwMacroSegment(60, 1420, 2175, 300));
    cmbAddressLed_ = new QComboBox(f2);
    cmbAddressLed_->setObjectName("cmbAddressLed");
    cmbAddressLed_->setEditable(true);
    // Without NoInsert, Enter in the editable box would add the typed text as a new entry, and the
    // combo indexes would no longer match indirizzi_.
    cmbAddressLed_->setInsertPolicy(QComboBox::NoInsert);
    cmbAddressLed_->setGeometry(TwMacroSegment(240, 1740, 1755, 315));
    for (const auto& v : indirizzi_) cmbAddressLed_->addItem(QString::fromStdString(v));
    // A typed address selects its entry, letter case ignored; a text that names none the first.
    connect(cmbAddressLed_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (indirizzi_.empty()) return;
        cmbAddressLed_->setCurrentIndex(CercaIndirizzoPeriodi(indirizzi_, cmbAddressLed_->currentText().toStdString()));
    });
    connect(optShowLedPeriodi_[1], &QRadioButton::toggled, cmbAddressLed_, &QWidget::setEnabled);

    cmdOK_ = new QPushButton("OK", this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setGeometry(TwMacroSegment(4800, 2280, 1095, 700));
    cmdOK_->setDefault(true);
    cmdAnnulla_ = new QPushButton(this);
    cmdAnnulla_->setObjectName("cmdAnnulla");
    cmdAnnulla_->setGeometry(TwMacroSegment(6000, 2280, 1095, 700));
    connect(cmdOK_, &QPushButton::clicked, this, [this] { Conferma(); });
    connect(cmdAnnulla_, &QPushButton::clicked, this, &QDialog::reject);

    const ParametriSegment s = LeggiParametriSegment(p1, p2, int(indirizzi_.size()));
    for (size_t n = 0; n < 8; ++n) chkSegment_[n]->setChecked(s.segmenti[n]);
    optOnOff_[s.f10f11 ? 1 : 0]->setChecked(true);
    optConsecutivi_[s.consecutivi ? 1 : 0]->setChecked(true);
    optShowLedPeriodi_[s.ledPeriodi ? 1 : 0]->setChecked(true);
    // Set by hand because toggled fires only on a change: when YES starts and stays unchecked, no
    // signal would come and the box would remain enabled.
    cmbAddressLed_->setEnabled(s.ledPeriodi);
    // Without DATA words there is no address to enable the period LEDs with.
    optShowLedPeriodi_[1]->setEnabled(!indirizzi_.empty());
    if (!indirizzi_.empty()) cmbAddressLed_->setCurrentIndex(s.posizione);
    ChangeLangMacroSegment();
}

void frmMacroSegment::ChangeLangMacroSegment() {
    setWindowTitle(TestoUi(855) + " - " + TestoUi(pressione_ ? 391 : 392));
    // The titles take texts 851, 852, 853 and then 856, since 854 labels the segment boxes and 855
    // the window.
    for (int i = 0; i < 4; ++i) lblTitle_[size_t(i)]->setText(TestoUi(851 + (i == 3 ? 5 : i)));
    lblTitle_[4]->setText(TestoUi(857));
    for (int n = 0; n < 8; ++n) chkSegment_[size_t(n)]->setText(TestoUi(854) + " " + QString::number(n + 1));
    // Only the YES options are replaced from the language texts; the NO options keep the caption
    // given when they were built.
    optConsecutivi_[1]->setText(" " + TestoUi(674).toUpper());
    optShowLedPeriodi_[1]->setText(" " + TestoUi(674).toUpper());
    cmdAnnulla_->setText(TestoUi(318));
}

ParametriSegment frmMacroSegment::Stato() const {
    ParametriSegment s;
    for (size_t n = 0; n < 8; ++n) s.segmenti[n] = chkSegment_[n]->isChecked();
    s.f10f11 = optOnOff_[1]->isChecked();
    s.consecutivi = optConsecutivi_[1]->isChecked();
    s.ledPeriodi = optShowLedPeriodi_[1]->isChecked();
    // A combo box without entries reports index -1, which becomes 0 here.
    s.posizione = std::max(0, cmbAddressLed_->currentIndex());
    return s;
}

void frmMacroSegment::Conferma() {
    // The typed text is resolved once more, so the index read by Stato belongs to what the box
    // shows at the moment of OK.
    if (!indirizzi_.empty())
        cmbAddressLed_->setCurrentIndex(CercaIndirizzoPeriodi(indirizzi_, cmbAddressLed_->currentText().toStdString()));
    // Options left as they opened keep the stored texts: an empty or larger number means the same to
    // the terminal. A period-LED address the list lacks is the exception: it is never kept.
    const int voci = int(indirizzi_.size());
    // p1_ and p2_ still hold the texts as stored, so this gives the state the dialog opened with.
    const ParametriSegment letto = LeggiParametriSegment(p1_, p2_, voci);
    // Equal options alone are not enough when the period LEDs are on: writing the decoded state
    // again must also give back the same second text. If it does not, both parameters are
    // rewritten from the widgets.
    const bool intatto = Stato() == letto && (!letto.ledPeriodi || ScriviParametriSegment(letto, voci).second == p2_);
    if (!intatto) std::tie(p1_, p2_) = ScriviParametriSegment(Stato(), voci);
    accept();
}

// The caller's p1 and p2 are assigned only after OK; on any other way out they keep their values
// and the result is false.
bool MostraMacroSegment(QWidget* parent, const catalogo::StatoTerminale& s, bool pressione, std::string& p1, std::string& p2) {
    frmMacroSegment f(pressione, p1, p2, IndirizziPeriodi(s.ConfigurazioneTerminale.Data, s.PrefissiAree.Data), parent);
    if (f.exec() != QDialog::Accepted) return false;
    p1 = f.Parametro1();
    p2 = f.Parametro2();
    return true;
}

}  // namespace parvela::tasti::ui
