#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts what was installed:
# the renderer on files named relative to the caller's folder, and the
# program itself offscreen, which must stay up until it is stopped and takes
# an old profile along. Then the manual pages, and the uninstall step.
set -euo pipefail
build=$1
sample=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d)
# The build's own manifest and prefix record, of an install the developer
# made, come back.
manifest=$build/install_manifest.txt
record=$build/install_prefix.txt
for kept in "$manifest" "$record"; do
  [[ ! -e $kept ]] || cp -p "$kept" "$scratch/$(basename "$kept")"
done
restore() {
  for kept in "$manifest" "$record"; do
    if [[ -e $scratch/$(basename "$kept") ]]; then cp -p "$scratch/$(basename "$kept")" "$kept"; else rm -f "$kept"; fi
  done
  rm -rf "$scratch"
}
trap restore EXIT
prefix=$scratch/prefix
export XDG_CONFIG_HOME=$scratch/config SPEAK_SOUND_OUTPUT=silent
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/salvoren-speak bin/salvoren-speak-render \
    lib/salvoren-speak/{speak,speak-render,speak.GB,speak.WAV,speak.WRD,speak.HLP,THANKS.WAV,song16.fon} \
    share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/salvoren-speak.png \
    share/man/man1/{salvoren-speak,salvoren-speak-render}.1; do
  [[ -s $prefix/$file ]] || fail "not installed: $file"
done
desktop=$prefix/share/applications/salvoren-speak.desktop
desktop-file-validate "$desktop" || fail "invalid menu entry"
grep -qx "Exec=$prefix/bin/salvoren-speak" "$desktop" || fail "the menu entry does not start the launcher"
if grep -q -e '^MimeType=' -e '%[fFuU]' "$desktop"; then fail "the menu entry offers to open files"; fi
grep -qx "StartupWMClass=salvoren-speak" "$desktop" || fail "the menu entry names no window class"

for page in salvoren-speak salvoren-speak-render; do
  shown=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1" 2>"$scratch/man.err") ||
    fail "man cannot show $page(1)"
  [[ ! -s $scratch/man.err ]] || fail "$page(1): $(head -1 "$scratch/man.err")"
  grep -q "^NAME" <<<"$shown" && grep -Eq "^ *$page +- " <<<"$shown" || fail "$page(1) has no NAME line"
done

mkdir "$scratch/work"
cp "$sample" "$scratch/work/text.GB"
(cd "$scratch/work" && env -u QT_QPA_PLATFORM -u DISPLAY \
  "$prefix/bin/salvoren-speak-render" text.GB out.wav --ticker ticker.png) || fail "the installed renderer failed"
[[ -s $scratch/work/ticker.png ]] || fail "no ticker image beside the text"
(cd "$scratch" && env -u QT_QPA_PLATFORM "$build/app/speak-render" "$sample" built.wav --ticker built.png)
cmp -s "$scratch/work/out.wav" "$scratch/built.wav" || fail "the installed renderer wrote another stream"
cmp -s "$scratch/work/ticker.png" "$scratch/built.png" || fail "the installed renderer drew another ticker"
(cd "$scratch/work" && "$prefix/bin/salvoren-speak-render" -f text.GB -w out-w.wav &&
  "$prefix/bin/salvoren-speak-render" - - <text.GB >stream.wav) ||
  fail "the installed renderer refused -f, -w or -"
cmp -s "$scratch/work/out-w.wav" "$scratch/built.wav" ||
  fail "-f and -w through the launcher wrote another stream"
cmp -s <(tail -c +45 "$scratch/work/stream.wav") <(tail -c +45 "$scratch/built.wav") ||
  fail "the stream through the launcher holds other samples"
usage=$("$prefix/bin/salvoren-speak-render" --help | head -1)
[[ $usage == "Usage: salvoren-speak-render "* ]] || fail "the installed renderer calls itself: $usage"

old_profile='[Salvoren]\r\nFont=song16.fon\r\n[Recent File List]\r\nFile1=/texts/a.GB\r\n'
mkdir -p "$XDG_CONFIG_HOME"
printf "$old_profile" >"$XDG_CONFIG_HOME/speak.INI"
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$prefix/bin/salvoren-speak" 2>/dev/null || status=$?
[[ $status -eq 124 ]] || fail "the installed program ended by itself (status $status)"
[[ ! -e $XDG_CONFIG_HOME/speak.INI ]] || fail "the old profile stayed in the shared folder"
cmp -s <(printf "$old_profile") "$XDG_CONFIG_HOME/salvoren-speak/speak.INI" ||
  fail "the profile did not move whole to its own folder"

# Something of the user's own beside the installed files stays.
touch "$prefix/share/applications/mine.desktop"
cmake --build "$build" --target uninstall >/dev/null || fail "uninstall failed"
while read -r file; do
  [[ ! -e $file && ! -L $file ]] || fail "uninstall left $file"
done <"$manifest"
[[ ! -e $prefix/lib/salvoren-speak ]] || fail "uninstall left the program's folder"
[[ -e $prefix/share/applications/mine.desktop ]] || fail "uninstall removed a file it did not install"
echo "installed, started and uninstalled from $prefix"
