#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# uninstall.sh TOOLS BUILD: installs the build into a prefix that already
# holds a file of someone else's in bin/ and an empty share/man/man1, removes
# it again with tools/uninstall, and checks that only those are left.
set -uo pipefail
tools=$1 build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix" "$prefix.manifest" "$prefix.dirs"' EXIT
mkdir "$prefix/bin"
echo "not ours" >"$prefix/bin/other"
mkdir -p "$prefix/share/man/man1"
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed" >&2; exit 1; }
manifest="$prefix.manifest"
cp "$build/install_manifest.txt" "$manifest"
cp "$build/install_dirs.txt" "$prefix.dirs"
installed=$(find "$prefix" -mindepth 1 | wc -l)
[ "$installed" -gt 20 ] || { echo "FAIL: the install made only $installed entries" >&2; exit 1; }
"$tools/uninstall" "$manifest" "$prefix.dirs" || { echo "FAIL: tools/uninstall failed" >&2; exit 1; }
rm -f "$manifest" "$prefix.dirs"
left=$(cd "$prefix" && find . -mindepth 1 | sort | tr '\n' ' ')
if [ "$left" != "./bin ./bin/other ./share ./share/man ./share/man/man1 " ]; then
    echo "FAIL: left behind under the prefix: $left" >&2
    exit 1
fi
echo "uninstall: all $installed installed entries removed, the foreign file and the empty directories kept"
