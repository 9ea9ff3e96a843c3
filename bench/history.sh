#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The scan history on the command line: kelvo-report --raw on TREE (default
# threads) beside the same run with --save into a fresh store, with --save
# into a store that holds one scan of TREE already, and with --compare
# against the two saved, in interleaved rounds so that the machine's noise
# falls on all alike. It prints the median of each, the median of each
# round's extra time as a share of that round's plain run, and the store's
# bytes a directory for the first scan (beyond the names' bytes) and for a
# further one. With more than one REPORT (another build, say) each round
# runs them all, in turns that swap each round, and each gets its table.
#
#   bench/history.sh REPORT TREE [REPORT...]
#     KELVO_BENCH_RUNS=N   timed rounds after the warm-up round (default 7)
set -euo pipefail
tree=$2
reports=("$1" "${@:3}")
runs=${KELVO_BENCH_RUNS:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# elapsed_ns CMD...: one run's wall time in nanoseconds; a failed run ends
# the benchmark, since its time would mean nothing.
elapsed_ns() {
    local start end
    start=$(date +%s%N)
    if ! "$@" >/dev/null 2>"$work/err" </dev/null; then
        echo "failed: $* ($(cat "$work/err"))" >&2
        exit 1
    fi
    end=$(date +%s%N)
    echo $((end - start))
}

file_bytes() { stat -c %s "$1"; }

# one_round REPORT STORE: the four runs of REPORT and the store's bytes.
one_round() {
    local report=$1 store=$2 plain first first_bytes further further_bytes compare
    rm -f "$store" "$store-wal" "$store-shm"
    plain=$(elapsed_ns "$report" --raw "$tree")
    first=$(elapsed_ns "$report" --raw --save --history-file="$store" "$tree")
    first_bytes=$(file_bytes "$store")
    further=$(elapsed_ns "$report" --raw --save --history-file="$store" "$tree")
    further_bytes=$(($(file_bytes "$store") - first_bytes))
    compare=$(elapsed_ns "$report" --raw --compare --history-file="$store" "$tree")
    echo "$plain $first $further $compare $first_bytes $further_bytes"
}

for ((i = 0; i < ${#reports[@]}; i++)); do : >"$work/rounds$i"; done
for ((round = 0; round <= runs; round++)); do
    for ((k = 0; k < ${#reports[@]}; k++)); do
        i=$(((k + round) % ${#reports[@]}))
        line=$(one_round "${reports[$i]}" "$work/h$i.sqlite")
        # The first round warms the cache and is not counted.
        [ "$round" -eq 0 ] || echo "$line" >>"$work/rounds$i"
    done
done

for ((i = 0; i < ${#reports[@]}; i++)); do
    [ "${#reports[@]}" -eq 1 ] || echo "${reports[$i]}:"
    python3 - "$work/h$i.sqlite" "$work/rounds$i" "$runs" "$tree" <<'PY'
import sqlite3, statistics, sys
store, rounds, runs, tree = sys.argv[1:]
db = sqlite3.connect(store)
dirs, = db.execute("SELECT directories FROM scan ORDER BY id LIMIT 1").fetchone()
names, = db.execute("SELECT sum(length(name)) FROM dir").fetchone()
rows = [list(map(int, line.split())) for line in open(rounds)]
med = lambda i: statistics.median(r[i] for r in rows)
share = lambda i: statistics.median((r[i] - r[0]) / r[0] for r in rows)
print(f"{tree}: {dirs:,} directories, {names:,} bytes of names; medians of {runs} rounds")
print(f"kelvo-report --raw                      {med(0) / 1e9:7.3f} s")
print(f"  --save, first scan of a fresh store   {med(1) / 1e9:7.3f} s   "
      f"+{share(1):.2f} x the scan (target <= 0.3)")
print(f"  --save, a further scan                {med(2) / 1e9:7.3f} s   "
      f"+{share(2):.2f} x the scan (target <= 0.3)")
print(f"  --compare with the last saved scan    {med(3) / 1e9:7.3f} s   "
      f"+{share(3):.2f} x the scan (target <= 0.3)")
print(f"store, first scan:   {(med(4) - names) / dirs:5.1f} bytes a directory beyond its name "
      f"(target <= 40)")
print(f"store, further scan: {med(5) / dirs:5.1f} bytes a directory (target <= 40)")
PY
done
