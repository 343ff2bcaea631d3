#!/usr/bin/env bash
# A busy disk for the benchmarks: another program writing large files, each synced to the disk before
# the next, in a folder of its own under FOLDER (so on FOLDER's file system), for at most SECONDS.
# One file of SIZE_MB (default 256) exists at a time; the folder goes when the time is up or when
# the script is stopped (TERM or INT), and the last line says how much was written.
#   bench/disco-occupato.sh FOLDER SECONDS [SIZE_MB]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 FOLDER SECONDS [SIZE_MB]" >&2; exit 2; }
limite=$2
mb=${3:-256}
dir=$(mktemp -d "$1/busy-disk.XXXXXX")
dd_pid=
file=0
inizio=$SECONDS
fine() {
    if [ -n "$dd_pid" ]; then kill "$dd_pid" 2>/dev/null || true; wait "$dd_pid" 2>/dev/null || true; fi
    rm -rf "$dir"
    s=$((SECONDS - inizio))
    echo "busy disk: $file files of $mb MB written and synced in ${s} s ($((file * mb / (s > 0 ? s : 1))) MB/s)"
}
trap 'fine; exit 0' TERM INT
while ((SECONDS - inizio < limite)); do
    # In the background, so that a stop does not wait for a whole file.
    dd if=/dev/zero of="$dir/file" bs=1M count="$mb" conv=fsync status=none &
    dd_pid=$!
    wait "$dd_pid"
    dd_pid=
    rm -f "$dir/file"
    file=$((file + 1))
done
fine
