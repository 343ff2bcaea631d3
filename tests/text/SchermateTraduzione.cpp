// Pictures of the translation file's export and import dialogs, into the folder given as the first
// argument.
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

#include "common/OffsetLingua.h"
#include "text/ui/frmEsporta.h"
#include "text/ui/frmImporta.h"

using namespace parvela;

namespace {

void Foto(QWidget& w, const QString& file) {
    w.show();
    QApplication::processEvents();
    w.grab().save(file);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString cartella = argc > 1 ? argv[1] : ".";
    comune::ImpostaOffsetLingua(10000);
    const std::vector<std::string> lingue = {"Italiano", "English", "Deutsch"};
    text::ui::frmEsporta esporta(lingue);
    Foto(esporta, cartella + "/translation-export.png");
    // The last argument is a callback that returns an empty string at once, so nothing in it waits
    // for a user.
    text::ui::frmImporta importa(lingue, "/home/plant/ImpExp/line3-italiano.txt", [] { return std::string(); });
    // Polski is not among the three names in lingue, so the picture shows the field filled with a
    // language still to be added.
    importa.txtAggiungi->setText("Polski");
    Foto(importa, cartella + "/translation-import.png");
    return 0;
}
