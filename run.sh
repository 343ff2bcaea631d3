#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the programs and starts Parvela from the complete program
# folder in the build tree. Arguments are passed on (a project file to open).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

BUILD_DIR=${PARVELA_BUILD_DIR:-build}
# The libraries in unity batches: a first build takes a sixth less CPU time than one file at a time.
# -g1 keeps the function names and line tables a crash's backtrace needs; full debug information
# made each unit's compile two fifths longer.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DPARVELA_TESTS=OFF -DPARVELA_UNITY=ON
cmake --build "$BUILD_DIR" -j "$(nproc)"

if [ ! -x "$BUILD_DIR/bin/Parvela" ]; then
  echo "The editor's main window is not built yet: only the console tools are available in $BUILD_DIR/bin." >&2
  exit 1
fi
exec "$BUILD_DIR/bin/Parvela" "$@"
