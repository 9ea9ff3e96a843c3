#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the #include lines of the source tree against the layering rules.

Every broken rule is printed as FILE:LINE: [RULE] message, and the check
exits non-zero when there is at least one.
"""

import argparse
import os
import re
import sys
from collections import Counter, defaultdict, deque

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
LIBRARIES = ("kelvo", "platform", "setup", "vxext", "testsupport")
COMPONENTS = ("kelvo", "setup", "vxext")
QT_GUI_MODULES = ("QtGui", "QtWidgets", "QtPrintSupport", "QtOpenGL", "QtOpenGLWidgets", "QtSvg",
                  "QtSvgWidgets", "QtQuick", "QtQml")
WINDOW_SYSTEM_PREFIXES = ("X11/", "xcb/", "wayland-", "gtk/", "gdk/")
# Folders whose units must not form include cycles among themselves.
CYCLE_FREE_FOLDERS = ("kelvo/ui", "setup/ui")
# Folders that may use Qt directly: the platform, the window code, the
# resources, test support and the tools.
QT_ALLOWED = ("platform", "kelvo/ui", "kelvo/res", "setup/ui", "setup/res", "vxext", "testsupport",
              "tools", "bench")
# The units of kelvo/ui that include Qt themselves: the bridge to the
# accessibility interfaces, whose classes are Qt's own. The rest of the
# window code reaches Qt through the platform.
KELVO_UI_QT_UNITS = ("ReportAccessible", "ReportLineAccessible")

INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# A class or struct head up to its body; the bases follow the colon.
CLASS_HEAD_RE = re.compile(r"\b(?:class|struct)\s+\w+(?:\s+final)?\s*:(?!:)([^{;]*)\{")
WIDGET_BASE_RE = re.compile(r"\bQ(?:Dialog|Widget)\b(?!\s*::)")


class Include:
    def __init__(self, path, line, quoted, name):
        self.path = path
        self.line = line
        self.quoted = quoted
        self.name = name

    def spelled(self):
        return f'"{self.name}"' if self.quoted else f"<{self.name}>"


class Checker:
    def __init__(self, root, qt_headers):
        self.root = root
        self.qt_module_of = self._index_qt(qt_headers)
        self.qt_modules = set(self.qt_module_of.values())
        self.problems = []
        self.includes_of = defaultdict(list)  # path -> its Include lines

    @staticmethod
    def _index_qt(qt_headers):
        modules = {}
        for module in sorted(os.listdir(qt_headers)):
            folder = os.path.join(qt_headers, module)
            if module.startswith("Qt") and os.path.isdir(folder):
                for header in os.listdir(folder):
                    modules.setdefault(header, module)
        if "QObject" not in modules or "QWidget" not in modules:
            raise SystemExit(f"layering: no Qt headers found under {qt_headers}")
        return modules

    def report(self, inc, rule, message):
        self.problems.append(f"{inc.path}:{inc.line}: [{rule}] {inc.spelled()}: {message}")

    def is_gui_header(self, inc):
        if inc.quoted:
            return inc.name.startswith("platform/gui/")
        module, _, header = inc.name.rpartition("/")
        if module in QT_GUI_MODULES or inc.name in QT_GUI_MODULES:
            return True
        if self.qt_module_of.get(header) in QT_GUI_MODULES:
            return True
        return inc.name.startswith(WINDOW_SYSTEM_PREFIXES)

    def is_qt_header(self, inc):
        if inc.quoted:
            return False
        module, _, header = inc.name.rpartition("/")
        return module.startswith("Qt") and module in self.qt_modules or \
            not module and inc.name in self.qt_module_of

    def resolves_in_library(self, name):
        parts = name.split("/")
        if len(parts) < 2 or parts[0] not in LIBRARIES or ".." in parts:
            return False
        candidates = [name, os.path.join(parts[0], "include", name),
                      os.path.join(parts[0], parts[1], "include", name)]
        return any(os.path.isfile(os.path.join(self.root, c)) for c in candidates)

    def is_private_header(self, inc):
        if "/" in inc.name:
            return False
        folder = os.path.dirname(inc.path)
        folders = [folder]
        # A private unit's tests reach the headers of the folder they test.
        if os.path.basename(folder) == "tests":
            folders.append(os.path.dirname(folder))
        # A benchmark of one program reaches the trees the benchmarks share.
        if under(folder, "bench"):
            folders.append("bench")
        return any(os.path.isfile(os.path.join(self.root, f, inc.name)) for f in folders)

    def check_naming(self, inc):
        if inc.quoted:
            if not (self.resolves_in_library(inc.name) or self.is_private_header(inc)):
                self.report(inc, "include-naming",
                            "a project include names its library from the project root "
                            '("kelvo/core/X.h", "platform/gui/X.h") or is a header in its own folder')
        elif inc.name.split("/")[0] in LIBRARIES and "/" in inc.name:
            self.report(inc, "include-naming", "a project header is included in quotes, not angle brackets")

    def check_layers(self, inc):
        path = inc.path
        target = inc.name if inc.quoted else ""
        target_top = target.split("/")[0]
        if under(path, "platform"):
            if target_top in COMPONENTS:
                self.report(inc, "platform-no-component", "the platform knows no component")
            if target_top == "testsupport" and not in_tests(path):
                self.report(inc, "platform-no-component",
                            "only the platform's tests use the test support")
            if under(path, "platform/base") or under(path, "platform/settings"):
                if self.is_gui_header(inc):
                    self.report(inc, "base-no-gui",
                                "platform/base and platform/settings have no window code and no Qt GUI")
                elif under(path, "platform/base") and self.is_qt_header(inc):
                    self.report(inc, "base-no-qt", "platform/base uses no Qt, so that a program "
                                "linking only the base loads none (the settings live in platform/settings)")
        for core, forbidden in (("kelvo/core", ("kelvo/ui", "kelvo/res", "kelvo/history",
                                                "kelvo/report", "vxext", "setup")),
                                ("kelvo/history", ("kelvo/ui", "kelvo/res", "kelvo/report",
                                                   "vxext", "setup")),
                                ("setup/core", ("setup/ui", "setup/res", "vxext", "kelvo"))):
            if under(path, core):
                if self.is_plain_texts(target, core):
                    continue
                if any(under(target, f) for f in forbidden):
                    self.report(inc, "core-no-ui", f"{core} uses only itself and platform/base")
                elif self.is_gui_header(inc):
                    self.report(inc, "core-no-ui", f"{core} includes no window header")
        if under(path, "setup") and target_top in ("kelvo", "vxext"):
            self.report(inc, "setup-alone", "setup uses only itself and the platform")
        if under(path, "kelvo") and target_top == "setup":
            self.report(inc, "kelvo-no-setup", "kelvo does not use the installer")
        if under(path, "vxext") and target_top in ("kelvo", "setup"):
            self.report(inc, "vxext-no-program", "vxext uses only itself and the platform")
        if not inc.quoted and re.match(r"Q", inc.name) and not qt_allowed(path):
            self.report(inc, "qt-outside-ui",
                        "Qt is used only by the platform, the window code, tests and tools")
        if os.path.dirname(path) == "kelvo/ui" and not inc.quoted and re.match(r"Q", inc.name) \
                and unit_of(path) not in KELVO_UI_QT_UNITS:
            self.report(inc, "ui-qt-through-platform",
                        "kelvo/ui reaches Qt through the platform; only the accessibility "
                        f"bridge ({', '.join(KELVO_UI_QT_UNITS)}) includes it")

    def is_plain_texts(self, target, core):
        """A header of the core's own res folder that needs nothing but the
        standard library and platform/base, such as a table of fixed texts."""
        res = core.split("/")[0] + "/res"
        if not under(target, res) or target not in self.includes_of:
            return False
        return all(not inc.quoted and not self.is_gui_header(inc) and not inc.name.startswith("Q")
                   or inc.quoted and under(inc.name, "platform/base")
                   for inc in self.includes_of[target])

    def check_cycles(self, includes):
        for folder in CYCLE_FREE_FOLDERS:
            edges = defaultdict(dict)
            for inc in includes:
                if os.path.dirname(inc.path) != folder or not inc.quoted:
                    continue
                if os.path.dirname(inc.name) != folder:
                    continue
                source, target = unit_of(inc.path), unit_of(inc.name)
                if source != target:
                    edges[source].setdefault(target, inc)
            for component in strongly_connected(edges):
                for source in sorted(component):
                    for target, inc in sorted(edges[source].items()):
                        if target in component:
                            loop = " -> ".join([source] + shortest_path(edges, target, source))
                            self.report(inc, "ui-unit-cycle",
                                        f"the units of {folder} include each other: {loop}")

    def check_widget_classes(self):
        """Windows and dialogs are the platform's: the rest derives from its
        classes, never from Qt's widgets."""
        for rel in list_sources(self.root):
            if under(rel, "platform"):
                continue
            with open(os.path.join(self.root, rel), encoding="utf-8", errors="replace") as source:
                text = source.read()
            for match in CLASS_HEAD_RE.finditer(text):
                base = WIDGET_BASE_RE.search(match.group(1))
                if base:
                    line = text.count("\n", 0, match.start()) + 1
                    self.problems.append(
                        f"{rel}:{line}: [qt-widget-subclass] {base.group(0)}: only the platform "
                        "derives from Qt's widgets and dialogs; build on CWnd or CDialog")

    def run(self):
        includes = list(read_includes(self.root))
        for inc in includes:
            self.includes_of[inc.path].append(inc)
        for path in list_sources(self.root):
            self.includes_of.setdefault(path, [])
        for inc in includes:
            self.check_naming(inc)
            self.check_layers(inc)
        self.check_cycles(includes)
        self.check_widget_classes()
        return self.problems


def under(path, folder):
    return path == folder or path.startswith(folder + "/")


def in_tests(path):
    return "tests" in path.split("/")


def qt_allowed(path):
    return in_tests(path) or any(under(path, f) for f in QT_ALLOWED)


def unit_of(path):
    return os.path.splitext(os.path.basename(path))[0]


def strongly_connected(edges):
    """Returns the components of more than one unit (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for succ in edges.get(node, {}):
            if succ not in index:
                visit(succ)
                low[node] = min(low[node], low[succ])
            elif succ in on_stack:
                low[node] = min(low[node], index[succ])
        if low[node] == index[node]:
            component = set()
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.add(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(component)

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return found


def shortest_path(edges, start, goal):
    """Returns the units from start to goal along the fewest includes."""
    came_from = {start: None}
    queue = deque([start])
    while queue:
        node = queue.popleft()
        if node == goal:
            break
        for succ in sorted(edges.get(node, {})):
            if succ not in came_from:
                came_from[succ] = node
                queue.append(succ)
    path = [goal]
    while path[-1] != start:
        path.append(came_from[path[-1]])
    return path[::-1]


def list_sources(root):
    """The source files below root, as paths relative to it."""
    for folder, subdirs, files in os.walk(root):
        rel_folder = os.path.relpath(folder, root)
        subdirs[:] = sorted(d for d in subdirs
                            if not d.startswith(".") and not (rel_folder == "." and d.startswith("build")))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.normpath(os.path.join(rel_folder, name))


def read_includes(root):
    for rel in list_sources(root):
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as source:
            for number, text in enumerate(source, 1):
                match = INCLUDE_RE.match(text)
                if match:
                    yield Include(rel, number, match.group(1) == '"', match.group(2))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", required=True, help="the source tree")
    parser.add_argument("--qt-headers", required=True,
                        help="the folder that holds QtCore/, QtGui/, QtWidgets/, ...")
    args = parser.parse_args()
    problems = Checker(os.path.abspath(args.root), args.qt_headers).run()
    for problem in problems:
        print(problem)
    counts = Counter(re.search(r"\[([a-z-]+)\]", p).group(1) for p in problems)
    summary = ", ".join(f"{rule} {count}" for rule, count in sorted(counts.items()))
    print(f"layering: {len(problems)} broken rule(s)" + (f": {summary}" if summary else ""))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
