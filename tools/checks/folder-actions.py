#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the file managers' folder actions as the build installs them.

folder-actions.py BUILD: installs BUILD into a temporary prefix, reads each
action file there with GLib's key-file reader (the format Dolphin's KIO,
Nemo and the file-manager/actions readers share), checks the keys that
offer the action on one local folder, then starts each action's command as
GLib's desktop launcher expands it, for a folder whose name holds a space,
quotes, a dollar, a per cent, a UTF-8 letter and a byte that is no UTF-8:
the installed Kelvo must get the name whole and scan that folder (its
first recent path, once an end signal closes it). GLib's launcher stands
in for each file manager's own: an Exec may hold only the field code that
gives local paths, shell-quoted, in its format, which is what GLib makes of
it too. Run under an X server (xvfb-run), which the window needs; xdotool
tells when it is up.
"""

import os
import re
import signal
import subprocess
import sys
import tempfile

import gi

gi.require_version("Gio", "2.0")
gi.require_version("GLib", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

LABEL = "Analyse Disk Usage"
FOLDER_NAME = b"odd \"name\" $HOME 'it' %f \xc3\xa9 \xff end"


def kio(kf):
    """Dolphin's service menu: a service on local folders, with actions."""
    problems = []
    if kf.get_string("Desktop Entry", "Type") != "Service":
        problems.append("Type is not Service")
    if "inode/directory" not in kf.get_string_list("Desktop Entry", "MimeType"):
        problems.append("MimeType names no inode/directory")
    if kf.get_string_list("Desktop Entry", "X-KDE-Protocols") != ["file"]:
        problems.append("X-KDE-Protocols is not file alone")
    groups = ["Desktop Action " + name for name in kf.get_string_list("Desktop Entry", "Actions")]
    return problems, groups


def nemo(kf):
    """Nemo's action: one selected local folder, shown where kelvo is."""
    group = "Nemo Action"
    problems = []
    if kf.get_string(group, "Selection").lower() != "s":
        problems.append("Selection is not s (one item)")
    if kf.get_string_list(group, "Extensions") != ["dir"]:
        problems.append("Extensions is not dir alone")
    if kf.get_string_list(group, "Dependencies") != ["kelvo"]:
        problems.append("Dependencies is not kelvo")
    if kf.get_string(group, "UriScheme") != "file":
        problems.append("UriScheme is not file")
    if "Quote" in kf.get_keys(group)[0]:
        problems.append("Quote set: a path holding that quote would break")
    return problems, [group]


def file_manager_action(kf):
    """The file-manager/actions entry: an action whose profiles take one local folder."""
    problems = []
    if kf.get_string("Desktop Entry", "Type") != "Action":
        problems.append("Type is not Action")
    groups = ["X-Action-Profile " + name for name in kf.get_string_list("Desktop Entry", "Profiles")]
    for group in groups:
        if kf.get_string_list(group, "MimeTypes") != ["inode/directory"]:
            problems.append(f"{group}: MimeTypes is not inode/directory alone")
        if kf.get_string(group, "SelectionCount") != "=1":
            problems.append(f"{group}: SelectionCount is not =1")
        # Its default is file alone, and caja-actions crashes on a set one
        # for a name that is no UTF-8.
        if "Schemes" in kf.get_keys(group)[0]:
            problems.append(f"{group}: Schemes is set")
    return problems, groups


# installed path | its checks | the group whose Name is the label |
# executable | the format's field codes for the local paths of the selection
# (Nemo's %f is a display name; the others' %U are URIs)
CASES = [
    ("share/kio/servicemenus/kelvo.desktop", kio, None, True, {"%f", "%F"}),
    ("share/nemo/actions/kelvo.nemo_action", nemo, "Nemo Action", False, {"%F"}),
    ("share/file-manager/actions/kelvo.desktop", file_manager_action, "Desktop Entry", False,
     {"%f", "%F"}),
]


def read_qt_ini_value(path, section, key):
    """A value of a QSettings INI file as bytes: @ByteArray(...) with Qt's
    escapes, or plain text, as CSettings writes raw and UTF-8 values."""
    wanted = None
    current = None
    try:
        with open(path, "rb") as file:
            text = file.read()
    except FileNotFoundError:
        return None
    for line in text.split(b"\n"):
        if line.startswith(b"[") and line.endswith(b"]"):
            current = line[1:-1]
        elif current == section.encode() and line.startswith(key.encode() + b"="):
            wanted = line[len(key) + 1:]
    if wanted is None:
        return None
    out = bytearray()
    i = 0
    singles = {ord("a"): 7, ord("b"): 8, ord("f"): 12, ord("n"): 10, ord("r"): 13, ord("t"): 9,
               ord("v"): 11, ord('"'): 34, ord("\\"): 92, ord("'"): 39, ord("?"): 63}
    hexdigits = b"0123456789abcdefABCDEF"
    while i < len(wanted):
        c = wanted[i]
        if c == ord('"'):
            i += 1
        elif c == ord("\\") and i + 1 < len(wanted) and wanted[i + 1] == ord("x"):
            j = i + 2
            while j < len(wanted) and wanted[j] in hexdigits:
                j += 1
            out.append(int(wanted[i + 2:j], 16) & 0xFF)
            i = j
        elif c == ord("\\") and i + 1 < len(wanted) and wanted[i + 1] in singles:
            out.append(singles[wanted[i + 1]])
            i += 2
        else:
            out.append(c)
            i += 1
    value = bytes(out)
    if value.startswith(b"@ByteArray(") and value.endswith(b")"):
        return value[len(b"@ByteArray("):-1]
    return value


def launch_and_read(exec_line, folder, prefix, home):
    """Starts EXEC for FOLDER as GLib's desktop launcher does; returns the
    arguments the program got, its exit status after SIGTERM and the path it
    keeps as its first recent one."""
    entry = GLib.KeyFile()
    entry.set_string("Desktop Entry", "Type", "Application")
    entry.set_string("Desktop Entry", "Name", LABEL)
    entry.set_string("Desktop Entry", "Exec", exec_line)
    app = Gio.DesktopAppInfo.new_from_keyfile(entry)
    if app is None:
        return None, None, None, "GLib takes no application with this Exec"
    pids = []
    flags = GLib.SpawnFlags.SEARCH_PATH | GLib.SpawnFlags.DO_NOT_REAP_CHILD
    context = Gio.AppLaunchContext()
    for name, value in (("HOME", home),
                        ("XDG_CONFIG_HOME", f"{home}/.config"),
                        ("XDG_DATA_HOME", f"{home}/.local/share"),
                        ("QT_QPA_PLATFORM", "xcb"), ("DBUS_SESSION_BUS_ADDRESS", "disabled:")):
        context.setenv(name, value)
    uri = Gio.File.new_for_path(folder).get_uri()
    app.launch_uris_as_manager([uri], context, flags, None, None,
                               lambda _app, pid, _data: pids.append(pid), None)
    if len(pids) != 1:
        return None, None, None, f"{len(pids)} programs started"
    pid = pids[0]
    # GLib starts it through its gio-launch-desktop, which executes the
    # command in place: the window showing is the program itself.
    subprocess.run(["timeout", "60", "xdotool", "search", "--sync", "--onlyvisible", "--pid",
                    str(pid)], stdout=subprocess.DEVNULL, check=False)
    with open(f"/proc/{pid}/cmdline", "rb") as file:
        args = file.read().split(b"\0")[:-1]
    exe = os.readlink(f"/proc/{pid}/exe")
    os.kill(pid, signal.SIGTERM)
    _, status = os.waitpid(pid, 0)
    if exe != os.path.realpath(f"{prefix}/bin/kelvo"):
        return None, None, None, f"{exe} ran, not the installed kelvo"
    recent = read_qt_ini_value(f"{home}/.config/Quillan/Kelvo.conf", "History", "Path%201")
    return args[1:], os.waitstatus_to_exitcode(status), recent, None


def check(prefix, work):
    problems = []
    folder = os.path.join(work.encode(), FOLDER_NAME)
    os.mkdir(folder)
    for number, (path, checks, label_group, executable, path_codes) in enumerate(CASES):
        full = os.path.join(prefix, path)
        kf = GLib.KeyFile()
        try:
            kf.load_from_file(full, GLib.KeyFileFlags.NONE)
            found, groups = checks(kf)
        except GLib.Error as error:
            problems.append(f"{path}: {error.message}")
            continue
        problems += [f"{path}: {problem}" for problem in found]
        if bool(os.stat(full).st_mode & 0o111) != executable:
            problems.append(f"{path}: executable is not {executable}")
        if not groups:
            problems.append(f"{path}: offers no action")
        for index, group in enumerate(groups):
            if kf.get_string(label_group or group, "Name") != LABEL:
                problems.append(f"{path}: {group} is not labelled {LABEL!r}")
            exec_line = kf.get_string(group, "Exec")
            codes = re.findall(r"%.", exec_line)
            if len(codes) != 1 or codes[0] not in path_codes:
                problems.append(f"{path}: {group}: Exec {exec_line!r} gives no local path alone")
            home = os.path.join(work, f"home-{number}-{index}")
            os.makedirs(home)
            args, status, recent, error = launch_and_read(exec_line, folder, prefix, home)
            if error:
                problems.append(f"{path}: {group}: {error}")
                continue
            if args != [folder]:
                problems.append(f"{path}: {group}: kelvo got {args!r}, not [{folder!r}]")
            if status != 0:
                problems.append(f"{path}: {group}: kelvo ended with {status}")
            if recent != folder:
                problems.append(f"{path}: {group}: kelvo scanned {recent!r}, not {folder!r}")
    return problems


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: folder-actions.py BUILD")
    with tempfile.TemporaryDirectory() as work:
        prefix = os.path.join(work, "prefix")
        # GLib looks the program up on the launcher's own PATH.
        os.environ["PATH"] = f"{prefix}/bin:{os.environ['PATH']}"
        subprocess.run(["cmake", "--install", sys.argv[1], "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        problems = check(prefix, work)
    for problem in problems:
        print("FAIL:", problem, file=sys.stderr)
    if problems:
        return 1
    print("folder actions: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
