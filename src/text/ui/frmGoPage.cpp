/*
 * Shows a list of pages or alarms, or of numbers to add up to, and passes the choice made in it to
 * a callback. The content received is kept in contenuto_, and Riempi() copies it into the list and
 * the value labels, so list positions and contenuto_.voci stay parallel. OK turns the current
 * position into an action with OkVaiA(), runs the callback and closes. While the window is open
 * Ricarica() may replace the content, and it works out which item should remain chosen. Captions
 * are set again at each activation, widening the labels that need it.
 */
#include "text/ui/frmGoPage.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "common/Codifica.h"
#include "common/ui/TestoUi.h"

namespace parvela::text::ui {

using comune::ui::TestoUi;

namespace {
// Twips to pixels, at 15 twips a pixel.
QRect R(int x, int y, int w, int h) { return {x / 15, y / 15, w / 15, h / 15}; }
}  // namespace

// The adding mode is fixed here: the list's place and the visibility of the chosen-number pair are
// set once, which is why Ricarica() refuses content of another mode.
frmGoPage::frmGoPage(const ContenutoVaiA& contenuto,
                     std::function<void(const ContenutoVaiA&, const AzioneVaiA&)> esegui, QWidget* genitore)
    : QDialog(genitore), contenuto_(contenuto), esegui_(std::move(esegui)) {
    setObjectName("frmGoPage");
    // Closing also deletes the dialog, so it has to be created with new, and a plain pointer kept
    // to it is dead afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(8595 / 15, 2175 / 15);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(pal);

    const QRect posti[5] = {R(120, 120, 2295, 315), R(5880, 600, 1695, 315), R(5880, 1080, 1695, 315),
                            R(120, 600, 2295, 315), R(5880, 120, 1695, 315)};
    for (int i = 0; i < 5; ++i) {
        lblInsegna[i] = new QLabel(this);
        lblInsegna[i]->setObjectName(QString("lblInsegna_%1").arg(i));
        lblInsegna[i]->setGeometry(posti[i]);
        lblInsegna[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Caption i stands before value i - 1: caption 1 goes with value 0, caption 4 with value 3.
    // Caption 0 belongs to the list instead.
    const QRect valori[4] = {R(7680, 600, 735, 315), R(7680, 1080, 735, 315), R(2520, 600, 3255, 315),
                             R(7680, 120, 735, 315)};
    for (int i = 0; i < 4; ++i) {
        lblPagina[i] = new QLabel(this);
        lblPagina[i]->setObjectName(QString("lblPagina_%1").arg(i));
        lblPagina[i]->setGeometry(valori[i]);
        lblPagina[i]->setAlignment(i == 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
    cmbPagine = new QComboBox(this);
    cmbPagine->setObjectName("cmbPagine");
    for (int i = 0; i < 2; ++i) {
        cmdGoPage[i] = new QPushButton(this);
        cmdGoPage[i]->setObjectName(QString("cmdGoPage_%1").arg(i));
        cmdGoPage[i]->setGeometry(R(i ? 3720 : 2160, 1200, 1215, 840));
    }
    cmdGoPage[0]->setText("OK");
    cmdGoPage[0]->setDefault(true);

    Riempi(contenuto_.selezionata);
    // When adding, the chosen number is already the item's text, so its separate label and value
    // are hidden and the list caption gets the wider place.
    const bool aggiunta = contenuto_.Aggiunta();
    lblInsegna[0]->setGeometry(R(120, 120, aggiunta ? 4095 : 2295, 315));
    cmbPagine->setGeometry(aggiunta ? R(4320, 120, 1455, 375) : R(2520, 120, 3255, 375));
    lblInsegna[4]->setVisible(!aggiunta);
    lblPagina[3]->setVisible(!aggiunta);

    // The activated signal comes from the user's choice, not from setCurrentIndex(), so a fill
    // sets this label itself.
    connect(cmbPagine, &QComboBox::activated, this, [this](int i) {
        if (riempimentoInCorso_) return;
        riempimentoInCorso_ = true;
        lblPagina[3]->setText(QString::number(i));
        riempimentoInCorso_ = false;
    });
    connect(cmdGoPage[0], &QPushButton::clicked, this, [this] {
        const AzioneVaiA azione = OkVaiA(contenuto_, cmbPagine->currentIndex());
        // The action's own edits fill the list again: it goes by the list it was chosen from.
        const ContenutoVaiA scelto = contenuto_;
        if (esegui_) esegui_(scelto, azione);
        close();
    });
    connect(cmdGoPage[1], &QPushButton::clicked, this, &QDialog::close);
    ChangeLangGoToPage();
}

// Puts contenuto_ on screen with row `scelta` current; -1 leaves the list without a choice. The
// flag stays up during the fill and comes down at the end.
void frmGoPage::Riempi(int scelta) {
    riempimentoInCorso_ = true;
    cmbPagine->clear();
    for (const std::string& v : contenuto_.voci) cmbPagine->addItem(QString::fromStdString(comune::DaSingoloByte(v)));
    cmbPagine->setCurrentIndex(scelta);
    // Holds the row the content proposes, not `scelta`. A user's choice restored by Ricarica()
    // therefore still differs from it and is recognised as the user's at the next reload.
    riempita_ = contenuto_.selezionata;
    lblPagina[0]->setText(QString::number(contenuto_.numeroCorrente));
    lblPagina[1]->setText(QString::number(contenuto_.totale));
    lblPagina[2]->setText(QString::fromStdString(comune::DaSingoloByte(contenuto_.nomeCorrente)));
    lblPagina[3]->setText(QString::number(scelta == contenuto_.selezionata ? contenuto_.numeroScelto : scelta));
    riempimentoInCorso_ = false;
}

// What the user had chosen must be read before contenuto_ is replaced, because the row only has a
// meaning in the old list.
void frmGoPage::Ricarica(const ContenutoVaiA& contenuto, bool stessaNumerazione) {
    if (contenuto.modalita != contenuto_.modalita) return;
    const int prima = cmbPagine->currentIndex();
    const bool sceltaUtente = prima != riempita_;
    const std::string numero = prima >= 0 && contenuto_.Aggiunta() ? contenuto_.voci[size_t(prima)] : std::string();
    contenuto_ = contenuto;
    int scelta = contenuto_.selezionata;
    if (sceltaUtente && contenuto_.Aggiunta()) {
        // A number already reached leaves nothing to add: no item stays chosen.
        const auto it = std::find(contenuto_.voci.begin(), contenuto_.voci.end(), numero);
        // Numbers are matched by text, not by row: with 5, 6, 7 in the list and 7 chosen, a new
        // list 6, 7 moves the choice from row 2 to row 1.
        scelta = it != contenuto_.voci.end() ? int(it - contenuto_.voci.begin()) : -1;
    } else if (sceltaUtente && stessaNumerazione && prima < int(contenuto_.voci.size())) {
        // By name the row itself is the identity, so it holds only if the numbering is unchanged
        // and the new list is long enough.
        scelta = prima;
    }
    Riempi(scelta);
}

// Can run repeatedly: once a label has been widened the excess is 0 and nothing moves again. For
// example, a list caption 153 pixels wide that needs 170 grows by 17, and the list goes from x
// 168, width 217 to x 185, width 200, keeping its right edge.
void frmGoPage::ChangeLangGoToPage() {
    const CaptionVaiA c = CaptionPerModalita(contenuto_.modalita);
    setWindowTitle(TestoUi(c.finestra));
    const int etichette[4] = {c.lista, c.corrente, c.totale, c.nome};
    for (int i = 0; i < 4; ++i) lblInsegna[i]->setText(TestoUi(etichette[i]) + " : ");
    lblInsegna[4]->setText(TestoUi(9940) + " : ");
    cmdGoPage[1]->setText(TestoUi(318));
    // A caption longer than its twips in this language takes the room it needs from what stands beside
    // it: one of the left column pushes its list or value to the right, one of the right column grows
    // to the left, towards the controls of its row.
    for (const auto& [etichetta, accanto] :
         {std::pair<QLabel*, QWidget*>{lblInsegna[0], cmbPagine}, {lblInsegna[3], lblPagina[2]}})
        if (const int oltre = etichetta->sizeHint().width() - etichetta->width(); oltre > 0) {
            etichetta->resize(etichetta->width() + oltre, etichetta->height());
            accanto->setGeometry(accanto->x() + oltre, accanto->y(), accanto->width() - oltre, accanto->height());
        }
    for (QLabel* l : {lblInsegna[1], lblInsegna[2], lblInsegna[4]})
        if (const int oltre = l->sizeHint().width() - l->width(); oltre > 0)
            l->setGeometry(l->x() - oltre, l->y(), l->width() + oltre, l->height());
}

// Activation is the moment the captions are read again, so a change of UI language shows when the
// user returns to this window.
bool frmGoPage::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) ChangeLangGoToPage();
    return QDialog::event(e);
}

}  // namespace parvela::text::ui
