#!/bin/sh
# Rebuild every shipped data file under data/ from Debian packages.
# Usage: tools/build_data.sh   (as root, or with the packages already installed)
set -eu

tools=$(cd "$(dirname "$0")" && pwd)
data=$(dirname "$tools")/data
packages="golang-github-mozillazg-go-pinyin-dev rime-data-terra-pinyin rime-essay opencc libopencc-data unicode-data espeak-ng sox unifont praat"

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
fi

start=$(date +%s)
python3 "$tools/build_dictionary.py" "$data/speak.GB" --overrides "$tools/reading_overrides.tsv"
python3 "$tools/build_bank.py" "$data/speak.GB" "$data/speak.WAV" "$data/THANKS.WAV" \
    --voice-file "$tools/cmn-wide"
python3 "$tools/build_font.py" "$data/song16.fon"
python3 "$tools/build_samples.py" "$tools/samples" "$data/samples"
echo "built in $(( $(date +%s) - start )) s"

python3 "$tools/measure_tones.py" "$data/speak.GB" "$data/speak.WAV"
