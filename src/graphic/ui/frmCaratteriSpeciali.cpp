/*
 * Offers a grid of special characters, some drawn as text and some as terminal glyphs, with an
 * enlarged preview beside it. The constructor builds one label per cell; an event filter on these
 * labels turns hovering into Anteprima and a press into Scegli, which stores the code and hands it
 * to the opener's callback. The window stays open after a pick. ApriCaratteriSpeciali keeps a
 * single picker by destroying the previous one before it makes the next.
 */
#include "graphic/ui/frmCaratteriSpeciali.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "common/Codifica.h"
#include "common/Testo.h"
#include "common/ui/TestoUi.h"
#include "graphic/draw/GlifiTerminale.h"
#include "project/ui/DocumentoQt.h"

namespace parvela::grafico::ui {

using comune::ui::TestoUi;

namespace {
// Turns layout units into pixels, 15 to one, with integer division. A cell of 255 by 375 becomes
// 17 by 25 pixels, while the column step of 240 is 16, so neighbours share one pixel.
QRect R(int x, int y, int w, int h) { return {x / 15, y / 15, w / 15, h / 15}; }
// The guarded pointer becomes null by itself when the picker is destroyed, so closing it needs no
// bookkeeping here.
QPointer<frmCaratteriSpeciali>& Aperto() {
    static QPointer<frmCaratteriSpeciali> p;
    return p;
}
// The code is one byte of a single-byte character set and must be decoded to get the Unicode text
// a label can show.
QString Carattere(int codice) {
    const char c = static_cast<char>(codice);
    return QString::fromStdString(comune::DaSingoloByte(std::string_view(&c, 1)));
}
QPixmap Immagine(int codice, bool cirillico, int w, int h) {
    return QPixmap::fromImage(draw::GlifiTerminale::Programma().Glifo(static_cast<unsigned char>(codice), cirillico,
                                                                      Qt::black, w, h));
}
}  // namespace

frmCaratteriSpeciali::frmCaratteriSpeciali(bool cirillico, bool displayColori, std::function<void(int)> consegna,
                                           QWidget* genitore)
    : QDialog(genitore), cirillico_(cirillico), consegna_(std::move(consegna)) {
    setObjectName(cirillico ? "frmCirillico" : "frmSpeciali");
    // Closing also destroys the dialog, so holders of a pointer to it need a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(9600 / 15, 3600 / 15);
    const int bordo = cirillico ? 135 : 120;
    QFont testo("Times New Roman");
    testo.setBold(true);
    testo.setPointSizeF(14.25);
    // Where that face is missing its stand-in can be wider than the cells: the size comes down until
    // every glyph is drawn whole in its cell, centred.
    const int cella = R(0, 0, 255, 375).width();
    // Tells whether every text cell can show its glyph whole in font f; picture cells and the
    // space have no text to measure.
    const auto entra = [&](const QFont& f) {
        const QFontMetricsF fm(f);
        for (const CellaPicker& c : CellePicker(displayColori)) {
            if (c.immagine || c.codice == ' ') continue;
            const QString t = Carattere(c.codice);
            const QRectF inchiostro = fm.tightBoundingRect(t);
            const qreal passo = fm.horizontalAdvance(t);
            // The label centres the advance width, not the ink, so the side reaching further from
            // the middle counts double. With an advance of 10 and ink from -1 to 12 the needs are
            // 13, 12 and 14: the glyph takes 14 of the 17 pixels.
            if (std::max({inchiostro.width(), passo - 2 * inchiostro.left(), 2 * inchiostro.right() - passo}) > cella + 0.5)
                return false;
        }
        return true;
    };
    while (testo.pointSizeF() > 6 && !entra(testo)) testo.setPointSizeF(testo.pointSizeF() - 0.25);
    for (const CellaPicker& c : CellePicker(displayColori)) {
        auto* l = new QLabel(this);
        l->setObjectName(QString(c.immagine ? "imgSpeciale_%1" : "lblSpeciale_%1").arg(c.indice));
        l->setGeometry(R(bordo + 240 * c.colonna(), 120 + 360 * c.riga(), 255, 375));
        l->setAlignment(Qt::AlignCenter);
        if (c.immagine) {
            l->setPixmap(Immagine(c.codice, cirillico, l->width(), l->height()));
        } else {
            l->setFont(testo);
            if (c.codice != ' ') l->setText(Carattere(c.codice));
        }
        l->setAutoFillBackground(true);
        // Labels have no click signal, so presses and hovering are caught by this dialog's
        // eventFilter.
        l->installEventFilter(this);
        l->setAttribute(Qt::WA_Hover);
        // One map leads from a code to its label, for Cella and Anteprima, the other from a label
        // back to its cell, for the event filter.
        celle_[c.codice] = l;
        perCella_[l] = c;
    }
    frmZoom = new QFrame(this);
    frmZoom->setObjectName("frmZoom");
    frmZoom->setFrameShape(QFrame::Box);
    frmZoom->setGeometry(R(8040, 120, 1335, 1815));
    imgZoom = new QLabel(frmZoom);
    imgZoom->setObjectName("imgZoom");
    imgZoom->setGeometry(R(240, 360, 855, 1215));
    imgZoom->setAlignment(Qt::AlignCenter);
    lblZoom = new QLabel(frmZoom);
    lblZoom->setObjectName("lblZoom");
    lblZoom->setGeometry(imgZoom->geometry());
    lblZoom->setAlignment(Qt::AlignCenter);
    QFont grande("Arial");
    grande.setBold(true);
    grande.setPointSize(48);
    lblZoom->setFont(grande);
    auto* titolo = new QLabel(frmZoom);
    titolo->setObjectName("frmZoom_caption");
    titolo->setGeometry(R(60, 30, 1200, 255));
    cmdChiudi = new QPushButton(this);
    cmdChiudi->setObjectName("cmdChiudi");
    cmdChiudi->setGeometry(R(8040, 2040, 1335, 975));
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::close);
    Picker().CarSpecialiAperto = true;
}

frmCaratteriSpeciali::~frmCaratteriSpeciali() {
    // A picker that is no longer the registered one must not clear the flag while its successor is
    // open.
    if (Aperto() == this || Aperto().isNull()) Picker().CarSpecialiAperto = false;
}

QLabel* frmCaratteriSpeciali::Cella(int codice) const {
    const auto it = celle_.find(codice);
    return it == celle_.end() ? nullptr : it->second;
}

// The code is stored before the callback runs, so the callback can already read it there; without
// a callback the stored code is the whole result.
void frmCaratteriSpeciali::Scegli(int codice) {
    Picker().CarSpeciale = codice;
    if (consegna_) consegna_(codice);
}

void frmCaratteriSpeciali::Anteprima(int codice) {
    const auto it = celle_.find(codice);
    // A code without a cell leaves the preview as it was.
    if (it == celle_.end()) return;
    const bool immagine = perCella_[it->second].immagine;
    imgZoom->setVisible(immagine);
    lblZoom->setVisible(!immagine);
    if (immagine) imgZoom->setPixmap(Immagine(codice, cirillico_, imgZoom->width(), imgZoom->height()));
    else lblZoom->setText(codice == ' ' ? QString() : Carattere(codice));
}

bool frmCaratteriSpeciali::event(QEvent* e) {
    // The captions are fetched here and not in the constructor, so they follow a change of
    // language.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show || e->type() == QEvent::LanguageChange) {
        if (auto* t = findChild<QLabel*>("frmZoom_caption")) t->setText(" " + TestoUi(188));
        cmdChiudi->setText(TestoUi(401));
        // A negative testoTitolo means the title came as finished text, which cannot be translated
        // again and is left in place.
        if (testoTitolo >= 0) setWindowTitle(TestoUi(kTitoloCaratteriSpeciali) + " - " + TestoUi(testoTitolo));
        if (e->type() != QEvent::LanguageChange) Picker().CarSpecialiAperto = true;
    }
    return QDialog::event(e);
}

bool frmCaratteriSpeciali::eventFilter(QObject* o, QEvent* e) {
    const auto it = perCella_.find(o);
    if (it != perCella_.end()) {
        if (e->type() == QEvent::MouseButtonPress) {
            Scegli(it->second.codice);
            // The press ends here; hover events are only observed and go on to the normal
            // handling.
            return true;
        }
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::Enter) Anteprima(it->second.codice);
    }
    return QDialog::eventFilter(o, e);
}

frmCaratteriSpeciali* ApriCaratteriSpeciali(QWidget* genitore, const std::string& setCaratteri, bool displayColori,
                                            const QString& testo, std::function<void(int)> consegna) {
    // One picker at a time: the open one goes first, so the new opener's caption and target hold.
    if (frmCaratteriSpeciali* vecchio = Aperto()) {
        // With WA_DeleteOnClose, close only schedules the deletion. Deleting at once runs the old
        // destructor, which lowers CarSpecialiAperto, before the new constructor raises it.
        vecchio->close();
        delete vecchio;
    }
    const bool cirillico = comune::Val(setCaratteri) != 0;
    auto* f = new frmCaratteriSpeciali(cirillico, displayColori, std::move(consegna), genitore);
    f->setWindowTitle(TestoUi(kTitoloCaratteriSpeciali) + " - " + testo);
    // Its cells are the open project's character set and colours, its picks go to that project's
    // editors: it ends with that project.
    if (progetto::ui::DocumentoQt* d = progetto::ui::DocumentoQt::Di(genitore)) {
        // The user may close the picker long before the project is replaced; the guarded pointer
        // then makes the callback do nothing.
        QPointer<frmCaratteriSpeciali> finestra(f);
        d->AllaSostituzione(f, [finestra] {
            if (finestra) finestra->close();
        });
    }
    Aperto() = f;
    f->show();
    return f;
}

frmCaratteriSpeciali* ApriCaratteriSpeciali(QWidget* genitore, const std::string& setCaratteri, bool displayColori,
                                            int testo, std::function<void(int)> consegna) {
    frmCaratteriSpeciali* f = ApriCaratteriSpeciali(genitore, setCaratteri, displayColori, TestoUi(testo), std::move(consegna));
    // Keeping the text's number, not just its wording, lets event rebuild the title in a new
    // language.
    f->testoTitolo = testo;
    return f;
}

frmCaratteriSpeciali* PickerAperto() { return Aperto(); }

}  // namespace parvela::grafico::ui
