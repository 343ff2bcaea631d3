#pragma once
#include <QMdiSubWindow>

namespace parvela::shell::ui {

// An editor window of the main window's area. Closing it only hides it: the main window unloads
// editors itself (exit, a new layout). The window named by objectName is what the menus, the
// toolbar and the dispatcher look for.
class FinestraEditor : public QMdiSubWindow {
    Q_OBJECT
public:
    FinestraEditor(const QString& nome, QWidget* contenuto);

    // The background colour of the editor's surface (the body's "sfondo" property).
    void ImpostaSfondo(const QColor& colore);
    // Where the window stands in the normal state, also while it is minimised or maximised: the place
    // it is remembered at and goes back to.
    QPoint PostoNormale() const;

signals:
    // The user closed the window and it hid itself.
    void nascosta();
    // The window was shown (again).
    void mostrata();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void moveEvent(QMoveEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    QPoint postoNormale_;
};

}  // namespace parvela::shell::ui
