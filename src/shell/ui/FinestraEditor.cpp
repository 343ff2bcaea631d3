#include "shell/ui/FinestraEditor.h"

#include <QCloseEvent>

#include "shell/StatoShell.h"

namespace parvela::shell::ui {

FinestraEditor::FinestraEditor(const QString& nome, QWidget* contenuto) {
    setObjectName(nome);
    setWidget(contenuto);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
}

void FinestraEditor::closeEvent(QCloseEvent* evento) {
    evento->ignore();
    // A cancelled exit passes its close request on to the editors, which keep their place.
    StatoShell& st = Shell();
    if (!st.OperazioneAnnullata) hide();
    st.OperazioneAnnullata = false;
    emit nascosta();
}

void FinestraEditor::ImpostaSfondo(const QColor& colore) {
    if (QWidget* w = widget()) {
        w->setProperty("sfondo", colore);
        w->update();
    }
}

}  // namespace parvela::shell::ui
