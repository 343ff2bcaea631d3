#!/usr/bin/env bash
# Times .ci/run on a fresh clone of the current branch (its commits only), without the compiler
# cache, as CI runs it; with --run, times ./run.sh to the first window instead (offscreen, the
# program exits once its window is up: PARVELA_EXIT_AFTER_START).
#   scripts/time-fresh-clone.sh [--run] [CPU list for taskset, e.g. 0,1]
# PARVELA_TIMING_REF=<commit> times that commit instead of the branch's last (a pair of runs, before
# and after a change, side by side); PARVELA_TIMING_DIR=<folder> keeps two runs apart.
# Prints the wall and CPU time and the load average seen during the run (a shared machine's load
# changes the figure a lot), keeps the build's per-target times (ninja_log) and the tests' times
# (test-costs.txt) beside the log, then deletes the clone: a sanitizer build takes several gigabytes.
set -euo pipefail
cd "$(dirname "$0")/.."
SRC=$PWD
BRANCH=$(git rev-parse --abbrev-ref HEAD)
WORK=${PARVELA_TIMING_DIR:-$SRC/.timing}
MODE=test
if [ "${1:-}" = "--run" ]; then
  MODE=run
  shift
fi
CPUS=${1:-}
LOADPID=
BUILD_DIR=build-test
RUN=(.ci/run)
if [ "$MODE" = run ]; then
  BUILD_DIR=build
  RUN=(env PARVELA_EXIT_AFTER_START=1 QT_QPA_PLATFORM=offscreen ./run.sh)
fi
if [ -n "$CPUS" ]; then RUN=(taskset -c "$CPUS" "${RUN[@]}"); fi

rm -rf "$WORK"
mkdir -p "$WORK"
trap 'kill "$LOADPID" 2>/dev/null || true; rm -rf "$WORK/clone"' EXIT
git clone -q --branch "$BRANCH" "$SRC" "$WORK/clone"
if [ -n "${PARVELA_TIMING_REF:-}" ]; then git -C "$WORK/clone" checkout -q "$PARVELA_TIMING_REF"; fi
( while true; do cut -d' ' -f1 /proc/loadavg >>"$WORK/load"; sleep 15; done ) &
LOADPID=$!

cd "$WORK/clone"
status=0
env -u CMAKE_CXX_COMPILER_LAUNCHER -u CMAKE_C_COMPILER_LAUNCHER \
  /usr/bin/time -f "%e s wall, %U s user, %S s system" -o "$WORK/time" "${RUN[@]}" \
  >"$WORK/log" 2>&1 || status=$?
kill "$LOADPID" 2>/dev/null || true
cp "$BUILD_DIR/.ninja_log" "$WORK/ninja_log" 2>/dev/null || true
cp "$BUILD_DIR/Testing/Temporary/CTestCostData.txt" "$WORK/test-costs.txt" 2>/dev/null || true
echo "exit status $status (log: $WORK/log)"
cat "$WORK/time"
sort -n "$WORK/load" | awk '{v[NR]=$1} END {if (NR) printf "load average: min %s, median %s, max %s\n", v[1], v[int((NR+1)/2)], v[NR]}'
grep -E "Total Test time|tests passed" "$WORK/log" || true
exit "$status"
