#!/usr/bin/env bash
# Installs what is missing, builds Cuewright with its benchmarks and prints
# every figure that docs/performance.md records, each under the command that
# produced it. The memory growth runs 60 seconds by default:
#
#   scripts/bench.sh            the short run (about 23 minutes)
#   scripts/bench.sh --full     the memory growth over the full 10 minutes (about 30)
#   scripts/bench.sh --growth SECONDS
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

GROWTH_SECONDS=60
while [ $# -gt 0 ]; do
    case "$1" in
        --full) GROWTH_SECONDS=600 ;;
        --growth) GROWTH_SECONDS="$2"; shift ;;
        *) echo "usage: scripts/bench.sh [--full | --growth SECONDS]" >&2; exit 2 ;;
    esac
    shift
done
STARTS=${CUEWRIGHT_BENCH_STARTS:-20}
CPU_SECONDS=${CUEWRIGHT_BENCH_CPU_SECONDS:-20}
STAMP_PAIRS=${CUEWRIGHT_BENCH_STAMP_PAIRS:-150}
DELAY_PAIRS=${CUEWRIGHT_BENCH_DELAY_PAIRS:-100}
AUDIO_MINUTES=${CUEWRIGHT_BENCH_AUDIO_MINUTES:-120}

install_missing "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
build_cuewright
# Once more, so that benchmarks whose packages came only now are configured.
cmake "$BUILD_DIR" >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)"

BENCH="$BUILD_DIR/bench"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# Prints a heading and the command, then runs it.
run() {
    echo
    echo "## $1"
    shift
    echo "\$ $(printf '%q ' "${@#"$BUILD_DIR/"}")"
    "$@"
}

echo "# Cuewright benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'),"\
     "$(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo), $(uname -sr)," \
     "$(. /etc/os-release && echo "$PRETTY_NAME")"

printf '[Settings]\nLanguage=ENGLISH\n' > "$WORK/Tavrel.ini"
run "Start-up: exec to the first paint of the main window, settings present" \
    "$BENCH/startup_time" --runs "$STARTS" --title '^Cuewright 1' --settings "$WORK/Tavrel.ini" -- "$BUILD_DIR/cuewright"
ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=1280x720:rate=25:duration=10 \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p "$WORK/720p25.mp4"
run "For comparison: mpv to the first picture of a 720p video" \
    "$BENCH/startup_time" --runs "$STARTS" --title 'mpv$' -- mpv --no-config --vo=x11 --ao=null --pause "$WORK/720p25.mp4"

# Google Benchmark figures, then each set against the bare read-and-split of
# the same file measured in the same run.
against_floor() {
    awk -F, '
        /^name,/ { header = 1; next }
        header && NF > 4 {
            name = $1; gsub(/"/, "", name); real[name] = $3; unit[name] = $5; order[++n] = name
        }
        END {
            floor = real["BM_BareReadAndSplit"]
            for (i = 1; i <= n; ++i)
                if (unit[order[i]] == "ms" && order[i] != "BM_BareReadAndSplit")
                    printf "  %-36s %8.2f ms  %5.2f x the bare read and split (%.2f ms)\n", order[i], real[order[i]], real[order[i]] / floor, floor
        }' "$1"
}
run "Loading, saving and Remove all timing at 32,767 lines" \
    "$BENCH/bench_captions" --benchmark_out="$WORK/captions.csv" --benchmark_out_format=csv
against_floor "$WORK/captions.csv"
run "Remove all timing as an undo step, its undo, undo with redo; stamps" \
    "$BENCH/bench_history" --benchmark_out="$WORK/history.csv" --benchmark_out_format=csv
against_floor "$WORK/history.csv"
run "The caption table and the timing rules at 32,767 lines" \
    "$BENCH/bench_table" --benchmark_out="$WORK/table.csv" --benchmark_out_format=csv
run "The table's view against the lines view: opening and keyboard scrolling, 32,767 captions" \
    "$BENCH/table_view" 1

run "Stamp exactness during playback at 25, 59.94 and 60 fps" "$BENCH/stamp_exactness" "$STAMP_PAIRS"
# Built only where the XTest headers were found when configuring.
if [ -x "$BENCH/stamp_delay" ]; then
    run "Stamp delay from a real press or release, autosave off and on, 32,767 lines" \
        "$BENCH/stamp_delay" "$DELAY_PAIRS"
else
    echo; echo "## Stamp delay: not built (install libxtst-dev and configure again)"
fi
# mpv, then Cuewright with the picture at the video's own size and in its
# default window, each with the frames painted against those played through.
run "CPU while playing a 1280x720 video with a limited caption open, against mpv alone, at the video's own size and in the default window" \
    "$BENCH/cpu_ratio" "$CPU_SECONDS"
run "Opening a video: first, in place of a paused one and of a playing one" "$BENCH/load_time" 20
run "Frame steps forward and back at 1080p, MP4 against Matroska" "$BENCH/frame_step" 60
run "Giving 32,767 captions over the picture anew while a 1080p video plays" "$BENCH/overlay_update" 50
run "Wake-ups while nothing plays" "$BENCH/idle_wakeups" "$BUILD_DIR/cuewright" 10
run "Peak memory with 32,767 lines and a 720p video open, against mpv alone" "$BENCH/peak_memory" 10
run "Memory growth over $GROWTH_SECONDS s of playback and timing, autosave on" \
    "$BENCH/memory_growth" "$GROWTH_SECONDS"
# Makes its three files of AUDIO_MINUTES (about 3 minutes for 2 hours) in a
# temporary folder, then measures them against ffmpeg's own decoding.
run "The waveform's sound: $AUDIO_MINUTES-minute AAC, AC-3 5.1 and Opus files, against ffmpeg" \
    "$BENCH/audio_peaks" --minutes "$AUDIO_MINUTES"
# The strip drawing the sound while a video plays, shown and hidden, and one
# redraw of it; then a 2-hour video's sound in the window (made first, about
# 3 minutes), afresh, from the cache and after a jump to 1:00:00.
run "The waveform strip while a 1280x720 video plays: shown, against mpv alone" \
    "$BENCH/cpu_ratio" "$CPU_SECONDS" --waveform shown
run "The waveform strip while a 1280x720 video plays: hidden" \
    "$BENCH/cpu_ratio" "$CPU_SECONDS" --only own --waveform hidden
run "The waveform strip's sound after opening a $AUDIO_MINUTES-minute video" \
    "$BENCH/waveform_open" --minutes "$AUDIO_MINUTES"
# The strip's position line against libmpv's audio-pts while a video plays
# in the window, 200 samples a second, at two frame rates and two speeds.
for args in "--rate 25" "--rate 59.94" "--rate 25 --speed 0.5" "--rate 25 --speed 2"; do
    # shellcheck disable=SC2086
    run "The waveform's position line against the sound heard: $args" "$BENCH/position_line" "$CPU_SECONDS" $args
done
