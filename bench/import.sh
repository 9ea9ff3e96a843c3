#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Reading a scan made elsewhere: the peak memory (/usr/bin/time -v, maximum
# resident set size) and the time of kelvo-report --raw --import of TREE's
# exports by ncdu and gdu beside kelvo-report --raw scanning TREE itself
# (default threads and one thread), and beside the peers reading the same
# exports: ncdu -f EXPORT -o /dev/null (read, then written to nowhere: ncdu
# runs without its screen only so) and gdu -n -f EXPORT. Rounds run every
# command once in turn, so that the machine's noise falls on all alike; the
# figures are medians of the rounds, the first (warm-up) round left out.
#
#   bench/import.sh REPORT TREE
#     KELVO_BENCH_RUNS=N   timed rounds after the warm-up round (default 3)
set -euo pipefail
report=$1
tree=$2
runs=${KELVO_BENCH_RUNS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ncdu -0 -o "$work/ncdu.json" "$tree"
gdu -n -o "$work/gdu.json" "$tree" >/dev/null

names=("scan, default threads" "scan, --jobs=1" "import of ncdu's export" "import of gdu's export"
    "ncdu -f (ncdu's export)" "gdu -n -f (gdu's export)")
commands=("$report --raw $tree" "$report --raw --jobs=1 $tree"
    "$report --raw --import=$work/ncdu.json" "$report --raw --import=$work/gdu.json"
    "ncdu -f $work/ncdu.json -o /dev/null" "gdu -n -f $work/gdu.json")

# measure I CMD...: appends "I seconds kilobytes" of one run; a failed run
# ends the benchmark, since its figures would mean nothing.
measure() {
    local i=$1
    shift
    if ! /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>"$work/err" </dev/null; then
        echo "failed: $* ($(cat "$work/err"))" >&2
        exit 1
    fi
    echo "$i $(cat "$work/time")" >>"$work/rounds"
}

for ((round = 0; round <= runs; round++)); do
    [ "$round" -eq 1 ] && : >"$work/rounds"
    for i in "${!commands[@]}"; do
        # shellcheck disable=SC2086 # the paths hold no blanks: mktemp's and the tree's
        measure "$i" ${commands[$i]}
    done
done

python3 - "$work/rounds" "$runs" "$tree" "$(stat -c %s "$work/ncdu.json")" \
    "$(stat -c %s "$work/gdu.json")" "${names[@]}" <<'PY'
import statistics, sys
rounds, runs, tree, ncdu_bytes, gdu_bytes, *names = sys.argv[1:]
rows = {}
for line in open(rounds):
    i, seconds, kb = line.split()
    rows.setdefault(int(i), []).append((float(seconds), int(kb)))
time = lambda i: statistics.median(s for s, _ in rows[i])
peak = lambda i: statistics.median(k for _, k in rows[i]) / 1024
print(f"{tree}: exports of {int(ncdu_bytes) / 1e6:.0f} MB (ncdu) and {int(gdu_bytes) / 1e6:.0f} MB (gdu); "
      f"medians of {runs} rounds")
print(f"{'':28} {'time s':>7} {'peak MB':>8} {'/scan':>6} {'/scan-1':>8}")
for i, name in enumerate(names):
    print(f"{name:28} {time(i):7.2f} {peak(i):8.1f} {peak(i) / peak(0):6.2f} {peak(i) / peak(1):8.2f}")
print("target: each import's peak at most 1.2 x the scan's (/scan, /scan-1)")
PY
