#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# kelvo-run-headless.sh TOOLS BUILD: tools/kelvo-run without a display, on
# the programs of the release tree BUILD, prints the report of a small tree
# largest first with each directory's total, says in one line on standard
# error that the window needs a graphical session, and ends with status 0.
set -uo pipefail
tools=$1 build=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Sizes that no order but the size's gives: small/ sorts first by name.
mkdir -p "$tree/small" "$tree/mid" "$tree/big/inner"
head -c 2000 /dev/zero >"$tree/small/f"
head -c 300000 /dev/zero >"$tree/mid/f"
head -c 200000 /dev/zero >"$tree/big/f"
head -c 400000 /dev/zero >"$tree/big/inner/f"

out=$(env -u DISPLAY -u WAYLAND_DISPLAY KELVO_SKIP_DEPS=1 KELVO_RUN_BUILT="$build" \
    "$tools/kelvo-run" "$tree" 2>"$tree.err")
status=$?
err=$(cat "$tree.err")
rm -f "$tree.err"
[ $status -eq 0 ] || fail "status $status; it said: $err"
# Each directory's line ends in a tab and its path; the depth stops below
# the tree's children.
order=$(awk -F '\t' 'NF == 2 { print $2 }' <<<"$out" | sed "s|^$tree|.|" | tr '\n' ' ')
[ "$order" = ". ./big ./mid ./small " ] || fail "the report lists '$order'; it printed:
$out"
grep -q '^586K' <<<"$(grep "$tree/big\$" <<<"$out")" || fail "big/ is not given its total: $out"
[ "$(wc -l <<<"$err")" -eq 1 ] || fail "more than one line on standard error: $err"
grep -q 'graphical session' <<<"$err" && grep -q 'xvfb-run' <<<"$err" ||
    fail "no word of the graphical session and xvfb-run: $err"
[ $failures -eq 0 ] && echo "kelvo-run without a display: all checks passed"
exit $((failures > 0))
