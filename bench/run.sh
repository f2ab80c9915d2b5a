#!/usr/bin/env bash
# Builds the benchmarks (Release, the normal compiler) into build-bench/ and
# runs one, printing its figures with the machine they were taken on.
#   bench/run.sh dictionary [benchmark options...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$here/.." && pwd)/build-bench
name=${1:?benchmark: dictionary}
shift
"$here/../scripts/install-packages.sh" build bench
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out" -j "$(nproc)" >/dev/null
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'); $(date -u '+%Y-%m-%d %H:%M UTC')"
case "$name" in
  dictionary) "$out/dictionary_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@" ;;
  *) echo "no benchmark $name" >&2; exit 1 ;;
esac
