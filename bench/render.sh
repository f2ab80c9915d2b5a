#!/usr/bin/env bash
# Render time of speak-render for a 100,000-character GB2312 text, paired in
# one run with dd writing the same number of bytes (the goal: at most twice
# dd's time), and beside espeak-ng speaking the same syllables (the goal:
# speak-render at least 50 times faster).
#
#   bench/render.sh [--profile] [--against OTHER] [BUILD_DIR]
#
# It builds speak-render as the run script does (RelWithDebInfo) (in
# build-bench/ unless BUILD_DIR is given), makes the text from the sample
# texts over and over, and runs speak-render from its own folder, as the
# installed launcher does, so the ticker's glyphs are read and drawn. Seven
# rounds each run speak-render, then dd (bs=1M, from /dev/zero) writing as
# many bytes as the wave file holds, then the same dd with conv=fsync
# (speak-render flushes its file to disk before it puts it in place, plain
# dd does not); all write a file that does not exist yet, in the same
# folder; each round's ratios count, and min/median/max are printed. espeak-ng (-v cmn-latn-pinyin -w) is given the text's pinyin:
# for each spoken character the syllable of its dictionary line in
# data/speak.GB, and a comma for each run of silent characters, where
# speak-render pauses; it runs three times and its fastest run counts.
# --profile also prints where speak-render's time goes (perf, when installed).
# --against OTHER also runs OTHER (another build's speak-render, such as the
# one before a change) from its own folder in each round, right after ours,
# and prints ours / OTHER, paired by round.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
profile=0
against=
while [[ ${1:-} == --* ]]; do
  case $1 in
    --profile) profile=1; shift ;;
    --against) against=$(realpath "$2"); shift 2 ;;
    *) echo "usage: $0 [--profile] [--against OTHER] [BUILD_DIR]" >&2; exit 2 ;;
  esac
done
build=${1:-$top/build-bench}
"$top/scripts/install-packages.sh" build bench

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target speak-render | grep -v "^ninja: no work to do" || true

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME=$scratch/config

python3 - "$top" "$build/app/speak-render" "$scratch" "$against" <<'PY'
import glob, os, platform, statistics, subprocess, sys, time, wave

top, render, scratch, against = sys.argv[1:]
CHARACTERS = 100_000
ROUNDS = 7

def characters(data):
    i = 0
    while i < len(data):
        n = 2 if data[i] >= 0x80 else 1
        yield data[i:i + n]
        i += n

syllable = {}
for line in open(f"{top}/data/speak.GB", "rb").read().split(b"\n"):
    pinyin, _, hanzi = line.rstrip(b"\r").partition(b" ")
    for j in range(0, len(hanzi) - 1, 2):
        syllable.setdefault(hanzi[j:j + 2], pinyin.decode())

samples = b"".join(open(p, "rb").read() for p in sorted(glob.glob(f"{top}/data/samples/*.GB")))
pool = list(characters(samples))
text = (pool * (CHARACTERS // len(pool) + 1))[:CHARACTERS]
words, silent = [], False
for c in text:
    if c in syllable:
        words.append(syllable[c])
        silent = False
    elif words and not silent:
        words.append(",")
        silent = True
spoken, pauses = sum(w != "," for w in words), words.count(",")
open(f"{scratch}/text.GB", "wb").write(b"".join(text))
open(f"{scratch}/text.pinyin", "w").write(" ".join(words) + "\n")

def timed(command, cwd=None):
    start = time.perf_counter()
    subprocess.run(command, check=True, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start

def fresh(path):
    if os.path.exists(path):
        os.remove(path)
    return path

def seconds_of(path):
    with wave.open(path) as w:
        return w.getnframes() / w.getframerate()

def spread(values):
    return f"min {min(values):.2f}, median {statistics.median(values):.2f}, max {max(values):.2f}"

ours_cmd = [render, f"{scratch}/text.GB", f"{scratch}/speak.wav"]
espeak_cmd = ["espeak-ng", "-v", "cmn-latn-pinyin", "-w", f"{scratch}/espeak.wav", "-f", f"{scratch}/text.pinyin"]
def dd_command(*flushed):
    return ["dd", "if=/dev/zero", f"of={fresh(scratch + '/dd.out')}", "bs=1M", f"count={size}",
            "iflag=count_bytes", "status=none", *flushed]

ours, dd, dd_sync, ratios, ratios_sync, other, ratios_other = [], [], [], [], [], [], []
for _ in range(ROUNDS):
    ours.append(timed(ours_cmd[:2] + [fresh(ours_cmd[2])], cwd=os.path.dirname(render)))
    if against:
        other.append(timed([against, f"{scratch}/text.GB", fresh(f"{scratch}/other.wav")],
                           cwd=os.path.dirname(against)))
        ratios_other.append(ours[-1] / other[-1])
    size = os.path.getsize(ours_cmd[2])
    dd.append(timed(dd_command()))
    dd_sync.append(timed(dd_command("conv=fsync")))
    ratios.append(ours[-1] / dd[-1])
    ratios_sync.append(ours[-1] / dd_sync[-1])
espeak = [timed(espeak_cmd) for _ in range(3)]

cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "?")
version = subprocess.run(["espeak-ng", "--version"], capture_output=True, text=True).stdout.strip()
print(f"machine:     {cpu}, {os.cpu_count()} CPUs, load average {os.getloadavg()[0]:.1f} at the start")
print(f"date:        {time.strftime('%Y-%m-%d %H:%M %Z')}")
print(f"text:        {CHARACTERS} characters ({len(b''.join(text))} bytes), {spoken} spoken, {pauses} pauses")
print(f"speak-render {min(ours):7.3f} s  (runs {', '.join(f'{t:.3f}' for t in ours)}), "
      f"{seconds_of(f'{scratch}/speak.wav') / 3600:.2f} h of sound, {size} bytes")
print(f"dd           {min(dd):7.3f} s  (runs {', '.join(f'{t:.3f}' for t in dd)}), the same bytes")
print(f"dd fsync     {min(dd_sync):7.3f} s  (runs {', '.join(f'{t:.3f}' for t in dd_sync)}), "
      "the same bytes, conv=fsync")
print(f"ratio to dd: {spread(ratios)} (paired rounds; goal: at most 2)")
if against:
    print(f"other        {min(other):7.3f} s  (runs {', '.join(f'{t:.3f}' for t in other)}), {against}")
    print(f"ratio to other: {spread(ratios_other)} (paired rounds)")
print(f"ratio to dd conv=fsync: {spread(ratios_sync)} (paired rounds)")
print(f"espeak-ng    {min(espeak):7.2f} s  (runs {', '.join(f'{t:.2f}' for t in espeak)}), "
      f"{seconds_of(f'{scratch}/espeak.wav') / 3600:.2f} h of sound  [{version}]")
ratio = min(espeak) / min(ours)
print(f"espeak-ng:   speak-render is {ratio:.1f} times faster (fastest runs; goal: at least 50)")
PY

if ((profile)); then
  if command -v perf >/dev/null; then
    # The share of the run spent in each function and what it calls.
    (cd "$build/app" && perf record -q --call-graph dwarf -F 500 -o "$scratch/perf.data" \
      ./speak-render "$scratch/text.GB" "$scratch/speak.wav" 2>/dev/null)
    echo "profile (children, self, function):"
    perf report -q -i "$scratch/perf.data" --children -g none --percent-limit 3 --stdio \
      --sort symbol 2>/dev/null | cut -c1-110 | grep -v -e '_start' -e 'libc_start' -e ' main$' | head -30
  else
    echo "perf is not installed: apt-get install linux-perf" >&2
  fi
fi
