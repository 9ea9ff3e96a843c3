#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Drives Kelvo's window on a virtual display and takes screenshots of it: the
# scanning window with its live lines, a stopped report, the unread line and
# its list, totals with subdirectories, a selected row and the row menu. The
# unread parts run as "nobody", since root reads every directory.
#
#   bench/kelvo-window.sh OUTDIR [TREE]
#     OUTDIR   where the PNG files go
#     TREE     the tree to scan and stop, large enough to last a second or
#              two (default: build/rel/bench/make-tree --shape=1m in a
#              temporary folder)
#     KELVO=PROGRAM   the program (default build/rel/kelvo/ui/kelvo)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/tools/deps.sh"
kelvo_ensure_packages xvfb xdotool imagemagick

out=$(realpath "${1:?usage: bench/kelvo-window.sh OUTDIR [TREE]}")
kelvo=${KELVO:-$top/build/rel/kelvo/ui/kelvo}
mkdir -p "$out"
work=$(mktemp -d)
chmod 755 "$work"
tree=${2:-}
if [ -z "$tree" ]; then
    tree=$work/big
    "$top/build/rel/bench/make-tree" --shape=1m "$tree"
fi
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -ac -nolisten tcp &
xvfb=$!
kelvo_pid=
cleanup() {
    [ -n "$kelvo_pid" ] && kill "$kelvo_pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    chmod -R u+rwx "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

shot() { import -window root "$out/$1.png"; echo "$out/$1.png"; }
# Waits for a window whose name matches $1; prints its id.
window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ] && {
            echo "$id"
            return
        }
        sleep 0.05
    done
    echo "no window named $1" >&2
    return 1
}
# Starts Kelvo on $2 as user $1 with a home of its own under the work folder.
start() {
    local user=$1 path=$2 home
    home=$(mktemp -d "$work/home.XXXX")
    chown "$user" "$home"
    setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
        env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home" \
        "$kelvo" "$path" &
    kelvo_pid=$!
}
stop_kelvo() { kill "$kelvo_pid" 2>/dev/null || true; wait "$kelvo_pid" 2>/dev/null || true; kelvo_pid=; }

# Keys go to the window with the input focus; there is no window manager.
keys() {
    local id=$1
    shift
    xdotool windowfocus --sync "$id"
    xdotool key "$@"
}

# 1. The scanning window with its live lines, then Escape stops the scan.
start root "$tree"
scan=$(window '^Scanning\.\.\.$')
sleep 0.25
shot 1-scanning
keys "$scan" Escape
main=$(window "^$tree\$")
sleep 0.3
xdotool windowsize "$main" 1000 700
keys "$main" ctrl+End
sleep 0.3
shot 2-stopped
stop_kelvo

# 2. A tree with a directory nobody may read: the unread line, then its list.
mkdir -p "$work/tree/locked/below" "$work/tree/open/office_ffi"
head -c 5000 /dev/zero >"$work/tree/open/f"
head -c 3000 /dev/zero >"$work/tree/open/office_ffi/g"
chmod -R a+rX "$work/tree"
chmod 000 "$work/tree/locked"
start nobody "$work/tree"
main=$(window "^$work/tree\$")
sleep 0.5
shot 3-unread-line
# Three rows, the total, then the unread line; the menu bar is about 19 high.
xdotool mousemove --window "$main" 40 $((40 + 18 * 3 + 18 + 18 + 19 + 8)) click --repeat 2 --delay 80 1
list=$(window '^Unread Directories$')
sleep 0.3
shot 4-unread-list
keys "$list" Escape

# 3. Totals on, then a selected row and the row menu.
keys "$main" alt+v i
sleep 0.3
shot 5-totals
keys "$main" Down Down
sleep 0.2
shot 6-selected-row
xdotool mousemove --window "$main" 300 $((40 + 18 * 2 + 30 + 8)) click 3
sleep 0.4
shot 7-row-menu
stop_kelvo
