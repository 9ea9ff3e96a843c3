#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Rescan This Directory on a 4,000,000-file tree: a 4m tree from make-tree
# with a 100k tree inside it ("extra"), so that it holds a directory of about
# 10,000 files (extra/top0: 10,110) beside ones of about 100,000 (top0:
# 101,010). bench-rescan times the full scan and the two rescans spliced into
# the table; du -s on the same directories, in the same run, is the peer.
#
#   bench/rescan.sh
#     KELVO_BENCH_DIR=DIR     where the tree is made and kept between runs
#                             (default ${TMPDIR:-/tmp}/kelvo-bench)
#     KELVO_BENCH_BUILD=DIR   the build tree (default build/bench, as run.sh)
#     KELVO_BENCH_RUNS=N      rounds, the median is shown (default 3)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${KELVO_BENCH_RUNS:-3}
build=${KELVO_BENCH_BUILD:-$top/build/bench}
trees=${KELVO_BENCH_DIR:-${TMPDIR:-/tmp}/kelvo-bench}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKELVO_BUILD_TESTS=OFF \
        -DKELVO_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$build" -j 4 --target make-tree bench-rescan >/dev/null
dir="$trees/4m-rescan"
if [ ! -d "$dir" ]; then
    mkdir -p "$trees"
    rm -rf "$dir.partial"
    echo "making the tree in $dir" >&2
    "$build/bench/make-tree" --shape=4m "$dir.partial"
    "$build/bench/make-tree" --shape=100k "$dir.partial/extra"
    mv "$dir.partial" "$dir"
fi
# The median of the wall-clock milliseconds of runs rounds of a command.
median_ms() {
    local times=()
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null
        end=$(date +%s%N)
        times+=($(((end - start) / 1000000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}
"$build/bench/bench-rescan" "$dir" "$runs"
for sub in extra/top0 top0; do
    echo "du -s $dir/$sub: $(median_ms du -s "$dir/$sub") ms"
done
echo "du -s $dir: $(median_ms du -s "$dir") ms"
