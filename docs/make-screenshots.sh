#!/usr/bin/env bash
# Takes the pictures of the program's windows in this folder under a virtual X display: the main window
# at start and after new text and graphic projects (the graphic one in Polish too), the help viewer, the debugger
# grid polling the simulated terminal, the text editors and their dialogs, the variable editor, the graphic page
# editor and its touch-key dialog, the ladder
# editor over a small program, the receive from the terminal, the project it decodes to, the EEPROM window, the cross
# references, the keypad panel of models of every family, the key-macro dialogs and grid, the page-link dialog
# and bar, the translation file's export and import dialogs, the print selection, the print progress window and the
# first sheet of a printed graphic project.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${PARVELA_TEST_BUILD_DIR:-build-test}
PROGRAMMI=(
  schermate_shell
  schermate_debug
  schermate_variabili
  schermate_grafica
  schermate_tasto
  schermate_testo
  schermate_ladder
  schermate_lettura
  schermate_strumenti
  schermate_dialoghi_ladder
  schermate_opzioni
  schermate_stringhe
  schermate_riferimenti
  schermate_tasti
  schermate_link
  schermate_traduzione
  schermate_stampa
)
cmake --build "$BUILD_DIR" --target "${PROGRAMMI[@]}"
for p in "${PROGRAMMI[@]}"; do
  ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1920x1200x24" "$BUILD_DIR/tests/$p" "$PWD/docs"
done
