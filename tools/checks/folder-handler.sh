#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# folder-handler.sh DESKTOP_FILE [PATH=FILE...]: asks the desktop's own
# tools (xdg-mime, as a desktop without a name and as GNOME, and gio) which
# program opens folders once the desktop entry is installed beside a
# stand-in file manager, and checks that the entry neither takes a default
# nobody set nor changes one that is set. Each FILE is installed too, as
# PATH under the data directory (the file managers' folder actions, which
# name inode/directory themselves). A copy of the entry that claims folders
# must be seen taking them over, so that the check shows it can tell.
set -uo pipefail
entry=$1
shift
extras=("$@")
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID XDG_MENU_PREFIX

# The stand-in file manager sorts after kelvo, so that where no default is
# set, an entry claiming folders would come first in mimeinfo.cache.
files=org.example.Files.desktop
# The folder handler each tool names in a data and configuration tree made
# of the entries given and, if DEFAULT is set, a system default for folders;
# the names the tools give, '-' where one names none, each name once.
handlers() { # DEFAULT ENTRY...
    local tree default=$1
    shift
    tree=$(mktemp -d "$work/tree.XXXX")
    mkdir -p "$tree/bin" "$tree/etc" "$tree/share/applications" "$tree/home"
    cp "$@" "$tree/share/applications/"
    local extra
    for extra in "${extras[@]}"; do
        mkdir -p "$(dirname "$tree/share/${extra%%=*}")"
        cp "${extra#*=}" "$tree/share/${extra%%=*}"
    done
    # gio lists only the entries whose program is on the PATH.
    printf '#!/bin/sh\n' >"$tree/bin/kelvo"
    printf '#!/bin/sh\n' >"$tree/bin/files"
    chmod +x "$tree/bin/kelvo" "$tree/bin/files"
    [ -z "$default" ] || printf '[Default Applications]\ninode/directory=%s\n' "$default" >"$tree/etc/mimeapps.list"
    update-desktop-database "$tree/share/applications"
    (
        export PATH="$tree/bin:$PATH" HOME="$tree/home" XDG_CONFIG_HOME="$tree/home/.config" \
            XDG_DATA_HOME="$tree/home/.local/share" XDG_CONFIG_DIRS="$tree/etc" XDG_DATA_DIRS="$tree/share"
        local plain gnome gio
        plain=$(xdg-mime query default inode/directory)
        gnome=$(XDG_CURRENT_DESKTOP=GNOME xdg-mime query default inode/directory)
        gio=$(gio mime inode/directory 2>/dev/null | sed -n 's/^Default application for .*: //p')
        printf '%s\n' "${plain:--}" "${gnome:--}" "${gio:--}" | sort -u | paste -sd ' '
    )
}

# A file manager's entry, and the entry with a claim on folders.
printf '[Desktop Entry]\nType=Application\nName=Files\nExec=files %%U\nMimeType=inode/directory;\n' \
    >"$work/$files"
mkdir -p "$work/claiming"
{ cat "$entry"; echo 'MimeType=inode/directory;'; } >"$work/claiming/kelvo.desktop"
cp "$entry" "$work/kelvo.desktop"

# name | default | entries | what every tool must name ('-': none)
cases=(
    "the entry alone|||-"
    "beside a file manager, no default||$files|$files"
    "beside the file manager as the default|$files|$files|$files"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name default others want <<<"$row"
    list=("$work/kelvo.desktop")
    [ -z "$others" ] || list+=("$work/$others")
    got=$(handlers "$default" "${list[@]}")
    [ "$got" = "$want" ] || fail "$name: the tools name '${got}' (expected '${want}')"
done
# The control: claiming folders takes them over where no default is set.
got=$(handlers "" "$work/claiming/kelvo.desktop" "$work/$files")
[ "$got" = kelvo.desktop ] || fail "an entry claiming folders was not seen taking them over: '$got'"
# And a file that names inode/directory itself stays out of the tools' way
# only by where it lies: in share/applications it takes folders over too.
for extra in "${extras[@]}"; do
    grep -q '^MimeType=.*inode/directory' "${extra#*=}" || continue
    extras=("applications/kelvo-moved.desktop=${extra#*=}")
    got=$(handlers "" "$work/kelvo.desktop" "$work/$files")
    [[ " $got " == *" kelvo-moved.desktop "* ]] ||
        fail "${extra%%=*} in share/applications was not seen taking folders: '$got'"
done
[ $failures -eq 0 ] && echo "folder handler: all checks passed"
exit $((failures > 0))
