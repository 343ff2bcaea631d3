#!/usr/bin/env bash
# Every benchmark of the program, each figure printed beside the peer it is measured against, in one
# run: start-up, tarnac, the page compile, project open, the decoder, typing in the text editor, the
# ladder editor's edits with undo, mellis, the debugger window's poll, the printout and the translation
# import. Not part of the tests: figures depend on the machine and its load, so read the ratios, and run
# it on a quiet machine.
#   bench/run.sh            builds what it needs in a Release build (BUILD_DIR, default build-rel)
#   bench/run.sh ladder     only the ladder editor, on a quiet disk and on a busy one
#   bench/run.sh debugger   only the debugger window, on one core, on two and unpinned (DEBUG_RUNS runs each)
#   bench/run.sh avvio      only the start-up to the first window (BENCH_BEFORE: another Parvela in the same rounds)
#   bench/run.sh traduzione only the translation import (TRADUZIONE_RUNS runs; BEFORE_DIR: another build's
#                           test_text, run in turn with this one's)
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-$PWD/build-rel}
[ -f "$BUILD_DIR/CMakeCache.txt" ] ||
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPARVELA_TESTS=ON >/dev/null
if [ "${1:-}" = ladder ]; then
    cmake --build "$BUILD_DIR" --target ladder_ui_bench >/dev/null
elif [ "${1:-}" = debugger ]; then
    cmake --build "$BUILD_DIR" --target test_debugger_ui parvela-sim >/dev/null
elif [ "${1:-}" = avvio ]; then
    cmake --build "$BUILD_DIR" --target Parvela finestra_nuda >/dev/null
elif [ "${1:-}" = traduzione ]; then
    cmake --build "$BUILD_DIR" --target test_text bench_project >/dev/null
else
    cmake --build "$BUILD_DIR" --target Parvela finestra_nuda tarnac bench_compile bench_project bench_decode \
        bench_text ladder_ui_bench mellis test_debugger_ui parvela-sim bench_stampa test_text >/dev/null
fi
export QT_QPA_PLATFORM=offscreen
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
section() { printf '\n== %s\n' "$1"; }
exe() { if [ -x "$BUILD_DIR/bin/$1" ]; then echo "$BUILD_DIR/bin/$1"; else echo "$BUILD_DIR/tests/$1"; fi; }

# The ladder editor's undo ring writes under TMPDIR: once as it is, once while other programs
# (BUSY_WRITERS, default 3) write large files with a sync each to the same file system.
ladder() {
    section "ladder editor over 2,000 networks: open, walk, edit and paste with undo (quiet disk)"
    "$(exe ladder_ui_bench)" 2>/dev/null
    local n=${BUSY_WRITERS:-3}
    section "the same while $n programs each write and sync 256 MB files one after another beside its undo folder"
    occupati=()
    trap 'kill "${occupati[@]}" 2>/dev/null || true' EXIT
    for ((i = 0; i < n; ++i)); do
        bench/disco-occupato.sh "${TMPDIR:-/tmp}" 300 &
        occupati+=($!)
    done
    sleep 2  # the writers' first files under way
    "$(exe ladder_ui_bench)" 2>/dev/null
    echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
    kill "${occupati[@]}"
    wait "${occupati[@]}"
    trap - EXIT
}
# The window and the simulated terminal share the cores they are given. On one core every pty hop
# wakes its reader where it runs; on two, most hops wake the other core, which on a virtual machine
# costs an interrupt between processors each time: the harness's cost, not the window's. Both
# placements are shown, and a third with every core the script may use, as the scheduler places them
# (an aim that holds "however scheduled" is read on all three), each with the plain C pair beside it,
# which tells the pty's own share.
debugger() {
    local cores=$1
    section "debugger window: 32 rows at 115,200 baud beside the line time, on core(s) $cores"
    for ((i = 0; i < ${DEBUG_RUNS:-5}; ++i)); do
        taskset -c "$cores" "$(exe test_debugger_ui)" --gtest_also_run_disabled_tests \
            --gtest_filter='DebuggerWindowBenchmark.*' 2>/dev/null | grep -E '^(window|bare loop),' || true
    done | awk '{ print } /^window,/ { w[++n] = $0; sub(/.*\(/, "", w[n]); sub(/%.*/, "", w[n]); w[n] += 0 }
        END { for (x = 1; x <= n; ++x) for (y = x + 1; y <= n; ++y) if (w[y] < w[x]) { t = w[x]; w[x] = w[y]; w[y] = t }
              if (n) printf "median of %d runs: window %+.1f%% over the line time\n", n, n % 2 ? w[(n + 1) / 2] : (w[n / 2] + w[n / 2 + 1]) / 2 }'
    echo "the same exchanges between two plain C processes over a pseudo-terminal, on core(s) $cores:"
    taskset -c "$cores" "$BUILD_DIR/pty-hop" sleep sleep 3000 | tail -2
    echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
}
debuggers() {
    cc -O2 -o "$BUILD_DIR/pty-hop" bench/pty-hop.c
    local cores
    read -ra cores < <(python3 -c 'import os; print(*sorted(os.sched_getaffinity(0))[-2:])')
    debugger "${cores[-1]}"
    [ "${#cores[@]}" -lt 2 ] || debugger "${cores[0]},${cores[1]}"
    debugger "$(python3 -c 'import os; print(",".join(map(str, sorted(os.sched_getaffinity(0)))))')"
}
avvio() {
    section "start-up to the first window, beside a bare Qt main window, output through a pipe (as to a terminal) and to /dev/null"
    BENCH_NO_BUILD=1 tests/shell/bench-avvio.sh "$BUILD_DIR" 9
    BENCH_NO_BUILD=1 BENCH_OUTPUT=null tests/shell/bench-avvio.sh "$BUILD_DIR" 9
}
traduzione() {
    section "translation import of one language of that project beside cat of its file"
    local i b
    for ((i = 0; i < ${TRADUZIONE_RUNS:-1}; ++i)); do
        for b in ${BEFORE_DIR:+"$BEFORE_DIR"} "$BUILD_DIR"; do
            [ -z "${BEFORE_DIR:-}" ] || echo "-- $b"
            "$b/tests/test_text" --gtest_also_run_disabled_tests --gtest_filter='*TranslationFileBenchmark*' |
                grep -E "^(load|translation|import)"
        done
    done
}
if [ "${1:-}" = ladder ]; then
    ladder
    exit 0
fi
if [ "${1:-}" = avvio ]; then
    avvio
    exit 0
fi
if [ "${1:-}" = traduzione ]; then
    traduzione
    exit 0
fi
if [ "${1:-}" = debugger ]; then
    debuggers
    exit 0
fi

avvio
section "tarnac beside h8300-hms-as on its output (50,000 and 100,000 lines)"
tools/tarnac/bench.sh 50000 | tail -8
tools/tarnac/bench.sh 100000 | tail -8
section "page compile of the 400-page colour project beside srec_cat framing the same bytes"
tests/compile/bench.sh
section "open and save of the benchmark project beside wc -l on the file"
"$(exe bench_project)"
# As the user waits for it: the whole process that opens the file, and the open on one thread, beside
# one that only reads the file into fresh memory, in rounds; wall and CPU (the open puts its fresh
# memory in place on a second thread and reads the pages' objects on up to four).
section "open of the benchmark project as a whole process (then on one thread) beside reading its file into fresh memory"
APERTURA=$(mktemp -d); "$(exe bench_project)" --write "$APERTURA/grande.vrl" >/dev/null
python3 bench/tempi.py -n 15 -- "$(exe bench_project)" --open "$APERTURA/grande.vrl" -- "$(exe bench_project)" --open1 "$APERTURA/grande.vrl" \
    -- "$(exe bench_project)" --read "$APERTURA/grande.vrl"
rm -rf "$APERTURA"
# Each run compiles, then decodes in the same process: the medians of the runs' decode / compile ratios,
# in wall time and in processor time (every thread's).
decode_pairs() {
    for ((i = 0; i < ${DECODE_RUNS:-15}; ++i)); do "$(exe bench_decode)" "$1"; done | awk -v k="$1" '
        /^(colour|text):/ { ++n; for (i = 1; i <= NF; ++i) { if ($i == "compile" && !(n in c)) c[n] = $(i + 1); if ($i == "decode" && !(n in d)) d[n] = $(i + 1) }
          r[n] = d[n] / c[n]; cc[n] = $(NF - 4); cd[n] = $(NF - 1); q[n] = cd[n] / cc[n]; if ($0 ~ /DIFFERENT/) diff = 1 }
        function med(a,  m, j, t, x, y) { m = 0; for (x in a) t[++m] = a[x]
            for (x = 1; x <= m; ++x) for (y = x + 1; y <= m; ++y) if (t[y] < t[x]) { j = t[x]; t[x] = t[y]; t[y] = j }
            return m % 2 ? t[(m + 1) / 2] : (t[m / 2] + t[m / 2 + 1]) / 2 }
        END { printf "%s, %d runs: decode / compile median: wall %.2f, CPU %.2f; wall ms compile %.1f, decode %.1f; CPU ms compile %.1f, decode %.1f%s\n",
              k, n, med(r), med(q), med(c), med(d), med(cc), med(cd), diff ? "; a recompiled image DIFFERS" : "" }'
}
section "decode of the 400-page colour image beside compiling the same project"
decode_pairs colour
section "the same, the allocator first left as a large project's read leaves it (a project open before the terminal is read)"
BENCH_AFTER_OPEN=1 decode_pairs colour
section "decode of the 400-page text image beside compiling the same project"
decode_pairs text
section "text editor: 10,000 key presses on 40 x 16"
"$(exe bench_text)" 2>/dev/null
ladder
section "mellis beside cat on two 50 MB S-record files, then on two 30 MB files of 16-byte records (console to /dev/null, then through a pipe), all on tmpfs"
TMPDIR=/dev/shm tools/mellis/bench.sh "$BUILD_DIR/bin/mellis" | tail -14
debuggers
section "ladder readers on 1,000,000 networks and symbols"; cmake --build "$BUILD_DIR" --target ladder_bench_lettura >/dev/null && "$(exe ladder_bench_lettura)"
section "printout of the 400-page x 8-language project to PDF, beside the same sheets with one picture for all"
GRANDE=$(mktemp -d); "$(exe bench_project)" --write "$GRANDE/grande.vrl" >/dev/null
# The 150 MB PDF goes to memory where there is a tmpfs: on a disk other programs write to, the
# figure would be the disk's.
PDF_DIR=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
"$(exe bench_stampa)" "$GRANDE/grande.vrl" "$PDF_DIR/stampa.pdf" 2>/dev/null | grep -v "^  message"
rm -rf "$PDF_DIR"
traduzione
rm -rf "$GRANDE"
