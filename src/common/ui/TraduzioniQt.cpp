/*
 * Maps an interface language's offset to a Qt catalogue name and keeps at most one such translator
 * installed.
 */
#include "common/ui/TraduzioniQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace parvela::comune::ui {

QString CatalogoQt(int offsetLingua) {
    if (offsetLingua == 0) return "qt_it";
    if (offsetLingua == 20000) return "qt_pl";
    return {};
}

bool CaricaTraduzioniQt(int offsetLingua) {
    // One translator for the program's life: a language change swaps its catalogue.
    static QTranslator* traduttore = nullptr;
    // Removed before the lookup, so going from 20000 to a base without a catalogue restores Qt's
    // built-in English.
    if (traduttore) {
        QCoreApplication::removeTranslator(traduttore);
        delete traduttore;
        traduttore = nullptr;
    }
    const QString catalogo = CatalogoQt(offsetLingua);
    if (catalogo.isEmpty() || !QCoreApplication::instance()) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(catalogo, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    // Kept only after a successful load; a failed one leaves null, so the next call deletes
    // nothing twice.
    traduttore = t;
    return true;
}

}  // namespace parvela::comune::ui
