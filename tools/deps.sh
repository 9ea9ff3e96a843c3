# Sourced by the build scripts: makes sure the Debian packages the project
# needs are installed. As root it installs what is missing; otherwise it names
# the packages and stops.
KELVO_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev libgl-dev libx11-dev libglib2.0-dev
    libgtest-dev libgmock-dev libbenchmark-dev clang
    fonts-liberation2 fonts-dejavu-core
    xvfb xauth imagemagick poppler-utils
    groff-base python3 # the man page check and the walks and readers of the report tests
    xdotool at-spi2-core python3-pyatspi dbus # bench/kelvo-window.sh and bench/kelvo-atspi.sh
    ncdu gdu time # peers the benchmarks compare with, and their peak memory (bench/run.sh)
)

kelvo_missing_packages() {
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
    done
}

kelvo_ensure_packages() {
    local missing
    missing=$(kelvo_missing_packages "$@")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages; install them with:" >&2
        echo "  sudo apt-get install -y" $missing >&2
        return 1
    fi
    echo "Installing:" $missing
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
}
