#!/usr/bin/env bash
# Benchmarks, each printing its figures with the machine they were taken on:
#   bench/run.sh dictionary [benchmark options...]
#                        packing and lookups of the shipped dictionary;
#                        parsing the word file, its memory, and the reading
#                        step over a text by word and by character
#                        (Google Benchmark, Release, in build-dictionary/)
#   bench/run.sh audio   joints, pauses, CPU, wake-ups and memory over a
#                        minute of narration through PulseAudio and through
#                        PipeWire (the server's CPU and espeak-ng's beside),
#                        and start-up to first paint, each beside a bare Qt
#                        window (bench/audio.py; builds the program in build/)
#   bench/run.sh texts   10 MB texts, GB2312 and UTF-8: Play to the first
#                        syllable; a 1.9 MB ASCII run: the longest step and
#                        Play-Cancel-end (bench/tools/text_timing.cpp; builds
#                        in build/)
#   bench/run.sh startup window shown, first paint and peak RSS (also after
#                        an Open dialog) beside bare Qt windows, paired
#                        (bench/startup.py; builds the program in build/)
# The renderer's benchmark is bench/render.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
# build/ is configured as the run and test commands configure it (its tests
# build the benchmark's helpers too), so none of them rebuilds it all.
. "$top/scripts/common.sh"
machine() {
  echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'); $(date -u '+%Y-%m-%d %H:%M UTC')"
}
name=${1:-}
[[ $# -gt 0 ]] && shift
case "$name" in
  dictionary)
    out=$top/build-dictionary
    "$top/scripts/install-packages.sh" build bench
    cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$out" -j "$(nproc)" >/dev/null
    machine
    "$out/dictionary_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
    ;;
  audio)
    "$top/scripts/install-packages.sh" build test e2e bench
    configure_normal_build
    cmake --build "$top/build" --target speak bare_window first_paint
    exec python3 "$here/audio.py" --app-dir "$top/build/app" --tools-dir "$top/build/bench/tools"
    ;;
  texts)
    "$top/scripts/install-packages.sh" build test
    configure_normal_build
    cmake --build "$top/build" --target text_timing speak_data >/dev/null
    machine
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    for mode in first-syllable silent-run; do
      XDG_CONFIG_HOME=$scratch SPEAK_SOUND_OUTPUT=silent "$top/build/bench/tools/text_timing" "$top/build/app" "$mode" "$@"
    done
    ;;
  startup)
    "$top/scripts/install-packages.sh" build test e2e
    configure_normal_build
    cmake --build "$top/build" --target speak bare_window first_paint
    exec python3 "$here/startup.py" --app-dir "$top/build/app" --tools-dir "$top/build/bench/tools"
    ;;
  *)
    echo "usage: $0 dictionary|audio|texts|startup" >&2
    exit 2
    ;;
esac
