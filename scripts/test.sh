#!/usr/bin/env bash
# Builds and runs every test, headless: once normally, once under
# AddressSanitizer and UndefinedBehaviorSanitizer. The second half runs
# even when the first fails; the status is non-zero if either did.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/common.sh"
refuse_sudo_in_own_tree scripts/test.sh
"$top/scripts/install-packages.sh" build test e2e package

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/runtime" "$scratch/config"
chmod 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config"
export QT_QPA_PLATFORM=offscreen SPEAK_SOUND_OUTPUT=silent
export ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

jobs=$(nproc)
run_suite() {  # build dir
  cmake --build "$1" -j "$jobs"
  (cd "$1" && ctest --output-on-failure --no-tests=error -j "$jobs" --timeout 600)
}
failed=()
echo "== normal build"
configure_normal_build
run_suite "$top/build" || failed+=("the normal build")
echo "== sanitizer build (ASan + UBSan)"
cmake -S "$top" -B "$top/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSPEAK_SANITIZE=ON -DSPEAK_WERROR=ON >/dev/null
run_suite "$top/build-asan" || failed+=("the sanitizer build")
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "scripts/test.sh: failed in ${failed[*]}" >&2
  exit 1
fi
