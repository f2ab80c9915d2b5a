#!/usr/bin/env bash
# Benchmarks, each printing its figures with the machine they were taken on:
#   bench/run.sh dictionary [benchmark options...]
#                        packing and lookups of the shipped dictionary;
#                        parsing the word file, its memory, and the reading
#                        step over a text by word and by character
#                        (Google Benchmark, Release, in build-dictionary/)
#   bench/run.sh audio   joints, pauses, CPU, wake-ups and memory over a
#                        minute of narration through PulseAudio and through
#                        PipeWire (the server's CPU, paplay's of the same
#                        narration rendered and espeak-ng's beside), and
#                        start-up to first paint, each beside a bare Qt
#                        window (bench/audio.py; builds the program in build/)
#   bench/run.sh audio --busy-rounds N [--servers pipewire]
#                        only N rounds each of speak and paplay of the same
#                        rendered narration on one server, every core busy:
#                        damaged units, joints and pauses of both
#   bench/run.sh audio --narrations APP_DIR,APP_DIR... [--servers pulseaudio]
#                        only one recorded narration on the idle machine by
#                        each build given, in turn, on each server: joints,
#                        pauses, CPU and wake-ups by thread, side by side
#   bench/run.sh paint --before APP_DIR [--rounds N] [--recorded] [--server S]
#                        the same minute of narration with the window shown,
#                        this build and another in turn, N rounds: each
#                        thread's CPU per minute and wake-ups per second
#                        (bench/paint_cost.py; builds the program in build/)
#   bench/run.sh texts   10 MB texts, GB2312 and UTF-8: Play to the first
#                        syllable; a 1.9 MB ASCII run: the longest step and
#                        Play-Cancel-end (bench/tools/text_timing.cpp; builds
#                        in build/)
#   bench/run.sh huge [--before APP_DIR] [--rounds N]
#                        speak-render's start to its first character read
#                        aloud for a poem, 100 MB and 2 GB of UTF-8, beside
#                        another build's when given (bench/huge_texts.py;
#                        builds the program in build/)
#   bench/run.sh startup window shown, first paint and peak RSS (also after
#                        an Open dialog) beside bare Qt windows, paired
#                        (bench/startup.py; builds the program in build/)
#   bench/run.sh readings [speak-render options...]
#                        the syllables speak-render plays against two
#                        converters' readings in context, on fortunes-zh,
#                        manpages-zh (development) and debian-reference's
#                        Chinese pages (held out), beside the word data's
#                        model (tools/measure_readings.py; builds in build/,
#                        npm packages and references in build/readings/)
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
    cmake --build "$top/build" --target speak speak-render bare_window first_paint
    exec python3 "$here/audio.py" --app-dir "$top/build/app" --tools-dir "$top/build/bench/tools" "$@"
    ;;
  paint)
    "$top/scripts/install-packages.sh" build test e2e
    configure_normal_build
    cmake --build "$top/build" --target speak speak-render
    exec python3 "$here/paint_cost.py" --app-dir "$top/build/app" "$@"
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
  huge)
    "$top/scripts/install-packages.sh" build test
    configure_normal_build
    cmake --build "$top/build" --target speak-render speak_data >/dev/null
    machine
    python3 "$here/huge_texts.py" --app-dir "$top/build/app" "$@"
    ;;
  startup)
    "$top/scripts/install-packages.sh" build test e2e
    configure_normal_build
    cmake --build "$top/build" --target speak bare_window first_paint
    exec python3 "$here/startup.py" --app-dir "$top/build/app" --tools-dir "$top/build/bench/tools"
    ;;
  readings)
    "$top/scripts/install-packages.sh" build test bench
    configure_normal_build
    cmake --build "$top/build" --target speak-render speak_data >/dev/null
    work=$top/build/readings
    mkdir -p "$work/npm" "$work/texts"
    (cd "$work/npm" && npm install --silent --no-save --ignore-scripts pinyin-pro@3.29.5 @napi-rs/pinyin@1.8.0 >/dev/null)
    for f in /usr/share/man/zh_CN/man*/*.gz; do zcat "$f"; done |
      grep -v '^\.\\"' | sed 's/\\f[BIRP]//g; s/\\[-,\/&]//g' >"$work/texts/manpages-zh.txt"
    grep -hv '^%$' /usr/share/games/fortunes/{tang300,song100,chinese} >"$work/texts/fortunes-zh.txt"
    cat /usr/share/debian-reference/*.zh-cn.html >"$work/texts/debian-reference.html"
    machine
    for text in fortunes-zh.txt manpages-zh.txt debian-reference.html; do
      # The held-out text gives its figures only: what it loses is never looked at to learn from.
      options=(); [[ $text == *.html ]] && options=(--html --top 0)
      python3 "$top/tools/measure_readings.py" "$work/texts/$text" "${options[@]}" --work "$work/${text%.*}" \
        --npm "$work/npm" --characters "$top/data" --model "$top/data" \
        --render "$top/build/app/speak-render" "${@/#/--render-arg=}"
    done
    ;;
  *)
    echo "usage: $0 dictionary|audio|paint|texts|startup|readings" >&2
    exit 2
    ;;
esac
