#!/usr/bin/env bash
# Shared set-up: installs the Debian packages that are missing, then configures
# and builds Cuewright into build/. Sourced by run.sh and test.sh.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${CUEWRIGHT_BUILD_DIR:-$ROOT/build}"

# FFmpeg's libraries decode the waveform's sound (src/audio); libmpv depends
# on the same ones.
RUN_PACKAGES=(qt6-base-dev libqt6opengl6-dev libmpv-dev libjack-jackd2-dev libxcb1-dev libxcb-xkb-dev
              libgl1-mesa-dri fonts-dejavu-core cmake g++ pkgconf ninja-build librsvg2-bin
              libavformat-dev libavcodec-dev libavutil-dev libswresample-dev)
TEST_PACKAGES=(xvfb xauth ffmpeg libgtest-dev libbenchmark-dev libxtst-dev xdotool x11-utils x11-xkb-utils
               desktop-file-utils appstream dpkg-dev file clang libclang-rt-14-dev llvm)
# For scripts/bench.sh only: mpv to compare with, and the X server's DAMAGE
# reports that tell when a window is first painted.
BENCH_PACKAGES=(mpv libxcb-damage0-dev)

install_missing() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    # One apt-get call for everything: installing libmpv-dev after ffmpeg alone
    # would swap the JACK library underneath.
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build_cuewright() {
    local gen=()
    if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
        command -v ninja >/dev/null && gen=(-G Ninja)
        cmake -S "$ROOT" -B "$BUILD_DIR" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "$BUILD_DIR" --parallel "$(nproc)"
}
