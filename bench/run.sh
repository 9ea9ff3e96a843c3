#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Benchmarks, all in one run (bench/README.md tells what each figure means):
# the scan of kelvo-report against du, ncdu, gdu and the two floor walks on
# /usr and on generated trees of 100,000 and 1,000,000 files (and 4,000,000 on
# request), warm cache, medians with the peak memory of each program; the
# memory of a 100,000-level tree; how time and memory grow with the tree; the
# three orderings on 1,000,000 records against std::sort of the same keys; the
# table's memory; the window's scan against the core's (bench-kelvo); the scan
# history of kelvo-report (bench/history.sh).
#
#   bench/run.sh
#     KELVO_BENCH_RUNS=N      timed rounds after the warm-up round (default 7)
#     KELVO_BENCH_DIR=DIR     where the trees are made and kept between runs
#                             (default ${TMPDIR:-/tmp}/kelvo-bench)
#     KELVO_BENCH_4M=1        also the 4,000,000-file tree (4.4 million inodes)
#     KELVO_BENCH_JOBS=N      threads of the parallel runs (default: online
#                             cores, at most 16)
#     KELVO_BENCH_DEEP_MB=N   address-space limit of the runs on the
#                             100,000-level tree (default 4096)
#     KELVO_BENCH_STARTUP_RUNS=N  rounds of the start-up tables (default 100)
#     KELVO_BENCH_STARTUP_ONLY=1  only the start-up tables
#     KELVO_BENCH_TARGETS_ONLY=1  only the targets table and the cold-cache
#                             runs, the /usr and 1m figures they need taken
#                             in interleaved rounds of their own
#     KELVO_BENCH_COLD=0      leave out the cold-cache runs (they empty the
#                             kernel's caches for every process on the machine)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/tools/deps.sh"
kelvo_ensure_packages "${KELVO_PACKAGES[@]}" "${KELVO_BENCH_PACKAGES[@]}"

runs=${KELVO_BENCH_RUNS:-7}
build="$top/build/bench"
trees=${KELVO_BENCH_DIR:-${TMPDIR:-/tmp}/kelvo-bench}
online=$(getconf _NPROCESSORS_ONLN)
jobs=${KELVO_BENCH_JOBS:-$((online < 16 ? online : 16))}
deep_mb=${KELVO_BENCH_DEEP_MB:-4096}

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKELVO_BUILD_TESTS=OFF -DKELVO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j 4 --target kelvo-report make-tree floor-walk floor-walk-threads \
    bench-orderings bench-table-memory bench-scan-gaps bench-dir-files bench-splice >/dev/null
# The window's benchmark needs the whole window stack; the rest runs without it.
if [ "${KELVO_BENCH_STARTUP_ONLY:-0}" != 1 ] &&
    cmake --build "$build" --target help | grep -w bench-kelvo >/dev/null &&
    ! cmake --build "$build" -j 4 --target bench-kelvo bench-kelvo-history bench-files-window \
        >"$build/bench-kelvo-build.log" 2>&1; then
    echo "bench-kelvo does not build (see $build/bench-kelvo-build.log); its part is left out"
    rm -f "$build/bench/kelvo/bench-kelvo" "$build/bench/kelvo/bench-kelvo-history" \
        "$build/bench/kelvo/bench-files-window"
fi
report="$build/kelvo/report/kelvo-report"
floor="$build/bench/floor-walk"
floorn="$build/bench/floor-walk-threads"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Whether kelvo-report takes --jobs: without it, its one walk is the serial
# one and stands in both of its rows.
mkdir "$work/empty"
if "$report" --help 2>/dev/null | grep -q -- --jobs || "$report" --jobs=1 --raw "$work/empty" >/dev/null 2>&1; then
    has_jobs=1
else
    has_jobs=0
fi

# tree SHAPE: the generated tree of that shape, made once and kept; a tree
# whose making was cut short is made again.
tree() {
    local dir="$trees/$1"
    if [ ! -d "$dir" ]; then
        mkdir -p "$trees"
        rm -rf "$dir.partial"
        echo "making the $1 tree in $dir" >&2
        "$build/bench/make-tree" --shape="$1" "$dir.partial"
        mv "$dir.partial" "$dir"
    fi
    echo "$dir"
}

# command NAME PATH: sets cmd to the argument vector of program NAME on PATH.
command_of() {
    local p=$2
    case $1 in
    kelvo) cmd=("$report" --raw "$p") ;;
    kelvo1) cmd=("$report" --raw --jobs=1 "$p") ;;
    kelvo1low) cmd=(prlimit --nofile=16 -- "$report" --raw --jobs=1 "$p") ;;
    duS) cmd=(du -S -b --apparent-size "$p") ;;
    dus) cmd=(du -s -b --apparent-size "$p") ;;
    ncdu) cmd=(ncdu -o /dev/null "$p") ;;
    gdu) cmd=(gdu -n -p "$p") ;;
    gdun) cmd=(taskset -c "0-$((jobs - 1))" gdu -n -p "$p") ;;
    gdu1) cmd=(taskset -c 0 gdu -n -p "$p") ;;
    floor1) cmd=("$floor" "$p") ;;
    floorn) cmd=("$floorn" "$jobs" "$p") ;;
    kelvo1d0) cmd=("$report" --raw --jobs=1 --max-depth=0 "$p") ;;
    floort1) cmd=("$floorn" 1 "$p") ;;
    kelvoc2) cmd=(taskset -c 0-1 "$report" --raw "$p") ;;
    floorc2) cmd=(taskset -c 0-1 "$floorn" 2 "$p") ;;
    gduc2) cmd=(taskset -c 0-1 gdu -n -p "$p") ;;
    kelvoc1) cmd=(taskset -c 0 "$report" --raw "$p") ;;
    floorc1) cmd=(taskset -c 0 "$floor" "$p") ;;
    esac
}

declare -A label=(
    [kelvo]="kelvo-report --raw (default jobs)"
    [kelvo1]="kelvo-report --raw --jobs=1"
    [kelvo1low]="kelvo-report --jobs=1, nofile 16"
    [duS]="du -S -b --apparent-size"
    [dus]="du -s -b --apparent-size"
    [ncdu]="ncdu -o /dev/null"
    [gdu]="gdu -n -p (all $online cores)"
    [gdun]="taskset -c 0-$((jobs - 1)) gdu -n -p"
    [gdu1]="taskset -c 0 gdu -n -p"
    [floor1]="floor-walk"
    [floorn]="floor-walk-threads $jobs"
    [kelvo1d0]="kelvo-report --jobs=1 --max-depth=0"
    [floort1]="floor-walk-threads 1"
    [kelvoc2]="taskset -c 0-1 kelvo-report --raw"
    [floorc2]="taskset -c 0-1 floor-walk-threads 2"
    [gduc2]="taskset -c 0-1 gdu -n -p"
    [kelvoc1]="taskset -c 0 kelvo-report --raw"
    [floorc1]="taskset -c 0 floor-walk"
)
programs=(kelvo duS dus ncdu gdu gdun gdu1 floor1 floorn)
if [ "$has_jobs" = 1 ]; then
    programs=(kelvo kelvo1 "${programs[@]:1}")
else
    label[kelvo]="kelvo-report --raw (serial: no --jobs)"
fi

# elapsed_ns CMD...: one run's wall time in nanoseconds (read from bash's
# clock, so that no process of its own falls in the interval); a failed run
# leaves its exit status in $work/failed.
elapsed_ns() {
    local start end rc=0
    start=${EPOCHREALTIME/[.,]/}
    "$@" >/dev/null 2>&1 </dev/null || rc=$?
    end=${EPOCHREALTIME/[.,]/}
    [ "$rc" -eq 0 ] || echo "$rc" >"$work/failed"
    echo $(((end - start) * 1000))
}

# peak_kb OUT CMD...: runs CMD once under /usr/bin/time -v, its output in OUT,
# and prints its peak resident memory in KB; a failed run leaves how it ended
# in $work/failed.
peak_kb() {
    local out=$1 rc=0
    shift
    /usr/bin/time -v -o "$work/time-v" "$@" >"$out" 2>/dev/null </dev/null || rc=$?
    [ "$rc" -eq 0 ] || grep -m1 -E 'Command terminated by signal|Exit status' "$work/time-v" |
        sed 's/^[[:space:]]*//' >"$work/failed"
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time-v"
}

# median FILE: the median of the nanosecond figures in FILE, in seconds.
median() { sort -n "$1" | awk '{ t[NR] = $1 } END { printf "%.4f", t[int((NR + 1) / 2)] / 1e9 }'; }
median_ms() { sort -n "$1" | awk '{ t[NR] = $1 } END { printf "%.3f", t[int((NR + 1) / 2)] / 1e6 }'; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'; }

mb() { awk -v k="$1" 'BEGIN { if (k == "-") print "-"; else printf "%.1f", k / 1024 }'; }

# The figures of every scan, by "TREE:PROGRAM", for the growth table.
declare -A secs peak

# check_floors PATH: the floors' bytes of regular files against find's sum
# and against du's total less what du counts beyond regular files (every
# link of a file counts, as in the floors: du -l).
check_floors() {
    local p=$1 one many found du_all other
    one=$(awk '{ print $1 }' "$work/out-floor1")
    many=$(awk '{ print $1 }' "$work/out-floorn")
    found=$(find "$p" -type f -printf '%s\n' | awk '{ s += $1 } END { printf "%.0f", s }')
    other=$(find "$p" ! -type f -printf '%s\n' | awk '{ s += $1 } END { printf "%.0f", s }')
    du_all=$(du -s -b -l --apparent-size "$p" | cut -f1)
    local verdict=agree
    [ "$one" = "$many" ] && [ "$one" = "$found" ] && [ "$one" = $((du_all - other)) ] || verdict=DIFFER
    echo "floors $verdict: floor-walk $one, floor-walk-threads $many, find -type f $found," \
        "du -s -b -l --apparent-size $du_all less $other of other entries = $((du_all - other))"
}

scan_figures() { # PATH KEY
    local p=$1 key=$2 i name t
    local times="$work/times"
    rm -rf "$times" && mkdir "$times"
    declare -A kb failed
    # A warm-up round, which also takes each program's peak memory, then
    # rounds that run every program once in turn, so that a change in the
    # machine's load falls on all of them alike.
    rm -f "$work/failed"
    for name in "${programs[@]}"; do
        command_of "$name" "$p"
        kb[$name]=$(peak_kb "$work/out-$name" "${cmd[@]}")
        [ -e "$work/failed" ] && failed[$name]=$(cat "$work/failed") && rm "$work/failed"
    done
    for ((i = 1; i <= runs; i++)); do
        for name in "${programs[@]}"; do
            command_of "$name" "$p"
            elapsed_ns "${cmd[@]}" >>"$times/$name"
            [ -e "$work/failed" ] && failed[$name]="exit $(cat "$work/failed")" && rm "$work/failed"
        done
    done
    for name in "${programs[@]}"; do
        secs[$key:$name]=$(median "$times/$name")
        peak[$key:$name]=${kb[$name]}
    done
    [ "$has_jobs" = 1 ] || { secs[$key:kelvo1]=${secs[$key:kelvo]} && peak[$key:kelvo1]=${peak[$key:kelvo]}; }

    echo
    echo "== $key ($p: $(cat "$work/out-floor1")), median of $runs warm runs"
    printf '%-40s %9s %9s %10s %10s %10s\n' program "time s" "peak MB" "kelvo/it" "kelvo-1/it" "kelvo MB/it"
    local k=${secs[$key:kelvo]} k1=${secs[$key:kelvo1]} km=${peak[$key:kelvo]}
    for name in "${programs[@]}"; do
        printf '%-40s %9s %9s %10s %10s %10s%s\n' "${label[$name]}" "${secs[$key:$name]}" \
            "$(mb "${peak[$key:$name]}")" "$(ratio "$k" "${secs[$key:$name]}")" \
            "$(ratio "$k1" "${secs[$key:$name]}")" "$(ratio "$km" "${peak[$key:$name]}")" \
            "${failed[$name]:+   (a run failed: ${failed[$name]})}"
    done
    printf 'targets: default/gdu %s (<= 0.5), default/floor-walk-threads %s (<= 1.3),' \
        "$(ratio "$k" "${secs[$key:gdu]}")" "$(ratio "$k" "${secs[$key:floorn]}")"
    printf ' jobs=1/floor-walk %s (<= 1.1), jobs=1/du -S %s (<= 0.85), memory/gdu %s (<= 0.1 on 1m)\n' \
        "$(ratio "$k1" "${secs[$key:floor1]}")" "$(ratio "$k1" "${secs[$key:duS]}")" \
        "$(ratio "$km" "${peak[$key:gdu]}")"
    check_floors "$p"
}

# startup_figures TITLE PATH BASE BOUND PROGRAM...: the programs on PATH in
# KELVO_BENCH_STARTUP_RUNS rounds that run each once in turn, for trees so
# small that starting up is most of a run; the target is kelvo-report's
# default run over BASE's at most BOUND.
startup_figures() {
    local title=$1 p=$2 base=$3 bound=$4 i name
    shift 4
    local names=("$@") times="$work/startup-times"
    local rounds=${KELVO_BENCH_STARTUP_RUNS:-100}
    rm -rf "$times" && mkdir "$times"
    declare -A failed med
    for ((i = 1; i <= rounds; i++)); do
        for name in "${names[@]}"; do
            command_of "$name" "$p"
            elapsed_ns "${cmd[@]}" >>"$times/$name"
            [ -e "$work/failed" ] && failed[$name]="exit $(cat "$work/failed")" && rm "$work/failed"
        done
    done
    echo
    echo "== start-up on $title, median of $rounds interleaved warm runs"
    printf '%-40s %9s %10s\n' program "time ms" "kelvo/it"
    for name in "${names[@]}"; do
        med[$name]=$(median_ms "$times/$name")
    done
    for name in "${names[@]}"; do
        printf '%-40s %9s %10s%s\n' "${label[$name]}" "${med[$name]}" \
            "$(ratio "${med[kelvo]}" "${med[$name]}")" \
            "${failed[$name]:+   (a run failed: ${failed[$name]})}"
    done
    echo "target: default/${label[$base]} $(ratio "${med[kelvo]}" "${med[$base]}") (<= $bound)"
}

# deep_figures PATH: kelvo-report and du on the 100,000-level tree, once each
# after a warm-up walk, under an address-space limit so that a program whose
# memory grows with the square of the depth fails instead of taking the
# machine's memory.
deep_figures() {
    local p=$1 name t kb
    "$floorn" "$jobs" "$p" >/dev/null
    echo
    echo "== the 100,000-level tree ($p), one warm run each, address space limited to $deep_mb MB"
    printf '%-40s %9s %9s\n' program "time s" "peak MB"
    local deep=(kelvo duS)
    # Under a low descriptor limit the walk climbs back by reopening levels.
    [ "$has_jobs" = 1 ] && deep=(kelvo kelvo1 kelvo1low duS)
    for name in "${deep[@]}"; do
        command_of "$name" "$p"
        rm -f "$work/failed"
        t=$(date +%s%N)
        kb=$(peak_kb /dev/null prlimit --as=$((deep_mb * 1024 * 1024)) -- "${cmd[@]}")
        t=$(awk -v a="$t" -v b="$(date +%s%N)" 'BEGIN { printf "%.4f", (b - a) / 1e9 }')
        printf '%-40s %9s %9s%s\n' "${label[$name]}" "$t" "$(mb "$kb")" \
            "$([ -e "$work/failed" ] && echo "   (failed: $(cat "$work/failed"))")"
    done
}

# pair_figures KEY PATH PROGRAM...: a warm-up round that also takes each
# program's peak memory, then interleaved rounds, into secs and peak.
pair_figures() {
    local key=$1 p=$2 i name times="$work/pair-times"
    shift 2
    rm -rf "$times" && mkdir "$times"
    rm -f "$work/failed"
    for name in "$@"; do
        command_of "$name" "$p"
        peak[$key:$name]=$(peak_kb /dev/null "${cmd[@]}")
        [ -e "$work/failed" ] && echo "$key: ${label[$name]} failed: $(cat "$work/failed")" && rm "$work/failed"
    done
    for ((i = 1; i <= runs; i++)); do
        for name in "$@"; do
            command_of "$name" "$p"
            elapsed_ns "${cmd[@]}" >>"$times/$name"
            rm -f "$work/failed"
        done
    done
    for name in "$@"; do secs[$key:$name]=$(median "$times/$name"); done
}

# target_row WHAT MEASURED BOUND: one row of the targets table.
target_row() {
    local verdict=met
    awk -v m="$2" -v b="$3" 'BEGIN { exit !(m != "-" && m <= b) }' || verdict="NOT met"
    printf '%-62s %8s %8s   %s\n' "$1" "$2" "<= $3" "$verdict"
}

# targets: the walk's targets against the floors, du and gdu, each ratio
# from figures taken in the same rounds.
targets() {
    local key sized=("$@")
    [ "$has_jobs" = 1 ] || return 0
    pair_figures deep "$(tree deep)" kelvo kelvo1 kelvo1d0 duS gdu floort1
    pair_figures wide "$(tree wide)" kelvo kelvo1
    pair_figures empty "$(tree empty)" kelvo kelvo1
    pair_figures c2 "$(tree 1m)" kelvoc2 floorc2 gduc2
    pair_figures c1 "$(tree 1m)" kelvoc1 floorc1 gdu1
    echo
    echo "== targets, median of $runs warm runs each (deep: the serial floor is floor-walk-threads 1," \
        "which needs no descriptor a level)"
    printf '%-62s %8s %8s\n' "ratio" measured bound
    for key in "${sized[@]}"; do
        target_row "default / floor-walk-threads $jobs, $key" \
            "$(ratio "${secs[$key:kelvo]}" "${secs[$key:floorn]}")" 1.10
    done
    target_row "default / floor-walk-threads $jobs, /usr" "$(ratio "${secs[usr:kelvo]:--}" "${secs[usr:floorn]:--}")" 1.15
    for key in "${sized[@]}" empty; do
        target_row "threaded / serial peak memory, $key ($(mb "${peak[$key:kelvo]}") / $(mb "${peak[$key:kelvo1]}") MB)" \
            "$(ratio "${peak[$key:kelvo]}" "${peak[$key:kelvo1]}")" 1.5
    done
    target_row "--jobs=1 / floor-walk-threads 1, deep, every record printed" \
        "$(ratio "${secs[deep:kelvo1]}" "${secs[deep:floort1]}")" 1.3
    target_row "--jobs=1 --max-depth=0 / floor-walk-threads 1, deep" \
        "$(ratio "${secs[deep:kelvo1d0]}" "${secs[deep:floort1]}")" 1.3
    target_row "--jobs=1 / du -S, deep" "$(ratio "${secs[deep:kelvo1]}" "${secs[deep:duS]}")" 1.0
    target_row "default / gdu, deep" "$(ratio "${secs[deep:kelvo]}" "${secs[deep:gdu]}")" 0.7
    target_row "--jobs=1 peak MB, one directory of 1M files" "$(mb "${peak[wide:kelvo1]}")" 12
    target_row "2 cores: default / floor-walk-threads 2, 1m" \
        "$(ratio "${secs[c2:kelvoc2]}" "${secs[c2:floorc2]}")" 1.10
    target_row "2 cores: default / gdu, 1m" "$(ratio "${secs[c2:kelvoc2]}" "${secs[c2:gduc2]}")" 0.5
    target_row "1 core: default / floor-walk, 1m" "$(ratio "${secs[c1:kelvoc1]}" "${secs[c1:floorc1]}")" 1.10
    target_row "1 core: default / gdu, 1m" "$(ratio "${secs[c1:kelvoc1]}" "${secs[c1:gdu1]}")" 0.5
}

# cold_figures PATH: each program once after the kernel's caches are emptied
# (as root only), in KELVO_BENCH_RUNS rounds that take the programs in turn;
# the medians and the ratios the default walk is set against.
cold_figures() {
    local p=$1 i name times="$work/cold-times"
    echo
    if [ "${KELVO_BENCH_COLD:-1}" = 0 ]; then
        echo "== cold cache: skipped (KELVO_BENCH_COLD=0)"
        return 0
    fi
    if [ "$(id -u)" != 0 ] || ! [ -w /proc/sys/vm/drop_caches ]; then
        echo "== cold cache: skipped (emptying the kernel's caches needs root)"
        return 0
    fi
    local cold=(kelvo kelvo1 gdu floorn floor1)
    [ "$has_jobs" = 1 ] || cold=(kelvo gdu floorn floor1)
    rm -rf "$times" && mkdir "$times"
    for ((i = 1; i <= runs; i++)); do
        for name in "${cold[@]}"; do
            command_of "$name" "$p"
            sync
            echo 3 >/proc/sys/vm/drop_caches
            elapsed_ns "${cmd[@]}" >>"$times/$name"
            rm -f "$work/failed"
        done
    done
    declare -A med
    for name in "${cold[@]}"; do med[$name]=$(median "$times/$name"); done
    [ "$has_jobs" = 1 ] || med[kelvo1]=${med[kelvo]}
    echo "== cold cache on $p ($(findmnt -n -o SOURCE,FSTYPE --target "$p" | tr -s ' ')), median of $runs runs, the caches emptied before each"
    printf '%-40s %9s %10s
' program "time s" "kelvo/it"
    for name in "${cold[@]}"; do
        printf '%-40s %9s %10s
' "${label[$name]}" "${med[$name]}" "$(ratio "${med[kelvo]}" "${med[$name]}")"
    done
    echo "cold ratios (no bound is set for them): default / gdu $(ratio "${med[kelvo]}" "${med[gdu]}")," \
        "default / floor-walk-threads $jobs $(ratio "${med[kelvo]}" "${med[floorn]}")," \
        "--jobs=1 / floor-walk $(ratio "${med[kelvo1]}" "${med[floor1]}")"
}

# growth: each program's time and memory on the bigger trees over the 100k tree's.
growth() {
    local keys=("$@") name key row
    echo
    echo "== growth over the 100k tree (files: 1m 10x, 4m 40x): time and peak memory ratios"
    row=$(printf '%-40s' program)
    for key in "${keys[@]:1}"; do row+=$(printf ' %10s %10s' "time $key" "mem $key"); done
    echo "$row"
    for name in "${programs[@]}"; do
        row=$(printf '%-40s' "${label[$name]}")
        for key in "${keys[@]:1}"; do
            row+=$(printf ' %10s %10s' "$(ratio "${secs[$key:$name]}" "${secs[${keys[0]}:$name]}")" \
                "$(ratio "${peak[$key:$name]}" "${peak[${keys[0]}:$name]}")")
        done
        echo "$row"
    done
}

startup() {
    startup_figures "an empty directory" "$work/empty" dus 1.3 kelvo kelvo1 dus duS ncdu floor1 floorn
    startup_figures "the 100k tree" "$(tree 100k)" floorn 1.15 kelvo floorn
}
if [ "${KELVO_BENCH_STARTUP_ONLY:-0}" = 1 ]; then
    startup
    exit 0
fi
if [ "${KELVO_BENCH_TARGETS_ONLY:-0}" = 1 ]; then
    sizes=(1m)
    [ "${KELVO_BENCH_4M:-0}" = 1 ] && sizes+=(4m)
    echo "targets only; parallel runs on $jobs of $online online cores; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
    pair_figures usr /usr kelvo kelvo1 floorn
    for shape in "${sizes[@]}"; do pair_figures "$shape" "$(tree "$shape")" kelvo kelvo1 floorn; done
    targets "${sizes[@]}"
    cold_figures "$(tree 1m)"
    echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
    exit 0
fi

sizes=(100k 1m)
[ "${KELVO_BENCH_4M:-0}" = 1 ] && sizes+=(4m)
for shape in "${sizes[@]}" deep wide empty; do tree "$shape" >/dev/null; done

echo "kelvo-report --jobs: $([ "$has_jobs" = 1 ] && echo accepted || echo "not accepted (serial walk)");" \
    "parallel runs on $jobs of $online online cores"
scan_figures /usr usr
for shape in "${sizes[@]}"; do
    scan_figures "$(tree "$shape")" "$shape"
done
deep_figures "$(tree deep)"
growth "${sizes[@]}"
targets "${sizes[@]:1}"
cold_figures "$(tree 1m)"
startup

echo
echo "== orderings of 1,000,000 records against std::sort of the same keys"
orderings() { # MODULES PAIRS BOUND: the pairs "ordering:std::sort" at that size
    KELVO_BENCH_ORDER_MODULES=$1 "$build/bench/bench-orderings" --benchmark_format=csv \
        --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null |
        awk -F, -v pairs="$2" -v bound="$3" '$1 ~ /_median"?$/ { gsub(/"/, "", $1); sub(/_median$/, "", $1); t[$1] = $3 }
            END {
                n = split(pairs, list, " ")
                for (i = 1; i <= n; i++) {
                    split(list[i], p, ":")
                    printf "%-16s %8.1f ms   %-16s %8.1f ms   ratio %.2f (target <= %s)\n",
                           p[1], t[p[1]], p[2], t[p[2]], t[p[1]] / t[p[2]], bound
                }
            }'
}
orderings 1000000 "SortByName:StdSortPaths SortBySizeDown:StdSortSizesDown SortBySizeUp:StdSortSizesUp" 2
echo
echo "== size orderings of 4,100,000 records against std::sort of the same keys"
orderings 4000000 "SortBySizeDown:StdSortSizesDown SortBySizeUp:StdSortSizesUp" 1.6
echo
echo "== table memory"
"$build/bench/bench-table-memory"
echo "-- with the device and inode a scan keeps of each directory"
"$build/bench/bench-table-memory" --scanned

echo
echo "== the longest the window's queue waits during a scan (target: a stop within 50 ms)"
"$build/bench/bench-scan-gaps" "$(tree empty)" "$(tree wide)" "$(tree 1m)" "$(tree deep)"

echo
echo "== splicing the rescan of one directory into tables of two sizes"
"$build/bench/bench-splice" "$runs"

echo
echo "== the files of one directory, read and sorted (1,000,000 files)"
"$build/bench/bench-dir-files" "$(tree wide)/top0" "$runs"

if [ -x "$build/bench/kelvo/bench-files-window" ]; then
    echo
    echo "== the Files window on that directory, from Space to the list's first paint"
    if command -v xvfb-run >/dev/null; then
        HOME="$work" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb xvfb-run -a \
            "$build/bench/kelvo/bench-files-window" "$(tree wide)" top0 "$runs"
    else
        HOME="$work" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen \
            "$build/bench/kelvo/bench-files-window" "$(tree wide)" top0 "$runs"
    fi
fi

if [ -x "$build/bench/kelvo/bench-kelvo" ]; then
    echo
    echo "== the window's scan, paint and preview (bench-kelvo)"
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" XDG_DATA_HOME="$work" \
        "$build/bench/kelvo/bench-kelvo" "$(tree 1m)" "$(tree empty)" "$(tree wide)"
    echo
    echo "== the scan history in the window: start-up beside a full store, the save behind a scan"
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" \
        "$build/bench/kelvo/bench-kelvo-history" "$(tree 1m)" "$runs"
fi

echo
echo "== the scan history on the command line: --save and --compare against the scan's own time"
for shape in 1m $([ "${KELVO_BENCH_4M:-0}" = 1 ] && echo 4m); do
    KELVO_BENCH_RUNS=$runs "$top/bench/history.sh" "$report" "$(tree "$shape")"
done

echo
echo "== a scan made elsewhere: kelvo-report --import against its own scan and the peers' readers"
KELVO_BENCH_RUNS=$runs "$top/bench/import.sh" "$report" "$(tree 1m)"
