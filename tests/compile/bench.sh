#!/usr/bin/env bash
# Benchmark: compiles a generated large graphic project (pages full of objects, several languages,
# many pictures) into pages.s20, and times srec_cat writing an S-record file of the same size
# (S2 records of 16 data bytes) from a binary of the image's bytes, in turns in one run; prints the
# min and median of each, and the median of the pairs' ratios, wall and processor time.
# Usage: tests/compile/bench.sh [pages] [languages] [pictures]   (defaults 400 4 200)
set -euo pipefail
cd "$(dirname "$0")/../.."
RUNS=${RUNS:-15}
BUILD=${BUILD_DIR:-build-rel}
[ -f "$BUILD/CMakeCache.txt" ] || cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPARVELA_TESTS=ON >/dev/null
cmake --build "$BUILD" --target bench_compile >/dev/null
command -v srec_cat >/dev/null || { echo "srec_cat not found (package srecord)" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
calc() { awk "BEGIN { printf \"%.3f\", $1 }"; }

# Min and median of a list of times, one a line.
stats() { sort -g | awk '{ t[NR] = $1 } END { m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2; printf "min %.3f s, median %.3f s", t[1], m }'; }

# The compile and srec_cat take turns, so that both see the same load. Processor time (user and
# system) is taken beside the wall time: on a loaded machine it moves far less.
: >"$WORK/compile.t"
: >"$WORK/srec.t"
: >"$WORK/compile.c"
: >"$WORK/srec.c"
TIMEFORMAT='%U %S'
for _ in $(seq "$RUNS"); do
  out=$("$BUILD"/tests/bench_compile "$WORK" "$@")
  echo "$out" | awk '/^compile / { print $2 }' >>"$WORK/compile.t"
  echo "$out" | awk '/^compile-cpu / { print $2 }' >>"$WORK/compile.c"
  t0=$(date +%s.%N)
  { time srec_cat "$WORK/image.bin" -binary -offset 0x100 -o "$WORK/srec.s20" -address-length=3 \
    -obs=16 -disable=header -disable=data-count -disable=exec-start-address >/dev/null 2>&1; } 2>"$WORK/srec.cpu"
  t1=$(date +%s.%N)
  calc "$t1 - $t0" >>"$WORK/srec.t"
  echo >>"$WORK/srec.t"
  awk '{ printf "%.3f\n", $1 + $2 }' "$WORK/srec.cpu" >>"$WORK/srec.c"
done
echo "$out" | grep -v '^compile'
srec_cat "$WORK/pages.s20" -crop 0x100 0x1000000 -o "$WORK/crop.s20" >/dev/null 2>&1
srec_cmp "$WORK/crop.s20" "$WORK/srec.s20" >/dev/null 2>&1 && same=yes || same=NO
echo "srec_cat output $(stat -c %s "$WORK/srec.s20") bytes, same data as the stream: $same"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg), $RUNS runs each"
echo "compile  $(stats <"$WORK/compile.t") (whole compile: layout, pointers, records, file)"
echo "srec_cat $(stats <"$WORK/srec.t") (binary to S-records only)"
echo "processor time: compile $(stats <"$WORK/compile.c"), srec_cat $(stats <"$WORK/srec.c")"
# The median of the runs' own ratios: each pair met the same load.
ratio() { paste "$1" "$2" | awk '$2 > 0 { print $1 / $2 }' | sort -g | awk '{ t[NR] = $1 } END { printf "%.2f", NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'; }
echo "compile / srec_cat, median of the pairs: wall $(ratio "$WORK/compile.t" "$WORK/srec.t") x, processor $(ratio "$WORK/compile.c" "$WORK/srec.c") x"
