#pragma once
#include <QObject>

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

signals:
    // `parti` is a set of ParteProgetto.
    void cambiato(unsigned parti);

private:
    DocumentoProgetto documento_;
    int chiave_ = 0;
};

}  // namespace parvela::progetto::ui
