#!/usr/bin/env bash
# Benchmark: compiles a generated 100,000-line instruction list with an optimised tarnac and, in
# the same run, assembles tarnac's output with h8300-hms-as, several times in turn.
# Usage: tools/tarnac/bench.sh [lines] [work folder] [runs]   (BUILD_DIR: the Release build, default
# build-rel; runs: 5 unless given; BENCH_NO_BUILD=1 runs what is built). Prints the minimum and the median of each and their ratios.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
lines=${1:-100000}
work=${2:-${TMPDIR:-/tmp}/tarnac-bench}
runs=${3:-5}
build=${BUILD_DIR:-$root/build-rel}
mkdir -p "$work"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
[ -n "${BENCH_NO_BUILD:-}" ] || cmake --build "$build" --target tarnac >/dev/null
cp "$build/bin/tarnac" "$work/tarnac"
cp "$here/../../tests/data/tarnac/plc_equ.asm" "$work/"

# A repeating block of ten instructions of the common kinds; labels are kept unique.
awk -v n="$lines" 'BEGIN {
  body = n - 3
  for (i = 0; i < body; ++i) {
    k = int(i / 10); r = i % 10; b = k % 2000
    if (r == 0) print "    ld inp_" b
    else if (r == 1) print "    and_not flag_" (b + 1)
    else if (r == 2) print "    or key_" (b % 64)
    else if (r == 3) print "    out out_" b "   ; result " k
    else if (r == 4) print "    mov data_" (b % 500) " data_" (b % 500 + 1)
    else if (r == 5) print "    add #" k " data_" (b % 500)
    else if (r == 6) print "    tim " (b % 64) " #100"
    else if (r == 7) print "    cmp data_1 data_" (b % 500)
    else if (r == 8) print "    jnz lab_" k
    else print "    lbl lab_" k
  }
  print "    end"; print "    sbr initialize"; print "    endsbr"
}' > "$work/plc.plc"

cd "$work"
echo "source: $(wc -l < plc.plc) lines, $(wc -c < plc.plc) bytes; $runs runs each, in turn; load: $(cut -d' ' -f1-3 /proc/loadavg)"
: > tarnac.times
: > as.times
now() { date +%s%N; }
for _ in $(seq "$runs"); do
  t0=$(now)
  ./tarnac plc.plc > /dev/null
  t1=$(now)
  as_status=0
  h8300-hms-as -o plc.o plc.asm 2> as.log || as_status=$?
  t2=$(now)
  echo $((t1 - t0)) >> tarnac.times
  echo $((t2 - t1)) >> as.times
done
# COFF keeps the relocation count of a section in 16 bits, and the assembler emits a relaxation
# record for nearly every line; a very large program fails only when the object is written.
if [ "$as_status" -ne 0 ]; then echo "h8300-hms-as exit status $as_status: $(head -c 300 as.log)"; fi
echo "result: $(cat tarnac.err)"
echo "output: $(wc -l < plc.asm) lines, $(wc -c < plc.asm) bytes"
# Minimum and median of a column of nanoseconds, in seconds.
figures() { sort -n "$1" | awk '{a[NR] = $1} END {printf "%.3f %.3f\n", a[1] / 1e9, a[int((NR + 1) / 2)] / 1e9}'; }
read -r tmin tmed < <(figures tarnac.times)
read -r amin amed < <(figures as.times)
awk -v tmin="$tmin" -v tmed="$tmed" -v amin="$amin" -v amed="$amed" 'BEGIN {
  printf "tarnac:          min %.3f s, median %.3f s\n", tmin, tmed
  printf "h8300-hms-as:    min %.3f s, median %.3f s\n", amin, amed
  printf "ratio tarnac/as: min %.2f, median %.2f\n", tmin / amin, tmed / amed
}'
# The same two in pairs as whole processes, with no shell and no clock program in the timed span
# (the figures above count a start of date in each).
# The pairs need both to succeed: an assembler that refused the program is no peer to time.
if [ "$as_status" -eq 0 ]; then
  "$root/bench/tempi.py" -n "${PAIRS:-21}" -- ./tarnac plc.plc -- h8300-hms-as -o plc.o plc.asm
else
  echo "pairs: left out, the assembler refuses a program this large"
fi
