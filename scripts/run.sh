#!/usr/bin/env bash
# Installs what is missing, builds Cuewright into build/ and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

install_missing "${RUN_PACKAGES[@]}"
# The program alone: the tests and benchmarks are built by their own scripts.
build_cuewright cuewright

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Cuewright needs a display, and none is set (DISPLAY and WAYLAND_DISPLAY are empty)." >&2
    echo "Without a desktop, run it under a virtual display: xvfb-run scripts/run.sh" >&2
    exit 1
fi
exec "$BUILD_DIR/cuewright" "$@"
