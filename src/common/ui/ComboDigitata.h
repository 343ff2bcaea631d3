#pragma once
// Editable lists across the program take their text as typed.
class QComboBox;

namespace parvela::comune::ui {

// Makes the list editable with no completion: Qt's default completer fills a typed "63" out to the
// first entry beginning with it (6304), which silently changes a number the user meant. Nothing
// typed joins the list either. Call it after any other setEditable on the list.
void ComboDigitata(QComboBox* box);

}  // namespace parvela::comune::ui
