/*
 * Edits the attributes of a page, or of the alarms, on a working copy. The constructor loads
 * stato_ from the project and lays out the controls by mode and by what the state marks visible.
 * Colour picks go straight into stato_, while the name, the options and the bell position stay in
 * their controls until LeggiControlli() gathers them. OK then sends the state to the project
 * through the modifica_ callback; Cancel drops it. Copia() is a separate path that sends a colour
 * copy through the same callback without waiting for OK.
 */
#include "text/ui/frmOpzioniPagina.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/ui/TestoUi.h"
#include "graphic/ui/frmColori.h"
#include "platform/MessageSink.h"
#include "project/DocumentoProgetto.h"

namespace parvela::text::ui {

using comune::ui::TestoUi;

namespace {
// Design measures are in twips, 15 to a pixel; the division drops the remainder, so 4450 gives
// 296.
QRect ROpzioniPagina(int x, int y, int w, int h) { return {x / 15, y / 15, w / 15, h / 15}; }
// The design's widths, in twips, of the option boxes and the colour buttons: a longer caption widens them.
constexpr int kLarghezzaOpzione = 4300, kLarghezzaColore = 855;
// Colours are stored with red in the low byte.
QColor ColoreQt(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
// Paints a swatch from a stored colour: 0x0080FF has red 255, green 128 and blue 0, and becomes
// #ff8000.
void Campione(QLabel* l, uint32_t c) {
    l->setStyleSheet(QString("background-color: %1; border: 1px solid black;").arg(ColoreQt(c).name()));
}
}  // namespace

// The project `p` is read only to load the initial state and is not kept; later writes go through
// `modifica`, which receives a project of its own to change.
frmOpzioniPagina::frmOpzioniPagina(const progetto::ModelloProgetto& p, const ModelloOpzioni& modello, bool allarmi,
                                   int offsetLingua, Modifica modifica, QWidget* genitore)
    : QDialog(genitore), modello_(modello), stato_(CaricaAttributiPagina(p, modello, allarmi)),
      offsetLingua_(offsetLingua), modifica_(std::move(modifica)) {
    setObjectName("frmOpzioniPagina");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // The terminal's own palette, so a page gets only colours its display can show.
    ScegliColore = [this](uint32_t c) -> std::optional<uint32_t> {
        // The picker answers with a plain colour, so getting back the one passed in is taken as no
        // choice and Colore() leaves the state alone.
        const auto scelto = static_cast<uint32_t>(grafico::ui::ScegliColore(this, static_cast<int32_t>(c & 0xFFFFFF)));
        if (scelto == c) return std::nullopt;
        return scelto;
    };

    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    lblInsegna = new QLabel(Frame1);
    lblInsegna->setObjectName("lblInsegna_0");
    lblInsegna->setGeometry(ROpzioniPagina(120, 315, 4450, 255));
    txtPagina = new QLineEdit(Frame1);
    txtPagina->setObjectName("txtPagina");
    txtPagina->setGeometry(ROpzioniPagina(270, 630, 4215, 285));
    txtPagina->setAlignment(Qt::AlignCenter);
    txtPagina->setText(QString::fromStdString(comune::DaSingoloByte(stato_.nome)));
    for (int n = 0; n < 4; ++n) {
        chkOpzioni[n] = new QCheckBox(Frame1);
        chkOpzioni[n]->setObjectName(QString("chkOpzioni_%1").arg(n));
        // Rows are 300 twips apart: the third box, n = 2, starts at 1650 twips, pixel 110.
        chkOpzioni[n]->setGeometry(ROpzioniPagina(270, 1050 + 300 * n, kLarghezzaOpzione, 255));
        chkOpzioni[n]->setChecked(stato_.opzioni[size_t(n)]);
        chkOpzioni[n]->setEnabled(stato_.abilitate[size_t(n)]);
        chkOpzioni[n]->setVisible(stato_.visibili[size_t(n)]);
    }
    // The bell group: a sketch of the display with a button in each corner.
    campanella_ = new QWidget(Frame1);
    campanella_->setGeometry(ROpzioniPagina(120, 2400, 4450, 1700));
    lblPosAlr = new QLabel(campanella_);
    lblPosAlr->setObjectName("lblPosAlr");
    lblPosAlr->setGeometry(ROpzioniPagina(0, 0, 1815, 600));
    lblPosAlr->setWordWrap(true);
    auto* shp = new QLabel(campanella_);
    shp->setObjectName("shpPosAlr");
    shp->setGeometry(ROpzioniPagina(225, 690, 1410, 825));
    shp->setStyleSheet("background-color: #80FFFF; border-radius: 6px;");
    auto* touch = new QLabel("Display Touch", campanella_);
    touch->setObjectName("lblDisplayTouch");
    touch->setGeometry(ROpzioniPagina(540, 915, 735, 420));
    touch->setWordWrap(true);
    touch->setAlignment(Qt::AlignCenter);
    const QPoint angoli[4] = {{270, 720}, {1395, 735}, {270, 1275}, {1395, 1275}};
    for (int i = 0; i < 4; ++i) {
        optPosAlr[i] = new QRadioButton(campanella_);
        optPosAlr[i]->setObjectName(QString("optPosAlr_%1").arg(i));
        optPosAlr[i]->move(angoli[i].x() / 15, angoli[i].y() / 15);
    }
    // A stored position outside 0 to 3 is brought to the nearest corner, as 7 to 3, so that the
    // index stays within the array and one button is checked. LeggiControlli() will then save that
    // corner.
    optPosAlr[std::clamp(stato_.posizioneCampanella, 0, 3)]->setChecked(true);
    campanella_->setVisible(stato_.campanellaVisibile);
    // The taller layout, with room for the bell group, is for pages of a touch model; alarms keep
    // the short one. The buttons, the frame and the window height all follow this flag, so they
    // must change together.
    const bool touchPagina = modello_.touch && !allarmi;
    for (int i = 0; i < 2; ++i) {
        cmdOpzioni[i] = new QPushButton(this);
        cmdOpzioni[i]->setObjectName(QString("cmdOpzioni_%1").arg(i));
        cmdOpzioni[i]->setGeometry(ROpzioniPagina(i ? 3360 : 2040, touchPagina ? 3245 : 2220, 1185, 435));
    }
    cmdOpzioni[0]->setText("&OK");
    cmdOpzioni[0]->setDefault(true);

    // The colour part: buttons with their swatches below them.
    struct Colori { QPushButton*& pulsante; QLabel*& campione; const char* nome; int sinistra; uint32_t& variabile; };
    // Alarms show four colour buttons with the text colour first from the left; a page shows two,
    // with the text colour to the right of the background.
    const int sinistraScritta = allarmi ? 360 : 4680;
    // The entries hold references: creating a button here fills the dialog's own member, and the
    // colour refers to the field inside stato_.
    Colori colori[4] = {{cmdBackAlarm, shpBackAlarm, "BackAlarm", 1440, stato_.SfondoScrittaScelto},
                        {cmdCornice, shpCornice, "Cornice", 2520, stato_.ColoreCorniceScelto},
                        {cmdColoreSfondo, shpColoreSfondo, "ColoreSfondo", 3600, stato_.ColoreSfondoScelto},
                        {cmdForeScritta, shpForeScritta, "ForeScritta", sinistraScritta, stato_.ColoreScrittaScelto}};
    for (auto& c : colori) {
        c.pulsante = new QPushButton(Frame1);
        c.pulsante->setObjectName(QString("cmd") + c.nome);
        c.pulsante->setGeometry(ROpzioniPagina(c.sinistra, 1080, kLarghezzaColore, 495));
        c.campione = new QLabel(Frame1);
        c.campione->setObjectName(QString("shp") + c.nome);
        c.campione->setGeometry(ROpzioniPagina(c.sinistra, 1680, kLarghezzaColore, 375));
        Campione(c.campione, c.variabile);
        // The frame and alarm-background colours belong to the alarms alone. Their buttons are
        // created for pages too, hidden, so that ChangeLangOpzioniPagina() can set the captions of
        // all four without testing for null.
        const bool mostra = stato_.coloriVisibili && (allarmi || c.pulsante == cmdColoreSfondo || c.pulsante == cmdForeScritta);
        c.pulsante->setVisible(mostra);
        c.campione->setVisible(mostra);
        // The table is local to the constructor, so the click handler takes copies of the pointers
        // and not a reference to `c`. The colour's address stays valid because stato_ lives as
        // long as the dialog.
        QPushButton* pulsante = c.pulsante;
        QLabel* campione = c.campione;
        uint32_t* variabile = &c.variabile;
        connect(pulsante, &QPushButton::clicked, this, [this, pulsante, campione, variabile] {
            Colore(pulsante, campione, *variabile);
        });
    }
    cmdCopiaColori = new QPushButton(this);
    cmdCopiaColori->setObjectName("cmdCopiaColori");
    cmdCopiaColori->setGeometry(allarmi ? ROpzioniPagina(140, 2100, 1935, 615) : ROpzioniPagina(2640, 2400, 1935, 615));
    cmdCopiaColori->setVisible(stato_.copiaVisibile);

    // Sizes: the layout of the mode and of the colour part.
    const int larghezza = !stato_.coloriVisibili ? 4920 : allarmi ? 5130 : 6090;
    // In pixels, 310 high with the bell group and 220 without; the width is 328 without colours,
    // 342 for alarms and 406 for a page with colours.
    const int altezza = touchPagina ? 4650 : 3300;
    Frame1->setGeometry(ROpzioniPagina(120, 0, larghezza - 225, touchPagina ? 4125 : 2780));
    setFixedSize(larghezza / 15, altezza / 15);

    // The state is saved before accept(), so the change has already been handed over when the
    // dialog reports success.
    connect(cmdOpzioni[0], &QPushButton::clicked, this, [this] {
        // Held by a build, a transfer or a printout: told, and left open with what was typed.
        if (!progetto::DocumentoProgetto::Modificabile()) return progetto::SegnalaProgettoFermo();
        SalvaAttributiPagina();
        accept();
    });
    connect(cmdOpzioni[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdCopiaColori, &QPushButton::clicked, this, [this] { Copia(); });
    ChangeLangOpzioniPagina();
}

// Captions are renewed at once when Qt announces a language change, besides at each activation in
// event().
void frmOpzioniPagina::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) ChangeLangOpzioniPagina();
    QDialog::changeEvent(e);
}

// Sets texts and widths only, leaving stato_ and what the user has typed or checked untouched, so
// it can run at any time after the constructor has created the controls.
void frmOpzioniPagina::ChangeLangOpzioniPagina() {
    const bool a = stato_.allarmi;
    setWindowTitle(TestoUi(a ? 985 : 396));
    lblInsegna->setText(TestoUi(a ? 951 : 177));
    cmdForeScritta->setText(TestoUi(a ? 936 : 941));
    cmdCopiaColori->setText(TestoUi(TitoloCopiaColori(a)));
    lblPosAlr->setText(TestoUi(757));
    const int opzioni[4] = {397, 398, 399, 686};
    // A caption longer than its box's twips in this language widens the box.
    for (int n = 0; n < 4; ++n) {
        chkOpzioni[n]->setText(TestoUi(opzioni[n]));
        // The width starts again from the design's 286 pixels each time, so a box widened for one
        // language shrinks back for a shorter caption.
        chkOpzioni[n]->resize(std::max(kLarghezzaOpzione / 15, chkOpzioni[n]->sizeHint().width()), chkOpzioni[n]->height());
    }
    cmdOpzioni[1]->setText(TestoUi(318));
    cmdBackAlarm->setText(TestoUi(937));
    cmdCornice->setText(TestoUi(938));
    cmdColoreSfondo->setText(TestoUi(939));
    for (QPushButton* b : {cmdBackAlarm, cmdCornice, cmdColoreSfondo, cmdForeScritta}) {
        b->setToolTip(b->text());
        // The small font comes from the style sheet, which must be applied before measuring:
        // without ensurePolished() the metrics could still be those of the former font.
        b->setStyleSheet("font-size: 9px;");
        // Its caption whole: a longer one widens the button to the right, into the gap before the next.
        b->ensurePolished();
        // Four pixels are added around the text: a caption of 60 gives 64, one of 40 keeps the
        // design's 57. Neighbouring buttons start 72 pixels apart, so a width up to 72 does not
        // reach the next.
        b->resize(std::max(kLarghezzaColore / 15, b->fontMetrics().horizontalAdvance(b->text()) + 4), b->height());
    }
}

bool frmOpzioniPagina::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) ChangeLangOpzioniPagina();
    return QDialog::event(e);
}

// `variabile` is a field of stato_, so writing it is what records the pick. An unset chooser, a
// cancelled choice or the same colour leaves both field and swatch unchanged.
void frmOpzioniPagina::Colore(QPushButton*, QLabel* campione, uint32_t& variabile) {
    // Nothing reaches the project before OK.
    const std::optional<uint32_t> scelto = ScegliColore ? ScegliColore(variabile) : std::nullopt;
    if (!scelto || *scelto == variabile) return;
    variabile = *scelto;
    Campione(campione, variabile);
}

// Brings into stato_ what is still held by the controls; the colours are left out because Colore()
// has already written them. If no corner is checked the former bell position stays.
void frmOpzioniPagina::LeggiControlli() {
    stato_.nome = comune::ASingoloByte(txtPagina->text().toStdString());
    for (int n = 0; n < 4; ++n) stato_.opzioni[size_t(n)] = chkOpzioni[n]->isChecked();
    for (int i = 0; i < 4; ++i)
        if (optPosAlr[i]->isChecked()) stato_.posizioneCampanella = i;
}

// The controls must be read first, otherwise the copy below would carry the name and options as
// loaded.
void frmOpzioniPagina::SalvaAttributiPagina() {
    LeggiControlli();
    // The change works on copies and does not capture the dialog, so it depends on no member
    // whenever the callback runs it.
    const StatoOpzioni s = stato_;
    const ModelloOpzioni m = modello_;
    const int offset = offsetLingua_;
    // The `text::` prefix is needed: inside the class the bare name finds this method, not the
    // function that writes the project.
    if (modifica_) modifica_([s, m, offset](progetto::ModelloProgetto& p) { text::SalvaAttributiPagina(p, m, s, offset); });
}

// Works on the colours as picked so far, saved or not. LeggiControlli() is not called, so a name
// or option changed in the controls is not in the state passed on.
void frmOpzioniPagina::Copia() {
    // A copy that would be refused is neither asked for nor reported done.
    if (!progetto::DocumentoProgetto::Modificabile()) return progetto::SegnalaProgettoFermo();
    const int titolo = TitoloCopiaColori(stato_.allarmi);
    if (comune::MessaggioRisorsa(kMsgCopiaColori, titolo, platform::Stile::YesNo | platform::Stile::Question) !=
        platform::Risposta::Yes)
        return;
    const StatoOpzioni s = stato_;
    // Handed over at once, so a later Cancel closes the window without taking the copy back.
    if (modifica_) modifica_([s](progetto::ModelloProgetto& p) { CopiaColori(p, s); });
    comune::MessaggioRisorsa(kMsgOperazioneEseguita, titolo, platform::Stile::Information);
}

}  // namespace parvela::text::ui
