#!/usr/bin/env bash
# Start-up time of Parvela against a bare Qt main window, both as whole processes, offscreen, each
# started N times in turn; prints the minimum and the median of each and their ratios. Not part of
# the test run.
#   tests/shell/bench-avvio.sh [build dir] [N]      (default build-test, 15; BENCH_NO_BUILD=1 runs what is built)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=${1:-build-test}
N=${2:-15}
[ -n "${BENCH_NO_BUILD:-}" ] || cmake --build "$BUILD_DIR" --target Parvela finestra_nuda >/dev/null
HOME_DIR=$(mktemp -d)
trap 'rm -rf "$HOME_DIR"' EXIT
# A program folder of its own, past the first start, so every run does the same work.
cp -r "$BUILD_DIR/bin/." "$HOME_DIR/"
export QT_QPA_PLATFORM=offscreen PARVELA_HOME="$HOME_DIR" XDG_CONFIG_HOME="$HOME_DIR/cfg"
export ASAN_OPTIONS=detect_leaks=0 PARVELA_EXIT_AFTER_START=1
"$BUILD_DIR/bin/Parvela" >/dev/null 2>&1 || true
tempo() {  # milliseconds of one whole run
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000000))
}
mediana() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
minimo() { sort -n | head -1; }
: >"$HOME_DIR/nuda.txt"
: >"$HOME_DIR/parvela.txt"
for _ in $(seq "$N"); do
    tempo "$BUILD_DIR/tests/finestra_nuda" >>"$HOME_DIR/nuda.txt"
    tempo "$BUILD_DIR/bin/Parvela" >>"$HOME_DIR/parvela.txt"
done
NUDA=$(mediana <"$HOME_DIR/nuda.txt")
PARVELA=$(mediana <"$HOME_DIR/parvela.txt")
NUDA_MIN=$(minimo <"$HOME_DIR/nuda.txt")
PARVELA_MIN=$(minimo <"$HOME_DIR/parvela.txt")
echo "load:                $(cut -d' ' -f1-3 /proc/loadavg)"
echo "bare Qt main window: min ${NUDA_MIN} ms, median ${NUDA} ms ($N runs)"
echo "Parvela:             min ${PARVELA_MIN} ms, median ${PARVELA} ms"
awk -v p="$PARVELA" -v n="$NUDA" -v pm="$PARVELA_MIN" -v nm="$NUDA_MIN" \
    'BEGIN {printf "ratio:               min %.2f, median %.2f\n", pm / nm, p / n}'
