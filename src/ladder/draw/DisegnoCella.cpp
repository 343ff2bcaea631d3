/*
 * Draws one ladder cell with a QPainter: wires first, then the symbol. The cell's kind fixes the
 * body's two side edges, the contact flags decide which wires run to them, and a switch on the
 * same kind draws the symbol. Contacts and coils have fixed offsets from the centre, so they keep
 * their size in any rectangle, while wires and boxes stretch with it.
 */
#include "ladder/draw/DisegnoCella.h"

#include <QPainter>

namespace parvela::ladder::draw {

void DisegnaImmagineCella(QPainter& p, const CComponente& c, QRect r, StatoCella stato, int spazio) {
    const bool mascherato = c.Commentato;
    // An on or off state wins over the mask for the colour; the masked background and dashed wires
    // still appear.
    const QColor inchiostro = stato == StatoCella::Acceso   ? QColor(0, 170, 0)
                              : stato == StatoCella::Spento ? QColor(210, 0, 0)
                              : mascherato                  ? QColor(150, 150, 150)
                                                            : QColor(0, 0, 160);
    if (mascherato) p.fillRect(r.adjusted(1, 1, -1, -1), QColor(235, 235, 235));
    p.setPen(QPen(inchiostro, 2, mascherato ? Qt::DashLine : Qt::SolidLine));
    const int my = r.top() + r.height() / 2, cx = r.center().x();
    const int sx = r.left() + 7;  // where vertical links run
    // Wires from the flags: they are what the translation reads.
    const bool elemento = c.Strumento >= StrContattoAperto && c.Strumento <= StrBobinaNegata;
    const bool scatola = c.Strumento == StrFunzione || c.Strumento == StrTimer || c.Strumento == StrContatore;
    // Where the side wires stop. In a rectangle 93 wide starting at 0, cx is 46: a contact or coil
    // spans 34 to 58, a box 18 to 74.
    const int corpoL = elemento ? cx - 12 : scatola ? r.left() + 18 : cx;
    const int corpoR = elemento ? cx + 12 : scatola ? r.right() - 18 : cx;
    const bool verticale = c.Contact_Top || c.Contact_Bottom;
    if (c.Contact_Top) p.drawLine(sx, r.top() - spazio, sx, my);
    if (c.Contact_Bottom) p.drawLine(sx, my, sx, r.bottom() + spazio + 1);
    if (elemento || scatola) {
        if (c.Contact_Left) p.drawLine(r.left(), my, corpoL, my);
        if (c.Contact_Right) p.drawLine(corpoR, my, r.right() + 1, my);
    } else if (c.Contact_Left || c.Contact_Right) {
        // A wire cell: its horizontal runs between the sides it joins and the vertical link.
        const int da = c.Contact_Left ? r.left() : verticale ? sx : cx;
        // With only the left flag the run ends at the centre (0 to 46), or at the vertical link if
        // there is one (0 to 7).
        const int a = c.Contact_Right ? r.right() + 1 : verticale ? sx : cx;
        p.drawLine(da, my, a, my);
    }
    // Solid again, so a masked cell has dashed wires but an undashed symbol.
    p.setPen(QPen(inchiostro, 2));
    switch (c.Strumento) {
        case StrContattoAperto:
        case StrContattoChiuso:
            p.drawLine(cx - 12, my - 11, cx - 12, my + 11);
            p.drawLine(cx + 12, my - 11, cx + 12, my + 11);
            if (c.Strumento == StrContattoChiuso) p.drawLine(cx - 8, my + 10, cx + 8, my - 10);
            if (c.Stato == 1 || c.Stato == 2) {
                QFont f = p.font();
                f.setBold(true);
                f.setPixelSize(10);
                p.setFont(f);
                p.drawText(QRect(cx - 10, my - 10, 20, 20), Qt::AlignCenter, c.Stato == 1 ? "P" : "N");
            }
            break;
        case StrBobina:
        case StrBobinaNegata:
            // Angles are in sixteenths of a degree, counterclockwise from three o'clock: 100 to
            // 260 bulges left, -80 to 80 bulges right.
            p.drawArc(QRect(cx - 14, my - 12, 14, 24), 100 * 16, 160 * 16);
            p.drawArc(QRect(cx, my - 12, 14, 24), -80 * 16, 160 * 16);
            if (c.Strumento == StrBobinaNegata) p.drawLine(cx - 6, my + 9, cx + 6, my - 9);
            break;
        case StrFunzione:
        case StrTimer:
        case StrContatore:
            p.setBrush(QColor(255, 255, 230));
            p.drawRect(QRect(corpoL, r.top() + 14, corpoR - corpoL, r.height() - 28));
            p.setBrush(Qt::NoBrush);
            break;
        default:
            break;
    }
}

}  // namespace parvela::ladder::draw
