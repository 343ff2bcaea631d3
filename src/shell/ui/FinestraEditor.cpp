#include "shell/ui/FinestraEditor.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>

#include "shell/StatoShell.h"

namespace parvela::shell::ui {

FinestraEditor::FinestraEditor(const QString& nome, QWidget* contenuto) {
    setObjectName(nome);
    setWidget(contenuto);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    // The toolkit's close item answers Ctrl+W here as well as Ctrl+F4; Ctrl+W is the modem's key.
    for (QAction* a : systemMenu()->actions()) {
        QList<QKeySequence> tasti = a->shortcuts();
        if (tasti.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) > 0) a->setShortcuts(tasti);
    }
}

void FinestraEditor::closeEvent(QCloseEvent* evento) {
    evento->ignore();
    // A cancelled exit passes its close request on to the editors, which keep their place.
    StatoShell& st = Shell();
    if (!st.OperazioneAnnullata) hide();
    st.OperazioneAnnullata = false;
    emit nascosta();
}

void FinestraEditor::moveEvent(QMoveEvent* evento) {
    QMdiSubWindow::moveEvent(evento);
    if (!isMinimized() && !isMaximized()) postoNormale_ = pos();
}

void FinestraEditor::showEvent(QShowEvent* evento) {
    QMdiSubWindow::showEvent(evento);
    if (!evento->spontaneous()) emit mostrata();
}

QPoint FinestraEditor::PostoNormale() const { return isMinimized() || isMaximized() ? postoNormale_ : pos(); }

void FinestraEditor::ImpostaSfondo(const QColor& colore) {
    if (QWidget* w = widget()) {
        w->setProperty("sfondo", colore);
        w->update();
    }
}

}  // namespace parvela::shell::ui
