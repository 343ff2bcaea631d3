#!/usr/bin/env bash
# Fuzzes the readers of outside files with libFuzzer under AddressSanitizer and UBSan: the project
# file (and its compile), a received page image, the translation file, the catalogue, the EEPROM
# dump, the ladder program and its symbols (mellis's inputs: tools/mellis/fuzz.sh).
# Usage: tools/fuzz/fuzz.sh <reader> [seconds] [work folder] [jobs]   (clang++ 16 or later in $CXX)
#   reader: progetto | compila | s20 | testi | catalogo | eeprom | ladder
# PARVELA_FUZZ_LIB names a folder for the instrumented library build (default: under the work folder).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
reader=${1:?reader}
seconds=${2:-300}
work=${3:-${TMPDIR:-/tmp}/parvela-fuzz}
jobs=${4:-1}
# clang 16 or later: the code captures structured bindings in lambdas.
cxx=${CXX:-clang++}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-sanitize=alignment"
mkdir -p "$work/$reader/corpus"
# The editor's logic library, instrumented once, for every other reader.
lib=${PARVELA_FUZZ_LIB:-$work/build}
if [ ! -f "$lib/build.ninja" ]; then
  cmake -S "$root" -B "$lib" -G Ninja -DCMAKE_CXX_COMPILER=$cxx -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS="$flags" -DPARVELA_SANITIZE=OFF \
    -DPARVELA_TESTS=OFF -DPARVELA_EXTRAS=OFF -DPARVELA_UNITY=ON >/dev/null
fi
ninja -C "$lib" -j3 parvela_logic >/dev/null
case $reader in
  progetto) src=FuzzProgetto.cpp; cp "$root"/tests/data/project/*.vrl "$work/$reader/corpus/" ;;
  compila) src=FuzzCompila.cpp; cp "$root"/tests/data/project/*.vrl "$work/$reader/corpus/" ;;
  s20) src=FuzzS20.cpp; cp "$root"/tests/data/compile/golden/*.s20 "$work/$reader/corpus/" ;;
  catalogo) src=FuzzCatalogo.cpp; cp "$root"/tests/data/catalogue/Parvela.cfg "$work/$reader/corpus/" ;;
  eeprom) src=FuzzEEprom.cpp
    printf 'MODEL=QO_660S\r\nProject\r\nDate: 01/01/2000\r\nEEprom: 24C16\r\nBYTE\r\n\r\nBYTE 00000[dec]= A5 h\r\nBYTE 00001[dec]= 5A h\r\n\r\nEND\r\n' > "$work/$reader/corpus/dump" ;;
  testi) src=FuzzTesti.cpp ;;
  ladder) src=FuzzLadder.cpp; cp "$root"/tests/data/ladder/*.lad "$work/$reader/corpus/" ;;
  *) echo "unknown reader $reader" >&2; exit 2 ;;
esac
$cxx -std=c++20 -O1 -g $flags -fsanitize=fuzzer -I"$root/src" -DPARVELA_TEST_DATA="\"$root/tests/data\"" "$here/$src" \
  "$root/tests/compile/Fixture.cpp" -Wl,--start-group "$lib"/src/libparvela_logic.a -Wl,--end-group -pthread -o "$work/$reader/fuzz"
if [ "$reader" = testi ]; then PARVELA_FUZZ_SEMI="$work/$reader/corpus" "$work/$reader/fuzz"; fi
cd "$work/$reader"
parallel=()
if [ "$jobs" -gt 1 ]; then parallel=(-jobs="$jobs" -workers="$jobs"); fi
./fuzz -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
  "${parallel[@]}" corpus 2>&1 | tail -25
