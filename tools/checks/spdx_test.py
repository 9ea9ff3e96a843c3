#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs spdx.py on a small git checkout: --check names exactly the covered
files without the tag, --fix adds it in each file's comment syntax, and the
checkout then passes."""

import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "spdx.py")
TAG = "SPDX-License-Identifier: MIT"

# Each file, its text, and the text --fix must leave (None: left alone).
CASES = {
    "a/Plain.cpp": ("int x;\n", f"// {TAG}\nint x;\n"),
    "a/Plain.h": ("#pragma once\n", f"// {TAG}\n#pragma once\n"),
    "a/CMakeLists.txt": ("add_library(a)\n", f"# {TAG}\nadd_library(a)\n"),
    "cmake/Rules.cmake": ("set(X 1)\n", f"# {TAG}\nset(X 1)\n"),
    "t/run.sh": ("#!/bin/sh\necho\n", f"#!/bin/sh\n# {TAG}\necho\n"),
    "t/check.py": ("print()\n", f"# {TAG}\nprint()\n"),
    "tools/kelvo-run": ("#!/usr/bin/env bash\nexit 0\n",
                        f"#!/usr/bin/env bash\n# {TAG}\nexit 0\n"),
    ".ci/run": ("#!/bin/sh\ntrue\n", f"#!/bin/sh\n# {TAG}\ntrue\n"),
    # Already tagged within the first three lines.
    "a/Tagged.cpp": (f"// first\n// second\n// {TAG}\n", None),
    "t/tagged.sh": (f"#!/bin/sh\n# {TAG}\n", None),
    # Not covered: data, text, and a suffix-less file that is no script.
    "tools/deps": ("KELVO_PACKAGES=(cmake)\n", None),
    "a/notes.md": ("# Notes\n", None),
    "a/kelvo.desktop": ("[Desktop Entry]\n", None),
}
LATE_TAG = "a/Late.cpp"  # the tag on line 4 does not count
LATE_TEXT = f"// 1\n// 2\n// 3\n// {TAG}\n"


def run(root, mode):
    return subprocess.run([sys.executable, CHECK, "--root", root, mode], capture_output=True,
                          text=True)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        files = dict(CASES)
        files[LATE_TAG] = (LATE_TEXT, f"// {TAG}\n{LATE_TEXT}")
        for name, (text, _) in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, name)), exist_ok=True)
            with open(os.path.join(root, name), "w") as file:
                file.write(text)
        with open(os.path.join(root, "untracked.cpp"), "w") as file:
            file.write("int y;\n")
        subprocess.run(["git", "init", "-q", root], check=True)
        subprocess.run(["git", "-C", root, "add", *files], check=True)

        result = run(root, "--check")
        listed = {line.split(":")[0] for line in result.stdout.splitlines()}
        expected = {name for name, (_, fixed) in files.items() if fixed is not None}
        if result.returncode != 1:
            failures.append(f"--check exited {result.returncode}, expected 1")
        if listed != expected:
            failures.append(f"--check listed {sorted(listed)}, expected {sorted(expected)}")

        if run(root, "--fix").returncode != 0:
            failures.append("--fix failed")
        for name, (text, fixed) in files.items():
            with open(os.path.join(root, name)) as file:
                now = file.read()
            if now != (text if fixed is None else fixed):
                failures.append(f"{name} after --fix: {now!r}")

        again = run(root, "--check")
        if again.returncode != 0 or again.stdout:
            failures.append(f"--check after --fix: {again.returncode} {again.stdout!r}")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
