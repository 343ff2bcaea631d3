#!/usr/bin/env bash
# Times .ci/run on a fresh clone of the current branch (its commits only), without the compiler
# cache, as CI runs it.
#   scripts/time-fresh-clone.sh [CPU list for taskset, e.g. 0,1]
# Prints the wall and CPU time and the load average seen during the run (a shared machine's load
# changes the figure a lot), then deletes the clone: a sanitizer build takes several gigabytes.
set -euo pipefail
cd "$(dirname "$0")/.."
SRC=$PWD
BRANCH=$(git rev-parse --abbrev-ref HEAD)
WORK=${PARVELA_TIMING_DIR:-$SRC/.timing}
CPUS=${1:-}
LOADPID=

rm -rf "$WORK"
mkdir -p "$WORK"
trap 'kill "$LOADPID" 2>/dev/null || true; rm -rf "$WORK/clone"' EXIT
git clone -q --branch "$BRANCH" "$SRC" "$WORK/clone"
( while true; do cut -d' ' -f1 /proc/loadavg >>"$WORK/load"; sleep 15; done ) &
LOADPID=$!

RUN=(.ci/run)
if [ -n "$CPUS" ]; then RUN=(taskset -c "$CPUS" .ci/run); fi
cd "$WORK/clone"
status=0
env -u CMAKE_CXX_COMPILER_LAUNCHER -u CMAKE_C_COMPILER_LAUNCHER \
  /usr/bin/time -f "%e s wall, %U s user, %S s system" -o "$WORK/time" "${RUN[@]}" \
  >"$WORK/log" 2>&1 || status=$?
kill "$LOADPID" 2>/dev/null || true
echo "exit status $status (log: $WORK/log)"
cat "$WORK/time"
sort -n "$WORK/load" | awk '{v[NR]=$1} END {if (NR) printf "load average: min %s, median %s, max %s\n", v[1], v[int((NR+1)/2)], v[NR]}'
grep -E "Total Test time|tests passed" "$WORK/log" || true
exit "$status"
