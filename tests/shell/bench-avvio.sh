#!/usr/bin/env bash
# Start-up time of Parvela against a bare Qt main window, both as whole processes, offscreen, each
# started N times in turn; prints the minimum and the median of each, the median of the pairs'
# ratios and the ratio of the minima. Not part of the test run.
#   tests/shell/bench-avvio.sh [build dir] [N]      (default build-test, 15; BENCH_NO_BUILD=1 runs what is built)
# BENCH_CPUS=13,14     runs every process on those cores only (a shared machine: both meet the same load)
# BENCH_BEFORE=<file>  another Parvela (a build before a change) in the same rounds, beside the peer
# BENCH_OUTPUT=null    output to /dev/null; by default it goes through a pipe read to its end, as a
#                      program started from a terminal writes, which is the time its user meets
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
# Each run timed as a process of its own (fork, exec, wait), the two programs in turn: a shell and
# `date` around each run would add the same cost to both and pull the ratio toward 1.
prima=()
[ -z "${BENCH_BEFORE:-}" ] || prima=(-- "$BENCH_BEFORE")
core=()
[ -z "${BENCH_CPUS:-}" ] || core=(taskset -c "$BENCH_CPUS")
uscita=(--pipe)
[ "${BENCH_OUTPUT:-pipe}" != null ] || uscita=()
"${core[@]}" bench/tempi.py -n "$N" "${uscita[@]}" "${prima[@]}" -- "$BUILD_DIR/bin/Parvela" -- "$BUILD_DIR/tests/finestra_nuda"
