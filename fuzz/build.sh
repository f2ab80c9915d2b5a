#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer into build-fuzz/ (or $1).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/../scripts/install-packages.sh" build fuzz
out=${1:-$here/../build-fuzz}
CXX=clang++ cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out" -j "$(nproc)"
