/*
 * Paints the visible part of a network and turns mouse, wheel and key input into calls on the
 * editor. Origin, cursor, selection and visible size are kept in the shared EditorLadder, so
 * painting and hit testing read the same numbers. The handlers here do not ask for a repaint
 * themselves: whoever drives the editor has to. Symbols and instruction data come from the
 * document's ladder state, and live values, when there are any, through the `online` callback.
 */
#include "ladder/ui/GrigliaLadder.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "common/Codifica.h"
#include "ladder/StatoLadder.h"
#include "ladder/TabellaSimboli.h"
#include "ladder/draw/DisegnoCella.h"

namespace parvela::ladder::ui {

namespace {

// Program texts are single-byte and fromStdString expects UTF-8, so they are converted first.
QString Testo(const std::string& s) { return QString::fromStdString(comune::DaSingoloByte(s)); }

// An operand as a cell shows it: its symbol when the table has one.
QString Operando(const std::string& v, const StatoLadder& s, const ModelloSimboli& m) {
    // An empty operand and one made of spaces both give npos, and nothing is drawn for them.
    if (v.find_first_not_of(' ') == std::string::npos) return {};
    EsitoRicercaOperando esito;
    AnalizzaIndirizzo(v, s.TabellaSimboli, s.Basi, m, esito);
    // An operand found without a symbol falls back to its own text, as does one not found.
    return Testo(esito.Trovato && !esito.SimbolicoTrovato.empty() ? esito.SimbolicoTrovato : v);
}

}  // namespace

// The editor, the document and its ladder state are held by reference and must outlive the widget.
GrigliaLadder::GrigliaLadder(EditorLadder& editor, const progetto::DocumentoProgetto& documento, QWidget* parent)
    : QWidget(parent), e_(editor), documento_(documento), stato_(LadderDi(documento)) {
    setObjectName("GrigliaLadder");
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setMinimumSize(kMargine + kLarghezza * 2, kAlto + (kAltezza + kSpazio) * 2);
}

// With cells 58 pixels high, a height of 400 gives (400 - 6 - 24) / 61 = 6 rows. The lower bound
// of 1 keeps a widget that is too small from giving zero or a negative count.
int GrigliaLadder::Righe() const { return std::max(1, (height() - kAlto - kFine) / (kAltezza + kSpazio)); }
int GrigliaLadder::Colonne() const { return std::max(1, (width() - kMargine) / kLarghezza); }

bool GrigliaLadder::CellaInPunto(QPoint p, int32_t& x, int32_t& y) const {
    const int c = (p.x() - kMargine) / kLarghezza, r = (p.y() - kAlto) / (kAltezza + kSpazio);
    // The margin tests are needed because integer division rounds towards zero: a point 10 pixels
    // left of the first column would otherwise count as column 0. The gap under a row belongs to
    // that row.
    if (p.x() < kMargine || p.y() < kAlto || c >= e_.colonneVisibili || r >= e_.righeVisibili) return false;
    x = e_.origineX + c;
    y = e_.origineY + r;
    const CNetwork& n = e_.Network();
    // x and y are already written here, so they may hold a cell beyond the network when the answer
    // is false.
    return x < n.Dimensione_X && y < n.Dimensione_Y;
}

void GrigliaLadder::DisegnaCella(QPainter& p, const CComponente& c, QRect r) const {
    const bool mascherato = c.Commentato;
    // Without a callback, or without a result for this cell, the pointer is null and the cell is
    // drawn as for editing.
    const EsitoOnline* vivo = online ? online(c.Coord_X, c.Coord_Y) : nullptr;
    const int immagine = vivo != nullptr ? vivo->immagine : 0;
    // Live values take the place of the texts they stand for.
    auto campo = [vivo](const std::optional<std::string> EsitoOnline::*f, const QString& altrimenti) {
        // Decided text by text: a live result that lacks this one leaves the editing text in
        // place.
        return vivo != nullptr && (vivo->*f) ? Testo(*(vivo->*f)) : altrimenti;
    };
    // The picture is the one the printout prints too.
    draw::DisegnaImmagineCella(p, c, r,
                               immagine == 1   ? draw::StatoCella::Acceso
                               : immagine == 2 ? draw::StatoCella::Spento
                                               : draw::StatoCella::Modifica,
                               kSpazio);
    const bool scatola = c.Strumento == StrFunzione || c.Strumento == StrTimer || c.Strumento == StrContatore;
    // Texts: operand above, symbol below; a box shows its name and up to three operands.
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(7.5);
    p.setFont(f);
    p.setPen(mascherato ? QColor(150, 150, 150) : Qt::black);
    const QRect alto(r.left() + 2, r.top() + 1, r.width() - 4, 12), basso(r.left() + 2, r.bottom() - 12, r.width() - 4, 12);
    if (!scatola) {
        // For a plain element both texts are shown as stored; only the operands of a box are
        // looked up in the symbol table.
        p.drawText(alto, Qt::AlignCenter, campo(&EsitoOnline::casella, (c.Refresh ? "# " : "") + Testo(c.Indirizzo)));
        p.drawText(basso, Qt::AlignCenter, campo(&EsitoOnline::simbolico, Testo(c.Dato1)));
        return;
    }
    const int i = CercaIstruzione(stato_.Istruzioni, c.Indirizzo);
    const int operandi = stato_.Istruzioni[static_cast<size_t>(i)].NumOperandi;
    QString nome = c.Indirizzo.find_first_not_of(' ') == std::string::npos ? QString()
                                                                            : (c.Refresh ? "#" : "") + Testo(c.Indirizzo);
    if (c.Stato == 1) nome += "-H";
    const bool tc = c.Strumento != StrFunzione;
    QFont g = f;
    g.setPointSizeF(8.5);
    p.setFont(g);
    p.drawText(QRect(r.left(), r.top() + 13, r.width(), 15), Qt::AlignCenter, nome);
    p.setFont(f);
    const ModelloSimboli m = ModelloSimboli::Di(documento_);
    // Timers and counters show their first two operands whatever the instruction table says; a
    // function shows as many as NumOperandi, up to three. With 2, Dato1 goes above, Dato2 under
    // the name and the bottom stays empty. Dato3 is drawn for a counter but not for a timer.
    if (tc || operandi >= 1) p.drawText(alto, Qt::AlignCenter, campo(&EsitoOnline::casella, Operando(c.Dato1, stato_, m)));
    if (tc || operandi >= 2)
        p.drawText(QRect(r.left(), r.top() + 28, r.width(), 14), Qt::AlignCenter,
                   campo(&EsitoOnline::primoDato, Operando(c.Dato2, stato_, m)));
    if (c.Strumento == StrContatore || (!tc && operandi >= 3))
        p.drawText(basso, Qt::AlignCenter, campo(&EsitoOnline::simbolico, Operando(c.Dato3, stato_, m)));
}

void GrigliaLadder::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    CNetwork& n = e_.Network();
    const int C = e_.colonneVisibili, R = e_.righeVisibili;
    // With 6 visible rows, a network of 10 and the origin at 8, min(6, 2) leaves 2 rows to draw.
    // An origin past the end gives zero or less, and the loops do not run.
    const int righe = std::min(R, n.Dimensione_Y - e_.origineY), colonne = std::min(C, n.Dimensione_X - e_.origineX);
    // Row lines from the left edge to the first cell of every row in use.
    p.setPen(QPen(Qt::black, 2));
    for (int r = 0; r < righe; ++r) {
        const QPoint a = Angolo(r, 0);
        p.drawLine(0, a.y() + 29, kMargine, a.y() + 29);
    }
    // Only the visible cells are walked, so a big network costs no more than a small one.
    for (int r = 0; r < righe; ++r)
        for (int k = 0; k < colonne; ++k) {
            const CComponente* c = n.Componente(e_.origineX + k, e_.origineY + r);
            if (!c) continue;
            const QPoint a = Angolo(r, k);
            const QRect q(a, QSize(kLarghezza, kAltezza));
            DisegnaCella(p, *c, q);
        }
    if (griglia) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        // The bounds are inclusive because dots mark corners: 2 rows of cells need 3 lines of
        // dots.
        for (int r = 0; r <= std::min(R, n.Dimensione_Y); ++r)
            for (int k = 0; k <= C; ++k) {
                const QPoint a = Angolo(r, k);
                p.drawEllipse(QRect(a.x() - 2, a.y() - 2, 3, 3));
            }
        p.setBrush(Qt::NoBrush);
    }
    // The selection rectangle, clipped at the window's left and top only.
    const SelezioneCelle& s = e_.selezione;
    if (s.visibile) {
        // Network cells become window cells here: a selection from column 2 to 6 with the origin
        // at 4 runs from 0 to 2.
        const int c0 = std::max(s.daX, e_.origineX) - e_.origineX, r0 = std::max(s.daY, e_.origineY) - e_.origineY;
        const int c1 = s.aX - e_.origineX, r1 = s.aY - e_.origineY;
        // A negative end means that the selection lies wholly left of or above the window.
        if (c1 >= 0 && r1 >= 0) {
            // `b` is the corner of the cell after the last one, so the last cell is enclosed
            // whole.
            const QPoint a = Angolo(r0, c0), b = Angolo(r1 + 1, c1 + 1);
            p.setPen(QPen(QColor(0, 120, 0), 2, Qt::DashLine));
            p.drawRect(QRect(a, b - QPoint(1, 1)));
        }
    }
    // The cursor.
    if (C > 0) {
        // The cursor counts window cells from 1, row by row: with 8 columns, cell 11 gives k = 10,
        // that is row 1, column 2, both from 0.
        const int k = e_.casellaAttiva - 1;
        const QPoint a = Angolo(k / C, k % C);
        p.setPen(QPen(e_.modoOnline ? Qt::black : Qt::red, 3));  // black while on line
        p.drawRoundedRect(QRect(a, QSize(kLarghezza, kAltezza)).adjusted(1, 1, -1, -1), 6, 6);
    }
}

void GrigliaLadder::mousePressEvent(QMouseEvent* ev) {
    int32_t x = 0, y = 0;
    // Taken before the hit test, so a click beside the cells also brings the keys here.
    setFocus();
    if (!CellaInPunto(ev->position().toPoint(), x, y)) return;
    if (ev->button() == Qt::LeftButton) e_.ClicCella(x, y, e_.strumentoSelezionato);
    else if (ev->button() == Qt::RightButton) e_.ClicDestro(x, y);
    else e_.ClicAltroTasto(x, y);
}

void GrigliaLadder::mouseDoubleClickEvent(QMouseEvent* ev) {
    int32_t x = 0, y = 0;
    if (ev->button() != Qt::LeftButton || !CellaInPunto(ev->position().toPoint(), x, y)) return;
    // No position is passed: the first press of the pair has already gone through ClicCella, and
    // the coordinates above only check that a cell was hit.
    e_.DoppioClic(false);
}

void GrigliaLadder::keyPressEvent(QKeyEvent* ev) {
    // A key event arrives already accepted, so a handler that wants the parent to see a key must
    // call ignore() on it.
    if (tasto) tasto(ev);
    else QWidget::keyPressEvent(ev);
}

void GrigliaLadder::wheelEvent(QWheelEvent* ev) {
    // One wheel notch is 120: a turn of 240 moves the origin up two rows, and less than a notch
    // scrolls nothing.
    const int passi = ev->angleDelta().y() / 120;
    if (passi == 0) return;
    e_.Scorri(e_.origineX, e_.origineY - passi);
    // The cursor's number is relative to the window, so it keeps its place while the network moves
    // under it. The clamp needs at least one visible cell, or its bounds would cross.
    e_.casellaAttiva = std::clamp<int16_t>(e_.casellaAttiva, 1, static_cast<int16_t>(e_.righeVisibili * e_.colonneVisibili));
    // The same signal as for a resize, so its listeners must not assume that the size has changed.
    emit dimensioniCambiate();
}

}  // namespace parvela::ladder::ui
