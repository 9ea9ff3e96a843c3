#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a screen reader reads of Kelvo's report, through AT-SPI: starts a
# session bus, the accessibility bus and a virtual display, runs Kelvo on a
# small tree, prints every line of the report as the accessible list holds
# it, then selects the second row with the keyboard and prints the item that
# has the focus. Exits non-zero when the list is not found.
#
#   bench/kelvo-atspi.sh
#     KELVO=PROGRAM   the program (default build/rel/kelvo/ui/kelvo)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/tools/deps.sh"
kelvo_ensure_packages xvfb xdotool at-spi2-core python3-pyatspi dbus

if [ -z "${KELVO_ATSPI_INSIDE:-}" ]; then
    KELVO_ATSPI_INSIDE=1 exec dbus-run-session -- "$0" "$@"
fi
kelvo=${KELVO:-$top/build/rel/kelvo/ui/kelvo}
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
pids+=($!)
export DISPLAY=$display QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export HOME=$work XDG_CONFIG_HOME=$work/.config XDG_RUNTIME_DIR=$work
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
/usr/libexec/at-spi-bus-launcher --launch-immediately &
pids+=($!)
sleep 0.5

mkdir -p "$work/tree/a" "$work/tree/b"
head -c 300 /dev/zero >"$work/tree/a/f"
head -c 100 /dev/zero >"$work/tree/b/f"
"$kelvo" "$work/tree" &
pids+=($!)

/usr/bin/python3 - "$work/tree" <<'PY'
import subprocess, sys, time
import pyatspi

def find(node, pred, depth=0):
    if node is None or depth > 12:
        return None
    if pred(node):
        return node
    for i in range(node.childCount):
        hit = find(node.getChildAtIndex(i), pred, depth + 1)
        if hit is not None:
            return hit
    return None

report = None
for _ in range(100):
    desktop = pyatspi.Registry.getDesktop(0)
    report = find(desktop, lambda n: n.getRoleName() == "list" and n.name == "Report")
    if report is not None:
        break
    time.sleep(0.1)
if report is None:
    sys.exit("no accessible list named Report")
print(f"list {report.name!r}: {report.childCount} lines")
for i in range(report.childCount):
    line = report.getChildAtIndex(i)
    print(f"  {line.getRoleName():12} {line.name}")
main = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + sys.argv[1] + "$"],
                      capture_output=True, text=True).stdout.split()[0]
subprocess.run(["xdotool", "windowfocus", "--sync", main], check=True)
subprocess.run(["xdotool", "key", "Down", "Down"], check=True)
time.sleep(0.5)
focused = [report.getChildAtIndex(i) for i in range(report.childCount)
           if report.getChildAtIndex(i).getState().contains(pyatspi.STATE_FOCUSED)]
print("focused:", focused[0].name if focused else "(none)")
PY
