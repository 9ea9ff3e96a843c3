#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets of the installer and of the export reader with
# clang, libFuzzer and the address and undefined-behaviour sanitizers, and
# runs each for SECONDS (default 600) in parallel. Prints one verdict line per target; exits non-zero when any
# target crashed or a sanitizer reported.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
dir="$top/build/fuzz"
cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DKELVO_SANITIZE=ON -DKELVO_FUZZ=ON \
    -DKELVO_BUILD_TESTS=OFF >/dev/null
targets=(ScriptReaderFuzz CopyListFuzz ImportFuzz)
cmake --build "$dir" -j 4 --target "${targets[@]}" setup-script

# Seeds: a script with every kind of entry for the reader, entry texts for
# the copy list, an export with every kind of entry for the export reader.
seeds="$dir/seeds"
mkdir -p "$seeds"
for target in "${targets[@]}"; do mkdir -p "$dir/$target.run/corpus"; done
cat > "$seeds/manifest" <<'MANIFEST'
product = Viewer
version = 2.0
install-dir = /opt/viewer
required-space = 1048576
notes-file = Notes.txt
config-command = ./configure --first
entry 0x01 APP.EXE -> .\APP.EXE
entry 0x11 DOC.HLP -> .\HELP\DOC.HLP
entry 0x41 LIB.DLL -> X
entry 0x30 ./post-install --quiet
entry 0x00 never
MANIFEST
"$dir/setup/tools/quillan-setup-script" write "$seeds/manifest" "$dir/ScriptReaderFuzz.run/corpus/seed.scr"
printf '\001DOC.HLP -> .\\HELP\\DOC.HLP' > "$dir/CopyListFuzz.run/corpus/file"
printf 'ALIB.DLL -> ..\\X' > "$dir/CopyListFuzz.run/corpus/system"
cat > "$dir/ImportFuzz.run/corpus/export" <<'EXPORT'
[1,2,{"progname":"ncdu","progver":"1.18","timestamp":1700000000},
[{"name":"/srv","asize":4096,"dsize":4096,"dev":65024},
{"name":"fifo","notreg":true},
{"name":"f\u00e9","asize":1000,"dsize":4096},
{"name":"skip","asize":9,"excluded":"pattern"},
[{"name":"a","asize":4096,"read_error":true},
{"name":"hard","asize":5000,"dsize":8192,"ino":10959652,"hlnkc":true,"nlink":2}],
[{"name":"empty","asize":4096,"dsize":4096}]]]
EXPORT

pids=()
# The folder of each target's program.
program() { [ "$1" = ImportFuzz ] && echo "$dir/kelvo/fuzz/$1" || echo "$dir/setup/fuzz/$1"; }
for target in "${targets[@]}"; do
    work="$dir/$target.run"
    (cd "$work" && "$(program "$target")" -max_total_time="$seconds" -print_final_stats=1 -max_len=8192 \
        corpus > log 2>&1) &
    pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
    target=${targets[$i]}
    log="$dir/$target.run/log"
    if wait "${pids[$i]}" && ! grep -qE 'ERROR: |runtime error:|==[0-9]+==' "$log"; then
        echo "$target: clean, $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs in $seconds s"
    else
        echo "$target: FAILED, see $log"
        status=1
    fi
done
exit $status
