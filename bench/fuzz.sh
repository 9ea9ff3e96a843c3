#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the installer's fuzz targets with clang, libFuzzer and the address
# and undefined-behaviour sanitizers, and runs each for SECONDS (default 600)
# in parallel. Prints one verdict line per target; exits non-zero when any
# target crashed or a sanitizer reported.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
dir="$top/build/fuzz"
cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DKELVO_SANITIZE=ON -DKELVO_FUZZ=ON \
    -DKELVO_BUILD_TESTS=OFF >/dev/null
cmake --build "$dir" -j 4 --target ScriptReaderFuzz CopyListFuzz setup-script

# Seeds: a script with every kind of entry for the reader, entry texts for
# the copy list.
seeds="$dir/seeds"
mkdir -p "$seeds" "$dir/ScriptReaderFuzz.run/corpus" "$dir/CopyListFuzz.run/corpus"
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
"$dir/setup/tools/setup-script" write "$seeds/manifest" "$dir/ScriptReaderFuzz.run/corpus/seed.scr"
printf '\001DOC.HLP -> .\\HELP\\DOC.HLP' > "$dir/CopyListFuzz.run/corpus/file"
printf 'ALIB.DLL -> ..\\X' > "$dir/CopyListFuzz.run/corpus/system"

pids=()
for target in ScriptReaderFuzz CopyListFuzz; do
    work="$dir/$target.run"
    (cd "$work" && "$dir/setup/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -max_len=8192 \
        corpus > log 2>&1) &
    pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
    target=$([ "$i" -eq 0 ] && echo ScriptReaderFuzz || echo CopyListFuzz)
    log="$dir/$target.run/log"
    if wait "${pids[$i]}" && ! grep -qE 'ERROR: |runtime error:|==[0-9]+==' "$log"; then
        echo "$target: clean, $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs in $seconds s"
    else
        echo "$target: FAILED, see $log"
        status=1
    fi
done
exit $status
