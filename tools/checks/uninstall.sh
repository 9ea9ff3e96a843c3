#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# uninstall.sh TOOLS BUILD: installs the build into a prefix that already
# holds a file of someone else's in bin/, removes it again with
# tools/uninstall, and checks that only that file and its directory are left.
set -uo pipefail
tools=$1 build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
mkdir "$prefix/bin"
echo "not ours" >"$prefix/bin/other"
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed" >&2; exit 1; }
manifest="$prefix.manifest"
cp "$build/install_manifest.txt" "$manifest"
installed=$(find "$prefix" -mindepth 1 | wc -l)
[ "$installed" -gt 20 ] || { echo "FAIL: the install made only $installed entries" >&2; exit 1; }
"$tools/uninstall" "$manifest" || { echo "FAIL: tools/uninstall failed" >&2; exit 1; }
rm -f "$manifest"
left=$(cd "$prefix" && find . -mindepth 1 | sort | tr '\n' ' ')
if [ "$left" != "./bin ./bin/other " ]; then
    echo "FAIL: left behind under the prefix: $left" >&2
    exit 1
fi
echo "uninstall: all $installed installed entries removed, the foreign file kept"
