/*
 * Paints a small key picture for a link number: FiguraLink clears the image to transparent, lets
 * Tasto draw the blank key, then puts an arrow or a character on top. The key must come first,
 * since its fill would cover the symbol.
 */
#include "shell/draw/FigureLink.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace parvela::shell {

namespace {

constexpr int kLato = 20;

// A grey key with a raised edge, as the terminal's keys look.
void Tasto(QPainter& g) {
    g.setPen(QColor(0x40, 0x40, 0x40));
    g.setBrush(QColor(0xd8, 0xd8, 0xd8));
    // The half-pixel inset centres the one-pixel outline on the pixels, from 0.5 to 19.5, so no
    // edge is cut off.
    g.drawRoundedRect(QRectF(0.5, 0.5, kLato - 1, kLato - 1), 3, 3);
    g.setPen(Qt::white);
    g.drawLine(QPointF(3, 2), QPointF(kLato - 4, 2));
}

// The polygon points up around the origin, which is moved to the key's centre before turning.
// Angles run clockwise, so 90 points right and 270 left.
void Freccia(QPainter& g, double angolo) {
    g.save();
    g.translate(kLato / 2.0, kLato / 2.0);
    g.rotate(angolo);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x10, 0x10, 0x60));
    g.drawPolygon(QPolygonF({QPointF(0, -6), QPointF(6, 2), QPointF(2, 2), QPointF(2, 6), QPointF(-2, 6),
                             QPointF(-2, 2), QPointF(-6, 2)}));
    g.restore();
}

void Lettera(QPainter& g, const QString& testo) {
    QFont f("DejaVu Sans");
    f.setPixelSize(12);
    f.setBold(true);
    g.setFont(f);
    g.setPen(QColor(0x10, 0x10, 0x60));
    g.drawText(QRect(0, 0, kLato, kLato), Qt::AlignCenter, testo);
}

}  // namespace

QImage FiguraLink(int numero) {
    QImage img(kLato, kLato, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    Tasto(g);
    switch (numero) {
        case 0: Freccia(g, 0); break;
        case 1: Lettera(g, "A"); break;
        case 2: Lettera(g, "B"); break;
        case 3: Lettera(g, "C"); break;
        case 4: Lettera(g, "\u2022"); break;
        case 5: Freccia(g, 180); break;
        case 6: Freccia(g, 270); break;
        case 7: Freccia(g, 90); break;
        case 8: Lettera(g, "\u21b5"); break;
        case 9: Lettera(g, "C"); break;
        // An unknown number gives the blank key, not a null image.
        default: break;
    }
    return img;
}

}  // namespace parvela::shell
