#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs layering.py on a small tree that keeps every rule, then once for each
case with one line added (an include, or a class head), and checks what it
reports."""

import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "layering.py")

# Each file of the tree and the include lines it starts with.
TREE = {
    "platform/base/include/platform/base/String.h": [],
    "platform/base/src/String.cpp": ['"platform/base/String.h"', "<string>"],
    "platform/base/tests/StringTest.cpp": ['"platform/base/String.h"'],
    "platform/settings/src/Settings.cpp": ['"platform/base/String.h"', "<QString>"],
    "platform/gui/include/platform/gui/Wnd.h": ['"platform/base/String.h"'],
    "platform/gui/src/Private.h": ["<QWidget>"],
    "platform/gui/src/Wnd.cpp": ['"platform/gui/Wnd.h"', '"Private.h"'],
    "platform/gui/tests/WndTest.cpp": ['"platform/gui/Wnd.h"', '"testsupport/TempDir.h"'],
    "testsupport/include/testsupport/TempDir.h": ["<QWidget>"],
    "kelvo/core/DirTable.h": ['"platform/base/String.h"'],
    "kelvo/core/DirTable.cpp": ['"kelvo/core/DirTable.h"'],
    "kelvo/res/resource.h": ['"platform/gui/Wnd.h"'],
    "kelvo/res/CoreTexts.h": ["<cstddef>"],
    "kelvo/ui/A.h": ['"platform/gui/Wnd.h"'],
    "kelvo/ui/A.cpp": ['"kelvo/ui/A.h"', '"kelvo/ui/B.h"', '"kelvo/core/DirTable.h"',
                       '"vxext/DirBrowser.h"', '"kelvo/res/resource.h"'],
    "kelvo/ui/B.h": [],
    "kelvo/ui/ReportAccessible.cpp": ['"kelvo/ui/A.h"', "<QWidget>"],
    "kelvo/ui/B.cpp": ['"kelvo/ui/B.h"'],
    "kelvo/report/main.cpp": ['"kelvo/core/DirTable.h"', '"kelvo/history/Store.h"'],
    "kelvo/history/Store.h": ['"kelvo/core/DirTable.h"'],
    "kelvo/history/Store.cpp": ['"kelvo/history/Store.h"', "<sqlite3.h>"],
    "kelvo/tests/ATest.cpp": ['"kelvo/ui/A.h"', "<QWidget>"],
    "setup/core/Script.h": [],
    "setup/res/CoreTexts.h": [],
    "setup/res/Dialogs.h": ['"platform/gui/Wnd.h"'],
    "setup/core/Script.cpp": ['"setup/core/Script.h"', '"platform/base/String.h"'],
    "setup/ui/Page.h": ['"platform/gui/Wnd.h"'],
    "setup/ui/Page.cpp": ['"setup/ui/Page.h"', '"setup/core/Script.h"', "<QWidget>"],
    "vxext/include/vxext/DirBrowser.h": ['"platform/gui/Wnd.h"'],
    "vxext/src/DirBrowser.cpp": ['"vxext/DirBrowser.h"', "<QWidget>"],
    "tools/gen/Quantizer.h": [],
    "tools/gen/tests/QuantizerTest.cpp": ['"Quantizer.h"', "<QImage>"],
    "bench/Tree.h": [],
    "bench/kelvo/Bench.cpp": ['"Tree.h"'],
}

QT_HEADERS = {"QtCore": ["QObject", "QString"], "QtGui": ["QImage"], "QtWidgets": ["QWidget"]}

# (file, added include or class head, the rule it breaks or None when it breaks none)
CASES = [
    ("platform/base/src/String.cpp", '"kelvo/core/DirTable.h"', "platform-no-component"),
    ("platform/gui/src/Wnd.cpp", '"vxext/DirBrowser.h"', "platform-no-component"),
    ("platform/gui/src/Wnd.cpp", '"testsupport/TempDir.h"', "platform-no-component"),
    ("platform/gui/tests/WndTest.cpp", '"setup/core/Script.h"', "platform-no-component"),
    ("platform/base/src/String.cpp", '"platform/gui/Wnd.h"', "base-no-gui"),
    ("platform/base/src/String.cpp", "<QWidget>", "base-no-gui"),
    ("platform/base/src/String.cpp", "<QtGui/QImage>", "base-no-gui"),
    ("platform/base/src/String.cpp", "<X11/Xlib.h>", "base-no-gui"),
    ("platform/base/src/String.cpp", "<QObject>", "base-no-qt"),
    ("platform/base/src/String.cpp", "<QtCore/QString>", "base-no-qt"),
    ("platform/base/tests/StringTest.cpp", "<QString>", "base-no-qt"),
    ("platform/settings/src/Settings.cpp", "<QObject>", None),
    ("platform/settings/src/Settings.cpp", "<QWidget>", "base-no-gui"),
    ("kelvo/core/DirTable.cpp", '"kelvo/ui/A.h"', "core-no-ui"),
    ("kelvo/core/DirTable.cpp", '"kelvo/res/resource.h"', "core-no-ui"),
    ("kelvo/core/DirTable.cpp", '"kelvo/res/CoreTexts.h"', None),
    ("kelvo/core/DirTable.cpp", '"vxext/DirBrowser.h"', "core-no-ui"),
    ("kelvo/core/DirTable.cpp", '"kelvo/history/Store.h"', "core-no-ui"),
    ("kelvo/history/Store.cpp", '"kelvo/ui/A.h"', "core-no-ui"),
    ("kelvo/history/Store.cpp", '"platform/gui/Wnd.h"', "core-no-ui"),
    ("kelvo/history/Store.cpp", "<QWidget>", "core-no-ui"),
    ("kelvo/history/Store.cpp", "<QObject>", "qt-outside-ui"),
    ("kelvo/core/DirTable.cpp", '"platform/gui/Wnd.h"', "core-no-ui"),
    ("kelvo/core/DirTable.h", "<QImage>", "core-no-ui"),
    ("setup/core/Script.cpp", '"setup/ui/Page.h"', "core-no-ui"),
    ("setup/core/Script.cpp", '"platform/gui/Wnd.h"', "core-no-ui"),
    ("setup/core/Script.cpp", '"setup/res/Dialogs.h"', "core-no-ui"),
    ("setup/core/Script.cpp", '"setup/res/CoreTexts.h"', None),
    ("setup/ui/Page.cpp", '"vxext/DirBrowser.h"', "setup-alone"),
    ("setup/core/Script.cpp", '"kelvo/core/DirTable.h"', "setup-alone"),
    ("kelvo/ui/A.cpp", '"setup/core/Script.h"', "kelvo-no-setup"),
    ("vxext/src/DirBrowser.cpp", '"kelvo/core/DirTable.h"', "vxext-no-program"),
    ("kelvo/ui/A.cpp", "<QWidget>", "ui-qt-through-platform"),
    ("kelvo/ui/B.h", "<QtCore/QString>", "ui-qt-through-platform"),
    ("kelvo/ui/ReportAccessible.cpp", "<QObject>", None),
    ("kelvo/tests/ATest.cpp", "<QObject>", None),
    ("kelvo/core/DirTable.cpp", "<QString>", "qt-outside-ui"),
    ("kelvo/report/main.cpp", "<QString>", "qt-outside-ui"),
    ("setup/core/Script.h", "<QObject>", "qt-outside-ui"),
    ("vxext/src/DirBrowser.cpp", '"DirBrowser.h"', "include-naming"),
    ("vxext/src/DirBrowser.cpp", '"../include/vxext/DirBrowser.h"', "include-naming"),
    ("vxext/src/DirBrowser.cpp", "<vxext/DirBrowser.h>", "include-naming"),
    ("kelvo/ui/A.cpp", '"kelvo/core/Missing.h"', "include-naming"),
    ("kelvo/ui/A.cpp", '"core/DirTable.h"', "include-naming"),
    ("kelvo/ui/A.cpp", '"Tree.h"', "include-naming"),
    ("kelvo/ui/B.h", '"kelvo/ui/A.h"', "ui-unit-cycle"),
    ("kelvo/ui/B.cpp", '"kelvo/ui/A.h"', "ui-unit-cycle"),
    ("setup/ui/Page.h", '"setup/ui/Page.h"', None),
    ("kelvo/ui/A.h", '"kelvo/ui/B.h"', None),
    ("kelvo/ui/A.h", "class CListDlg : public QDialog {};", "qt-widget-subclass"),
    ("vxext/src/DirBrowser.cpp", "class Pane final : public QObject, public QWidget {};",
     "qt-widget-subclass"),
    ("kelvo/tests/ATest.cpp", "struct Host : QWidget {};", "qt-widget-subclass"),
    ("platform/gui/src/Private.h", "class TemplateDialog : public QDialog {};", None),
    ("kelvo/ui/A.h", "class CAccessible : public QAccessibleWidget {};", None),
    ("kelvo/ui/A.h", "class CView : public CWnd { QWidget* m_pWidget; };", None),
]


def write_tree(root, added=None):
    for path, includes in TREE.items():
        lines = [f"#include {name}" for name in includes]
        if added and added[0] == path:
            line = added[1]
            lines.append(f"#include {line}" if line[0] in "<\"" else line)
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as out:
            out.write("\n".join(lines) + "\n")
    return len(TREE[added[0]]) + 1 if added else None


def run_check(root, qt):
    result = subprocess.run([sys.executable, CHECK, "--root", root, "--qt-headers", qt],
                            capture_output=True, text=True, check=False)
    return result.returncode, result.stdout


def make_qt(folder):
    for module, headers in QT_HEADERS.items():
        os.makedirs(os.path.join(folder, module))
        for header in headers:
            open(os.path.join(folder, module, header), "w", encoding="utf-8").close()


def main():
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        qt = os.path.join(scratch, "qt")
        make_qt(qt)
        root = os.path.join(scratch, "clean")
        write_tree(root)
        code, output = run_check(root, qt)
        if code != 0:
            failures.append(f"the clean tree fails the check:\n{output}")
        for number, (path, include, rule) in enumerate(CASES):
            root = os.path.join(scratch, f"case{number}")
            line = write_tree(root, (path, include))
            code, output = run_check(root, qt)
            expected = f"{path}:{line}: [{rule}]"
            if rule is None and code != 0:
                failures.append(f"{path} + {include}: reported, though it breaks no rule:\n{output}")
            elif rule is not None and (code == 0 or expected not in output):
                failures.append(f"{path} + {include}: expected {expected}, got:\n{output}")
    for failure in failures:
        print(failure)
    print(f"{len(CASES) + 1 - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
