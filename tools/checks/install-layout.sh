#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# install-layout.sh BUILD LIBDIR VERSION LINK SONAME FILE: installs the build
# (whose VxExt is LINK -> SONAME -> FILE, libVxExt.so.1 in a release tree)
# into a fresh
# prefix and checks what lands where: the programs and the files beside
# them, VxExt's version links, the private library directory and the run
# paths that reach it, and that the installed programs start from there.
set -uo pipefail
build=$1 libdir=$2 version=$3 link=$4 soname=$5 file=$6
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed" >&2; exit 1; }
cd "$prefix"

for program in kelvo kelvo-report quillan-setup quillan-setup-script; do
    [ -x "bin/$program" ] || fail "bin/$program is missing"
    runpath=$(readelf -d "bin/$program" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
    [[ ":$runpath:" == *":\$ORIGIN/../$libdir/kelvo:"* ]] || fail "$program's run path is '$runpath'"
    missing=$(ldd "bin/$program" | grep 'not found')
    [ -z "$missing" ] || fail "$program finds no $missing"
done
# Where the loader finds a library for a program, as a plain path.
loaded() { # PROGRAM LIBRARY
    realpath -m "$(ldd "$1" | awk -v lib="$2" '$1 == lib { print $3 }')"
}
# Typed with its capital, the window's name starts the same program.
[ "$(readlink bin/Kelvo)" = kelvo ] || fail "bin/Kelvo is no link to kelvo"
for program in kelvo quillan-setup; do
    [ "$(loaded "bin/$program" libplatform_gui.so)" = "$prefix/$libdir/kelvo/libplatform_gui.so" ] ||
        fail "$program does not load the private window library of the prefix"
done
[ "$(loaded bin/kelvo "$soname")" = "$(realpath "$prefix/$libdir/$soname")" ] ||
    fail "kelvo does not load the prefix's $soname"

# VxExt: the file with the full version, its SONAME link, the link to build against.
[[ "$soname" == *.so.1 && "$file" == "$soname.${version#*.}" ]] || fail "VxExt is named $file"
[ -f "$libdir/$file" ] || fail "no $libdir/$file"
[ "$(readlink "$libdir/$soname")" = "$file" ] || fail "$soname link"
[ "$(readlink "$libdir/$link")" = "$soname" ] || fail "$link link"
readelf -d "$libdir/$soname" | grep -q "(SONAME).*\[$soname\]" || fail "VxExt's SONAME"
readelf -d "$libdir/$soname" | grep -q '(RUNPATH).*\[\$ORIGIN/kelvo\]' || fail "VxExt's run path"
for header in VxExt.h VxExtApi.h DirBrowser.h VxAbout.h; do
    [ -f "include/vxext/$header" ] || fail "include/vxext/$header is missing"
done
[ -f "$libdir/kelvo/libplatform_gui.so" ] || fail "the window library is not in $libdir/kelvo"
if ls "$libdir" | grep -q platform; then fail "a platform library lies in the public $libdir"; fi

for file in share/applications/kelvo.desktop share/metainfo/org.example.kelvo.Kelvo.metainfo.xml \
    share/icons/hicolor/scalable/apps/kelvo.svg \
    share/man/man1/kelvo.1.gz share/man/man1/kelvo-report.1.gz share/man/man1/quillan-setup.1.gz \
    share/man/man1/quillan-setup-script.1.gz; do
    [ -s "$file" ] || fail "$file is missing"
done
# The desktop entry starts a command the install put in bin/.
exec_word=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' share/applications/kelvo.desktop)
[ -n "$exec_word" ] && [ -x "bin/$exec_word" ] || fail "the desktop entry starts '$exec_word'"
for size in 16 32 48 64 128 256; do
    for icon in kelvo quillan-setup; do
        picture=share/icons/hicolor/${size}x$size/apps/$icon.png
        file "$picture" | grep -q "$size x $size" || fail "$picture is not a $size-pixel picture"
    done
done

# The installed programs answer from the prefix, without a display (a debug
# VxExt adds its trace lines).
export QT_QPA_PLATFORM=xcb DISPLAY=:none
for program in kelvo quillan-setup quillan-setup-script; do
    out=$("bin/$program" --version 2>&1)
    grep -qx "$program $version" <<<"$out" || fail "$program --version said '$out'"
done
[ $failures -eq 0 ] && echo "install layout: all checks passed"
exit $((failures > 0))
