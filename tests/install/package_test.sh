#!/usr/bin/env bash
# Builds the Debian package from a copy of the source tree, as
# `dpkg-buildpackage -us -uc -b` does for a user: lintian finds no error
# and no warning, the package holds the files an install holds, and its
# menu entry and metainfo pass their validators.
set -euo pipefail
source=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in dpkg-buildpackage lintian fakeroot desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool (scripts/install-packages.sh package)"; exit 77; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The package is written beside the tree it is built from: a copy of the
# sources (a checkout's files, else the tree without its builds) keeps it
# and the build out of the source tree.
tree=$scratch/salvoren-speak
mkdir "$tree"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$source" ls-files -z --cached --others --exclude-standard |
    (cd "$source" && tar --null -T - -cf -) | tar -xf - -C "$tree"
else
  tar -C "$source" --exclude=./build --exclude='./build-*' --exclude='./obj-*' --exclude=__pycache__ -cf - . |
    tar -xf - -C "$tree"
fi
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc -b >"$scratch/build.log" 2>&1) ||
  fail "dpkg-buildpackage failed: $(tail -20 "$scratch/build.log")"
deb=$(echo "$scratch"/salvoren-speak_*_*.deb)
[[ -f $deb ]] || fail "no package was built"

lintian --pedantic --display-info "$scratch"/salvoren-speak_*.changes >"$scratch/lintian.out" 2>&1 || true
if grep -E '^[EW]: ' "$scratch/lintian.out"; then fail "lintian reports errors or warnings"; fi

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in usr/bin/salvoren-speak usr/bin/salvoren-speak-render \
    usr/lib/salvoren-speak/{speak,speak-render,speak.GB,speak.WAV,speak.WRD,speak.HLP,speak.zh_CN.HLP,THANKS.WAV,song16.fon} \
    usr/share/applications/org.salvoren.Speak.desktop usr/share/metainfo/org.salvoren.Speak.metainfo.xml \
    usr/share/icons/hicolor/48x48/apps/salvoren-speak.png \
    usr/share/man/man1/salvoren-speak.1.gz usr/share/man/man1/salvoren-speak-render.1.gz \
    usr/share/doc/salvoren-speak/copyright; do
  grep -qx "./$file" <<<"$contents" || fail "the package lacks $file"
done
fields=$(dpkg-deb -f "$deb" Depends Recommends)
grep -q '^Recommends: fonts-noto-cjk | fonts-wqy-microhei' <<<"$fields" || fail "no CJK font recommended: $fields"
grep -q 'libqt6widgets6' <<<"$fields" || fail "no shared-library dependencies: $fields"

dpkg-deb -x "$deb" "$scratch/root"
desktop-file-validate "$scratch/root/usr/share/applications/org.salvoren.Speak.desktop" ||
  fail "invalid menu entry in the package"
grep -qx 'Exec="/usr/bin/salvoren-speak" %f' "$scratch/root/usr/share/applications/org.salvoren.Speak.desktop" ||
  fail "the packaged menu entry does not start /usr/bin/salvoren-speak"
appstreamcli validate --strict --no-net "$scratch/root/usr/share/metainfo/org.salvoren.Speak.metainfo.xml" ||
  fail "invalid metainfo in the package"
# Stripped, with its symbols in the -dbgsym package.
file -L "$scratch/root/usr/lib/salvoren-speak/speak" | grep -q ', stripped' || fail "the program is not stripped"
echo "built, lintian-clean: $(basename "$deb")"
