#!/usr/bin/env bash
# Benchmarks, one figure report each:
#   bench/run.sh audio   joints, pauses, CPU and memory over a minute of
#                        narration through PulseAudio, and start-up to first
#                        paint, each beside a bare Qt window (bench/audio.py)
# Builds the program first (build/, RelWithDebInfo).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-}" in
  audio)
    "$top/scripts/install-packages.sh" build test e2e
    cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$top/build" --target speak bare_window first_paint
    exec python3 "$top/bench/audio.py" --app-dir "$top/build/app" --tools-dir "$top/build/bench"
    ;;
  *)
    echo "usage: $0 audio" >&2
    exit 2
    ;;
esac
