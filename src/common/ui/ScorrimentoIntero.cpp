#include "common/ui/ScorrimentoIntero.h"

#include <QEvent>

namespace parvela::comune::ui {

ScorrimentoIntero::ScorrimentoIntero(QWidget* genitore) : QScrollArea(genitore) {
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QSize ScorrimentoIntero::sizeHint() const {
    const int bordo = 2 * frameWidth();
    return widget() ? widget()->size() + QSize(bordo, bordo) : QScrollArea::sizeHint();
}

bool ScorrimentoIntero::eventFilter(QObject* o, QEvent* e) {
    // A new surface size is a new hint; the layouts above keep the old one until told.
    if (o == widget() && e->type() == QEvent::Resize) updateGeometry();
    return QScrollArea::eventFilter(o, e);
}

}  // namespace parvela::comune::ui
