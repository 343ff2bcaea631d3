#!/usr/bin/env bash
# Benchmark: merges two S-record files of about 50 MB each with mellis, and joins the same two
# files with srec_cat, in one run; prints the best of a few runs of each and their ratio.
# Usage: tools/mellis/bench.sh [path/to/mellis]   (default: build/bin/mellis, built if missing)
set -euo pipefail
cd "$(dirname "$0")/../.."

MELLIS=${1:-build/bin/mellis}
RUNS=${RUNS:-3}
if [ ! -x "$MELLIS" ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build --target mellis -j 4 >/dev/null
  MELLIS=build/bin/mellis
fi
command -v srec_cat >/dev/null || { echo "srec_cat not found (package srecord)" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# 0x1500000 bytes at 32 bytes per record give about 50 MB of S-record text; the second file
# sits above the first so that srec_cat can join them without overlap. No record-count (S5)
# records: like the linker's output, and a count would not hold in a joined file.
srec_cat -generate 0x00000000 0x01500000 -random -o "$WORK/a.s20" -disable=data-count
srec_cat -generate 0x02000000 0x03500000 -random -o "$WORK/b.s20" -disable=data-count
calc() { awk "BEGIN { printf \"%.3f\", $1 }"; }
size_mb() { awk -v s="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", s / 1048576 }'; }
echo "inputs: a.s20 $(size_mb "$WORK/a.s20") MB, b.s20 $(size_mb "$WORK/b.s20") MB"

# Best wall time of $RUNS runs of a command, in seconds.
best_of() {
  local best="" t0 t1 t
  for _ in $(seq "$RUNS"); do
    t0=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s.%N)
    t=$(calc "$t1 - $t0")
    if [ -z "$best" ] || [ "$(calc "$t < $best")" = "1.000" ]; then best=$t; fi
  done
  echo "$best"
}

t_mellis=$(best_of "$MELLIS" "$WORK/a.s20" "$WORK/b.s20" "$WORK/m.s20" -8)
t_srec=$(best_of srec_cat "$WORK/a.s20" "$WORK/b.s20" -o "$WORK/s.s20")

# The two outputs hold the same data.
srec_cmp "$WORK/m.s20" "$WORK/s.s20" >/dev/null 2>&1 && same=yes || same=NO
echo "output: mellis $(size_mb "$WORK/m.s20") MB, srec_cat $(size_mb "$WORK/s.s20") MB, same data: $same"
printf 'mellis   %.3f s\nsrec_cat %.3f s\nratio    %.3f (mellis / srec_cat)\n' \
  "$t_mellis" "$t_srec" "$(calc "$t_mellis / $t_srec")"
