/*
 * Carries the project document's change notices to Qt: each constructor registers a listener that
 * re-emits them as the signal cambiato, the destructor unregisters it, and windows find the object
 * by walking up their parents.
 */
#include "project/ui/DocumentoQt.h"

namespace parvela::progetto::ui {

DocumentoQt::DocumentoQt(ModelloProgetto& p, QObject* parent) : QObject(parent), documento_(p) {
    chiave_ = documento_.Ascolta([this](unsigned parti) { emit cambiato(parti); });
}

DocumentoQt::DocumentoQt(QObject* parent) : QObject(parent) {
    chiave_ = documento_.Ascolta([this](unsigned parti) { emit cambiato(parti); });
}

DocumentoQt::~DocumentoQt() {
    // The open-document pointer is cleared just when it names this document, so another one set
    // meanwhile stays.
    if (&DocumentoAperto() == &documento_) ImpostaDocumentoAperto(nullptr);
    documento_.Smetti(chiave_);
}

DocumentoQt* DocumentoQt::Di(QObject* w) {
    // The walk starts at w itself, so a main window passed directly finds its own child.
    for (QObject* o = w; o; o = o->parent())
        if (auto* d = o->findChild<DocumentoQt*>(QString(), Qt::FindDirectChildrenOnly)) return d;
    return nullptr;
}

void DocumentoQt::AllaSostituzione(QObject* contesto, std::function<void()> fine) {
    // The count at registration is the baseline: a whole-project notice with the count unchanged
    // does not run fine.
    const unsigned sostituzioni = documento_.Sostituzioni();
    connect(this, &DocumentoQt::cambiato, contesto, [this, sostituzioni, fine = std::move(fine)](unsigned parti) {
        // A save names the file part alone; the whole project is told with its languages.
        constexpr unsigned kProgettoIntero = ParteFile | ParteLingue;
        if ((parti & kProgettoIntero) != kProgettoIntero || documento_.Sostituzioni() == sostituzioni) return;
        fine();
    });
}

}  // namespace parvela::progetto::ui
