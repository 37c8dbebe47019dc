#!/usr/bin/env bash
# Installs what is missing, builds Cuewright and its tests with the
# sanitizers and runs every test headless, then the fuzzers. Exits non-zero
# when any test fails or a sanitizer reports. The optimised build is
# scripts/run.sh's (the program) and scripts/bench.sh's (the benchmarks); a
# developer runs its tests with `cd build && ctest`. Building the tests twice,
# optimised and sanitized, took most of the command's time on a two-core
# machine.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

install_missing "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

# The videos the tests generate, made once for the whole suite rather than
# once in every test process (tests/support/TestVideo.h).
export CUEWRIGHT_TEST_MEDIA="$(mktemp -d "${TMPDIR:-/tmp}/cuewright-test-media-XXXXXX")"
trap 'rm -rf "$CUEWRIGHT_TEST_MEDIA"' EXIT

# Most of the suite's time is spent waiting on real-time playback, so on a
# machine of few cores more tests run at once than there are cores.
JOBS=$(nproc)
[ "$JOBS" -lt 4 ] && JOBS=4

# The whole suite, built with AddressSanitizer and UndefinedBehaviorSanitizer
# into a build directory of its own (no benchmarks there). A report ends the
# process that made it with a non-zero status, which fails its test; the
# programs the tests start inherit these options and are checked by their
# tests. Leaks in libraries we cannot fix are listed, with why, in lsan.supp.
# No optimiser: it compiles in a third of the time of -O2 -g, and the tests
# spend their time waiting on windows and videos, not computing.
SANITIZE_DIR="${CUEWRIGHT_SANITIZE_BUILD_DIR:-$ROOT/build-asan}"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/sanitizer/lsan.supp:print_suppressions=0"
if [ ! -f "$SANITIZE_DIR/CMakeCache.txt" ]; then
    sanitize_gen=()
    command -v ninja >/dev/null && sanitize_gen=(-G Ninja)
    cmake -S "$ROOT" -B "$SANITIZE_DIR" "${sanitize_gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -g1 -DNDEBUG" -DCUEWRIGHT_SANITIZE=ON -DCUEWRIGHT_BENCHMARKS=OFF
fi
cmake --build "$SANITIZE_DIR" --parallel "$(nproc)"
cd "$SANITIZE_DIR"
xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --output-on-failure --timeout 600 -j "$JOBS" "$@"

# Fuzzing: every stored regression input once, then each target briefly.
"$ROOT/scripts/fuzz.sh" "${CUEWRIGHT_FUZZ_SECONDS:-10}"
