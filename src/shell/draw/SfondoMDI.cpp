#include "shell/draw/SfondoMDI.h"

#include <QPainter>

namespace parvela::shell {

QImage TileMDI(const QImage& logo) {
    QImage sfondo(1920, 1200, QImage::Format_RGB32);
    sfondo.fill(QColor(0x80, 0x80, 0x80));
    if (logo.isNull() || logo.width() <= 0 || logo.height() <= 0) return sfondo;
    QPainter p(&sfondo);
    for (int x = 0; x < sfondo.width(); x += logo.width())
        for (int y = 0; y < sfondo.height(); y += logo.height()) p.drawImage(x, y, logo);
    return sfondo;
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
