/*
 * Follows a tool window through event filters on its sub-window and on the viewport of the MDI
 * area, and turns their events into one callback that carries the reason. Osserva has to run again
 * whenever the window gets another parent; until then Cornice and Vista answer null, because the
 * stored pair no longer matches the real one.
 */
#include "graphic/ui/OsservatoreArea.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <utility>

namespace parvela::grafico::ui {

OsservatoreArea::OsservatoreArea(QWidget& finestra, std::function<void(Motivo)> cambiato)
    : QObject(&finestra), finestra_(finestra), cambiato_(std::move(cambiato)) {}

void OsservatoreArea::Osserva() {
    auto* cornice = qobject_cast<QMdiSubWindow*>(finestra_.parentWidget());
    QWidget* vista = cornice && cornice->mdiArea() ? cornice->mdiArea()->viewport() : nullptr;
    // Same pair as before: the filters are already in place.
    if (cornice == cornice_.data() && vista == vista_) return;
    if (cornice_) cornice_->removeEventFilter(this);
    if (vista_) vista_->removeEventFilter(this);
    cornice_ = cornice;
    vista_ = vista;
    if (cornice_) cornice_->installEventFilter(this);
    if (vista_) vista_->installEventFilter(this);
}

QMdiSubWindow* OsservatoreArea::Cornice() const {
    auto* c = qobject_cast<QMdiSubWindow*>(cornice_.data());
    // A frame already being destroyed fails the cast and ends here too.
    if (!c || !vista_ || finestra_.parentWidget() != c || !c->mdiArea() || c->mdiArea()->viewport() != vista_) return nullptr;
    if (!c->isVisible() || c->isMinimized() || c->isMaximized()) return nullptr;
    return c;
}

QWidget* OsservatoreArea::Vista() const { return Cornice() ? vista_.data() : nullptr; }

bool OsservatoreArea::eventFilter(QObject* oggetto, QEvent* evento) {
    const QEvent::Type t = evento->type();
    if (oggetto == vista_ && t == QEvent::Resize) cambiato_(Motivo::Area);
    else if (oggetto == cornice_ && (t == QEvent::Move || t == QEvent::Show)) cambiato_(Motivo::Finestra);
    else if (oggetto == cornice_ && t == QEvent::Resize) cambiato_(Motivo::Dimensione);
    // The base answers false, so the watched widgets still handle their events.
    return QObject::eventFilter(oggetto, evento);
}

}  // namespace parvela::grafico::ui
