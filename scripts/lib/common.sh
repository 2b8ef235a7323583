# Shared by the scripts: the Debian packages the project needs, and the
# step that installs the missing ones (as root) or says how (otherwise).
# shellcheck shell=bash

# The repository root, whatever folder a script is started from.
VELMORAN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

VELMORAN_PACKAGES=(
    g++ cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev
    xvfb xauth x11-utils imagemagick fonts-dejavu-core fonts-dejavu-extra poppler-utils libxcb1-dev libxcb-damage0-dev
    clang libclang-rt-14-dev
    dpkg-dev file desktop-file-utils appstream lintian man-db debootstrap
    g++-mingw-w64-x86-64-posix googletest wine wine64 fonts-wine xdotool zip unzip
)

missing_packages() {
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || printf '%s\n' "$pkg"
    done
}

# ensure_packages [PKG ...]: the project's packages plus any given here.
ensure_packages() {
    local missing
    mapfile -t missing < <(missing_packages "${VELMORAN_PACKAGES[@]}" "$@")
    [ "${#missing[@]}" -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "Install them as root, then run this again:" >&2
        echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]} ..." >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# configure_and_build BUILD_DIR [CMAKE_ARGS ...]
configure_and_build() {
    local dir=$1
    shift
    cmake -S "$VELMORAN_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir"
}
