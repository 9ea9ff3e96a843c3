#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installing 1 GB in 1,000 files through the install engine against
# `cp -r --reflink=never` of the same files, in the same run, on the same
# file system, each run starting from the same state. Three alternating
# rounds (ROUNDS=n for more); prints the median of each and the
# ratio (target: engine / cp <= 1.2).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
files=${FILES:-1000}
bytes=${BYTES:-1000000}
rounds=${ROUNDS:-3}
dir="$top/build/bench-release"
work=${WORK:-$top/build/bench-install}

cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DKELVO_BUILD_TESTS=OFF -DKELVO_BUILD_BENCH=ON >/dev/null
cmake --build "$dir" -j 8 --target setup_install_bench >/dev/null
bench="$dir/bench/setup/setup_install_bench"

mkdir -p "$work/dist"
if [ "$(find "$work/dist" -type f | wc -l)" -ne "$files" ]; then
    rm -rf "$work/dist" && mkdir -p "$work/dist"
    echo "making $files files of $bytes bytes in $work/dist"
    for i in $(seq -w 1 "$files"); do
        head -c "$bytes" /dev/urandom > "$work/dist/file$i.bin"
    done
fi
cat "$work"/dist/* > /dev/null # both start from a warm cache
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" # the record goes here

now() { date +%s.%N; }
cp_times=() engine_times=()
for round in $(seq 1 "$rounds"); do
    # Each run starts from the same state: only the distribution on disk,
    # nothing waiting to be written back.
    rm -rf "$work/cp" "$work/engine"
    sync
    start=$(now)
    cp -r --reflink=never "$work/dist" "$work/cp"
    cp_times+=("$(awk -v a="$(now)" -v b="$start" 'BEGIN {printf "%.3f", a - b}')")
    rm -rf "$work/cp"
    sync
    engine_times+=("$("$bench" "$work/dist" "$work/engine")")
    diff -r -q "$work/dist" "$work/engine" >/dev/null || { echo "engine copy differs"; exit 1; }
    echo "round $round: cp ${cp_times[-1]} s, engine ${engine_times[-1]} s"
done
rm -rf "$work/cp" "$work/engine"

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
cp_median=$(median "${cp_times[@]}")
engine_median=$(median "${engine_times[@]}")
echo "files: $files x $bytes bytes"
echo "cp -r --reflink=never: $cp_median s (median of $rounds)"
echo "install engine:        $engine_median s (median of $rounds)"
echo "ratio engine / cp:     $(awk -v a="$engine_median" -v b="$cp_median" 'BEGIN {printf "%.3f", a / b}')"
