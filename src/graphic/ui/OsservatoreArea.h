#pragma once
// A tool window's watch on the sub-window that holds it in the main window's area and on that area:
// it calls back when the area is resized or the sub-window is moved, shown or resized, so that the window can
// keep itself within reach. The area has no scroll bars: a part past its edge cannot be reached.
#include <QObject>
#include <QPointer>
#include <functional>

class QMdiSubWindow;
class QWidget;

namespace parvela::grafico::ui {

class OsservatoreArea : public QObject {
public:
    // The area resized; the sub-window moved or shown; the sub-window resized.
    enum class Motivo { Area, Finestra, Dimensione };
    OsservatoreArea(QWidget& finestra, std::function<void(Motivo)> cambiato);

    // Follows the sub-window and the area that hold the window now; called when it is shown.
    void Osserva();
    // The sub-window watched, while it is still the window's, shown normally in the area watched;
    // null otherwise.
    QMdiSubWindow* Cornice() const;
    QWidget* Vista() const;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget& finestra_;
    std::function<void(Motivo)> cambiato_;
    QPointer<QWidget> cornice_;  // a widget: it is compared while a sub-window is being taken apart
    QPointer<QWidget> vista_;
};

}  // namespace parvela::grafico::ui
