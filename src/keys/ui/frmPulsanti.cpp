/*
 * The panel turns the layout of the terminal's model into labels and routes mouse and keyboard to
 * the current key and the page's LEDs. CreaPulsantiTerminale rebuilds the labels from piano_ and
 * ends by drawing the LEDs; PosizionaFocusPulsante then puts the dashed frame on the current key.
 * The labels get their mouse events through eventFilter, which leads to Scegli, ApriMacroPulsante
 * or ClickLed. The current key lives outside the widget behind TastoCorrente(), counted from 1,
 * with 0 for none. A change notice from the document redraws the LEDs.
 */
#include "keys/ui/frmPulsanti.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "common/draw/ImmagineEsterna.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/MessaggioRisorsa.h"
#include "common/Testo.h"
#include "common/ui/TestoUi.h"

#include <cstdio>
#include "keys/FigureTasti.h"
#include "keys/MacroPulsante.h"
#include "platform/ProgramFolder.h"
#include "project/ui/DocumentoQt.h"

namespace parvela::tasti::ui {

namespace {

int PxPulsanti(int twip) { return ArrotondaPari(twip / static_cast<double>(TwipPerPixel)); }


// The rounded, dashed rectangle around the current key; it lets the mouse through to the keys.
class FormaFocus : public QWidget {
public:
    explicit FormaFocus(QWidget* parent) : QWidget(parent) {
        setObjectName("shaFocus");
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QPen pen(palette().color(QPalette::Active, QPalette::Highlight), 1, Qt::DashLine);
        p.setPen(pen);
        // A one-pixel outline falls one pixel beyond the right and bottom of the rectangle it is
        // given, so without the -1 those two sides would be clipped by the widget.
        p.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 4, 4);
    }
};

// Pictures are cached by state and colour for the life of the program: lit with colour 3 reads
// On3.png once. Whatever the load gave is kept, so later calls do not go back to the disk.
QPixmap FiguraLedPulsanti(bool acceso, int colore) {
    static std::map<std::pair<bool, int>, QPixmap> cache;
    const auto chiave = std::pair{acceso, colore};
    auto it = cache.find(chiave);
    if (it == cache.end()) {
        const auto file = platform::FindInProgramFolder(std::string("Pictures/Led/") + (acceso ? "On" : "Off") +
                                                        std::to_string(colore) + ".png");
        it = cache.emplace(chiave, comune::FiguraEsterna(file)).first;
    }
    return it->second;
}

// Over the panel itself the pointer is the plain arrow again, whatever a long operation left set.
void PuntatoreNormale() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

}  // namespace

frmPulsanti::frmPulsanti(progetto::ui::DocumentoQt& documento, ApriMacro apriMacro, QWidget* parent)
    : QWidget(parent), documento_(documento), apriMacro_(std::move(apriMacro)) {
    setObjectName("frmPulsanti");
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    frame_ = new QFrame(this);
    frame_->setObjectName("Frame1");
    frame_->setMouseTracking(true);
    frame_->installEventFilter(this);
    // The focus shape is a child of the same frame as the keys, so a key's geometry can be copied
    // to it without converting coordinates.
    focus_ = new FormaFocus(frame_);
    focus_->hide();
    avviso_ = new QLabel(this);
    avviso_->setObjectName("lblAvvisi");
    avviso_->setWordWrap(true);
    avviso_->setStyleSheet("background: #ffffe0; color: #800000;");
    avviso_->hide();
    for (const char* nome : {"picSfondo", "picSfondo_683AD"}) {
        auto* s = new QLabel(frame_);
        s->setObjectName(nome);
        const auto file = platform::FindInProgramFolder(std::string("Pictures/Led/") +
                                                        (std::string(nome) == "picSfondo" ? "Sfondo_683D.png"
                                                                                          : "Sfondo_683AD.png"));
        s->setPixmap(comune::FiguraEsterna(file));
        s->adjustSize();
        s->hide();
        // The order counts: CreaPulsantiTerminale takes picSfondo at index 0 and the other
        // background at index 1, so both must exist before the first build.
        sfondi_.push_back(s);
    }
    // The page editors change the current page, a key macro editor the LED fields: redraw the LEDs.
    connect(&documento_, &progetto::ui::DocumentoQt::cambiato, this, [this](unsigned parti) {
        if (parti & (progetto::ParteLingue | progetto::ParteSessione | progetto::ParteFile)) AggiornaLedPagina();
    });
    auto& pagina = documento_.Documento().Sessione().PaginaCorrente;
    // The build below draws the LEDs of the current page, so a session without a page gets page 1
    // first.
    if (pagina == 0) pagina = 1;
    CreaPulsantiTerminale();
    TastoCorrente() = piano_.tasti.empty() ? 0 : 1;
    PosizionaFocusPulsante();
}

frmPulsanti::~frmPulsanti() = default;

QSize frmPulsanti::Dimensioni(const std::string& lineaModello, const std::string& domotica) {
    // These are the sizes of a panel without a layout, the same 8000 by 4000 that
    // CreaPulsantiTerminale falls back on; change them together.
    int w = 8000, h = 4000;
    if (const auto piano = PianoSpedito({lineaModello, domotica})) {
        w = piano->larghezza;
        h = piano->altezza;
    }
    // The window's outer size less its borders: Frame1 stands 120 in and is 300 narrower, 550 lower.
    return QSize(PxPulsanti(w - 180), PxPulsanti(h - 550));
}

// For a TOUCH terminal it returns before removing anything, so the panel stays as it was.
// Otherwise the old labels are deleted and both vectors emptied before new ones are made, because
// the other methods reach the labels through those vectors. It does not move the focus shape: the
// constructor calls PosizionaFocusPulsante afterwards.
void frmPulsanti::CreaPulsantiTerminale() {
    const auto& c = documento_.Terminale().ConfigurazioneTerminale;
    if (comune::Maiuscolo(c.Keys) == "TOUCH") return;
    for (QLabel* l : tasti_) delete l;
    for (QLabel* l : led_) delete l;
    tasti_.clear();
    led_.clear();
    for (QLabel* s : sfondi_) s->hide();
    avvisi_.clear();

    const auto piano = PianoSpedito({c.LineaModello, c.Domotica});
    piano_ = piano.value_or(PianoPulsanti{});
    if (!piano) {
        piano_.larghezza = 8000;
        piano_.altezza = 4000;
        // A terminal whose keys are NONE is expected to lack a layout and gets no notice; for
        // other terminals the model's name is reported.
        if (comune::Maiuscolo(c.Keys) != "NONE") avvisi_.push_back(c.LineaModello);
        Avvisa(avvisi_.empty() ? QString() : comune::ui::TestoUi(9791) + " " + QString::fromStdString(c.LineaModello));
    }
    for (const auto& s : piano_.sfondi) {
        QLabel* l = s.nome == "picSfondo" ? sfondi_[0] : sfondi_[1];
        l->move(PxPulsanti(s.left), PxPulsanti(s.top));
        l->setVisible(s.visibile);
    }
    for (const auto& k : piano_.tasti) {
        auto* l = new QLabel(frame_);
        l->setObjectName(QString("imgPulsante_%1").arg(k.indice));
        l->setToolTip(QString::fromStdString(NomeMostrato(NomeTastoPagina(documento_.Modello(), 1, k.indice), k.tag)));
        // A key marked as lacking its picture skips the lookup, and the null pixmap that results
        // leads to the plain cap below.
        const auto file = k.figuraMancante ? std::nullopt : FigureSpedite().File(k.tipo, k.figura);
        QPixmap figura = file ? comune::FiguraEsterna(*file) : QPixmap();
        if (figura.isNull()) {
            // Shown as a plain cap with its name, so the key can still be chosen.
            l->setFrameShape(QFrame::Box);
            l->setAlignment(Qt::AlignCenter);
            l->setText(QString::fromStdString(k.tag));
        } else {
            l->setPixmap(figura);
        }
        l->setGeometry(PxPulsanti(k.left), PxPulsanti(k.top), PxPulsanti(k.width), PxPulsanti(k.height));
        l->setMouseTracking(true);
        l->installEventFilter(this);
        l->show();
        // The position in tasti_ gives the key number used by eventFilter and
        // PosizionaFocusPulsante: the first label is key 1. The order of piano_.tasti therefore
        // decides which key a label stands for.
        tasti_.push_back(l);
    }
    for (const auto& e : piano_.led) {
        auto* l = new QLabel(frame_);
        l->setObjectName(QString("imgLed_%1").arg(e.indice));
        // The pictures arrive later, in AggiornaLedPagina, and are stretched to the LED's square
        // whatever their own size.
        l->setScaledContents(true);
        l->setGeometry(PxPulsanti(e.left), PxPulsanti(e.top), PxPulsanti(LedLato), PxPulsanti(LedLato));
        l->installEventFilter(this);
        l->raise();
        l->show();
        led_.push_back(l);
    }
    // The new key labels were created above the older focus shape, so it is raised over them, and
    // then the LEDs over it to stay visible.
    focus_->raise();
    for (QLabel* l : led_) l->raise();
    frame_->setGeometry(PxPulsanti(120), 0, PxPulsanti(piano_.larghezza - 300), PxPulsanti(piano_.altezza - 550));
    // The frame starts at 120 and is 300 narrower than the layout, so for a width of 8000 it ends
    // at 120 + 7700 = 7820, which is the panel's 8000 - 180.
    setFixedSize(PxPulsanti(piano_.larghezza - 180), PxPulsanti(piano_.altezza - 550));
    if (piano) {
        avvisi_ = piano_.avvisi;
        QString elenco;
        for (const auto& a : avvisi_) elenco += "\n" + QString::fromStdString(a);
        Avvisa(avvisi_.empty() ? QString() : comune::ui::TestoUi(9790) + elenco);
    }
    // A current key beyond the new layout falls back to the first: key 12 becomes 1 on a panel of
    // 8 keys, and 0 on one without keys.
    if (TastoCorrente() > static_cast<int>(piano_.tasti.size())) TastoCorrente() = piano_.tasti.empty() ? 0 : 1;
    AggiornaLedPagina();
}

// Said once per build, on the panel itself: a box would stop every new project of a broken install.
void frmPulsanti::Avvisa(const QString& testo) {
    avviso_->setText(testo);
    avviso_->setVisible(!testo.isEmpty());
    if (testo.isEmpty()) return;
    // The label must have its final height before it is set against the bottom edge on the next
    // line.
    avviso_->adjustSize();
    avviso_->move(0, height() - avviso_->height());
    avviso_->raise();
    std::fprintf(stderr, "%s\n", testo.toUtf8().constData());
}

void frmPulsanti::AggiornaLedPagina() {
    const auto& c = documento_.Terminale().ConfigurazioneTerminale;
    // A group whose records disagree takes the state it shows; the edit's notice draws again.
    tasti::AllineaGruppiLed(documento_.Documento(), piano_, c.Leds);
    statoLed_ = tasti::AggiornaLedPagina(documento_.Modello(), piano_, c.Leds);
    // The loop stops at the shorter of the two lists, so a LED without a computed state keeps its
    // picture.
    for (size_t i = 0; i < led_.size() && i < statoLed_.size(); ++i)
        led_[i]->setPixmap(FiguraLedPulsanti(statoLed_[i].acceso, statoLed_[i].colore));
}

// With keys NONE, or a current key outside 1 to the number of labels, the shape is hidden instead
// of placed.
void frmPulsanti::PosizionaFocusPulsante() {
    const int t = TastoCorrente();
    if (comune::Maiuscolo(documento_.Terminale().ConfigurazioneTerminale.Keys) == "NONE" || t < 1 || t > static_cast<int>(tasti_.size())) {
        focus_->hide();
        return;
    }
    focus_->setGeometry(tasti_[static_cast<size_t>(t - 1)]->geometry());
    focus_->show();
    focus_->raise();
    for (QLabel* l : led_) l->raise();
}

void frmPulsanti::Scegli(int tasto, Scelta da) {
    // The mouse filter comes here on each move over a key, so this early return keeps the focus
    // shape from being placed again while the pointer stays on the same key.
    if (tasto == TastoCorrente()) return;
    // The open cross references chose the current key: passing over the keys leaves it, the arrows do not.
    if (da == Scelta::Mouse && riferimentiAperti_ && riferimentiAperti_()) return;
    TastoCorrente() = tasto;
    PosizionaFocusPulsante();
}

bool frmPulsanti::MacroPulsanteAttiva() {
    // The tasti:: prefix is needed: inside the class the plain name finds this method, which takes
    // no arguments.
    if (tasti::MacroPulsanteAttiva(documento_.Modello(), TastoCorrente(), documento_.Terminale().ConfigurazioneTerminale.Keys_Macro)) return true;
    comune::MessaggioRisorsa(285, 286, platform::Stile::Information);
    return false;
}

// The range check comes first and is silent; only an existing key that may not carry macros leads
// to the message from MacroPulsanteAttiva.
void frmPulsanti::ApriMacroPulsante() {
    // No key, no editor: a panel without a layout has nothing to give macros to.
    if (TastoCorrente() < 1 || TastoCorrente() > static_cast<int>(tasti_.size())) return;
    if (!MacroPulsanteAttiva()) return;
    // Calling an empty std::function throws, so a panel built without a callback does nothing
    // here.
    if (apriMacro_) apriMacro_(TastoCorrente());
}

// The LED number counts from 1, like the key number; eventFilter adds one to the vector index.
void frmPulsanti::ClickLed(int indice) {
    // While a build or a transfer holds the project the switch would be dropped unseen: say so.
    if (!progetto::DocumentoProgetto::Modificabile()) return progetto::SegnalaProgettoFermo();
    tasti::ClickLed(documento_.Documento(), indice, piano_);
    AggiornaLedPagina();
}

// It answers for the frame, the keys and the LEDs, and true means the event goes no further. A
// double click on a key and a press on a LED are consumed; pointing at a key only selects it and
// lets the label have the event too.
bool frmPulsanti::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == frame_) {
        if (evento->type() == QEvent::MouseMove) PuntatoreNormale();
        return QWidget::eventFilter(oggetto, evento);
    }
    for (size_t i = 0; i < tasti_.size(); ++i) {
        if (oggetto != tasti_[i]) continue;
        // Moves count as well as entering, so a key the pointer already rests on can become
        // current again after the arrows moved away. The moves arrive without a pressed button
        // thanks to the label's mouse tracking.
        if (evento->type() == QEvent::Enter || evento->type() == QEvent::MouseMove)
            Scegli(static_cast<int>(i) + 1, Scelta::Mouse);
        if (evento->type() == QEvent::MouseButtonDblClick) {
            ApriMacroPulsante();
            return true;
        }
        return false;
    }
    for (size_t i = 0; i < led_.size(); ++i)
        if (oggetto == led_[i] && evento->type() == QEvent::MouseButtonPress) {
            ClickLed(static_cast<int>(i) + 1);
            return true;
        }
    return QWidget::eventFilter(oggetto, evento);
}

void frmPulsanti::mouseMoveEvent(QMouseEvent* evento) {
    // Override cursors form a stack in Qt, so the helper pops until none is left. The frame's
    // moves are handled in eventFilter; this covers the panel's own area.
    PuntatoreNormale();
    QWidget::mouseMoveEvent(evento);
}

// Left and Right stop at the first and last key without wrapping round. Up and Down are accepted
// and do nothing, so they do not travel on to the parent widget; keys not listed go to the base
// class, which lets them pass.
void frmPulsanti::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: ApriMacroPulsante(); return;
        case Qt::Key_Left:
            if (TastoCorrente() > 1) Scegli(TastoCorrente() - 1, Scelta::Tastiera);
            return;
        case Qt::Key_Right:
            if (TastoCorrente() < static_cast<int>(tasti_.size())) Scegli(TastoCorrente() + 1, Scelta::Tastiera);
            return;
        case Qt::Key_Up:
        case Qt::Key_Down: return;
        default: QWidget::keyPressEvent(evento);
    }
}

}  // namespace parvela::tasti::ui
