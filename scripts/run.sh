#!/usr/bin/env bash
# Builds Salvoren Speak and starts it from its own folder, beside its data files.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/common.sh"
refuse_sudo_in_own_tree scripts/run.sh
# A minute of building would end in the toolkit's abort.
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
  echo "scripts/run.sh: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)" >&2
  exit 1
fi
# The test packages too: the build is configured with its tests.
"$top/scripts/install-packages.sh" build test
configure_normal_build
cmake --build "$top/build" --target speak
cd "$top/build/app"
exec ./speak
