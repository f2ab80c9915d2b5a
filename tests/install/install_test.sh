#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts what was installed:
# the renderer on files named relative to the caller's folder, and the
# program itself offscreen, which must stay up until it is stopped.
set -euo pipefail
build=$1
sample=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
export XDG_CONFIG_HOME=$scratch/config SPEAK_SOUND_OUTPUT=silent
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/salvoren-speak bin/salvoren-speak-render \
    lib/salvoren-speak/{speak,speak-render,speak.GB,speak.WAV,speak.HLP,THANKS.WAV,song16.fon} \
    share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/salvoren-speak.png; do
  [[ -s $prefix/$file ]] || fail "not installed: $file"
done
desktop=$prefix/share/applications/salvoren-speak.desktop
desktop-file-validate "$desktop" || fail "invalid menu entry"
grep -qx "Exec=$prefix/bin/salvoren-speak" "$desktop" || fail "the menu entry does not start the launcher"
if grep -q -e '^MimeType=' -e '%[fFuU]' "$desktop"; then fail "the menu entry offers to open files"; fi

mkdir "$scratch/work"
cp "$sample" "$scratch/work/text.GB"
(cd "$scratch/work" && env -u QT_QPA_PLATFORM -u DISPLAY \
  "$prefix/bin/salvoren-speak-render" text.GB out.wav --ticker ticker.png) || fail "the installed renderer failed"
[[ -s $scratch/work/ticker.png ]] || fail "no ticker image beside the text"
env -u QT_QPA_PLATFORM "$build/app/speak-render" "$sample" "$scratch/built.wav"
cmp -s "$scratch/work/out.wav" "$scratch/built.wav" || fail "the installed renderer wrote another stream"

status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$prefix/bin/salvoren-speak" 2>/dev/null || status=$?
[[ $status -eq 124 ]] || fail "the installed program ended by itself (status $status)"
echo "installed and started from $prefix"
