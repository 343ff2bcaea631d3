#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

BUILD_DIR=${PARVELA_TEST_BUILD_DIR:-build-test}
JOBS=$(nproc)

# The code under test at -Og: a third less compile time than -O1 with the sanitizers, and the suite
# ran as fast (the test code itself is built at -O0). The libraries are compiled in unity batches:
# a full build compiles the headers' inline functions once per batch instead of once per file. The
# test code goes without line tables (a tenth of its compile): assertions name their own lines.
cmake -S . -B "$BUILD_DIR" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-Og -g1" \
  -DPARVELA_SANITIZE=ON \
  -DPARVELA_TESTS=ON \
  -DPARVELA_EXTRAS=OFF \
  -DPARVELA_UNITY=ON \
  -DPARVELA_TEST_LINES=OFF
cmake --build "$BUILD_DIR" -j "$JOBS"

export QT_QPA_PLATFORM=offscreen
# The leak checker's record of threads' dynamic TLS blocks (intercept_tls_get_addr) can hold a bogus
# block for a library the printer support loads, and its scan at exit then crashes after every test
# has passed, as the code's layout happens to fall; the leak check itself stays on.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

SOURCE_DIR=$PWD
# The tests make and delete tens of thousands of files (program folders, projects, unpacked
# archives): on a memory file system they take an eighth less processor time (a quarter less system
# time) than on a disk. Only where one is at hand with room to spare (a container's default one is
# 64 MB), and unless TMPDIR is set already.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] &&
   [ "$(df -Pk /dev/shm | awk 'NR == 2 { print $4 }')" -gt $((2 * 1024 * 1024)) ]; then
  TEST_TMP=$(mktemp -d /dev/shm/parvela-test.XXXXXX)
  chmod 1777 "$TEST_TMP"  # as /tmp: a test run as root drops to another user inside it
  trap 'rm -rf "$TEST_TMP"' EXIT
  export TMPDIR=$TEST_TMP
fi
cd "$BUILD_DIR"
# A fresh build has no test times yet: start from the recorded ones, so that the longest tests
# start first instead of ending the run alone.
if [ ! -f Testing/Temporary/CTestCostData.txt ]; then
  mkdir -p Testing/Temporary
  cp "$SOURCE_DIR/tests/support/ctest-costs.txt" Testing/Temporary/CTestCostData.txt
fi
# Twice as many tests as cores, and six more: many tests wait on the simulated terminal's line or
# on a time-out with the processor idle (the port tests use a tenth of their time). On 5 cores the
# suite took 65-69 s at two or three tests a core against 109-138 s at one, for a tenth more
# processor time. The longest first are mostly such waiting tests, so on a few cores the first
# minutes left the processors half idle: on 2 cores six at a time took 281 s against 320 s at four,
# and run again one after another on a loaded machine, six took 242 s, eight 223 s and ten 197 s,
# for no more processor time.
# What bounds them is memory: the windowed tests take a few hundred megabytes each (ten at a time
# peaked at 5 GB), so no more tests than half-gigabytes available, in the machine or in this
# container's share of it.
TEST_JOBS=$((2 * JOBS + 6))
MEM_KB=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)
CGROUP_MAX=$(cat /sys/fs/cgroup/memory.max 2>/dev/null || true)
if [[ "$CGROUP_MAX" =~ ^[0-9]+$ ]] && { [ -z "$MEM_KB" ] || [ $((CGROUP_MAX / 1024)) -lt "$MEM_KB" ]; }; then
  MEM_KB=$((CGROUP_MAX / 1024))
fi
if [[ "$MEM_KB" =~ ^[0-9]+$ ]]; then
  MEM_JOBS=$((MEM_KB / (512 * 1024)))
  if [ "$MEM_JOBS" -lt "$TEST_JOBS" ]; then TEST_JOBS=$MEM_JOBS; fi
  if [ "$TEST_JOBS" -lt "$JOBS" ]; then TEST_JOBS=$JOBS; fi
fi
ctest --output-on-failure -j "$TEST_JOBS" --timeout 600
