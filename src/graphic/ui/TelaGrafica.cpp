/*
 * The canvas widget and the drawing laid over its content. The widget keeps no editing state: it
 * forwards mouse and keys to its host, and at each paint asks the host first for the content and
 * then for a SopraTela, the description of the rubber band and handles. Hosts build that
 * description with AngoliBanda, PennaBanda and SopraConBanda, and DisegnaSopraTela turns it into
 * strokes. The host is held by reference and must outlive the canvas.
 */
#include "graphic/ui/TelaGrafica.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "common/ui/ScorrimentoIntero.h"
#include "graphic/EditorPagina.h"
#include "graphic/InterazioneGrafica.h"
#include "graphic/StrumentiGrafici.h"

namespace parvela::grafico::ui {

// The width is the zoom itself: at zoom 3 the band's line is 3 pixels thick.
QPen PennaBanda(bool colori, int zoom, bool punteggiata) {
    return QPen(colori ? QColor(0x80, 0xFF, 0x80) : QColor(Qt::black), zoom, punteggiata ? Qt::DotLine : Qt::SolidLine);
}

SopraTela SopraConBanda(int zoom, int strumento, QPointF inizio, QPointF fine, const QPen& penna) {
    SopraTela s;
    s.zoom = zoom;
    // A negative start means that no band is being drawn; the zoom is set all the same, since the
    // handles need it.
    if (inizio.x() < 0) return s;
    s.strumento = strumento;
    s.inizio = inizio;
    s.fine = fine;
    s.penna = penna;
    return s;
}

// Selection and line keep the raw points of the drag. For other tools the creation rules give the
// band, so it shows the size the object will get: left 10 and width 20 end at x 30.
std::pair<QPointF, QPointF> AngoliBanda(const InterazioneGrafica& i, const ContestoEditor& c) {
    const PuntoTela da = i.Inizio(), a = i.Fine();
    const int t = i.StrumentoBanda();
    if (da.x < 0 || t == Strumento::Seleziona || t == Strumento::Linea) return {{da.x, da.y}, {a.x, a.y}};
    const Banda b = BandaCreazione(i.Regole(), t, da, a, c, i.Strumenti());
    return {{b.left, b.top}, {b.left + b.width, b.top + b.height}};
}

// Order matters: band first, then the red squares of marked objects, then the selected object's
// handles, which stay visible on top.
void DisegnaSopraTela(QPainter& p, const SopraTela& s) {
    const double lato = 3.0 * s.zoom;
    if (s.inizio.x() >= 0) {
        p.setPen(s.penna);
        p.setBrush(Qt::NoBrush);
        const QRect banda = QRectF(s.inizio, s.fine).normalized().toRect();
        if (s.strumento == Strumento::Seleziona) {
            const RettangoloShape r = RegolaDimensioneShape(s.inizio.x(), s.inizio.y(), s.fine.x(), s.fine.y(), s.zoom);
            p.drawRect(QRectF(r.left, r.top, r.width, r.height));
        } else if (s.strumento == Strumento::Linea) {
            // The raw points, not `banda`: a line from (10, 40) to (30, 20) would, once
            // normalized, run along the other diagonal.
            p.drawLine(s.inizio, s.fine);
        } else if (s.strumento == Strumento::Cerchio || s.strumento == Strumento::CerchioPieno) {
            // The shorter side is the diameter, set at the band's top left: a band of 40 by 25
            // shows a circle of 25.
            const int d = std::min(banda.width(), banda.height());
            p.drawEllipse(QRect(banda.topLeft(), QSize(d, d)));
        } else {
            // The border inside the band, so that the band ends where the object will.
            const QBrush inchiostro = s.penna.brush();
            // Never thicker than the band: zoom 4 in a band 3 pixels wide gives 3.
            const int z = std::max(1, std::min({s.zoom, banda.width(), banda.height()}));
            p.fillRect(QRect(banda.left(), banda.top(), banda.width(), z), inchiostro);
            // QRect::bottom() is the last row inside, hence the + 1: top 10, height 20 and z 2
            // fill rows 28 and 29.
            p.fillRect(QRect(banda.left(), banda.bottom() + 1 - z, banda.width(), z), inchiostro);
            p.fillRect(QRect(banda.left(), banda.top(), z, banda.height()), inchiostro);
            p.fillRect(QRect(banda.right() + 1 - z, banda.top(), z, banda.height()), inchiostro);
        }
    }
    // Positions are indexed by handle number, while only the visible handles are drawn.
    auto quadrati = [&](const progetto::FunzioneGrafica& o, const std::function<QColor(int)>& colore) {
        const auto pos = PosizioniMarcatori(o, s.zoom);
        for (int m : ManigliaVisibili(o))
            p.fillRect(QRectF(pos[size_t(m)].first, pos[size_t(m)].second, lato, lato), colore(m));
    };
    for (const progetto::FunzioneGrafica* o : s.marcati)
        if (o) quadrati(*o, [](int) { return QColor(Qt::red); });
    // Without an `attiva` function every handle is grey.
    if (s.selezionato)
        quadrati(*s.selezionato, [&](int m) { return s.attiva && s.attiva(m) ? QColor(Qt::black) : QColor(Qt::gray); });
}

TelaGrafica::TelaGrafica(OspiteTela& ospite, QWidget* genitore) : QWidget(genitore), ospite_(ospite) {
    setFocusPolicy(Qt::StrongFocus);
    // Moves arrive with no button held too, so the host's Muovi must expect an empty button set.
    setMouseTracking(true);
}

// `finestra` must not have a layout yet, as Qt refuses a second one.
TelaGrafica* TelaGrafica::Metti(QWidget& finestra, OspiteTela& ospite) {
    auto* l = new QVBoxLayout(&finestra);
    l->setContentsMargins(0, 0, 0, 0);
    // The canvas scrolls where the window is smaller than it (a zoomed page in a small main window).
    auto* scorrimento = new comune::ui::ScorrimentoIntero(&finestra);
    scorrimento->setObjectName("scrDisplay");
    auto* tela = new TelaGrafica(ospite);
    tela->setObjectName("picDisplay");
    scorrimento->setWidget(tela);
    l->addWidget(scorrimento);
    return tela;
}

void TelaGrafica::paintEvent(QPaintEvent*) {
    QPainter p(this);
    ospite_.DipingiContenuto(p);
    DisegnaSopraTela(p, ospite_.Sopra());
}

void TelaGrafica::mousePressEvent(QMouseEvent* e) { ospite_.Premi(e->button(), e->position()); }
void TelaGrafica::mouseMoveEvent(QMouseEvent* e) { ospite_.Muovi(e->buttons(), e->position()); }
void TelaGrafica::mouseReleaseEvent(QMouseEvent* e) { ospite_.Rilascia(e->button(), e->position()); }
// Qt sends this in place of the second press, so the host then gets a Rilascia without a new
// Premi.
void TelaGrafica::mouseDoubleClickEvent(QMouseEvent* e) { ospite_.DoppioClicTela(e->position()); }
// The base class is not called, so the key counts as handled and does not travel on to the parent
// widgets.
void TelaGrafica::keyPressEvent(QKeyEvent* e) { ospite_.Tasto(e->key()); }

}  // namespace parvela::grafico::ui
