// The printing module's code: the only code of the program that calls Qt's printing library.
#include <QPrintDialog>
#include <QPrinter>

#include "common/ui/StampanteQt.h"

namespace parvela::comune::ui {
namespace {

// Of this file alone: the module and a program that links this code each have their own.
constexpr FunzioniModuloStampa kFunzioni = {
    [] { return new QPrinter(QPrinter::HighResolution); },
    [](QPrinter* p) { delete p; },
    [](QPrinter* p, QWidget* padre) {
        QPrintDialog dialogo(p, padre);
        return dialogo.exec() == QDialog::Accepted;
    },
    [](const QPrinter* p) { return p->outputFormat() == QPrinter::PdfFormat; },
    [](const QPrinter* p) { return p->outputFileName(); },
    [](QPrinter* p, const QString& file) { p->setOutputFileName(file); },
    [](const QPrinter* p) { return p->resolution(); },
    [](QPrinter* p) { p->abort(); },
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const FunzioniModuloStampa* parvela_funzioni_stampa() {
    return &kFunzioni;
}

}  // namespace parvela::comune::ui
