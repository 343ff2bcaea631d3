#include "common/ui/DentroSchermo.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace parvela::comune::ui {
namespace {

class FiltroSchermo : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        const Qt::WindowType tipo = w->windowType();
        if (!w->isWindow() || (tipo != Qt::Window && tipo != Qt::Dialog) || w->isMaximized() || w->isFullScreen())
            return false;
        const QScreen* schermo = w->screen();
        if (!schermo) return false;
        const QRect cornice = w->frameGeometry();
        const QRect posto = DentroSchermo(cornice, schermo->availableGeometry());
        if (posto == cornice) return false;
        // The frame's own thickness stays outside the client size.
        const QSize bordo = cornice.size() - w->geometry().size();
        if (posto.size() != cornice.size()) w->resize(posto.size() - bordo);
        w->move(posto.topLeft());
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

void TieniFinestreNelloSchermo(QObject* proprietario) {
    qApp->installEventFilter(new FiltroSchermo(proprietario));
}

}  // namespace parvela::comune::ui
