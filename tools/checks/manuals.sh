#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders each manual page given and fails on any warning of the formatter,
# and on a NAME line that the manual index cannot read.
set -uo pipefail
status=0
for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z -Tutf8 "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "$page:" >&2
        echo "$warnings" >&2
        status=1
    fi
    if ! lexgrog "$page" >/dev/null; then
        echo "$page: the NAME section does not parse" >&2
        status=1
    fi
done
exit $status
