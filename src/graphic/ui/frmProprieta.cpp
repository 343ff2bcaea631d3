/*
 * Shows one graphic object of the current page or graphic alarm in a property window and lets the
 * user edit its position, size, reverse mode, circle sectors and colours. The object shown is held
 * as a number counted from 1; Seleziona fills the window from it and Record fetches the stored
 * object behind it. An edit copies that record, changes the copy and hands it to Scrivi, which
 * runs it as a command on the document. Document changes, editor selections, a change of active
 * editor and a running drag come in through listeners set up in the constructor. A shared flag,
 * riempimento_, is up while the window fills itself or writes, so that its own actions do not come
 * back as user input.
 */
#include "graphic/ui/frmProprieta.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/Testo.h"
#include "common/ui/TestoUi.h"
#include "graphic/EditorAllarme.h"
#include "graphic/FacciaTasto.h"
#include "graphic/SelezioneGrafica.h"
#include "graphic/StrumentiGrafici.h"
#include "graphic/ui/EditorAttivo.h"
#include "graphic/ui/FinestraGrafica.h"
#include "graphic/ui/OsservatoreArea.h"
#include "graphic/ui/StrisciaTitolo.h"
#include "graphic/ui/frmAllarmiGraph.h"
#include "graphic/ui/frmColori.h"
#include "project/StringaImmagine.h"
#include "project/ui/DocumentoQt.h"
#include "graphic/SessioneGrafica.h"
#include "common/ui/SelezioneAlFuoco.h"

namespace parvela::grafico::ui {

using progetto::FunzioneGrafica;
using progetto::ModelloProgetto;
using comune::ui::TestoUi;

namespace {

constexpr int kMsgFuoriCampo = 9845;
constexpr int kCifreCampo = 4;  // what the fields take typed

// Colours are stored as decimal text: CambiaColore writes them back with std::to_string, so the
// two must keep the same form.
int32_t Colore(const std::string& s) { return static_cast<int32_t>(std::llround(comune::Val(s))); }

// The objects of the current page (editor 0) or graphic alarm (editor 1) of a language; null when
// there is none.
std::vector<FunzioneGrafica>* Oggetti(ModelloProgetto& m, int editore, int lingua) {
    // Languages, pages and objects are all reached by numbers from 1 up to Ub, and a negative
    // editor stands for no editor. The checks come before the indexing, so callers need only test
    // for null.
    if (lingua < 1 || lingua > progetto::Ub(m.Lingue) || editore < 0) return nullptr;
    auto& l = m.Lingue[size_t(lingua)];
    auto& pagine = editore == 1 ? l.PagineAllarmi : l.Pagine;
    const int n = editore == 1 ? m.Flag.AllarmeCorrente : m.Flag.PaginaCorrente;
    if (n < 1 || n > progetto::Ub(pagine)) return nullptr;
    return &pagine[size_t(n)].FunzioniGrafiche;
}

// A small picture of the kind's palette tool.
QPixmap FiguraStrumento(int strumento) {
    QPixmap p(32, 32);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setPen(Qt::black);
    switch (strumento) {
    case 6: g.drawLine(4, 27, 27, 4); break;
    case 8: g.drawRect(4, 8, 23, 16); break;
    // A one-pixel outline drawn with drawRect covers one pixel more than the width and height
    // given, so the filled shape asks for 24 by 17 to match the 23 by 16 outline of tool 8.
    case 9: g.fillRect(4, 8, 24, 17, Qt::black); break;
    case 10: g.drawEllipse(5, 5, 21, 21); break;
    case 11: g.setBrush(Qt::black), g.drawEllipse(5, 5, 21, 21); break;
    case 12: g.drawRoundedRect(4, 8, 23, 16, 5, 5); break;
    case 13: g.setBrush(Qt::black), g.drawRoundedRect(4, 8, 23, 16, 5, 5); break;
    default: {
        static const std::map<int, const char*> sigle{{5, "T"},   {14, "WK"}, {15, "VAR"}, {16, "IMG"}, {17, "H"},
                                                      {18, "V"},  {19, "GR"}, {20, "KEY"}, {21, "MNU"}, {22, "TA"},
                                                      {23, "SL"}, {24, "T2"}};
        // A tool without an entry in the table still gets a framed picture, with a question mark
        // in it.
        const auto i = sigle.find(strumento);
        g.drawRect(1, 1, 29, 29);
        g.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, i == sigle.end() ? "?" : i->second);
    }
    }
    return p;
}

}  // namespace

// The sector picker: a circle of radius 20 centred at (20, 20); the sectors whose bit is set are filled.
class SelettoreSpicchi : public QWidget {
public:
    explicit SelettoreSpicchi(QWidget* parent) : QWidget(parent) {
        setObjectName("picSpicchi");
        setFixedSize(50, 50);
    }
    void Maschera(int m) {
        maschera_ = m;
        update();
    }
    // Gets the pressed point in widget pixels, the same coordinates the circle is drawn in. The
    // widget does not change its own mask on a click: the owner decides and calls Maschera.
    std::function<void(int, int)> premuto;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        // Bit k fills the 45 degrees that start at k times 45, counted counterclockwise from three
        // o'clock; drawPie takes sixteenths of a degree. Bit 2, for example, starts at 2 * 45 * 16
        // = 1440, which is 90 degrees, and fills the sector just left of twelve o'clock.
        for (int k = 0; k < 8; ++k)
            if (maschera_ & (1 << k)) {
                p.setBrush(Qt::black);
                p.setPen(Qt::NoPen);
                p.drawPie(QRectF(0, 0, 40, 40), k * 45 * 16, 45 * 16);
            }
        p.setBrush(Qt::NoBrush);
        p.setPen(Qt::black);
        p.drawEllipse(QRectF(0, 0, 40, 40));
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (premuto) premuto(qRound(e->position().x()), qRound(e->position().y()));
    }

private:
    int maschera_ = 0;
};

// Builds the widgets first, then connects the listeners, and fills the list last, because filling
// touches nearly every widget made here. The keys returned by the listeners are kept for the
// destructor.
frmProprieta::frmProprieta(progetto::ui::DocumentoQt& documento, SessioneGrafica& sessione, QWidget* parent)
    : QWidget(parent), documento_(documento), sessione_(sessione) {
    setObjectName("frmProprieta");
    auto* esterno = new QHBoxLayout(this);
    esterno->setContentsMargins(0, 0, 0, 0);
    picCaption_ = new StrisciaTitolo(this);
    esterno->addWidget(picCaption_);
    auto* corpo = new QWidget(this);
    esterno->addWidget(corpo, 1);
    auto* g = new QGridLayout(corpo);
    cmbShape_ = new QComboBox(this);
    cmbShape_->setObjectName("cmbShape");
    cmbShape_->installEventFilter(this);
    g->addWidget(cmbShape_, 0, 0, 1, 2);
    Image1_ = new QLabel(this);
    Image1_->setObjectName("Image1");
    g->addWidget(Image1_, 1, 0);
    lblOpKey_ = new QLabel(this);
    lblOpKey_->setObjectName("lblOpKey");
    // Label 0 stands beside the key operand; labels 1 to 4 belong to fields 0 to 3, hence the i +
    // 1 further down.
    for (int i = 0; i < 5; ++i) {
        lblInfo_[size_t(i)] = new QLabel(this);
        lblInfo_[size_t(i)]->setObjectName(QString("lblInfo_%1").arg(i));
    }
    auto* op = new QHBoxLayout;
    op->addWidget(lblInfo_[0]);
    op->addWidget(lblOpKey_);
    g->addLayout(op, 1, 1);
    // Digits only, so no minus sign can be typed. The pattern also accepts an empty field, which
    // is why eventFilter turns an empty one into 0 before applying it.
    const auto* filtro = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    for (int i = 0; i < 6; ++i) {
        auto* t = new QLineEdit("0", this);
        t->setObjectName(QString("txtDato_%1").arg(i));
        t->setAlignment(Qt::AlignCenter);
        t->setMaxLength(kCifreCampo);
        t->setValidator(filtro);
        t->installEventFilter(this);
        txtDato_[size_t(i)] = t;
        // Fields 4 and 5 share the grid cells of fields 2 and 3: field 4 goes to row 2 + 4 - 2 =
        // 4, where field 2 already is. They are the read-only pair for objects whose size is
        // locked, and Seleziona shows one pair or the other.
        if (i >= 4) {
            t->setEnabled(false);
            g->addWidget(t, 2 + i - 2, 1);
            continue;
        }
        g->addWidget(lblInfo_[size_t(i + 1)], 2 + i, 0);
        g->addWidget(t, 2 + i, 1);
        connect(t, &QLineEdit::returnPressed, this, [this, i] { ApplicaDatiPosizione(i); });
    }
    picSpicchi_ = new SelettoreSpicchi(this);
    picSpicchi_->premuto = [this](int x, int y) { CommutaSpicchio(x, y); };
    g->addWidget(picSpicchi_, 6, 0);
    chkReverse_ = new QCheckBox(this);
    chkReverse_->setObjectName("chkReverse");
    chkReverse_->installEventFilter(this);
    g->addWidget(chkReverse_, 6, 1);
    lblFore_ = new QLabel(this);
    lblFore_->setObjectName("lblFore");
    lblBack_ = new QLabel(this);
    lblBack_->setObjectName("lblBack");
    cmdForeColor_ = new QPushButton("...", this);
    cmdForeColor_->setObjectName("cmdForeColor");
    cmdBackColor_ = new QPushButton("...", this);
    cmdBackColor_->setObjectName("cmdBackColor");
    for (int i = 0; i < 2; ++i) {
        QLabel* s = NuovoCampione(this, QString("PicColor_%1").arg(i));
        PicColor_[size_t(i)] = s;
        auto* riga = new QHBoxLayout;
        riga->addWidget(i ? lblBack_ : lblFore_);
        riga->addWidget(s);
        riga->addWidget(i ? cmdBackColor_ : cmdForeColor_);
        g->addLayout(riga, 7 + i, 0, 1, 2);
    }
    g->setRowStretch(9, 1);
    connect(cmdForeColor_, &QPushButton::clicked, this, [this] { CambiaColore(false); });
    connect(cmdBackColor_, &QPushButton::clicked, this, [this] { CambiaColore(true); });
    // The activated signal comes from a user's choice and not from setCurrentIndex, so selecting
    // an entry in code does not re-enter Seleziona as if the user had picked it.
    connect(cmbShape_, &QComboBox::activated, this, [this](int voce) { Seleziona(voce, true); });

    // The document changed: the list follows the page and its objects, unless this window wrote. Objects
    // deleted or inserted before the one shown give its number to another: the window shows the
    // editor's selection instead; with none, the object shown where no entry came or went, else nothing.
    connect(&documento_, &progetto::ui::DocumentoQt::cambiato, this, [this](unsigned parti) {
        if (riempimento_ || !(parti & (progetto::ParteLingue | progetto::ParteSessione | progetto::ParteFile))) return;
        // Taken before the refill, which clears the list and moves the window to the first object.
        const int prima = indice_, voci = cmbShape_->count();
        const QString voce = cmbShape_->currentText();
        AggiornaListaControlliProprieta();
        // The old number is kept only if the entry count and the entry's text are unchanged. With
        // object 3 of 5 shown, a change that leaves five entries and the same third text keeps 3;
        // deleting one leaves four entries and gives 0, which shows nothing unless the editor has
        // a selection.
        tenuto_ = prima >= 1 && prima <= voci && cmbShape_->count() == voci && cmbShape_->itemText(prima - 1) == voce ? prima : 0;
        MostraSelezioneEditore();
        // An editor served after this window may still drop its selection for the same change.
        if (!std::exchange(dopoCambio_, true)) QTimer::singleShot(0, this, [this] { dopoCambio_ = false; });
    });
    // Editors taken apart after the document empty their selections: nothing is left to show then.
    vivo_ = &documento_;
    // A click on the active editor's canvas picked an object.
    auto segui = [this](int editore, const SelezioneGrafica& s) {
        if (riempimento_ || editore_ != editore) return;
        // Shortly after a document change an emptied selection makes the window decide again what
        // to show. At other times an emptied selection leaves the shown object in place.
        if (s.Vuota() && dopoCambio_ && vivo_) MostraSelezioneEditore();
        if (s.Vuota()) return;
        // With several objects selected the window shows the first one, and an object already
        // shown is not loaded again.
        const int n = s.Indici().front();
        if (n != indice_) SelezionaShapeDaLista(n);
    };
    chiaveSelezione_ = sessione_.selezionePagina.Ascolta([this, segui] { segui(0, sessione_.selezionePagina); });
    chiaveSelezioneAllarme_ = sessione_.selezioneAllarme.Ascolta([this, segui] { segui(1, sessione_.selezioneAllarme); });
    // The objects listed are those of the active editor's page or alarm.
    chiaveEditore_ = AscoltaEditoreAttivo(sessione_, [this] { ImpostaEditore(EditoreGraficoAttivo(sessione_) == 1 ? 1 : 0); });
    chiaveContorno_ = sessione_.strumenti.AscoltaContorno([this] { SeguiContorno(); });
    editore_ = EditoreGraficoAttivo(sessione_) == 1 ? 1 : 0;
    area_ = new OsservatoreArea(*this, [this](OsservatoreArea::Motivo m) { DentroArea(m); });
    ChangeLangProprieta();
    AggiornaListaControlliProprieta();
}

void frmProprieta::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    area_->Osserva();
    DentroArea(OsservatoreArea::Motivo::Finestra);
}

// Placed beyond the right edge of a narrow area (a small main window, a place given on a wider one,
// the window grown to what it shows), its fields and colour buttons would be out of reach: it moves
// left until its right edge meets the area's, never past the left one. A window the user is dragging
// goes where the user takes it.
void frmProprieta::DentroArea(OsservatoreArea::Motivo m) {
    QMdiSubWindow* f = area_ ? area_->Cornice() : nullptr;
    QWidget* vista = area_ ? area_->Vista() : nullptr;
    if (!f || !vista) return;
    // A held mouse button means the window may be in the middle of a drag, so it is left alone. A
    // change of the area itself is corrected even then.
    if (m != OsservatoreArea::Motivo::Area && QGuiApplication::mouseButtons() != Qt::NoButton) return;
    // In an area 800 wide, a window 300 wide at x = 600 ends at 900 and moves to 500. In an area
    // only 200 wide the difference is negative and the window stops at 0.
    if (f->x() + f->width() > vista->width()) f->move(std::max(0, vista->width() - f->width()), f->y());
}

frmProprieta::~frmProprieta() {
    delete area_;  // no more calls back into a window being taken apart
    area_ = nullptr;
    // The listeners below hold a pointer to this window, and the session is only referenced, not
    // owned, so each key has to be given back here.
    sessione_.strumenti.SmettiContorno(chiaveContorno_);
    SmettiEditoreAttivo(sessione_, chiaveEditore_);
    sessione_.selezioneAllarme.Smetti(chiaveSelezioneAllarme_);
    sessione_.selezionePagina.Smetti(chiaveSelezione_);
}

bool frmProprieta::Colori() const { return comune::UgualiSenzaMaiuscole(documento_.Terminale().ConfigurazioneTerminale.DisplayColori, "YES"); }

void frmProprieta::ImpostaEditore(int editore) {
    editore_ = editore;
    AggiornaListaControlliProprieta();
    // The list shows the editor's own selection, where it has one.
    const SelezioneGrafica& s = editore == 1 ? sessione_.selezioneAllarme : sessione_.selezionePagina;
    // The refill above has already chosen the first object; it stays shown when Unico gives no
    // positive number.
    if (editore >= 0 && s.Unico() > 0) SelezionaShapeDaLista(s.Unico());
}

// Null when there is no editor, page, language or object to show. The const_cast only lets the
// lookup in Oggetti be shared: the result is const again, and callers change a copy that they pass
// to Scrivi.
const FunzioneGrafica* frmProprieta::Record(int lingua) const {
    auto* o = Oggetti(const_cast<ModelloProgetto&>(documento_.Modello()), editore_, lingua);
    if (!o || indice_ < 1 || indice_ > progetto::Ub(*o)) return nullptr;
    return &(*o)[size_t(indice_)];
}

// Call it only after Record has returned an object for the same language: the command dereferences
// the result of Oggetti unchecked. The command finds its target by editor, language and number,
// not by address.
void frmProprieta::Scrivi(int lingua, const FunzioneGrafica& nuovo) {
    const int editore = editore_, indice = indice_;
    // Makes the cambiato handler ignore this write; otherwise the list would be rebuilt and the
    // fields refilled under the user's hands. A caller must therefore refresh whatever its edit
    // changed on screen.
    riempimento_ = true;
    documento_.Documento().Esegui(progetto::ModificaValore<FunzioneGrafica>(
        [editore, lingua, indice](ModelloProgetto& m) -> FunzioneGrafica& {
            return (*Oggetti(m, editore, lingua))[size_t(indice)];
        },
        nuovo, progetto::ParteLingue));
    riempimento_ = false;
}

// Refills the list from the objects of language 1 and leaves the first one shown, or nothing if
// there are none. The editor's selection is neither read nor changed here, so callers that want it
// shown must ask for it afterwards.
void frmProprieta::AggiornaListaControlliProprieta() {
    riempimento_ = true;
    cmbShape_->clear();
    lblInfo_[0]->hide();
    lblOpKey_->hide();
    if (auto* o = Oggetti(const_cast<ModelloProgetto&>(documento_.Modello()), editore_, 1))
        for (int i = 1; i <= progetto::Ub(*o); ++i) cmbShape_->addItem(QString::fromStdString(VoceLista((*o)[size_t(i)], i)));
    riempimento_ = false;
    indice_ = 0;
    if (cmbShape_->count() > 0) {
        Image1_->show();
        Seleziona(0, false);
        ViewColor();
    } else {
        MostraNiente();
    }
}

void frmProprieta::MostraSelezioneEditore() {
    const SelezioneGrafica& s = editore_ == 1 ? sessione_.selezioneAllarme : sessione_.selezionePagina;
    // The first selected object wins; without a selection, the object kept by the last document
    // change is used, and 0 stands for none.
    const int n = editore_ < 0 ? 0 : s.Vuota() ? tenuto_ : s.Indici().front();
    if (n >= 1 && n <= cmbShape_->count()) SelezionaShapeDaLista(n);
    else MostraNiente();
}

void frmProprieta::MostraNiente() {
    cmbShape_->setCurrentIndex(-1);
    // Must come before ViewColor: with number 0 Record returns null, and that is what makes
    // ViewColor hide the colour controls.
    indice_ = 0;
    trascinando_ = false;
    Image1_->hide();
    picSpicchi_->hide();
    lblInfo_[0]->hide();
    lblOpKey_->hide();
    // The fields would still hold the last object's values.
    riempimento_ = true;
    for (QLineEdit* t : txtDato_) t->clear();
    riempimento_ = false;
    ViewColor();
}

// Takes an object number, not a list row: object n is row n - 1. The editor's selection is not set
// from here, so a listener can call it without starting a loop.
void frmProprieta::SelezionaShapeDaLista(int n) {
    ViewColor();
    if (cmbShape_->count() == 0 || n < 1 || editore_ < 0 || n > cmbShape_->count()) return;
    Seleziona(n - 1, false);
}

// Loads the object of a list row, counted from 0, into the window. `dallaLista` is true when the
// user picked the row, and only then is the choice passed on to the editor's selection.
void frmProprieta::Seleziona(int voce, bool dallaLista) {
    if (editore_ < 0 || voce < 0 || voce >= cmbShape_->count()) return;
    cmbShape_->setCurrentIndex(voce);
    // The object's number is read out of the entry's text, so the texts made by VoceLista have to
    // stay readable by IndiceDaVoce. A negative result leaves the previous number in place.
    const int n = IndiceDaVoce(cmbShape_->itemText(voce).toStdString());
    if (n >= 0) indice_ = n;
    const FunzioneGrafica* f = Record(1);
    if (!f) return;
    // The fields show the object as it is stored; a drag still running writes its outline again.
    trascinando_ = false;
    // Hiding a field that has the focus makes Qt move the focus on, and the focus-out would apply
    // half-filled fields. While the flag is up, ApplicaDatiPosizione returns at once.
    riempimento_ = true;
    emit oggettoSelezionato(indice_);
    picSpicchi_->hide();
    chkReverse_->setVisible(!Colori());
    lblInfo_[0]->hide();
    lblOpKey_->hide();
    ViewColor();

    const auto& m = documento_.Modello();
    std::string tipoVar;
    // Record has already found the object through language 1 and the current page, so both indexes
    // are in range here.
    if (f->Tipo == "VAR" && editore_ == 0) tipoVar = TipoVariabilePagina(m.Lingue[1].Pagine[size_t(m.Flag.PaginaCorrente)], *f);
    const RigaProprieta r = RigaPerOggetto(*f, tipoVar);
    // An object with a locked size shows the disabled fields 4 and 5 in place of 2 and 3. A hidden
    // field 3 also takes its label, number 4, with it.
    txtDato_[2]->setVisible(!r.dimensioneBloccata);
    txtDato_[3]->setVisible(!r.dimensioneBloccata && !r.campo3Nascosto);
    lblInfo_[4]->setVisible(!r.campo3Nascosto);
    txtDato_[4]->setVisible(r.dimensioneBloccata);
    txtDato_[5]->setVisible(r.dimensioneBloccata);
    if (r.conosciuto) {
        // A value longer than the typing limit (read from a file) shows whole: cut, it would be stored cut.
        const auto mostra = [](QLineEdit* t, const std::string& v) {
            // The limit has to be set before the text because setText cuts to it. A six-character
            // value raises it to 6, and the next short value brings it back to 4.
            t->setMaxLength(std::max<int>(kCifreCampo, int(v.size())));
            t->setText(QString::fromStdString(v));
        };
        for (int i = 0; i < 4; ++i) mostra(txtDato_[size_t(i)], r.campi[size_t(i)]);
        mostra(txtDato_[4], f->Attr);
        mostra(txtDato_[5], f->Attr2);
        if (r.strumento) Image1_->setPixmap(FiguraStrumento(r.strumento));
        // A negative value hides the box, 0 or 1 sets the tick, and 2 or more leaves the tick as
        // it was.
        if (r.reverse < 0) chkReverse_->hide();
        else if (r.reverse < 2) chkReverse_->setChecked(r.reverse == 1);
        if (r.spicchi) {
            picSpicchi_->show();
            // Only the low eight bits stand for sectors: a stored 260 gives 4, which fills the
            // sector of bit 2 alone.
            picSpicchi_->Maschera(static_cast<int>(std::lround(comune::Val(f->Attr2))) & 0xFF);
        }
        if (r.operando) {
            std::vector<std::string> voci;
            for (int i = 0; i < cmbShape_->count(); ++i) voci.push_back(cmbShape_->itemText(i).toStdString());
            lblInfo_[0]->show();
            lblOpKey_->show();
            lblOpKey_->setText(QString::fromStdString(NomeOperandoTasto(voci, voce, documento_.Terminale().PrefissiAree.Key)));
        }
    }
    if (Colori()) chkReverse_->hide();
    // A picture's object takes whole display cells: the size fields say the picture's own size too.
    QString misura;
    if (f->Tipo == "IMAGE") {
        const auto& registro = m.RegistroImmagini;
        const long id = std::lround(comune::Val(f->Attr3));
        // Attr3 is the picture's place in the register, counted from 1. With a number out of range
        // or an empty entry the text stays empty, which also clears the tip left by the object
        // shown before.
        if (id >= 1 && id < long(registro.size()) && !registro[size_t(id)].empty())
            misura = TestoUi(9364)
                         .arg(progetto::LarghezzaStringa(registro[size_t(id)]))
                         .arg(progetto::AltezzaStringa(registro[size_t(id)]))
                         .arg(QString::fromStdString(f->Attr), QString::fromStdString(f->Attr2));
    }
    txtDato_[2]->setToolTip(misura);
    txtDato_[3]->setToolTip(misura);
    ChangeLangProprieta();
    // Still under riempimento_, so the window's own listener ignores the selection it sets here.
    if (dallaLista && editore_ == 0) sessione_.selezionePagina.Imposta({indice_});
    if (dallaLista && editore_ == 1) sessione_.selezioneAllarme.Imposta({indice_});
    riempimento_ = false;
}

void frmProprieta::SeguiContorno() {
    const auto& c = sessione_.strumenti.contorno;
    // The outline counts only if it belongs to this editor and to the object shown; a drag of
    // another object leaves the fields alone.
    const bool mostrato = editore_ == (c.allarme ? 1 : 0) && c.oggetto == indice_ && cmbShape_->currentIndex() >= 0;
    if (!c.attivo) {
        // Fields that showed the outline show what the object holds, moved or not.
        if (std::exchange(trascinando_, false) && mostrato) Seleziona(cmbShape_->currentIndex(), false);
        return;
    }
    if (!mostrato) return;
    // Until the drag ends the fields hold the outline, not stored values, so this flag stops Enter
    // or a focus-out from applying them.
    trascinando_ = true;
    riempimento_ = true;
    for (int i = 0; i < 4; ++i) txtDato_[size_t(i)]->setText(QString::number(c.campi[size_t(i)]));
    // The read-only size pair follows too, so the outline is visible whichever pair is showing.
    txtDato_[4]->setText(txtDato_[2]->text());
    txtDato_[5]->setText(txtDato_[3]->text());
    riempimento_ = false;
}

void frmProprieta::ViewColor() {
    auto nascondi = [this] {
        for (QWidget* w : {static_cast<QWidget*>(lblFore_), static_cast<QWidget*>(lblBack_), static_cast<QWidget*>(cmdForeColor_),
                           static_cast<QWidget*>(cmdBackColor_), static_cast<QWidget*>(PicColor_[0]),
                           static_cast<QWidget*>(PicColor_[1])})
            w->hide();
        if (Colori()) chkReverse_->hide();
    };
    const FunzioneGrafica* f = Record(1);
    if (cmbShape_->count() == 0 || !Colori() || !f) {
        nascondi();
        return;
    }
    const RigaProprieta r = RigaPerOggetto(*f);
    if (r.colori == 0 && f->Tipo == "IMAGE") {
        nascondi();
        return;
    }
    // The kind of object and the current language decide which language's record holds the colour.
    // If that record does not exist, the colours of language 1 are shown.
    const FunzioneGrafica* c = Record(LinguaColore(f->Tipo, documento_.Modello().Flag.LinguaCorrente));
    if (!c) c = f;
    lblFore_->show();
    cmdForeColor_->show();
    PicColor_[0]->show();
    DipingiCampione(PicColor_[0], Colore(c->ForeColor));
    // The background row appears for kinds with two colours and also for kinds RigaPerOggetto does
    // not know.
    const bool sfondo = r.colori == 2 || !r.conosciuto;
    lblBack_->setVisible(sfondo);
    cmdBackColor_->setVisible(sfondo);
    PicColor_[1]->setVisible(sfondo);
    DipingiCampione(PicColor_[1], Colore(c->BackColor));
    bool abilita = true;
    if (f->Tipo == "KEYS" && editore_ == 0) {
        const auto& pag = documento_.Modello().Lingue[1].Pagine[size_t(documento_.Modello().Flag.PaginaCorrente)];
        // For a key, Map is the number of its entry in the page's buttons. An entry of type 1
        // keeps the background sample visible but disables its button; a number out of range
        // leaves the button enabled.
        const long k = std::lround(comune::Val(f->Map));
        if (k >= 1 && k <= progetto::Ub(pag.PulsantiGrafici) && pag.PulsantiGrafici[size_t(k)].Tipo == "1") abilita = false;
    }
    cmdBackColor_->setEnabled(abilita);
    chkReverse_->hide();
    emit oggettoSelezionato(indice_);
}

void frmProprieta::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) ChangeLangProprieta();
    QWidget::changeEvent(e);
}

// Runs on a language change and also at the end of each full Seleziona, because the field labels
// depend on the kind of object as well as on the language.
void frmProprieta::ChangeLangProprieta() {
    picCaption_->ScriviCaptionToolbar(TestoUi(284));
    const bool linea = cmbShape_->currentText().toUpper().startsWith("LINE");
    chkReverse_->setText(TestoUi(199));
    lblFore_->setText(TestoUi(908) + " : ");
    lblBack_->setText(TestoUi(909) + " : ");
    if (linea) {
        lblInfo_[0]->setText({});
        const char* fisse[] = {"X1", "Y1", "X2", "Y2"};
        for (int i = 0; i < 4; ++i) lblInfo_[size_t(i + 1)]->setText(fisse[i]);
        return;
    }
    lblInfo_[0]->setText(TestoUi(771));
    for (int i = 0; i < 4; ++i) lblInfo_[size_t(i + 1)]->setText(TestoUi(278 + i));
    const FunzioneGrafica* f = Record(1);
    // Has to follow the loop, which would otherwise put the ordinary label back on field 2.
    if (f && f->Tipo == "CIRCLE") lblInfo_[3]->setText(TestoUi(282));
}

ContestoProprieta frmProprieta::Contesto() const {
    const catalogo::ConfigurazioneTerminale& t = documento_.Terminale().ConfigurazioneTerminale;
    ContestoProprieta c;
    c.allarme = editore_ == 1;
    // Both editors draw at the palette's zoom; the alarm's objects stay in the alarm area.
    const ContestoEditor allarme = ContestoAllarme(documento_.Terminale(), sessione_.strumenti);
    c.zoom = allarme.zoom;
    // X_max and Y_max are the last coordinates, so the size is one more. With X_max 319 and 40
    // columns the display is 320 wide and a cell is 320 / 40 = 8.
    c.larghezzaDisplay = t.X_max + 1;
    c.altezzaDisplay = t.Y_max + 1;
    // At least one column and one row, since the cell size below divides by them.
    c.nCols = std::max(1, t.N_cols);
    c.nRows = std::max(1, t.N_rows);
    c.colori = Colori();
    c.cellaLarghezza = static_cast<int>(std::lround(double(c.larghezzaDisplay) / c.nCols));
    c.cellaAltezza = static_cast<int>(std::lround(double(c.altezzaDisplay) / c.nRows));
    if (c.allarme && allarme.area) {
        c.areaLeft = allarme.area->Left;
        c.areaTop = allarme.area->Top;
        c.areaRight = allarme.area->Right;
        c.areaBottom = allarme.area->Bottom;
    }
    return c;
}

// Applies the fields after field k was confirmed by Enter or by losing the focus. The function of
// the same name in grafico does the calculation and gives one of three results: a refusal with a
// message, nothing to apply, or a new object to store.
void frmProprieta::ApplicaDatiPosizione(int k) {
    if (riempimento_ || rifiutando_ || trascinando_ || editore_ < 0 || cmbShape_->currentIndex() < 0) return;
    const FunzioneGrafica* f = Record(1);
    if (!f) return;
    CampiProprieta campi;
    for (int i = 0; i < 6; ++i) campi[size_t(i)] = txtDato_[size_t(i)]->text().toStdString();
    const EsitoApplica e = grafico::ApplicaDatiPosizione(*f, campi, k, Contesto());
    if (!e.fuoriCampo.empty()) {
        // The box takes the focus from the field, whose focus-out would apply (and refuse) again.
        rifiutando_ = true;
        comune::MessaggioRisorsa(kMsgFuoriCampo, 0, platform::Stile::Exclamation, " " + comune::DaSingoloByte(e.fuoriCampo));
        rifiutando_ = false;
        return;
    }
    if (!e.applicato) return;
    // The result may differ from what was typed, and Scrivi suppresses the refresh, so the fields
    // are updated here.
    for (int i = 0; i < 6; ++i) txtDato_[size_t(i)]->setText(QString::fromStdString(e.campi[size_t(i)]));
    Scrivi(1, e.oggetto);
    // Has to follow Scrivi: the call gets the document and the object's number, not the new
    // object, so the new size must already be stored.
    if (e.adattaTasto && editore_ == 0) {
        // The key's face follows its new size.
        grafico::AdattaTastoRidimensionato(documento_.Documento(), documento_.Modello().Flag.PaginaCorrente, indice_,
                                           ui::ContestoTerminale(documento_.Terminale(), sessione_.strumenti));
        emit tastoRidimensionato(indice_);
    }
}

void frmProprieta::CambiaColore(bool sfondo) {
    const FunzioneGrafica* f = Record(1);
    if (!f || editore_ < 0) return;
    // Colours may live in another language's record than the geometry, so the record read here
    // must also be the one written back.
    const int lingua = LinguaColore(f->Tipo, documento_.Modello().Flag.LinguaCorrente);
    const FunzioneGrafica* c = Record(lingua);
    if (!c) return;
    const int32_t prima = Colore(sfondo ? c->BackColor : c->ForeColor);
    const int32_t scelto = ScegliColore(this, prima);
    // The picker cancelled (or the same colour taken): a colour never set stays unset, the project unmodified.
    if (scelto == prima) return;
    FunzioneGrafica nuovo = *c;
    (sfondo ? nuovo.BackColor : nuovo.ForeColor) = std::to_string(scelto);
    Scrivi(lingua, nuovo);
    ViewColor();
}

void frmProprieta::InvertiModo() {
    const FunzioneGrafica* f = Record(1);
    if (!f || cmbShape_->count() == 0) return;
    FunzioneGrafica nuovo = *f;
    nuovo.Modo = ModoInvertito(f->Modo);
    Scrivi(1, nuovo);
}

// A point that gives sector 0 changes nothing, nor does an object that is not a circle.
void frmProprieta::CommutaSpicchio(int x, int y) {
    const FunzioneGrafica* f = Record(1);
    const int s = SpicchioDaPunto(x, y);
    if (!f || s == 0 || f->Tipo != "CIRCLE") return;
    FunzioneGrafica nuovo = *f;
    nuovo.Attr2 = grafico::CommutaSpicchio(f->Attr2, s);
    Scrivi(1, nuovo);
    // Scrivi mutes the refresh, so the picker is given the new mask by hand.
    picSpicchi_->Maschera(static_cast<int>(std::lround(comune::Val(nuovo.Attr2))) & 0xFF);
}

bool frmProprieta::eventFilter(QObject* o, QEvent* e) {
    // Enter of either keyboard block.
    if (o == cmbShape_ && e->type() == QEvent::KeyPress &&
        (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return || static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter)) {
        if (cmbShape_->currentIndex() >= 0 && editore_ >= 0) {
            emit apriOggetto(indice_);
            // The signal goes out first, then the action the session holds for this editor, if one
            // is set.
            if (const auto& apri = AzioniDi(sessione_, editore_).apri) apri(indice_);
        }
        return true;
    }
    // Deletion acts on the release of the key, while opening acts on the press.
    if (o == cmbShape_ && e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        if (cmbShape_->currentIndex() >= 0 && editore_ >= 0) {
            emit cancellaOggetto(indice_);
            if (const auto& cancella = AzioniDi(sessione_, editore_).cancella) cancella(indice_);
        }
        return true;
    }
    if (o == chkReverse_ && e->type() == QEvent::MouseButtonPress) {
        InvertiModo();
        // False lets the box handle the press as well: InvertiModo changes the object but does not
        // touch the tick.
        return false;
    }
    // Ticking the box from the keyboard changes nothing in the object.
    if (o == chkReverse_ && e->type() == QEvent::KeyPress) return true;
    for (int i = 0; i < 4; ++i) {
        if (o != txtDato_[size_t(i)]) continue;
        // Focus events are watched but not consumed: they go on to the field, which needs them for
        // its cursor.
        if (e->type() == QEvent::FocusIn) comune::ui::SelezionaAlFuoco(txtDato_[size_t(i)]);
        if (e->type() == QEvent::FocusOut) {
            if (txtDato_[size_t(i)]->text().isEmpty()) txtDato_[size_t(i)]->setText("0");
            ApplicaDatiPosizione(i);
        }
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace parvela::grafico::ui
