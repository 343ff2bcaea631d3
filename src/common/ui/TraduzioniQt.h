#pragma once
// Qt's own texts (the buttons of message boxes, the file and print dialogs) in the interface language.
#include <QString>

namespace parvela::comune::ui {

// The Qt catalogue of a UI language: "qt_it" (0), "qt_pl" (20000); empty for English and any other
// base, which keep Qt's built-in English.
QString CatalogoQt(int offsetLingua);

// Replaces the Qt catalogue installed by an earlier call with the one of `offsetLingua`, read from Qt's
// translations folder. False when the language has a catalogue and it could not be read: Qt's texts
// then stay English.
bool CaricaTraduzioniQt(int offsetLingua);

}  // namespace parvela::comune::ui
