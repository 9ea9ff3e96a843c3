#!/usr/bin/env bash
# Benchmarks, all in one run: the scan of kelvo-report against du, ncdu and
# gdu on a synthetic tree (about 20,000 directories, 200,000 files) and on
# /usr, warm cache, median of several runs each; the three orderings on
# 1,000,000 records against std::sort of the same keys; the table's memory.
#
#   bench/run.sh            (KELVO_BENCH_RUNS=N for N timed runs, default 7;
#                            KELVO_BENCH_TREE=DIR for where the tree is made)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/tools/deps.sh"
kelvo_ensure_packages "${KELVO_PACKAGES[@]}"

runs=${KELVO_BENCH_RUNS:-7}
build="$top/build/bench"
tree=${KELVO_BENCH_TREE:-${TMPDIR:-/tmp}/kelvo-bench-tree}

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKELVO_BUILD_TESTS=OFF -DKELVO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j 8 --target kelvo-report make-tree bench-orderings bench-table-memory \
    >/dev/null
report="$build/kelvo/report/kelvo-report"

if [ ! -d "$tree" ]; then
    echo "making the synthetic tree in $tree"
    "$build/bench/make-tree" "$tree"
fi

# elapsed_ns CMD...: one run's wall time in nanoseconds.
elapsed_ns() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 </dev/null
    end=$(date +%s%N)
    echo $((end - start))
}

# median FILE: the median of the nanosecond figures in FILE, in seconds.
median() { sort -n "$1" | awk '{ t[NR] = $1 } END { printf "%.4f", t[int((NR + 1) / 2)] / 1e9 }'; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

scan_figures() { # PATH LABEL
    local path=$1 label=$2 dirs i name t
    dirs=$("$report" --raw "$path" | wc -l)
    local -A cmds=(
        [kelvo]="$report --raw $path"
        [du]="du -s -b --apparent-size $path"
        [ncdu]="ncdu -o /dev/null $path"
        [gdu]="gdu -n -p $path"
        [gdu1]="taskset -c 0 gdu -n -p $path"
    )
    local names=(kelvo du ncdu gdu gdu1)
    local times
    times=$(mktemp -d)
    # A warm-up round, then rounds that run every program once in turn, so
    # that a change in the machine's load falls on all of them alike.
    for ((i = 0; i <= runs; i++)); do
        for name in "${names[@]}"; do
            # shellcheck disable=SC2086 # the commands are split on purpose
            t=$(elapsed_ns ${cmds[$name]})
            [ "$i" -gt 0 ] && echo "$t" >>"$times/$name"
        done
    done
    local -A m
    for name in "${names[@]}"; do
        m[$name]=$(median "$times/$name")
    done
    rm -r "$times"
    echo
    echo "== scan of $label ($path, $dirs directories), median of $runs warm runs"
    printf '%-34s %9s s\n' "kelvo-report --raw" "${m[kelvo]}"
    printf '%-34s %9s s   kelvo/du    %s\n' "du -s -b --apparent-size" "${m[du]}" "$(ratio "${m[kelvo]}" "${m[du]}")"
    printf '%-34s %9s s   kelvo/ncdu  %s\n' "ncdu -o /dev/null" "${m[ncdu]}" "$(ratio "${m[kelvo]}" "${m[ncdu]}")"
    printf '%-34s %9s s   kelvo/gdu   %s\n' "gdu -n -p (all cores)" "${m[gdu]}" "$(ratio "${m[kelvo]}" "${m[gdu]}")"
    printf '%-34s %9s s   kelvo/gdu1  %s\n' "taskset -c 0 gdu -n -p" "${m[gdu1]}" "$(ratio "${m[kelvo]}" "${m[gdu1]}")"
}

scan_figures "$tree" "the synthetic tree"
scan_figures /usr "/usr"

echo
echo "== orderings of 1,000,000 records against std::sort of the same keys"
"$build/bench/bench-orderings" --benchmark_format=csv --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true 2>/dev/null |
    awk -F, '$1 ~ /_median"?$/ { gsub(/"/, "", $1); sub(/_median$/, "", $1); t[$1] = $3 }
        END {
            split("SortByName:StdSortPaths SortBySizeDown:StdSortSizesDown SortBySizeUp:StdSortSizesUp", pairs, " ")
            for (i = 1; i <= 3; i++) {
                split(pairs[i], p, ":")
                printf "%-16s %8.1f ms   %-16s %8.1f ms   ratio %.2f (target <= 3)\n",
                       p[1], t[p[1]], p[2], t[p[2]], t[p[1]] / t[p[2]]
            }
        }'

echo
echo "== table memory"
"$build/bench/bench-table-memory"
