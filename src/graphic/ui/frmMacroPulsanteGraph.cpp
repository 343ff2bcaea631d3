/*
 * Builds and runs the modal editor of one touch key: the macros sent on press and on release, and
 * the key's face, which is either a picture or a set of texts drawn on a canvas. The widgets hold
 * no data of their own: their handlers pass edits to `macro_` (the two macro groups) and `f_` (the
 * face), then refresh what is shown from them. The canvas forwards mouse and keys to the dialog,
 * which asks `f_` what changed, redraws the face if needed and lays outlines and handles over it.
 * `caricamento_` marks the times when code, not the user, fills the boxes. `accept` copies the
 * macros into the face's record, and the functions at the end write the face into the model after
 * an accepted dialog.
 */
#include "graphic/ui/frmMacroPulsanteGraph.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "catalogue/VocabolarioMacro.h"
#include "common/Codifica.h"
#include "common/ListaIntervalli.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "graphic/StrumentiGrafici.h"
#include "common/IniReader.h"
#include "common/MessaggioRisorsa.h"
#include "common/Testo.h"
#include "project/Tavolozza.h"
#include "common/ui/TestoUi.h"
#include "project/CampiAdattati.h"
#include "project/ModelloVuoto.h"
#include "project/ui/GruppoMacro.h"
#include "graphic/Bitmap.h"
#include "graphic/SessioneGrafica.h"
#include "graphic/draw/DisegnoFaccia.h"
#include "graphic/ui/FileImmagini.h"
#include "graphic/ui/FinestraGrafica.h"
#include "graphic/ui/frmColori.h"
#include "platform/MessageSink.h"
#include "project/DocumentoProgetto.h"

namespace parvela::grafico::ui {

using comune::ui::TestoUi;
using progetto::ModelloProgetto;

namespace {

// These are numbers of texts, looked up when a label, tooltip or message is shown, not the texts
// themselves.
constexpr int kTipPlcFisso = 9594;
constexpr int kMsgFileNonImmagine = 9825, kMsgMacroSenzaCodice = 9826, kMsgValoreNonEntra = 9874;
constexpr int kMsgPremuto = 391, kMsgRilasciato = 392, kMsgZoom = 730, kMsgCarica = 912, kMsgCancella = 913;

using comune::ui::DaByte;
using comune::ui::AByte;

// Turns a stored picture into a Qt image. The pixels lie row by row, so in a picture 10 wide the
// pixel x 3, y 2 is entry 2 * 10 + 3 = 23. A picture without size still gives a 1x1 image, which
// makes a valid pixmap for the preview label.
QImage ImmagineDa(const progetto::Pixel& px) {
    QImage img(std::max(1, px.larghezza), std::max(1, px.altezza), QImage::Format_RGB32);
    // A new QImage has undefined contents, and with an empty picture the loops below set no pixel
    // at all.
    img.fill(Qt::white);
    for (int y = 0; y < px.altezza; ++y)
        for (int x = 0; x < px.larghezza; ++x)
            img.setPixel(x, y, QtDaColore(static_cast<ColoreRGB>(px.rgb[size_t(y) * size_t(px.larghezza) + size_t(x)])));
    return img;
}

// The order of the buttons is a rule: button i reaches `Strumento` as i + 1, the first three being
// tools that stay checked and the last two, copy and paste, single actions. The entries of
// `kTipBottoni` follow the same order.
const char* const kNomiBottoni[5] = {"Freccia", "Cancella", "Testo", "Copia", "Incolla"};
const int kTipBottoni[5] = {490, 491, 393, 479, 480};
// The position in this list is the size index that `Dimensione`, `CodiceDimensione` and
// `MoltiplicatoriDimensione` take, so these captions cannot be reordered alone.
const char* const kDimensioni[12] = {" 1x1 ", "2x1", "3x1", "1x2", "2x2", "3x2", "1x3", "2x3", "3x3", "2x4", "3x4", "4x4"};

}  // namespace

// ---- The canvas ----

TelaFaccia::TelaFaccia(frmMacroPulsanteGraph& dialogo, QWidget* parent) : QWidget(parent), d_(dialogo) {
    setObjectName("picDisplay");
    // The canvas must be able to hold the keyboard focus, or Delete, Ctrl+C and Ctrl+V would not
    // reach `keyPressEvent`.
    setFocusPolicy(Qt::StrongFocus);
    // With tracking off, move events arrive just while a button is held, so `Muovi` is called for
    // drags and not for a pointer passing over.
    setMouseTracking(false);
}

// The face is copied from a finished image and the outline, line and handles are painted over it.
// A drag can therefore ask for a repaint without drawing the face again.
void TelaFaccia::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, d_.Tela().Immagine());
    d_.DipingiSopra(p);
}

void TelaFaccia::mousePressEvent(QMouseEvent* e) {
    setFocus();
    d_.Premi(e->button(), e->position());
}
void TelaFaccia::mouseMoveEvent(QMouseEvent* e) { d_.Muovi(e->position()); }
void TelaFaccia::mouseReleaseEvent(QMouseEvent* e) { d_.Rilascia(e->button(), e->position()); }
// Qt sends a full press and release before the double click, so `Premi` has already handled the
// first click, and `DoppioClic` works on the text that is current by then.
void TelaFaccia::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) d_.DoppioClic();
}
// The base class is not called and the event stays accepted, so keys typed on the canvas, Escape
// and Enter included, go no further than `Tasto`.
void TelaFaccia::keyPressEvent(QKeyEvent* e) { d_.Tasto(e->key(), e->modifiers()); }

// ---- The dialog ----

frmMacroPulsanteGraph::frmMacroPulsanteGraph(FacciaTasto& faccia, const progetto::DocumentoProgetto& documento,
                                             progetto::GruppiMacro macro, bool plc, const DialoghiCreazione& dialoghi,
                                             QWidget* parent)
    : QDialog(parent), f_(faccia), documento_(documento), dialoghi_(dialoghi), macro_(std::move(macro)), plc_(plc) {
    setObjectName("frmMacroPulsanteGraph");
    setWindowTitle(comune::ui::TestoUi(9973));
    // These hints give a title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* radice = new QVBoxLayout(this);

    // The press and release groups.
    auto* righeMacro = new QHBoxLayout;
    // The signals are connected before the boxes are filled. That works because `activated` and
    // `textEdited` come from the user alone, while `editTextChanged`, which code also triggers, is
    // held back by `caricamento_`.
    for (int g = 0; g < 2; ++g) {
        righeMacro->addWidget(CostruisciGruppo(g));
        CollegaGruppo(g);
    }
    radice->addLayout(righeMacro);

    // The face: the canvas or the previews on the left, the controls on the right.
    auto* centro = new QHBoxLayout;
    CostruisciTela(centro);
    CostruisciControlli(centro);
    radice->addLayout(centro, 1);

    CostruisciBottoni(radice);
    CollegaControlli();
    // Opening comes last: it fills widgets that the steps above create, and it relies on the
    // connected handlers.
    Apri();
}

// The press (g 0) or release (g 1) group: the macro, its address and value or printer, port and PLC.
QGroupBox* frmMacroPulsanteGraph::CostruisciGruppo(int g) {
    // The pointers go into `gruppi_`, from which the handlers and `CampiMacro` fetch them again by
    // the group's number.
    Gruppo& v = gruppi_[size_t(g)];
    const QString n = QString::number(g);
    v.fra = new QGroupBox(TestoUi(g == 0 ? kMsgPremuto : kMsgRilasciato), this);
    v.fra->setObjectName(g == 0 ? "Frame4" : "Frame3");
    auto* l = new QGridLayout(v.fra);
    v.cmbMacro = new QComboBox(v.fra);
    v.cmbMacro->setObjectName("cmbMacro_" + n);
    auto* lblInsegna = new QLabel("Macro", v.fra);  // the same in every language
    v.lblA = new QLabel(v.fra);
    v.lblB = new QLabel(v.fra);
    v.lblA->setObjectName("lblIndirizzo_" + n);
    v.lblB->setObjectName("lblValore_" + n);
    v.txtIndirizzo = new QLineEdit(v.fra);
    v.txtIndirizzo->setObjectName("txtIndirizzo_" + n);
    v.txtValore = new QLineEdit(v.fra);
    v.txtValore->setObjectName("txtValore_" + n);
    v.cmbCom = new QComboBox(v.fra);
    v.cmbCom->setObjectName("cmbCom_" + n);
    v.cmbIndPlc = new QComboBox(v.fra);
    v.cmbIndPlc->setObjectName("cmbIndPlc_" + n);
    v.cmbStampante = new QComboBox(v.fra);
    // The printer boxes continue the numbering of the port boxes: ports are cmbCom_0 and cmbCom_1,
    // printers cmbCom_2 and cmbCom_3.
    v.cmbStampante->setObjectName(QString("cmbCom_%1").arg(g + 2));
    auto* lblPorta = new QLabel(TestoUi(388), v.fra);
    lblPorta->setObjectName("lblMultiPorta_" + n);
    auto* lblPlc = new QLabel(TestoUi(389), v.fra);
    lblPlc->setObjectName("lblMultiPlc_" + n);
    l->addWidget(lblInsegna, 0, 0);
    l->addWidget(v.cmbMacro, 0, 1, 1, 3);
    l->addWidget(v.lblA, 1, 0);
    l->addWidget(v.txtIndirizzo, 1, 1);
    // The printer box shares the cell of the address box; `CampiMacro` shows or hides each of them
    // according to the chosen macro.
    l->addWidget(v.cmbStampante, 1, 1);
    l->addWidget(v.lblB, 1, 2);
    l->addWidget(v.txtValore, 1, 3);
    l->addWidget(lblPorta, 2, 0);
    l->addWidget(v.cmbCom, 2, 1);
    l->addWidget(lblPlc, 2, 2);
    l->addWidget(v.cmbIndPlc, 2, 3);
    v.cmbIndPlc->setEditable(true);
    // A number typed by hand stays in the edit field and is not added to the list of PLC
    // addresses.
    v.cmbIndPlc->setInsertPolicy(QComboBox::NoInsert);
    // Only what the key can hold is typed: digits (nine of an address, thirteen of a value), or "None".
    auto* cifre = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), v.fra);
    v.txtIndirizzo->setMaxLength(9);
    v.txtValore->setMaxLength(13);
    for (QLineEdit* e : {v.txtIndirizzo, v.txtValore}) {
        e->setValidator(cifre);
        e->setAlignment(Qt::AlignCenter);
    }
    // The line edit exists only once the box is editable, so this has to follow `setEditable`.
    // "None" is accepted here although the list itself holds just numbers.
    v.cmbIndPlc->lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*|None"), v.cmbIndPlc));
    return v.fra;
}

void frmMacroPulsanteGraph::CollegaGruppo(int g) {
    Gruppo& v = gruppi_[size_t(g)];
    connect(v.cmbMacro, &QComboBox::activated, this, [this, g](int i) {
        // The list can hold one entry more than the vocabulary, the stored name that `CaricaMacro`
        // appends. With 40 macros that entry has index 40, which is no valid index for
        // `ScegliMacro`.
        if (caricamento_ || i >= int(macro_.Vocabolario().macro.size())) return;
        macro_.ScegliMacro(g, i);
        // Another macro can change the labels, the visible boxes and their contents, so the whole
        // group is read again from `macro_`.
        CampiMacro(g);
    });
    // An address past the current macro's limit is refused first, with the last text `macro_` took
    // as the one to go back to. Otherwise `macro_` stores it and returns the text as it holds it.
    connect(v.txtIndirizzo, &QLineEdit::textEdited, this, [this, g](const QString& t) {
        if (progetto::ui::RifiutaOltreIlLimite(
                gruppi_[size_t(g)].txtIndirizzo, t, DaByte(macro_.Vista(g).testoIndirizzo),
                progetto::LimiteIndirizzoDialogo(macro_.Macro(g), macro_.Contesto()), gruppi_[size_t(g)].lblA->text()))
            return;
        const QString c = DaByte(macro_.ImpostaIndirizzo(g, AByte(t)));
        // `setText` moves the caret to the end, so the box is rewritten only when the text
        // differs. It emits no `textEdited`, so this handler does not run again.
        if (c != t) gruppi_[size_t(g)].txtIndirizzo->setText(c);
    });
    // On Enter or when the focus leaves, `macro_` has the last word on the text, and the box shows
    // what it returns.
    connect(v.txtIndirizzo, &QLineEdit::editingFinished, this,
            [this, g] { gruppi_[size_t(g)].txtIndirizzo->setText(DaByte(macro_.LasciaIndirizzo(g))); });
    // The limit is asked at each keystroke because it depends on the macro chosen at that moment.
    connect(v.txtValore, &QLineEdit::textEdited, this, [this, g](const QString& t) {
        if (progetto::ui::RifiutaOltreIlLimite(gruppi_[size_t(g)].txtValore, t, DaByte(macro_.Vista(g).testoValore),
                                               progetto::MassimoValoreMacro(macro_.Macro(g)), gruppi_[size_t(g)].lblB->text()))
            return;
        const QString c = DaByte(macro_.ImpostaValore(g, AByte(t)));
        if (c != t) gruppi_[size_t(g)].txtValore->setText(c);
    });
    connect(v.txtValore, &QLineEdit::editingFinished, this,
            [this, g] { gruppi_[size_t(g)].txtValore->setText(DaByte(macro_.LasciaValore(g))); });
    connect(v.cmbCom, &QComboBox::activated, this,
            [this, g] { macro_.ImpostaPorta(g, AByte(gruppi_[size_t(g)].cmbCom->currentText())); });
    connect(v.cmbStampante, &QComboBox::activated, this, [this, g] {
        if (!caricamento_) macro_.ImpostaStampante(g, AByte(gruppi_[size_t(g)].cmbStampante->currentText()));
    });
    // This signal also comes from list picks and from `setEditText`, not just from typing. Without
    // the guard, filling the box in `CampiMacro` would be taken for an edit and written back to
    // the key.
    connect(v.cmbIndPlc, &QComboBox::editTextChanged, this, [this, g](const QString& t) {
        if (caricamento_) return;
        // One byte on the terminal: a number past it is refused, as the address and the value are.
        if (progetto::ui::RifiutaOltreIlLimite(gruppi_[size_t(g)].cmbIndPlc->lineEdit(), t, DaByte(macro_.Vista(g).plc),
                                               progetto::kPlcMacro.massimo, TestoUi(389)))
            return;
        macro_.ImpostaPlc(g, AByte(t));
    });
    connect(v.cmbIndPlc->lineEdit(), &QLineEdit::editingFinished, this, [this, g] {
        // An emptied PLC address ends as "0", in the box as in the key.
        QComboBox* c = gruppi_[size_t(g)].cmbIndPlc;
        // `setEditText` fires the handler above, and that is how the "0" gets into `macro_` too.
        if (!caricamento_ && c->currentText().isEmpty()) c->setEditText("0");
    });
}

// The face canvas with its tools, and the two previews of a picture key.
void frmMacroPulsanteGraph::CostruisciTela(QHBoxLayout* centro) {
    frame2_ = new QWidget(this);
    frame2_->setObjectName("Frame2");
    auto* l2 = new QVBoxLayout(frame2_);
    toolbar_ = new QToolBar(frame2_);
    toolbar_->setObjectName("Toolbar1");
    // An action group is exclusive by default, so checking one of the three tools releases the
    // other two.
    auto* gruppo = new QActionGroup(toolbar_);
    for (int i = 0; i < 5; ++i) {
        QAction* a = toolbar_->addAction(TestoUi(kTipBottoni[i]));
        a->setObjectName(kNomiBottoni[i]);
        a->setToolTip(TestoUi(kTipBottoni[i]));
        if (i < 3) {
            a->setCheckable(true);
            gruppo->addAction(a);
        }
        // Numbers 1 to 3 select a tool, 4 copies and 5 pastes. `triggered` is not emitted by
        // `setChecked`, so code that checks a button must call `Strumento` itself, as `Copia` and
        // `Incolla` do.
        connect(a, &QAction::triggered, this, [this, i] { Strumento(i + 1); });
        bottoni_[size_t(i)] = a;
    }
    bottoni_[0]->setChecked(true);
    // Paste stays disabled until `Copia` finds something that can be pasted.
    bottoni_[4]->setEnabled(false);
    l2->addWidget(toolbar_);
    picDisplay_ = new TelaFaccia(*this, frame2_);
    l2->addWidget(picDisplay_, 0, Qt::AlignCenter);
    for (int i = 0; i < 2; ++i) {
        picScroll_[i] = new QLabel(frame2_);
        picScroll_[i]->setObjectName(i == 0 ? "picScroll1" : "picScroll2");
        l2->addWidget(picScroll_[i], 0, Qt::AlignCenter);
    }
    l2->addStretch();
    centro->addWidget(frame2_, 1);
}

// The controls beside the face: the kind, the picture, its offset and colours, the text sizes.
void frmMacroPulsanteGraph::CostruisciControlli(QHBoxLayout* centro) {
    auto* destra = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        optTipo_[i] = new QRadioButton(TestoUi(i == 0 ? 394 : 393), this);
        optTipo_[i]->setObjectName(i == 0 ? "optTipo_0" : "optTipo_1");
        destra->addWidget(optTipo_[i]);
        // A change of kind makes both radio buttons emit `toggled`. The one being switched off is
        // ignored, so the panel is rebuilt once with the new kind.
        connect(optTipo_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on) return;
            f_.immagine = i == 0;
            VisualizzaTipo();
        });
    }
    cmbImmagine_ = new QComboBox(this);
    cmbImmagine_->setObjectName("cmbImmagine");
    destra->addWidget(cmbImmagine_);
    cmdImmagine_ = new QPushButton(TestoUi(kMsgCarica), this);
    cmdImmagine_->setObjectName("cmdImmagine");
    cmdDelImage_ = new QPushButton(TestoUi(kMsgCancella), this);
    cmdDelImage_->setObjectName("cmdDelImage");
    lblZoomImg_ = new QLabel(TestoUi(kMsgZoom), this);
    lblZoomImg_->setObjectName("lblZoomImg");
    lblZoomImg_->setWordWrap(true);
    destra->addWidget(cmdImmagine_);
    destra->addWidget(cmdDelImage_);
    destra->addWidget(lblZoomImg_);
    CostruisciOffset(destra);
    CostruisciColori(destra);
    lblKey_ = new QLabel(TestoUi(218), this);
    lblKey_->setObjectName("lblKey");
    destra->addWidget(lblKey_);
    fraTesto_ = new QWidget(this);
    fraTesto_->setObjectName("fraTesto");
    auto* lt = new QGridLayout(fraTesto_);
    lt->setSpacing(2);
    // Only the sizes the model's size list holds: the text dialog offers no other.
    std::vector<std::string> varDim = comune::EspandiLista(catalogo::TrovaChiaveModello(documento_.Terminale(), "Var_Dim"));
    // Blank entries go, so that a model without a size list yields an empty vector, which the
    // visibility test below reads as no restriction.
    std::erase_if(varDim, [](const std::string& v) { return v.empty(); });
    for (int i = 0; i < 12; ++i) {
        auto* b = new QPushButton(kDimensioni[i], fraTesto_);
        b->setObjectName("lblTesto_" + QString::number(i));
        b->setFlat(true);
        // A flat button does not paint its background unless this is set, and the background is
        // how `Dimensione` marks the chosen size.
        b->setAutoFillBackground(true);
        // A size must be among the first ones offered for this kind of terminal and, if the model
        // has a list, be in it. The other buttons are created too but hidden, because `Dimensione`
        // goes through all twelve pointers.
        b->setVisible(i < DimensioniOfferte(plc_) &&
                      (varDim.empty() || std::find(varDim.begin(), varDim.end(), CodiceDimensione(i)) != varDim.end()));
        // Three buttons to a row: index 9, "2x4", lands in row 3, column 0.
        lt->addWidget(b, i / 3, i % 3);
        connect(b, &QPushButton::clicked, this, [this, i] { Dimensione(i); });
        lblTesto_[size_t(i)] = b;
    }
    destra->addWidget(fraTesto_);
    // The size panel keeps its room while another tool hides it: the face canvas beside it stays put.
    for (QWidget* w : {static_cast<QWidget*>(lblKey_), static_cast<QWidget*>(fraTesto_)}) {
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
    }
    destra->addStretch();
    centro->addLayout(destra);
}

// The picture's offset on the face, typed or stepped.
void frmMacroPulsanteGraph::CostruisciOffset(QVBoxLayout* destra) {
    auto* offset = new QGridLayout;
    // Design texts, the same in every language.
    lblLeft_ = new QLabel("Sx", this);
    lblTop_ = new QLabel("Alto", this);
    lblLeft_->setObjectName("lblLeft");
    lblTop_->setObjectName("lblTop");
    txtLeft_ = new QLineEdit("0", this);
    txtTop_ = new QLineEdit("0", this);
    txtLeft_->setObjectName("txtLeft");
    txtTop_->setObjectName("txtTop");
    upDownLeft_ = new QSpinBox(this);
    upDownTop_ = new QSpinBox(this);
    upDownLeft_->setObjectName("UpDownLeft");
    upDownTop_->setObjectName("UpDownTop");
    for (QSpinBox* s : {upDownLeft_, upDownTop_}) {
        // The range stays 0 to 0 until `CaricaImmagine` sets the maxima for a loaded picture, so
        // up to then any offset above 0 is refused.
        s->setRange(0, 0);
        s->setMaximumWidth(20);
    }
    offset->addWidget(lblLeft_, 0, 0);
    offset->addWidget(txtLeft_, 0, 1);
    offset->addWidget(upDownLeft_, 0, 2);
    offset->addWidget(lblTop_, 1, 0);
    offset->addWidget(txtTop_, 1, 1);
    offset->addWidget(upDownTop_, 1, 2);
    destra->addLayout(offset);
}

// The face's text and background colours.
void frmMacroPulsanteGraph::CostruisciColori(QVBoxLayout* destra) {
    auto* colori2 = new QGridLayout;
    lblFore_ = new QLabel(this);
    lblBack_ = new QLabel(this);
    lblFore_->setObjectName("lblFore");
    lblBack_->setObjectName("lblBack");
    picColor_[0] = NuovoCampione(this, "PicColor_0");
    picColor_[1] = NuovoCampione(this, "PicColor_1");
    cmdForeColor_ = new QPushButton("...", this);
    cmdBackColor_ = new QPushButton("...", this);
    cmdForeColor_->setObjectName("cmdForeColor");
    cmdBackColor_->setObjectName("cmdBackColor");
    colori2->addWidget(lblFore_, 0, 0);
    colori2->addWidget(picColor_[0], 0, 1);
    colori2->addWidget(cmdForeColor_, 0, 2);
    colori2->addWidget(lblBack_, 1, 0);
    colori2->addWidget(picColor_[1], 1, 1);
    colori2->addWidget(cmdBackColor_, 1, 2);
    destra->addLayout(colori2);
}

void frmMacroPulsanteGraph::CostruisciBottoni(QVBoxLayout* radice) {
    auto* bottoni = new QHBoxLayout;
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdMacro");
    // Enter acts as OK, except where the focused widget keeps the key for itself.
    ok->setDefault(true);
    auto* annulla = new QPushButton(TestoUi(318), this);
    annulla->setObjectName("cmdAnnulla");
    bottoni->addStretch();
    bottoni->addWidget(ok);
    bottoni->addWidget(annulla);
    radice->addLayout(bottoni);
    // `accept` is virtual, so the click runs this dialog's own version with its checks.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
}

void frmMacroPulsanteGraph::CollegaControlli() {
    connect(cmbImmagine_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // An emptied list reports index -1, which names no picture.
        if (i < 0) return;
        f_.Scegli(i);
        MostraAnteprime();
        // The offset fields are hidden after a switch of picture; they come back when a picture is
        // loaded.
        VisualizzaPosizioneImmagine(false);
    });
    connect(cmdImmagine_, &QPushButton::clicked, this, &frmMacroPulsanteGraph::CaricaImmagine);
    connect(cmdDelImage_, &QPushButton::clicked, this, &frmMacroPulsanteGraph::CancellaImmagine);
    for (QLineEdit* e : {txtLeft_, txtTop_}) {
        // Digits only; an offset past the up-down's maximum is refused, the box going back to the last one
        // taken (the up-down's value); an emptied field becomes 0 when left.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
        // Both typing and the arrows pass through here. An arrow click from 4 to 5 writes "5" into
        // the field, this handler runs `Offset`, and `Offset` sets the up-down, already at 5, and
        // hands the new position to the face.
        connect(e, &QLineEdit::textChanged, this, [this, e](const QString& t) {
            QSpinBox* s = e == txtLeft_ ? upDownLeft_ : upDownTop_;
            const QLabel* etichetta = e == txtLeft_ ? lblLeft_ : lblTop_;
            if (!progetto::ui::RifiutaOltreIlLimite(e, t, QString::number(s->value()), s->maximum(), etichetta->text()))
                Offset();
        });
        connect(e, &QLineEdit::editingFinished, this, [e] {
            if (e->text().isEmpty()) e->setText("0");
        });
    }
    connect(upDownLeft_, &QSpinBox::valueChanged, this, [this](int v) { txtLeft_->setText(QString::number(v)); });
    connect(upDownTop_, &QSpinBox::valueChanged, this, [this](int v) { txtTop_->setText(QString::number(v)); });
    connect(cmdForeColor_, &QPushButton::clicked, this, &frmMacroPulsanteGraph::ColoreFore);
    connect(cmdBackColor_, &QPushButton::clicked, this, &frmMacroPulsanteGraph::ColoreBack);
}

// Opening: the lists, the stored macros, the face and its kind.
void frmMacroPulsanteGraph::Apri() {
    // The canvas shows the key enlarged by the zoom, while the previews keep its own size: a key
    // of 80 by 40 at zoom 3 gets a canvas of 240 by 120 and previews of 80 by 40. The lower bound
    // of 1 keeps a key without size from giving a widget of zero size.
    picDisplay_->setFixedSize(std::max(1, f_.Chiave().larghezza * f_.Contesto().zoom),
                              std::max(1, f_.Chiave().altezza * f_.Contesto().zoom));
    for (QLabel* l : picScroll_) l->setFixedSize(std::max(1, f_.Chiave().larghezza), std::max(1, f_.Chiave().altezza));
    // The picture list has to be filled before `VisualizzaTipo` selects its first entry.
    ViewColor();
    CaricaMacro();
    Dimensione(0);
    // This fires the `toggled` handler, which writes back to `f_.immagine` the value it was chosen
    // from.
    optTipo_[f_.immagine ? 0 : 1]->setChecked(true);
    VisualizzaTipo();
    MostraAnteprime();
    // From here on, changes in the boxes count as the user's and are passed on.
    caricamento_ = false;
    setFixedSize(703, 557);
}


void frmMacroPulsanteGraph::CaricaMacro() {
    const auto& v = macro_.Vocabolario();
    for (int g = 0; g < 2; ++g) {
        Gruppo& w = gruppi_[size_t(g)];
        // The macros are added in vocabulary order, which makes the index in the box the index
        // `ScegliMacro` expects.
        for (const auto& d : v.macro) w.cmbMacro->addItem(DaByte(d.nome));
        for (const std::string& porta : macro_.Contesto().porte) w.cmbCom->addItem(DaByte(porta));
        // So is a stored port the list does not offer.
        if (const std::string& porta = macro_.Record().parametri[size_t(g)][3]; macro_.PortaTenuta(g, porta))
            w.cmbCom->addItem(DaByte(porta));
        for (const std::string& porta : macro_.Contesto().stampanti) w.cmbStampante->addItem(DaByte(porta));
        // One entry for each value of a byte, 0 to 255.
        for (int i = 0; i < 256; ++i) w.cmbIndPlc->addItem(QString::number(i));
        // A stored macro the vocabulary does not offer is shown as it is and kept unless another is chosen.
        const std::string& stored = macro_.Record().macro[size_t(g)];
        // The view's index points to the vocabulary entry that the group uses. If its name differs
        // from the stored one in more than upper and lower case, the vocabulary lacks the stored
        // macro. The index is tested first because it can be negative, and it is used to reach
        // into the vocabulary.
        if (!stored.empty() && macro_.Vista(g).macro >= 0 &&
            comune::Maiuscolo(v.macro[size_t(macro_.Vista(g).macro)].nome) != comune::Maiuscolo(stored)) {
            w.cmbMacro->addItem(DaByte(stored));
            w.cmbMacro->setCurrentIndex(w.cmbMacro->count() - 1);
        } else {
            // An index of -1 leaves the box without a selection.
            w.cmbMacro->setCurrentIndex(macro_.Vista(g).macro);
        }
        // This comes after the lists are filled, since it looks up the port and the printer in
        // them by text.
        CampiMacro(g);
    }
}

// Brings one group's widgets in line with its view in `macro_`. It runs for each group at opening
// and again whenever a macro is chosen.
void frmMacroPulsanteGraph::CampiMacro(int g) {
    Gruppo& w = gruppi_[size_t(g)];
    const progetto::VistaGruppo& v = macro_.Vista(g);
    // The earlier state is put back at the end instead of plain false: during opening the flag
    // must stay up after the first group, or filling the second one would pass for user input.
    const bool prima = caricamento_;
    caricamento_ = true;
    w.lblA->setText(DaByte(v.testoEtichetta[0]));
    w.lblB->setText(DaByte(v.testoEtichetta[1]));
    w.lblA->setVisible(v.etichetta[0]);
    w.lblB->setVisible(v.etichetta[1]);
    w.txtIndirizzo->setVisible(v.indirizzo);
    w.txtValore->setVisible(v.valore);
    w.txtIndirizzo->setText(DaByte(v.testoIndirizzo));
    w.txtValore->setText(DaByte(v.testoValore));
    // `findText` gives -1 for a port that is not in the list, and the box then shows no choice.
    w.cmbCom->setCurrentIndex(w.cmbCom->findText(DaByte(v.porta)));
    w.cmbIndPlc->setEditText(DaByte(v.plc));
    w.cmbIndPlc->setEnabled(!v.plcFisso);
    // A box that takes no entry says why.
    w.cmbIndPlc->setToolTip(v.plcFisso ? TestoUi(kTipPlcFisso) : QString());
    w.cmbStampante->setVisible(v.stampante);
    w.cmbStampante->setCurrentIndex(w.cmbStampante->findText(DaByte(v.testoStampante)));
    caricamento_ = prima;
}

void frmMacroPulsanteGraph::MacroInRecord() {
    // `Conferma` has to come before the copy, so that the record written to the face is the
    // confirmed one. The default port is then applied to the face's record, not to `macro_`.
    macro_.Conferma();
    macro_.Record().Scrivi(f_.record);
    // As the project reader leaves it, so that the key reads back as stored: a free macro without a
    // port gets the main one, a port it holds (stored or chosen) stays.
    progetto::PortaMacroDefault(f_.record, macro_.Contesto().mainCom, false, true);
}

void frmMacroPulsanteGraph::ViewColor() {
    const bool colori = f_.Contesto().Colori();
    for (QWidget* w : std::initializer_list<QWidget*>{lblFore_, lblBack_, cmdForeColor_, cmdBackColor_, picColor_[0], picColor_[1]})
        w->setVisible(colori);
    // On a monochrome terminal the picture list stays empty; `VisualizzaTipo` hides it there.
    if (!colori) return;
    lblFore_->setText(TestoUi(908) + " : ");
    lblBack_->setText(TestoUi(909) + " : ");
    DipingiCampione(picColor_[0], f_.colori.fore);
    DipingiCampione(picColor_[1], f_.colori.back);
    // Clearing and filling the list changes its index. With signals on, the handler would choose
    // pictures in `f_` and hide the offset fields halfway through.
    const bool prima = cmbImmagine_->blockSignals(true);
    cmbImmagine_->clear();
    cmbImmagine_->addItem(TestoUi(914));
    cmbImmagine_->addItem(TestoUi(915));
    cmbImmagine_->setCurrentIndex(0);
    cmbImmagine_->blockSignals(prima);
}

// Shows the controls that belong to the current kind of face, picture or texts. It runs at opening
// and at each change of kind, and ends by redrawing the canvas.
void frmMacroPulsanteGraph::VisualizzaTipo() {
    const bool img = f_.immagine, colori = f_.Contesto().Colori();
    toolbar_->setVisible(!img);
    picDisplay_->setVisible(!img);
    cmdImmagine_->setVisible(img);
    lblZoomImg_->setVisible(img);
    cmdDelImage_->setVisible(img);
    cmbImmagine_->setVisible(img && colori);
    if (colori) {
        cmbImmagine_->setCurrentIndex(0);
        // The list's handler also calls `Scegli`, but only if the index really changes. If the
        // list is already at 0 no signal comes, so the face is told directly.
        f_.Scegli(0);
    }
    MostraAnteprime();
    // For a picture the offset and background controls start hidden and return once a picture is
    // loaded.
    VisualizzaPosizioneImmagine(colori && !img);
    fraTesto_->setVisible(f_.strumento == FacciaTasto::Strumento::Testo && !img);
    // `isVisibleTo` answers as if the dialog were on screen. `isVisible` would be false for the
    // whole of the opening, which happens before the dialog is shown.
    lblKey_->setVisible(fraTesto_->isVisibleTo(this));
    DisegnaOggetti();
}

void frmMacroPulsanteGraph::VisualizzaPosizioneImmagine(bool visibile) {
    for (QWidget* w : std::initializer_list<QWidget*>{lblLeft_, txtLeft_, upDownLeft_, lblTop_, txtTop_, upDownTop_})
        w->setVisible(visibile);
    // On a colour terminal the background controls follow the offset fields. On a monochrome one
    // `ViewColor` has hidden them, and they must not be shown again here.
    if (f_.Contesto().Colori())
        for (QWidget* w : std::initializer_list<QWidget*>{lblBack_, picColor_[1], cmdBackColor_}) w->setVisible(visibile);
}

void frmMacroPulsanteGraph::MostraAnteprime() {
    // A monochrome terminal uses the first preview alone. Both labels get their image, but at most
    // the chosen one is visible, and neither on a text face.
    const int q = f_.Contesto().Colori() ? f_.scelta : 0;
    for (int i = 0; i < 2; ++i) {
        picScroll_[i]->setPixmap(QPixmap::fromImage(ImmagineDa(f_.anteprime[i])));
        picScroll_[i]->setVisible(f_.immagine && i == q);
    }
}

void frmMacroPulsanteGraph::CaricaImmagine() {
    const std::string file = ScegliFileBmp(this, documento_);
    // An empty name means that no file was chosen.
    if (file.empty()) return;
    const LetturaBitmap l = LeggiBitmapDaFile(std::filesystem::path(file));
    if (l.esito != EsitoBitmap::Ok || l.immagine.larghezza <= 0 || l.immagine.altezza <= 0) {
        // Not a picture: the previews and offsets stay as they were.
        comune::MessaggioRisorsa(kMsgFileNonImmagine, 0, platform::Stile::Exclamation, "\n" + file);
        return;
    }
    f_.CaricaImmagine(l.immagine);
    // The flag keeps the resets below from moving the new picture. If the old offset was 30 and
    // the new maximum is 10, `setMaximum` pulls the up-down to 10, which writes "10" into the
    // field and runs `Offset`; with the flag up that brings fields and up-downs into step and
    // leaves the face alone.
    caricamento_ = true;
    upDownLeft_->setMaximum(f_.MassimoX());
    upDownTop_->setMaximum(f_.MassimoY());
    txtLeft_->setText("0");
    txtTop_->setText("0");
    caricamento_ = false;
    VisualizzaPosizioneImmagine(true);
    MostraAnteprime();
}

void frmMacroPulsanteGraph::CancellaImmagine() {
    const int r = comune::MessaggioRisorsa(kMsgCancellaImmagine, 0,
                                           platform::Stile::YesNo + platform::Stile::Exclamation);
    if (r != platform::Risposta::Yes) return;
    f_.CancellaImmagine();
    VisualizzaPosizioneImmagine(false);
    MostraAnteprime();
}

// Takes the offset from the two text fields, copies it to the up-downs and, for a picture face,
// moves the picture and refreshes the previews.
void frmMacroPulsanteGraph::Offset() {
    const int x = comune::AInt32(std::trunc(comune::Val(AByte(txtLeft_->text())))), y = comune::AInt32(std::trunc(comune::Val(AByte(txtTop_->text()))));
    // Without the block, `setValue` would write the number back into the field being typed in: an
    // emptied field would turn into "0" at once, and "07" into "7".
    upDownLeft_->blockSignals(true);
    upDownTop_->blockSignals(true);
    upDownLeft_->setValue(x);
    upDownTop_->setValue(y);
    upDownLeft_->blockSignals(false);
    upDownTop_->blockSignals(false);
    // While a picture is being loaded, or on a face made of texts, the fields and up-downs are
    // matched but no offset goes to the face.
    if (caricamento_ || !f_.immagine) return;
    f_.ImpostaOffset(x, y);
    MostraAnteprime();
}

void frmMacroPulsanteGraph::ColoreFore() {
    f_.colori.fore = ScegliColore(this, f_.colori.fore);
    // Nothing is redrawn here: `DisegnaOggetti` takes just the background from `f_.colori`, and
    // texts already on the face carry their own colours.
    DipingiCampione(picColor_[0], f_.colori.fore);
}

void frmMacroPulsanteGraph::ColoreBack() {
    frmColori scelta(f_.colori.back, this);
    scelta.exec();
    // A cancelled pick changes nothing: on the pressed picture its opening colour, the released
    // picture's background, would have become the pressed one's.
    if (scelta.Annullato()) return;
    const int32_t c = scelta.Colore();
    DipingiCampione(picColor_[1], c);
    f_.CambiaSfondo(c);
    // The background shows in both kinds of face, so the one on view is refreshed: the previews of
    // a picture, or the canvas of the texts.
    if (f_.immagine) MostraAnteprime();
    else DisegnaOggetti();
}

// Marks the chosen size and prepares it for the next new text: `f_` gets the width and height
// multipliers, and `Rilascia` passes the size code to the text dialog. Index 5, for example,
// highlights "3x2"; an index outside 0 to 11 is brought to the nearest end.
void frmMacroPulsanteGraph::Dimensione(int indice) {
    dimensione_ = std::clamp(indice, 0, 11);
    for (int i = 0; i < 12; ++i) {
        QPalette p = lblTesto_[size_t(i)]->palette();
        p.setColor(QPalette::Button, i == dimensione_ ? QColor(0xFF, 0xFF, 0x80) : QColor(0xE0, 0xE0, 0xE0));
        lblTesto_[size_t(i)]->setPalette(p);
    }
    const auto [w, h] = MoltiplicatoriDimensione(dimensione_);
    f_.moltL = w;
    f_.moltA = h;
}

void frmMacroPulsanteGraph::Strumento(int indice) {
    if (indice <= 3) {
        // The cast relies on the tool values of `FacciaTasto` running in the order of the first
        // three buttons; the third one, text, also shows the size panel.
        f_.strumento = static_cast<FacciaTasto::Strumento>(indice);
        fraTesto_->setVisible(indice == 3);
        lblKey_->setVisible(indice == 3);
    } else if (indice == 4) {
        Copia(true);
    } else {
        Incolla(true);
    }
}

bool frmMacroPulsanteGraph::event(QEvent* e) {
    // Each time the dialog comes back to the front (after the text or colour dialog too) Paste waits
    // for a new Copy; the keyboard's Ctrl+V still pastes the copy remembered.
    if (e->type() == QEvent::WindowActivate && bottoni_[4]) bottoni_[4]->setEnabled(false);
    return QDialog::event(e);
}

void frmMacroPulsanteGraph::Copia(bool daToolbar) {
    f_.Copia();
    bottoni_[4]->setEnabled(f_.PuoIncollare());
    // After a click on the toolbar the arrow becomes the tool again, so the next press selects
    // instead of deleting or drawing. `setChecked` does not emit `triggered`, hence the explicit
    // call. From the keyboard the tool stays as it was.
    if (daToolbar) {
        bottoni_[0]->setChecked(true);
        Strumento(1);
    }
}

void frmMacroPulsanteGraph::Incolla(bool daToolbar) {
    // Ctrl+V comes here even while the button is disabled, so it is the result of `f_.Incolla`
    // that decides whether anything is redrawn.
    if (f_.Incolla()) DisegnaOggetti();
    // Each paste uses up the button, which waits for another copy.
    bottoni_[4]->setEnabled(false);
    if (daToolbar) {
        bottoni_[0]->setChecked(true);
        Strumento(1);
    }
}

// Draws the face into the off-screen image and asks the canvas for a repaint. Call it after a
// change to the texts or the background; a change to the outline or the handles needs just
// `update`.
void frmMacroPulsanteGraph::DisegnaOggetti() {
    ParametriFaccia p;
    p.larghezza = f_.Chiave().larghezza;
    p.altezza = f_.Chiave().altezza;
    p.contesto = f_.Contesto();
    p.sfondo = static_cast<ColoreRGB>(f_.colori.back);
    p.cartaMono = SfondoEditor();
    p.cirillico = f_.cirillico;
    std::vector<FunzioneGrafica> nessuno;
    // A picture face is drawn here without texts; they stay in `f_.testi` and reappear if the user
    // switches back.
    DisegnaFaccia(pittore_, f_.immagine ? nessuno : f_.testi, p);
    picDisplay_->update();
}

// Runs the text dialog on a set of starting values and returns what it leaves in them.
DatiInput frmMacroPulsanteGraph::Input(const std::string& testo, const std::string& dimensione, int font, int32_t fore,
                                       int32_t back) {
    DatiInput d;
    d.testoIniziale = testo;
    // The result starts out equal to the initial text, so if no text dialog was supplied the
    // caller gets its own values back unchanged.
    d.testoRisultato = testo;
    d.dimensione = dimensione;
    d.font = font;
    d.colori = {fore, back, 0, 0};
    const DialoghiCreazione dialoghi = DialoghiFinestra(this, documento_, dialoghi_);
    if (dialoghi.Testo) dialoghi.Testo(d);
    return d;
}

void frmMacroPulsanteGraph::Premi(Qt::MouseButton b, QPointF p) {
    // The face is drawn again only if the press changed it. The repaint below is needed anyway,
    // for the handles and the outline.
    if (f_.Premi(b == Qt::LeftButton, p.x(), p.y())) DisegnaOggetti();
    picDisplay_->update();
}

void frmMacroPulsanteGraph::Muovi(QPointF p) {
    f_.Muovi(p.x(), p.y());
    picDisplay_->update();
}

void frmMacroPulsanteGraph::Rilascia(Qt::MouseButton b, QPointF p) {
    // A release that arrives while the text dialog of an earlier one is open does nothing.
    if (rilascio_ || b != Qt::LeftButton) return;
    // The text dialog runs its own event loop, so further releases can arrive before this call
    // ends. The flag is lowered at the single exit below; an early return added in between would
    // leave the canvas deaf to later releases.
    rilascio_ = true;
    if (f_.Trascinando()) {
        f_.Rilascia(p.x(), p.y());
        DisegnaOggetti();
    } else if (f_.Disegnando()) {
        // The end point of the line is brought up to the release position before the text is asked
        // for.
        f_.Muovi(p.x(), p.y());
        const bool colori = f_.Contesto().Colori();
        const int32_t fore = colori ? f_.Contesto().foreNuovi : 0, back = colori ? f_.Contesto().backNuovi : 0;
        const DatiInput d = Input("", CodiceDimensione(dimensione_), 0, fore, back);
        // An empty size falls back to "D11", so a new text has a size code even when the dialog
        // returns none.
        f_.NuovoTesto(d.testoRisultato, d.dimensione.empty() ? "D11" : d.dimensione, d.font, d.colori[0], d.colori[1]);
        // If the drawing is over and nothing is selected, the last text in the list becomes the
        // current one: with three texts, index 2.
        if (!f_.Disegnando() && f_.corrente < 0 && !f_.testi.empty()) f_.corrente = int(f_.testi.size()) - 1;
        DisegnaOggetti();
    }
    rilascio_ = false;
}

void frmMacroPulsanteGraph::DoppioClic() {
    // Editing needs the selection tool and a current text. The range check protects the access to
    // `f_.testi` below.
    if (f_.strumento != FacciaTasto::Strumento::Seleziona || f_.corrente < 0 || f_.corrente >= int(f_.testi.size())) return;
    const FunzioneGrafica& o = f_.testi[size_t(f_.corrente)];
    const DatiInput d = Input(o.Car, o.Attr3, o.Font, progetto::NumeroColore(o.ForeColor), progetto::NumeroColore(o.BackColor));
    // The stored colours are converted to numbers for the dialog. The face is redrawn only if
    // `CambiaTesto` reports a change.
    if (f_.CambiaTesto(d.testoRisultato, d.dimensione, d.font, d.colori[0], d.colori[1])) DisegnaOggetti();
}

void frmMacroPulsanteGraph::Tasto(int tasto, Qt::KeyboardModifiers m) {
    if (tasto == Qt::Key_Delete) {
        // The shortcuts work on the current text and, unlike the toolbar buttons, leave the
        // selected tool alone.
        if (f_.Cancella()) DisegnaOggetti();
    } else if (tasto == Qt::Key_C && (m & Qt::ControlModifier)) {
        Copia(false);
    } else if (tasto == Qt::Key_V && (m & Qt::ControlModifier)) {
        Incolla(false);
    }
    picDisplay_->update();
}

void frmMacroPulsanteGraph::DipingiSopra(QPainter& p) {
    const int z = f_.Contesto().zoom;
    if (f_.Trascinando()) {
        // The outline of the text being moved, in inverted pixels.
        const CRect& r = f_.Contorno();
        // White combined by exclusive or inverts whatever lies below, so the outline can be seen
        // on light and dark backgrounds alike.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(QPen(Qt::white, z));
        p.setBrush(Qt::NoBrush);
        // A pen is centred on its line, so the rectangle is drawn half a pen inside the outline.
        // With zoom 3 and an outline 60 wide from 0, the line runs from 1.5 to 58.5 and the stroke
        // covers 0 to 3 and 57 to 60, exactly within the edges.
        p.drawRect(QRectF(r.Left + z / 2.0, r.Top + z / 2.0, r.Width() - z, r.Height() - z));
        // The normal mode returns before the handles are drawn, which would otherwise be inverted
        // too.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else if (f_.Disegnando()) {
        const CRect r = f_.Linea();
        p.setPen(QPen(Qt::black, z));
        p.drawRect(QRect(r.Left, r.Top, r.Width(), r.Height()));
    }
    for (const auto& [x, y] : f_.Maniglie()) p.fillRect(QRectF(x, y, 3.0 * z, 3.0 * z), Qt::black);
}

void frmMacroPulsanteGraph::accept() {
    // The macros go into the record first, because the checks below and the later save read them
    // from `f_.record`.
    MacroInRecord();
    if (const std::string fuori = f_.FacciaFuoriCampo(); !fuori.empty()) {
        platform::MsgBox(std::string(comune::TestoLingua(kMsgValoreNonEntra)) + "\r\n" + fuori, platform::Stile::Critical);
        // Returning without `QDialog::accept` keeps the dialog open, so the user can correct the
        // face and press OK again.
        return;
    }
    // A name the firmware constants lack is kept as it is, but the user learns that it does nothing.
    std::vector<std::string> detti;
    for (const std::string& m : {f_.record.MacroP, f_.record.MacroR})
        if (!m.empty() && !catalogo::CodiceMacro(m, comune::Comune().TabellaCostanti) &&
            std::find(detti.begin(), detti.end(), m) == detti.end()) {
            detti.push_back(m);
            comune::MessaggioRisorsa(kMsgMacroSenzaCodice, 0, platform::Stile::Exclamation, "\n" + m);
        }
    QDialog::accept();
}

// ---- Opening ----

progetto::ContestoMacro ContestoTattile(const ModelloProgetto& p, const catalogo::StatoTerminale& terminale) {
    // The profile must be the one `Esegui` loads the vocabulary with, so that the context and the
    // list of macros belong together.
    return progetto::ContestoMacroTerminale(p, terminale, catalogo::ProfiloMacro::Tattile);
}

namespace {

// `m` is the model of `doc`, or the one an edit of it is changing.
bool Esegui(QWidget* padre, const progetto::DocumentoProgetto& doc, const ModelloProgetto& m, int pagina, int oggetto,
            const ContestoEditor& c, const DialoghiCreazione& dialoghi, FacciaTasto& f) {
    const catalogo::StatoTerminale& terminale = doc.Terminale();
    const auto& pg = m.Lingue[1].Pagine;
    // This check must come before the next line, which indexes the page and its objects directly.
    if (!TrovaTasto(m, pagina, oggetto)) return false;
    if (!f.Apri(m, pagina, oggetto, c, ColoriOggetto(pg[size_t(pagina)].FunzioniGrafiche[size_t(oggetto)]))) return false;
    const catalogo::TerminaleMacro t = catalogo::TerminaleMacro::Da(terminale);
    catalogo::VocabolarioMacro v = CaricaVocabolarioMacro(comune::PercorsoFileConfigurazione(), t, catalogo::ProfiloMacro::Tattile);
    // A missing configuration file is reported, but the dialog still opens with the vocabulary
    // that was returned.
    if (v.esito == catalogo::VocabolarioMacro::Esito::FileMancante) comune::MessaggioRisorsa(512, 0, platform::Stile::Critical);
    // The macros are read from `f.record`, so this has to follow `f.Apri`.
    progetto::GruppiMacro gruppi(ContestoTattile(m, terminale), std::move(v), progetto::MacroTasto::Da(f.record));
    frmMacroPulsanteGraph d(f, doc, std::move(gruppi), t.plc, dialoghi, padre);
    // The model is not touched here. After a cancel `f` may still hold edits, so callers must save
    // it only when this returns true.
    return d.exec() == QDialog::Accepted;
}

}  // namespace

bool ModificaPulsanteGrafico(QWidget* padre, progetto::DocumentoProgetto& doc, int pagina, int oggetto,
                             const ContestoEditor& c, const DialoghiCreazione& dialoghi) {
    // A project that cannot be changed is reported before the dialog opens, so the user does no
    // work that could not be stored.
    if (!progetto::DocumentoProgetto::Modificabile()) {
        progetto::SegnalaProgettoFermo();
        return false;
    }
    FacciaTasto f;
    if (!Esegui(padre, doc, doc.Modello(), pagina, oggetto, c, dialoghi, f)) return false;
    // The key is written inside `doc.Esegui`, as one edit of the document. If that returns 0 the
    // caller gets false, even though the user pressed OK.
    return doc.Esegui([&](ModelloProgetto& p) { f.Salva(p); }) != 0;
}

bool ModificaPulsanteGrafico(QWidget* padre, const progetto::DocumentoProgetto& doc, ModelloProgetto& p, int pagina,
                             int oggetto, const ContestoEditor& c, const DialoghiCreazione& dialoghi) {
    // This form is for a model that the caller is already changing: it writes straight into `p`
    // and starts no edit of the document, which it holds as const.
    FacciaTasto f;
    if (!Esegui(padre, doc, p, pagina, oggetto, c, dialoghi, f)) return false;
    f.Salva(p);
    return true;
}

}  // namespace parvela::grafico::ui
