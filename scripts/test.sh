#!/usr/bin/env bash
# Installs what is missing, builds Cuewright and its tests, and runs every test
# headless. Exits non-zero when any test fails.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

install_missing "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_cuewright

cd "$BUILD_DIR"
# Widget tests use the offscreen platform; the tests of the real window start
# their own Xvfb. xvfb-run gives the rest a display too, should one want it.
xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --output-on-failure --timeout 600 -j "$(nproc)" "$@"

# Fuzzing: every stored regression input once, then each target briefly.
"$ROOT/scripts/fuzz.sh" "${CUEWRIGHT_FUZZ_SECONDS:-10}"
