#!/usr/bin/env bash
# Takes the pictures of the main window in this folder under a virtual X display:
# at start, after a new text project and after a new graphic project, of the help viewer, and the
# debugger grid in hexadecimal and decimal entry, polling the simulated terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${PARVELA_TEST_BUILD_DIR:-build-test}
cmake --build "$BUILD_DIR" --target schermate_shell schermate_debug schermate_opzioni
ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1920x1200x24" "$BUILD_DIR/tests/schermate_shell" "$PWD/docs"
ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1920x1200x24" "$BUILD_DIR/tests/schermate_debug" "$PWD/docs"
ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1920x1200x24" "$BUILD_DIR/tests/schermate_opzioni" "$PWD/docs"
