#!/usr/bin/env bash
# Benchmark: joins two S-record files of about 50 MB each with mellis, with cat and with srec_cat
# in one run; prints for each the best wall time of a few runs, its CPU time (user + system) and
# its peak memory, and the ratios of mellis to the other two.
# Usage: tools/mellis/bench.sh [path/to/mellis]   (default: a Release build in build-rel, built
# if missing). The files go to $TMPDIR (default /tmp); TMPDIR=/dev/shm leaves the disk out.
set -euo pipefail
cd "$(dirname "$0")/../.."

MELLIS=${1:-build-rel/bin/mellis}
RUNS=${RUNS:-3}
if [ ! -x "$MELLIS" ]; then
  cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DPARVELA_TESTS=OFF >/dev/null
  cmake --build build-rel --target mellis -j "${JOBS:-4}" >/dev/null
  MELLIS=build-rel/bin/mellis
fi
command -v srec_cat >/dev/null || { echo "srec_cat not found (package srecord)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time not found (package time)" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# 0x1500000 bytes at 32 bytes per record give about 50 MB of S-record text; the second file
# sits above the first so that srec_cat can join them without overlap. No record-count (S5)
# records: like the linker's output, and a count would not hold in a joined file.
srec_cat -generate 0x00000000 0x01500000 -random -o "$WORK/a.s20" -disable=data-count
srec_cat -generate 0x02000000 0x03500000 -random -o "$WORK/b.s20" -disable=data-count
calc() { awk "BEGIN { printf \"%.3f\", $1 }"; }
size_mb() { awk -v s="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", s / 1048576 }'; }
echo "inputs: a.s20 $(size_mb "$WORK/a.s20") MB, b.s20 $(size_mb "$WORK/b.s20") MB in $WORK; load: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"

# The run of $RUNS with the best wall time: "wall cpu peak-KiB".
measure() {
  local best="" line wall
  for _ in $(seq "$RUNS"); do
    /usr/bin/time -o "$WORK/time" -f "%e %U %S %M" "$@" >/dev/null 2>&1
    line=$(awk '{ printf "%s %.2f %s", $1, $2 + $3, $4 }' "$WORK/time")
    wall=${line%% *}
    if [ -z "$best" ] || [ "$(calc "$wall < ${best%% *}")" = "1.000" ]; then best=$line; fi
  done
  echo "$best"
}

m=$(measure "$MELLIS" "$WORK/a.s20" "$WORK/b.s20" "$WORK/m.s20" -8)
c=$(measure sh -c 'cat "$1" "$2" > "$3"' cat "$WORK/a.s20" "$WORK/b.s20" "$WORK/c.s20")
s=$(measure srec_cat "$WORK/a.s20" "$WORK/b.s20" -o "$WORK/s.s20")

# The merged output holds the same data as srec_cat's join.
srec_cmp "$WORK/m.s20" "$WORK/s.s20" >/dev/null 2>&1 && same=yes || same=NO
echo "output: mellis $(size_mb "$WORK/m.s20") MB, srec_cat $(size_mb "$WORK/s.s20") MB, same data: $same"
printf '%-9s %8s %8s %10s\n' tool "wall s" "cpu s" "peak MiB"
for row in "mellis $m" "cat $c" "srec_cat $s"; do
  read -r name wall cpu peak <<<"$row"
  printf '%-9s %8.3f %8.2f %10.1f\n' "$name" "$wall" "$cpu" "$(calc "$peak / 1024")"
done
read -r mw mc _ <<<"$m"
read -r cw cc _ <<<"$c"
read -r sw sc _ <<<"$s"
# CPU times below a clock tick are counted as one tick.
tick() { calc "($1 < 0.01) ? 0.01 : $1"; }
echo "mellis / cat:      wall $(calc "$mw / $cw"), cpu $(calc "$(tick "$mc") / $(tick "$cc")")"
echo "mellis / srec_cat: wall $(calc "$mw / $sw"), cpu $(calc "$(tick "$mc") / $(tick "$sc")")"
# The same two beside each other in pairs, as whole processes, timed without a shell around mellis.
bench/tempi.py -n "${PAIRS:-21}" -- "$MELLIS" "$WORK/a.s20" "$WORK/b.s20" "$WORK/m.s20" -8 \
    -- sh -c 'cat "$1" "$2" > "$3"' cat "$WORK/a.s20" "$WORK/b.s20" "$WORK/c.s20"
# Two files of about 30 MB of 16-byte records (more lines for the bytes, and a counter figure for
# each), in pairs with the console thrown away and with it read through a pipe, as a terminal
# or a pipeline reads it.
srec_cat -generate 0x00000000 0x00A00000 -random -o "$WORK/a.s20" -disable=data-count -Output_Block_Size=16
srec_cat -generate 0x02000000 0x02A00000 -random -o "$WORK/b.s20" -disable=data-count -Output_Block_Size=16
echo "16-byte records: a.s20 $(size_mb "$WORK/a.s20") MB, b.s20 $(size_mb "$WORK/b.s20") MB"
for output in "" --pipe; do
  bench/tempi.py $output -n "${PAIRS:-21}" -- "$MELLIS" "$WORK/a.s20" "$WORK/b.s20" "$WORK/m.s20" -8 \
      -- sh -c 'cat "$1" "$2" > "$3"' cat "$WORK/a.s20" "$WORK/b.s20" "$WORK/c.s20"
done
