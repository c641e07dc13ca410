# What ./run, ./test and ./bench share: the packages they need, and the build.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

APP_PACKAGES=(
    g++ cmake ninja-build libsqlite3-dev qt6-base-dev qt6-qpa-plugins libgl-dev qt6-connectivity-dev
    qt6-multimedia-dev libqcustomplot-dev libqcustomplot2.1-qt6 fonts-mplus librsvg2-bin
    # Only when it runs: Bluetooth, decoding the beep, and opening files.
    bluez gstreamer1.0-plugins-good xdg-utils
)
TEST_PACKAGES=(libgtest-dev libgmock-dev clang-format dbus-daemon locales xvfb xauth xdotool)
BENCH_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev sqlite3 xvfb xauth xdotool)

fail() {
    echo "$*" >&2
    exit 1
}

is_debian_12() {
    grep -qs '^ID=debian$' /etc/os-release && grep -qs '^VERSION_ID="12"$' /etc/os-release
}

# Installs those of the given packages that are missing. On any system but Debian 12 it names them and stops.
require_packages() {
    [ -z "${AMPELLO_SKIP_PACKAGES:-}" ] || return 0

    local installed package missing=() as_root=()
    installed=$(dpkg-query -W -f '${Package} ${db:Status-Status}\n' "$@" 2>/dev/null || true)
    for package in "$@"; do
        grep -qxF "$package installed" <<<"$installed" || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    is_debian_12 || fail "Ampello needs these Debian 12 packages: ${missing[*]}
Install them or their equivalents, then try again with AMPELLO_SKIP_PACKAGES=1."
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    echo "Installing${as_root:+ through sudo}: ${missing[*]}" >&2
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# Builds a CMake preset into build/<preset>. It says nothing when there is nothing to do.
build() {
    local folder=$ROOT/build/$1
    [ -f "$folder/build.ninja" ] || cmake -S "$ROOT" --preset "$1" --log-level=WARNING >&2
    cmake --build "$folder" | { grep --line-buffered -vE 'no work to do|Re-checking globbed' || true; } >&2
}

# Prints the path of every C++ file of the project.
source_files() {
    find "$ROOT" -path "$ROOT/build" -prune -o \( -name '*.cpp' -o -name '*.h' \) -print
}
