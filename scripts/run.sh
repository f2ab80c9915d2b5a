#!/usr/bin/env bash
# Builds Salvoren Speak and starts it from its own folder, beside its data files.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-packages.sh" build
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$top/build" --target speak
cd "$top/build/app"
exec ./speak
