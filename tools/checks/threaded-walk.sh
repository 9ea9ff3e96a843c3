#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# threaded-walk.sh MAKE-TREE KELVO-REPORT: builds a tree of some ten thousand
# directories in a temporary directory and reports it with 16 walker
# threads, so that in a thread-sanitizer build a race of the walk ends the
# run (TSAN_OPTIONS halt_on_error, exitcode 66). The report must also hold
# every directory and every byte, as find counts them.
set -euo pipefail
make_tree=$1 report=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
"$make_tree" --shape=100k "$tree"
out="$work/report.txt"
status=0
"$report" --jobs=16 "$tree" >"$out" 2>"$work/stderr" || status=$?
if [ "$status" -ne 0 ] || [ -s "$work/stderr" ]; then
    echo "kelvo-report --jobs=16 ended with status $status:" >&2
    cat "$work/stderr" >&2
    exit 1
fi
want_dirs=$(find "$tree" -type d | wc -l)
want_bytes=$(find "$tree" -type f -printf '%s\n' | awk '{ n += $1 } END { printf "%.0f", n }')
got_dirs=$(sed -n 's/^Directories found: //p' "$out")
got_bytes=$(sed -n 's/^Total bytes: //p' "$out" | tr -d ,)
if [ "$got_dirs" != "$want_dirs" ] || [ "$got_bytes" != "$want_bytes" ]; then
    echo "found $got_dirs directories, $got_bytes bytes; find counts $want_dirs, $want_bytes" >&2
    exit 1
fi
echo "$got_dirs directories, $got_bytes bytes"
