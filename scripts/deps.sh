#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the viewer need, if any is missing.
# Sourced by the other scripts; safe to run again.
set -euo pipefail

TORSANEL_PACKAGES=(
    g++ clang cmake ninja-build pkg-config clang-format
    qt6-base-dev libqt6opengl6-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri libegl-dev
    libassimp-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev libmeshoptimizer-dev
    xvfb xauth
)

torsanel_missing_packages() {
    local pkg missing=()
    for pkg in "${TORSANEL_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    echo "${missing[@]:-}"
}

torsanel_install_deps() {
    local missing
    missing=$(torsanel_missing_packages)
    [ -z "$missing" ] && return 0
    echo "Installing missing packages: $missing"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "These packages are missing and this user cannot install them: $missing" >&2
            echo "Install them as root (apt-get install $missing) and run this again." >&2
            return 1
        fi
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    # shellcheck disable=SC2086
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    torsanel_install_deps
fi
