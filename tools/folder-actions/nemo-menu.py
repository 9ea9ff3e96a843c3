#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""nemo-menu.py DIR [LABEL RECORD]: opens Nemo on DIR, selects all it holds
and opens the selection's menu, then prints the label of each entry the menu
shows, one a line; with LABEL, clicks that entry and waits until RECORD
exists (the stand-in program it starts writes it).

Nemo reads its actions inside its own program, so it is driven as a user
would drive it, through the accessibility bus: run it in a session bus of
its own with that bus up (dbus-run-session) and an X server (xvfb-run).
"""

import os
import subprocess
import sys
import time

import pyatspi

# A bound on each wait, which only a fault reaches.
LIMIT_SECONDS = 60


def wait_for(what, test):
    """Polls TEST until it gives something; exits naming WHAT at the bound."""
    end = time.monotonic() + LIMIT_SECONDS
    while time.monotonic() < end:
        found = test()
        if found:
            return found
        time.sleep(0.1)
    sys.exit(f"nemo-menu: {what} did not come")


def descendants(node, keep):
    """The nodes below NODE (itself too) that KEEP accepts; nodes that go
    away while read are left out."""
    found = []
    try:
        if keep(node):
            found.append(node)
        for index in range(node.childCount):
            found += descendants(node.getChildAtIndex(index), keep)
    except Exception:  # the bus raises its own kinds for a node gone
        pass
    return found


def has(node, state):
    return node.getState().contains(state)


def nemo_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def items_of(app):
    """The folder's items in Nemo's icon view."""
    return descendants(app, lambda n: n.getRoleName() == "icon" and n.parent is not None
                       and n.parent.getRoleName() == "layered pane")


def shown_items(app):
    """The entries of the popup menu that shows now."""
    popups = descendants(app, lambda n: n.getRoleName() == "window" and has(n, pyatspi.STATE_SHOWING))
    items = []
    for popup in popups:
        items += descendants(popup, lambda n: n.getRoleName() == "menu item"
                             and has(n, pyatspi.STATE_SHOWING) and has(n, pyatspi.STATE_VISIBLE))
    return items


def main():
    if len(sys.argv) not in (2, 4):
        sys.exit("usage: nemo-menu.py DIR [LABEL RECORD]")
    folder = os.fsencode(sys.argv[1])
    expected = len(os.listdir(folder))
    with open(os.devnull, "wb") as quiet:
        nemo = subprocess.Popen(["nemo", "--no-desktop", folder], stdout=quiet, stderr=quiet)
    try:
        app = wait_for("Nemo on the accessibility bus", lambda: nemo_of(nemo.pid))
        window = wait_for("Nemo's window", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(nemo.pid)], capture_output=True,
            text=True, check=False).stdout.split())[0]
        wait_for("the folder's items", lambda: len(items_of(app)) == expected)
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        view = items_of(app)[0].parent
        view.queryComponent().grabFocus()
        view.querySelection().selectAll()
        wait_for("the selection", lambda: view.querySelection().nSelectedChildren == expected)
        subprocess.run(["xdotool", "key", "--window", window, "shift+F10"], check=True)
        items = wait_for("the selection's menu", lambda: shown_items(app))
        chosen = None
        for item in items:
            print(item.name)
            if len(sys.argv) == 4 and item.name == sys.argv[2]:
                chosen = item
        sys.stdout.flush()
        if len(sys.argv) == 2:
            return 0
        if chosen is None:
            sys.exit(f"nemo-menu: no entry {sys.argv[2]!r}")
        chosen.queryAction().doAction(0)
        wait_for("the program's record", lambda: os.path.exists(sys.argv[3]))
        return 0
    finally:
        nemo.terminate()
        nemo.wait()


if __name__ == "__main__":
    sys.exit(main())
