#include "shell/draw/SfondoMDI.h"

#include <QPainter>
#include <algorithm>

namespace parvela::shell {

// A texture brush tiles by itself from the area's corner, at any size: no screen-sized picture to
// fill and convert at every start.
QBrush TileMDI(const QImage& logo) {
    if (logo.isNull()) return QBrush(QColor(0x80, 0x80, 0x80));
    return QBrush(logo);
}

void RiempiABande(QPainter& p, const QRect& r, const QBrush& b) {
    constexpr int kBanda = 64;
    for (int y = r.top(); y <= r.bottom(); y += kBanda)
        p.fillRect(QRect(r.left(), y, r.width(), std::min(kBanda, r.bottom() + 1 - y)), b);
}

QImage LogoSfondo() {
    QImage logo(240, 120, QImage::Format_RGB32);
    logo.fill(QColor(0x80, 0x80, 0x80));
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x8A, 0x8A, 0x8A));
    QFont f = p.font();
    f.setPixelSize(26);
    f.setItalic(true);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 240, 120), Qt::AlignCenter, "Parvela");
    return logo;
}

}  // namespace parvela::shell
