#include "project/ui/DocumentoQt.h"

namespace parvela::progetto::ui {

DocumentoQt::DocumentoQt(ModelloProgetto& p, QObject* parent) : QObject(parent), documento_(p) {
    chiave_ = documento_.Ascolta([this](unsigned parti) { emit cambiato(parti); });
}

DocumentoQt::DocumentoQt(QObject* parent) : QObject(parent) {
    chiave_ = documento_.Ascolta([this](unsigned parti) { emit cambiato(parti); });
}

DocumentoQt::~DocumentoQt() {
    if (&DocumentoAperto() == &documento_) ImpostaDocumentoAperto(nullptr);
    documento_.Smetti(chiave_);
}

}  // namespace parvela::progetto::ui
