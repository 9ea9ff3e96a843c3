#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that every tracked source, script and CMake file names its licence.

A file passes when one of its first three lines holds the licence tag.
--check prints each file without it and exits 1 when there is one; --fix
adds the tag in the file's comment syntax, after a "#!" line if the file
starts with one.
"""

import argparse
import os
import subprocess
import sys

TAG = "SPDX-License-Identifier: MIT"
HEAD_LINES = 3
SLASH_SUFFIXES = (".cpp", ".h")
HASH_SUFFIXES = (".sh", ".py", ".cmake")
HASH_NAMES = ("CMakeLists.txt",)
HASH_PATHS = (".ci/run",)
# Scripts without a suffix are recognised by their "#!" line under these folders.
SCRIPT_FOLDERS = ("tools/",)


def tracked_files(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z"], check=True,
                             capture_output=True).stdout
    except (OSError, subprocess.CalledProcessError) as error:
        sys.exit(f"spdx: cannot list the tracked files of {root}: {error}")
    return [name for name in out.decode().split("\0") if name]


def starts_with_shebang(path):
    try:
        with open(path, "rb") as file:
            return file.read(2) == b"#!"
    except OSError:
        return False


def comment_prefix(root, name):
    """The comment that starts the tag's line in this file, or None for a
    file the check does not cover."""
    base = os.path.basename(name)
    if name.endswith(SLASH_SUFFIXES):
        return "// "
    if name.endswith(HASH_SUFFIXES) or base in HASH_NAMES or name in HASH_PATHS:
        return "# "
    if (name.startswith(SCRIPT_FOLDERS) and "." not in base
            and starts_with_shebang(os.path.join(root, name))):
        return "# "
    return None


def has_tag(lines):
    return any(TAG in line for line in lines[:HEAD_LINES])


def add_tag(lines, prefix):
    at = 1 if lines and lines[0].startswith("#!") else 0
    return lines[:at] + [prefix + TAG + "\n"] + lines[at:]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", default=".", help="the checkout (default: the current folder)")
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--check", action="store_true", help="list the files without the tag")
    mode.add_argument("--fix", action="store_true", help="add the tag where it is missing")
    args = parser.parse_args()
    root = os.path.abspath(args.root)

    missing = []
    for name in tracked_files(root):
        prefix = comment_prefix(root, name)
        path = os.path.join(root, name)
        if prefix is None or not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8", newline="") as file:
            lines = file.readlines()
        if has_tag(lines):
            continue
        missing.append(name)
        if args.fix:
            with open(path, "w", encoding="utf-8", newline="") as file:
                file.writelines(add_tag(lines, prefix))

    for name in missing:
        print(f"{name}: {'tag added' if args.fix else 'no ' + TAG + ' line'}")
    if args.check and missing:
        print(f"{len(missing)} files without the licence tag; "
              "tools/checks/spdx.py --fix adds it", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
