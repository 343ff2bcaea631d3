#!/usr/bin/env bash
# Fuzzes the merge of two inputs with libFuzzer under AddressSanitizer and UBSan.
# Usage: tools/mellis/fuzz.sh [seconds] [work folder]   (needs clang++)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-300}
work=${2:-${TMPDIR:-/tmp}/mellis-fuzz}
mkdir -p "$work/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$here" \
  -I"$here/../../src" "$here"/fuzz.cpp "$here"/Record.cpp "$here"/Merge.cpp -pthread -o "$work/mellis_fuzz"
# Seeds: the test images, each merged with a second one (options byte, first, 0x01, second).
for a in first second s3_block s3_unaligned resize two_terms; do
  { printf 'A'; cat "$here/../../tests/data/mellis/$a.s20"; printf '\x01'; cat "$here/../../tests/data/mellis/second.s20"; } \
    > "$work/corpus/$a"
done
cd "$work"
./mellis_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=20 -print_final_stats=1 corpus 2>&1 | tail -25
