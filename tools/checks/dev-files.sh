#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# dev-files.sh BUILD CXX PROGRAM [FLAGS]: installs the build into a fresh prefix and
# builds PROGRAM, a client of VxExt, with CXX from what the prefix holds
# alone (its headers, its pkg-config file and its libraries, no include path
# of the source tree) and FLAGS (the build's sanitizers), then runs it on the
# offscreen platform from there.
set -uo pipefail
build=$1 cxx=$2 program=$3 flags=${4:-}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed" >&2; exit 1; }
pc=$(find "$prefix" -name vxext.pc -print -quit)
[ -n "$pc" ] || { echo "FAIL: no vxext.pc in the prefix" >&2; exit 1; }
export PKG_CONFIG_PATH=$(dirname "$pc")
cflags=$(pkg-config --cflags vxext) && libs=$(pkg-config --libs vxext) ||
    { echo "FAIL: pkg-config cannot read vxext.pc" >&2; exit 1; }
# shellcheck disable=SC2086 # the flags are words
if ! "$cxx" -std=c++20 -fPIC $flags $cflags "$program" -o "$prefix/client" $libs; then
    echo "FAIL: the client does not build against the installed files" >&2
    exit 1
fi
libdir=$(pkg-config --variable=libdir vxext)
out=$(LD_LIBRARY_PATH=$libdir QT_QPA_PLATFORM=offscreen timeout 60 "$prefix/client" 2>&1)
if ! grep -qx 'client ok' <<<"$out"; then
    echo "FAIL: the client said: $out" >&2
    exit 1
fi
echo "dev files: the client builds against the prefix and runs"
