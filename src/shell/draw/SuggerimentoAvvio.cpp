/*
 * Lays out and paints the start hint as a centred card. Righe turns the hint into lines with their
 * fonts and gaps, Misura adds up their size and Posto places the card in the area. Both public
 * functions take this same path, so the rectangle matches the drawing only when the base font
 * given to one equals the painter's font in the other.
 */
#include "shell/draw/SuggerimentoAvvio.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace parvela::shell {

namespace {

constexpr int kMargine = 20, kRientro = 18, kSpazio = 10;

struct Riga {
    QString testo;
    QFont font;
    int rientro = 0;
    int spazioPrima = 0;
};

QFont Scalato(const QFont& base, double fattore, bool grassetto) {
    QFont f = base;
    // A font set in points reports no positive pixel size, so whichever unit the font uses is
    // scaled. Pixels are rounded and kept at 1 or more: 13 at 1.15 gives 14.95, so 15.
    if (f.pixelSize() > 0) f.setPixelSize(std::max(1, static_cast<int>(f.pixelSize() * fattore + 0.5)));
    else f.setPointSizeF(f.pointSizeF() * fattore);
    f.setBold(grassetto);
    return f;
}

std::vector<Riga> Righe(const QFont& base, const SuggerimentoAvvio& s) {
    std::vector<Riga> r;
    if (s.Vuoto()) return r;
    const QFont corpo = Scalato(base, 1.15, false);
    r.push_back({s.titolo, Scalato(base, 1.5, true), 0, 0});
    // Only the first line gets a gap, to part the group from the title.
    for (int i = 0; i < s.righe.size(); ++i) r.push_back({s.righe[i], corpo, 0, i == 0 ? kSpazio : 0});
    if (!s.recenti.isEmpty()) {
        r.push_back({s.intestazioneRecenti, Scalato(base, 1.15, true), 0, kSpazio});
        for (const QString& f : s.recenti) r.push_back({f, corpo, kRientro, 0});
    }
    return r;
}

QSize Misura(const std::vector<Riga>& righe) {
    int l = 0, h = 0;
    for (const Riga& r : righe) {
        const QFontMetrics m(r.font);
        l = std::max(l, r.rientro + m.horizontalAdvance(r.testo));
        h += r.spazioPrima + m.height();
    }
    return {l + 2 * kMargine, h + 2 * kMargine};
}

QRect Posto(const QRect& area, QSize d) {
    const int x = area.left() + std::max(0, (area.width() - d.width()) / 2);
    const int y = area.top() + std::max(0, (area.height() - d.height()) / 2);
    return {QPoint(x, y), d};
}

}  // namespace

QRect RettangoloSuggerimento(const QRect& area, const QFont& base, const SuggerimentoAvvio& s) {
    // Without this test an empty hint would still measure 40 by 40, from the margins alone.
    if (s.Vuoto()) return {};
    return Posto(area, Misura(Righe(base, s)));
}

void DisegnaSuggerimento(QPainter& p, const QRect& area, const SuggerimentoAvvio& s) {
    const std::vector<Riga> righe = Righe(p.font(), s);
    if (righe.empty()) return;
    const QRect r = Posto(area, Misura(righe));
    p.save();
    // A light card over the grey logo: the text reads without the tiles behind it.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    p.setBrush(QColor(0xF4, 0xF4, 0xF0));
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.setPen(QColor(0x20, 0x20, 0x20));
    int y = r.top() + kMargine;
    // The steps in y repeat the sums of Misura, gap first and then font height; a change to one
    // must be made in the other, or the text leaves the card.
    for (const Riga& riga : righe) {
        p.setFont(riga.font);
        const QFontMetrics m(riga.font);
        y += riga.spazioPrima;
        p.drawText(QRect(r.left() + kMargine + riga.rientro, y, r.width() - 2 * kMargine - riga.rientro, m.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, riga.testo);
        y += m.height();
    }
    p.restore();
}

}  // namespace parvela::shell
