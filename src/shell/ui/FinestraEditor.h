#pragma once
#include <QMdiSubWindow>
#include <functional>

namespace parvela::shell::ui {

// An editor window of the main window's area. Closing it only hides it, unless the exit or a
// rebuild of the windows lets editors unload; the window named by objectName is what the menus,
// the toolbar and the dispatcher look for.
class FinestraEditor : public QMdiSubWindow {
    Q_OBJECT
public:
    FinestraEditor(const QString& nome, bool grafica, QWidget* contenuto);

    // The background colour of the editor's surface.
    void ImpostaSfondo(const QColor& colore);

    // Called after the window hid itself (the main window refreshes its menus).
    std::function<void()> dopoChiusura;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    bool grafica_;
};

// The body of an editor window whose editing belongs to a later part of the program: the terminal's
// display drawn at its size, empty.
QWidget* CreaSuperficieVuota(const QString& nome, QSize dimensioni, bool testo);

}  // namespace parvela::shell::ui
