# SPDX-License-Identifier: MIT
# Sourced by the build scripts: makes sure the Debian packages the project
# needs are installed, and lets a script started as root build as the owner
# of the checkout, so that the owner's next run finds a build tree it can
# write. As root it installs what is missing; otherwise it names the
# packages and stops. KELVO_SKIP_DEPS=1 skips the check (other
# distributions); without dpkg-query it is skipped with a note. KELVO_JOBS=N
# sets the build jobs of the scripts (default: every core).

# The packages a Debian control file's Build-Depends names, one a line,
# without versions, architectures and alternatives, and without debhelper,
# which only the Debian packages' build needs.
kelvo_build_depends() { # CONTROL
    awk '/^Build-Depends:/ { on = 1; sub(/^Build-Depends:/, ""); print; next }
         on && /^[ \t]/ { print; next }
         { on = 0 }' "$1" |
        tr ',' '\n' | sed -E 's/\|.*//; s/\(.*\)//; s/\[.*\]//; s/<.*>//; s/[[:space:]]//g' |
        grep -v -e '^$' -e '^debhelper'
}

# What building and running the programs need: debian/control's
# Build-Depends is the one list of what building needs.
mapfile -t KELVO_BUILD_PACKAGES < <(kelvo_build_depends "$(dirname "${BASH_SOURCE[0]}")/../debian/control")
KELVO_BUILD_PACKAGES+=(
    fonts-liberation2 fonts-dejavu-core # the faces the dialogs are laid out for
    xdg-utils # the desktop's handler for directories (Open Folder)
)
# What the tests and the static checks add (the window tests run under Xvfb
# and drive it with xdotool; the print tests read PDFs with poppler; the
# import tests read exports that ncdu and gdu write; the file manager tests
# start a session bus of their own; the folder handler's test asks gio; the
# folder actions' test reads them with GLib's key files through PyGObject;
# the manuals' test reads their NAME lines with man-db's lexgrog).
KELVO_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-format clang-tidy-14 python3 git file
    xvfb xauth xdotool poppler-utils dbus ncdu gdu
    desktop-file-utils appstream groff-base libglib2.0-bin man-db python3-gi gir1.2-glib-2.0
)
# What only the benchmarks add, on top of the tests' set (bench/run.sh): the
# peak memory of each run, clang for the fuzz targets, pictures of the window
# and the accessibility bus.
KELVO_BENCH_PACKAGES=(
    time clang imagemagick at-spi2-core python3-pyatspi
)
# What only the Debian packages add (tools/make-deb).
KELVO_PACKAGE_PACKAGES=(
    build-essential dpkg-dev debhelper lintian
)
KELVO_PACKAGES=("${KELVO_BUILD_PACKAGES[@]}" "${KELVO_TEST_PACKAGES[@]}")

kelvo_missing_packages() {
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
    done
}

kelvo_ensure_packages() {
    [ "${KELVO_SKIP_DEPS:-0}" = 1 ] && return 0
    if ! command -v dpkg-query >/dev/null; then
        echo "No dpkg-query: not checking the Debian packages (KELVO_SKIP_DEPS=1 skips this note)." >&2
        return 0
    fi
    local missing
    missing=$(kelvo_missing_packages "$@")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages; install them with:" >&2
        # A fresh Debian whose root has a password has no sudo.
        if command -v sudo >/dev/null; then
            echo "  sudo apt-get install -y" $missing >&2
        else
            echo "  su -c 'apt-get install -y" $missing"'" >&2
        fi
        echo "(or set KELVO_SKIP_DEPS=1 to build without this check)" >&2
        return 1
    fi
    echo "Installing:" $missing
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
}

# The user who owns the checkout TOP.
kelvo_owner() { # TOP
    stat -c %U "$1"
}

# Root builds as the checkout's owner when that is someone else; anyone else
# builds as themselves. Prints the owner to build as, nothing for "as I am".
kelvo_build_user() { # TOP
    local owner
    owner=$(kelvo_owner "$1")
    if [ "$(id -u)" -eq 0 ] && [ "$owner" != root ] && command -v runuser >/dev/null; then
        echo "$owner"
    fi
}

# Makes TOP/build writable for whoever builds. Root hands a tree that it or
# an earlier run left behind back to the checkout's owner. A user removes the
# files of someone else's that lie in the user's own folders (a root-owned
# install_manifest.txt, say; the next build makes again what is gone), and
# when some are left, moves the tree aside and starts afresh.
kelvo_repair_build_tree() { # TOP
    local top=$1 build="$1/build" me stale
    [ -d "$build" ] || return 0
    if [ "$(id -u)" -eq 0 ]; then
        me=$(kelvo_build_user "$top")
        [ -n "$me" ] || return 0
        if [ -n "$(find "$build" ! -user "$me" -print -quit)" ]; then
            echo "Handing $build back to $me"
            chown -R "$me:" "$build"
        fi
        return 0
    fi
    me=$(id -u)
    [ -z "$(find "$build" ! -user "$me" -print -quit)" ] && return 0
    echo "Removing the files in $build that are not yours" >&2
    find "$build" -depth ! -user "$me" -exec rm -rf {} + 2>/dev/null || true
    [ -z "$(find "$build" ! -user "$me" -print -quit)" ] && return 0
    stale="$top/build.stale.$(date +%Y%m%d%H%M%S)"
    if mv "$build" "$stale"; then
        echo "$build still held files that are not yours; moved it to $stale (remove it as root)." >&2
    else
        echo "$build holds files that are not yours; remove it as root:  sudo rm -rf '$build'" >&2
        return 1
    fi
}

# Runs COMMAND as the user kelvo_build_user names, or as is.
kelvo_as_builder() { # TOP COMMAND...
    local user
    user=$(kelvo_build_user "$1")
    shift
    if [ -n "$user" ]; then
        runuser -u "$user" -- env -u XDG_RUNTIME_DIR "$@"
    else
        "$@"
    fi
}
