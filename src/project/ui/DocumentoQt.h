#pragma once
#include <QObject>
#include <functional>

#include "project/DocumentoProgetto.h"

namespace parvela::progetto::ui {

// The project document for the windows: the same document, its change notices as a signal.
// The main window owns it and hands it to every editor it builds.
class DocumentoQt : public QObject {
    Q_OBJECT
public:
    // The program's open project.
    explicit DocumentoQt(QObject* parent);
    explicit DocumentoQt(ModelloProgetto& p, QObject* parent = nullptr);
    ~DocumentoQt() override;

    DocumentoProgetto& Documento() { return documento_; }
    const ModelloProgetto& Modello() const { return documento_.Modello(); }
    const catalogo::StatoTerminale& Terminale() const { return documento_.Terminale(); }

    // The document of the main window `w` belongs to (the window itself or one of its own); null
    // when none.
    static DocumentoQt* Di(QObject* w);
    // Runs `fine` once another project has taken the place of the one open now (opened, created,
    // received), when the flow that replaced it is done: a window over one project's data ends with
    // it. A new project given up in its options puts the open one back without that notice. The
    // connection ends with `contesto`.
    void AllaSostituzione(QObject* contesto, std::function<void()> fine);

signals:
    // `parti` is a set of ParteProgetto.
    void cambiato(unsigned parti);

private:
    DocumentoProgetto documento_;
    int chiave_ = 0;
};

}  // namespace parvela::progetto::ui
