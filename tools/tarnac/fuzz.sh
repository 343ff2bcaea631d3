#!/usr/bin/env bash
# Fuzzes the source reader and compiler with libFuzzer under AddressSanitizer and UBSan.
# Usage: tools/tarnac/fuzz.sh [seconds] [work folder]   (needs clang++)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-300}
work=${2:-${TMPDIR:-/tmp}/tarnac-fuzz}
mkdir -p "$work/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$here" -I"$here/../../src" "$here"/fuzz.cpp "$here"/Tables.cpp "$here"/Source.cpp "$here"/Operands.cpp \
  "$here"/CodeGen.cpp "$here"/Emitters.cpp "$here"/Driver.cpp "$here/../../src/common/Testo.cpp" \
  "$here/../../src/common/FileEsterno.cpp" "$here/../../src/platform/FileAtomico.cpp" \
  "$here/../../src/platform/FileRegolare.cpp" "$here/../../src/platform/CrescitaMemoria.cpp" -o "$work/tarnac_fuzz"
# Seeds: the test programs, so the fuzzer starts from valid instructions.
for f in "$here"/../../tests/data/tarnac/*.plc; do cp "$f" "$work/corpus/"; done
printf 'inp_3=start\n\x01    ld start\n    mov #"ab" data_20003\n    end\n' > "$work/corpus/symbols"
cd "$work"
./tarnac_fuzz -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 corpus 2>&1 | tail -25
