#include "common/ui/DentroSchermo.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace parvela::comune::ui {
namespace {

// The frame a window will have around its client area. Until the window manager has framed it (the
// first show) Qt reports none; the title bar and borders it will add are taken from the style then, or
// the bottom of a window placed flush with the screen's edge would end up past it.
QMargins Cornice(const QWidget* w) {
    const QRect cornice = w->frameGeometry(), client = w->geometry();
    if (cornice != client || (w->windowFlags() & Qt::FramelessWindowHint))
        return {client.left() - cornice.left(), client.top() - cornice.top(), cornice.right() - client.right(),
                cornice.bottom() - client.bottom()};
    const int bordo = 4;
    return {bordo, w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w) + 2 * bordo, bordo, bordo};
}

void Sistema(QWidget* w) {
    const QScreen* schermo = w->screen();
    if (!schermo || !w->isVisible() || w->isMaximized() || w->isFullScreen()) return;
    const QMargins m = Cornice(w);
    const QRect cornice = w->geometry().marginsAdded(m);
    const QRect posto = DentroSchermo(cornice, schermo->availableGeometry());
    if (posto == cornice) return;
    if (posto.size() != cornice.size()) w->resize(posto.marginsRemoved(m).size());
    // move() places the frame's corner.
    w->move(posto.topLeft());
}

class FiltroSchermo : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        const Qt::WindowType tipo = w->windowType();
        if (!w->isWindow() || (tipo != Qt::Window && tipo != Qt::Dialog)) return false;
        Sistema(w);
        // Once framed, the real frame may differ from the estimate: looked at again.
        QTimer::singleShot(200, w, [w] { Sistema(w); });
        return false;
    }
};

}  // namespace

QRect DentroSchermo(QRect finestra, const QRect& disponibile) {
    if (disponibile.isEmpty()) return finestra;
    finestra.setWidth(std::min(finestra.width(), disponibile.width()));
    finestra.setHeight(std::min(finestra.height(), disponibile.height()));
    const int x = std::clamp(finestra.x(), disponibile.left(), disponibile.right() + 1 - finestra.width());
    const int y = std::clamp(finestra.y(), disponibile.top(), disponibile.bottom() + 1 - finestra.height());
    finestra.moveTo(x, y);
    return finestra;
}

int LarghezzaPerTitolo(const QWidget& finestra) {
    const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
    // Icon and close button at least, and the window manager's margins: four title-bar heights.
    const int barra = std::max(finestra.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &finestra), fm.height());
    return fm.horizontalAdvance(finestra.windowTitle()) + 4 * barra;
}

void CentraNelloSchermo(QWidget& finestra) {
    if (const QScreen* schermo = finestra.screen())
        finestra.move(schermo->availableGeometry().center() - finestra.rect().center());
}

void TieniFinestreNelloSchermo(QObject* proprietario) {
    qApp->installEventFilter(new FiltroSchermo(proprietario));
}

}  // namespace parvela::comune::ui
