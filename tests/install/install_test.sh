#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts what was installed:
# the renderer on files named relative to the caller's folder, and the
# program itself offscreen, which must stay up until it is stopped and takes
# an old profile along, and the program given a file, as the file manager
# gives it through the menu entry. Then the menu entry, the metainfo, the
# manual pages, and the uninstall step. The prefix holds a blank and a
# quote, as a user's folder may.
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
prefix="$scratch/my \"speak\" prefix"
# A menu entry an earlier version installed under its old name.
mkdir -p "$prefix/share/applications"
printf '[Desktop Entry]\nExec=%s\nStartupWMClass=salvoren-speak\n' "$prefix/bin/salvoren-speak" \
  >"$prefix/share/applications/salvoren-speak.desktop"
export XDG_CONFIG_HOME=$scratch/config SPEAK_SOUND_OUTPUT=silent
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/salvoren-speak bin/salvoren-speak-render \
    lib/salvoren-speak/{speak,speak-render,speak.GB,speak.WAV,speak.WRD,speak.HLP,speak.zh_CN.HLP,THANKS.WAV,song16.fon} \
    share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/salvoren-speak.png \
    share/man/man1/{salvoren-speak,salvoren-speak-render}.1; do
  [[ -s $prefix/$file ]] || fail "not installed: $file"
done
desktop=$prefix/share/applications/org.salvoren.Speak.desktop
desktop-file-validate "$desktop" || fail "invalid menu entry"
[[ ! -e $prefix/share/applications/salvoren-speak.desktop ]] || fail "the old menu entry stayed beside the new one"
for line in 'MimeType=text/plain;' "StartupWMClass=salvoren-speak" 'Name[zh_CN]=Salvoren 朗读'; do
  grep -qxF "$line" "$desktop" || fail "the menu entry has no line $line"
done
grep -q '^Keywords=.' "$desktop" && grep -q '^Comment\[zh_CN\]=.' "$desktop" || fail "the menu entry has no keywords or Chinese comment"
metainfo=$prefix/share/metainfo/org.salvoren.Speak.metainfo.xml
appstreamcli validate --strict --no-net "$metainfo" >"$scratch/appstream.out" ||
  fail "invalid metainfo: $(cat "$scratch/appstream.out")"
grep -q '<launchable type="desktop-id">org.salvoren.Speak.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not name the menu entry"

for page in salvoren-speak salvoren-speak-render; do
  # troff sets the Chinese examples only in a UTF-8 locale; C.UTF-8 is on
  # every Debian machine, whatever the user's locale is.
  shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1" 2>"$scratch/man.err") ||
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

# The menu entry's command line as the desktop runs it (gio launch reads
# Exec as the desktop does), with a file the user chose: the program starts
# with that file as its argument. It is found by its executable, which
# lies in this test's own prefix, and stopped by its id.
chosen="$scratch/texts/chosen by me.GB"
mkdir -p "$scratch/texts"
cp "$sample" "$chosen"
QT_QPA_PLATFORM=offscreen gio launch "$desktop" "$chosen" 2>"$scratch/launch.err" ||
  fail "gio launch failed: $(cat "$scratch/launch.err")"
launched=
for _ in $(seq 50); do
  for exe in /proc/[0-9]*/exe; do
    [[ $(readlink "$exe" 2>/dev/null) == "$prefix/lib/salvoren-speak/speak" ]] || continue
    launched=${exe#/proc/}
    launched=${launched%/exe}
  done
  [[ -z $launched ]] || break
  sleep 0.1
done
[[ -n $launched ]] || fail "the menu entry started no program"
mapfile -d '' -t argv <"/proc/$launched/cmdline"
kill "$launched"
[[ ${#argv[@]} -eq 2 && ${argv[1]} == "$chosen" ]] ||
  fail "the menu entry started the program with: ${argv[*]:1}"

# Something of the user's own beside the installed files stays; an old
# menu entry of the program's goes.
touch "$prefix/share/applications/mine.desktop"
printf '[Desktop Entry]\nStartupWMClass=salvoren-speak\n' >"$prefix/share/applications/salvoren-speak.desktop"
cmake --build "$build" --target uninstall >/dev/null || fail "uninstall failed"
while read -r file; do
  [[ ! -e $file && ! -L $file ]] || fail "uninstall left $file"
done <"$manifest"
[[ ! -e $prefix/lib/salvoren-speak ]] || fail "uninstall left the program's folder"
[[ -e $prefix/share/applications/mine.desktop ]] || fail "uninstall removed a file it did not install"
[[ ! -e $prefix/share/applications/salvoren-speak.desktop ]] || fail "uninstall left the old menu entry"
echo "installed, started and uninstalled from $prefix"
