/*
 * Draws the same picture once for each icon size, on a common 64-unit grid, and collects the
 * results in one QIcon.
 */
#include "shell/draw/IconaProgramma.h"

#include <QPainter>
#include <QPixmap>

namespace parvela::shell {

QIcon IconaProgramma() {
    QIcon icona;
    for (int lato : {16, 24, 32, 48, 64}) {
        QImage img(lato, lato, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // At 16 pixels the scale is 0.25, so the two-unit outlines become half a pixel wide.
        p.scale(lato / 64.0, lato / 64.0);
        p.setPen(QPen(QColor(20, 50, 100), 2));
        p.setBrush(QColor(40, 100, 180));
        p.drawRoundedRect(QRectF(3, 3, 58, 58), 10, 10);
        p.setPen(QPen(QColor(20, 40, 30), 2));
        p.setBrush(QColor(150, 200, 110));
        p.drawRect(QRectF(12, 10, 40, 26));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 60, 30));
        p.drawRect(QRectF(17, 16, 22, 4));
        p.drawRect(QRectF(17, 24, 14, 4));
        p.setBrush(QColor(235, 235, 225));
        // The keys start at 12, 23, 34 and 45; the last ends at 52, level with the screen's right
        // edge.
        for (int k = 0; k < 4; ++k) p.drawRoundedRect(QRectF(12 + k * 11, 43, 7, 9), 2, 2);
        p.end();
        icona.addPixmap(QPixmap::fromImage(img));
    }
    return icona;
}

}  // namespace parvela::shell
