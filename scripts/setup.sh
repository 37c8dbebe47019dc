#!/usr/bin/env bash
# Shared set-up: installs the Debian packages that are missing, then configures
# and builds Cuewright into build/. Sourced by run.sh and test.sh.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${CUEWRIGHT_BUILD_DIR:-$ROOT/build}"

# xdg-utils: the desktop opener through which the web and mail links open
# (without one the program shows the address to copy instead). FFmpeg's
# libraries decode the waveform's sound (src/audio); libmpv depends on the
# same ones.
RUN_PACKAGES=(qt6-base-dev libqt6opengl6-dev libmpv-dev libjack-jackd2-dev libxcb1-dev libxcb-xkb-dev
              libgl1-mesa-dri fonts-dejavu-core cmake g++ pkgconf ninja-build librsvg2-bin xdg-utils
              libavformat-dev libavcodec-dev libavutil-dev libswresample-dev)
TEST_PACKAGES=(xvfb xauth ffmpeg libgtest-dev libbenchmark-dev libxtst-dev xdotool x11-utils x11-xkb-utils
               desktop-file-utils appstream dpkg-dev file clang libclang-rt-14-dev llvm)
# For scripts/bench.sh only: mpv to compare with, and the X server's DAMAGE
# reports that tell when a window is first painted.
BENCH_PACKAGES=(mpv libxcb-damage0-dev)

# How long to wait for another package manager (a fresh machine's automatic
# updates, a second set-up) to let go of the package database, in seconds.
APT_LOCK_TIMEOUT="${CUEWRIGHT_APT_LOCK_TIMEOUT:-900}"

# A package counts as there once it is unpacked: its files are in place, and
# pending triggers or configuration are finished by the next dpkg run (often
# the very package manager that holds the lock now).
package_present() {
    local status
    # Not piped: under pipefail, grep -q ending first could fail the check.
    status="$(dpkg-query -W -f='${db:Status-Status}\n' "$1" 2>/dev/null)" || true
    grep -qxE 'installed|triggers-pending|triggers-awaited|half-configured|unpacked' <<<"$status"
}

# Runs apt-get as root, through sudo unless the script is root already.
# DEBIAN_FRONTEND goes through env: sudo does not pass the caller's variables on.
apt_get() {
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$APT_LOCK_TIMEOUT" "$@"
}

# apt-get update, waiting while another package manager holds the package
# lists: apt-get (2.6) waits for DPkg::Lock::Timeout only for the dpkg lock,
# and gives up on the lists' lock at once.
apt_update() {
    local waited=0 output
    while ! output="$(apt_get update -qq 2>&1)"; do
        if ! grep -q '/lock' <<<"$output" || [ "$waited" -ge "$APT_LOCK_TIMEOUT" ]; then
            printf '%s\n' "$output" >&2
            return 1
        fi
        [ "$waited" -eq 0 ] && echo "Waiting for another package manager to finish (up to ${APT_LOCK_TIMEOUT} s)..." >&2
        sleep 2
        waited=$((waited + 2))
    done
    [ -z "$output" ] || printf '%s\n' "$output"
}

install_missing() {
    local missing=()
    local p
    for p in "$@"; do
        package_present "$p" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    apt_update
    # One apt-get call for everything: installing libmpv-dev after ffmpeg alone
    # would swap the JACK library underneath.
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_cuewright [TARGET...]: configures the optimised build once and builds
# the targets named (everything when none is).
build_cuewright() {
    local gen=() targets=()
    local t
    for t in "$@"; do targets+=(--target "$t"); done
    if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
        command -v ninja >/dev/null && gen=(-G Ninja)
        cmake -S "$ROOT" -B "$BUILD_DIR" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "$BUILD_DIR" --parallel "$(nproc)" "${targets[@]}"
}
