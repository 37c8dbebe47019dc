#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, with clang and the address and
# undefined-behaviour sanitizers) and runs each for SECONDS, after running
# every stored regression input once. Exits non-zero on any crash, hang, leak
# or memory blow-up; the input that caused it is left in build-fuzz/artifacts/.
#   scripts/fuzz.sh SECONDS [TARGET...]     targets: caption_file caption_line subrip subrip_read
#                                           webvtt_read substation_read settings autosave peak_cache
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
    echo "usage: $0 SECONDS [TARGET...]" >&2
    exit 2
fi
SECONDS_EACH=$1
shift
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=(caption_file caption_line subrip subrip_read webvtt_read substation_read settings autosave peak_cache)
FUZZ_DIR="${CUEWRIGHT_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"

install_missing "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
if [ ! -f "$FUZZ_DIR/CMakeCache.txt" ]; then
    gen=()
    command -v ninja >/dev/null && gen=(-G Ninja)
    cmake -S "$ROOT/fuzz" -B "$FUZZ_DIR" "${gen[@]}" -DCMAKE_CXX_COMPILER=clang++
fi
cmake --build "$FUZZ_DIR" --parallel "$(nproc)"

# Stack traces with file and line; any leak fails the run.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
asan_options() {
    echo "${ASAN_OPTIONS:-detect_leaks=1:symbolize=1}"
}
LIMITS=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048)

dictionary() {
    case "$1" in
        caption_file|caption_line|subrip) echo "$ROOT/fuzz/dict/captions.dict" ;;
        subrip_read|webvtt_read|substation_read) echo "$ROOT/fuzz/dict/formats.dict" ;;
        *) echo "$ROOT/fuzz/dict/$1.dict" ;;
    esac
}

failed=()

# Every input that once crashed or hung, once each.
for t in "${TARGETS[@]}"; do
    inputs=()
    [ -d "$ROOT/fuzz/regressions/$t" ] && mapfile -t inputs < <(find "$ROOT/fuzz/regressions/$t" -type f | sort)
    [ ${#inputs[@]} -eq 0 ] && continue
    if ASAN_OPTIONS="$(asan_options)" "$FUZZ_DIR/fuzz_$t" "${LIMITS[@]}" "${inputs[@]}" >"$FUZZ_DIR/regressions-$t.log" 2>&1; then
        echo "fuzz $t: ${#inputs[@]} regression inputs pass"
    else
        echo "fuzz $t: a regression input fails (log: $FUZZ_DIR/regressions-$t.log)"
        tail -n 40 "$FUZZ_DIR/regressions-$t.log"
        failed+=("$t regressions")
    fi
done

# The targets at once, each for SECONDS: the seeds from fuzz/corpus, what the
# runs found kept in the build directory for the next run.
pids=()
[ "$SECONDS_EACH" -gt 0 ] || TARGETS=()
for t in "${TARGETS[@]}"; do
    mkdir -p "$FUZZ_DIR/corpus/$t" "$FUZZ_DIR/artifacts/$t"
    ASAN_OPTIONS="$(asan_options)" "$FUZZ_DIR/fuzz_$t" "${LIMITS[@]}" -max_total_time="$SECONDS_EACH" -print_final_stats=1 \
        -dict="$(dictionary "$t")" -artifact_prefix="$FUZZ_DIR/artifacts/$t/" \
        "$FUZZ_DIR/corpus/$t" "$ROOT/fuzz/corpus/$t" >"$FUZZ_DIR/fuzz-$t.log" 2>&1 &
    pids+=($!)
done
for i in "${!TARGETS[@]}"; do
    t=${TARGETS[$i]}
    log="$FUZZ_DIR/fuzz-$t.log"
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
        echo "fuzz $t: ${runs:-?} runs in ${SECONDS_EACH} s (${speed:-?}/s), nothing found"
    else
        echo "fuzz $t: FAILED (log: $log)"
        grep -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error|.*check failed)|artifact_prefix|Test unit written" "$log" | head -n 20 || true
        failed+=("$t")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzing failed: ${failed[*]}; keep each input as fuzz/regressions/<target>/ once fixed" >&2
    exit 1
fi
