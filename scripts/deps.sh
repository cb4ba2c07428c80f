#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the viewer need, if any is missing.
# Sourced by the other scripts; safe to run again. `torsanel_install_deps run` installs only what
# building and starting the viewer needs (scripts/run), without the test tools; `... package` that and
# what making the Debian package needs (scripts/package).
set -euo pipefail

# Building the viewer and the model tool, and starting the viewer without a display.
TORSANEL_RUN_PACKAGES=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev libqt6opengl6-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri libegl-dev
    libassimp-dev nlohmann-json3-dev libmeshoptimizer-dev
    xvfb xauth
)
# The tests, benchmarks, sanitizer and fuzz builds, the format check and the checks of the install
# tree and the Debian package.
TORSANEL_TEST_PACKAGES=(
    clang clang-format
    libgtest-dev libgmock-dev libbenchmark-dev
    desktop-file-utils libxml2-utils groff-base dpkg-dev shared-mime-info
)
# Making the Debian package: dpkg-shlibdeps finds the packages of the libraries the programs link.
TORSANEL_PACKAGE_PACKAGES=(dpkg-dev)
TORSANEL_PACKAGES=("${TORSANEL_RUN_PACKAGES[@]}" "${TORSANEL_TEST_PACKAGES[@]}")

# Usage: torsanel_missing_packages [run|package]
torsanel_missing_packages() {
    local pkg missing=() wanted=("${TORSANEL_PACKAGES[@]}")
    case "${1:-}" in
        run) wanted=("${TORSANEL_RUN_PACKAGES[@]}") ;;
        package) wanted=("${TORSANEL_RUN_PACKAGES[@]}" "${TORSANEL_PACKAGE_PACKAGES[@]}") ;;
    esac
    for pkg in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    echo "${missing[@]:-}"
}

# Usage: torsanel_install_deps [run|package]
torsanel_install_deps() {
    local missing
    missing=$(torsanel_missing_packages "${1:-}")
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
