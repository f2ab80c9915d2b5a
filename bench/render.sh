#!/usr/bin/env bash
# Render time of speak-render for a 100,000-character GB2312 text, each
# figure a ratio to a yardstick timed in the same round:
#   - the wave file against dd writing the same number of bytes, plain and
#     with conv=fsync (speak-render flushes its file to disk before it puts
#     it in place, plain dd does not);
#   - the same wave stream into a pipe (OUT "-", read by cat into /dev/null)
#     against the wave file, and against the wave file's bytes, read from
#     the page cache, through the same cat (cat WAV | cat > /dev/null), the
#     way plain tools move them through a pipe;
#   - FLAC, Ogg Vorbis and MP3 against flac, oggenc and lame encoding the
#     rendered wave file with the settings libsndfile uses: FLAC compression
#     level 5 (flac -5), Vorbis VBR quality 0.4 (oggenc -q 4), MP3 VBR at
#     LAME's default quality (lame -V 4), at the voice bank's sample rate;
#   - espeak-ng (-v cmn-latn-pinyin -w) speaking the same syllables: for
#     each spoken character the syllable of its dictionary line in
#     data/speak.GB, and a comma for each run of silent characters, where
#     speak-render pauses (three runs, the fastest counts).
#
#   bench/render.sh [--profile] [--against OTHER] [BUILD_DIR]
#
# It builds speak-render as the run script does (RelWithDebInfo) (in
# build-bench/ unless BUILD_DIR is given; SPEAK_RENDER=path runs that
# speak-render instead, from its own folder, and builds nothing), makes the
# text from the sample texts over and over, and runs speak-render from its
# own folder, as the installed launcher does, so the ticker's glyphs are read
# and drawn. Every timed command writes a file that does not exist yet, in
# the same folder, and is preceded by sync, so none pays for the write-back
# of the one before. RENDER_ROUNDS (7) rounds of the wave file, dd and the
# pipe, interleaved; ENCODER_ROUNDS (3) of each encoder pair, whose output
# sizes are printed beside each other (0: no encoder rows). Ratios are of the same round, printed
# as min/median/max, with the load average before and after. For each wave
# file run, the CPU time it took and how long some task on the machine
# waited for a CPU meanwhile (/proc/pressure/cpu) are printed too, and the
# slowest pair beside the median ones, to tell a slow round of the program's
# own from one the machine's other load made slow.
# --profile also prints where speak-render's time goes (perf, when installed).
# --against OTHER also runs OTHER (another build's speak-render, such as the
# one before a change) from its own folder in each round, right after ours,
# into the wave file and into the pipe, and prints ours / OTHER for each,
# paired by round.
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

render=${SPEAK_RENDER:-}
if [[ -z $render ]]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" --target speak-render | grep -v "^ninja: no work to do" || true
  render=$build/app/speak-render
fi
render=$(realpath "$render")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME=$scratch/config

python3 - "$top" "$render" "$scratch" "$against" <<'PY'
import glob, os, resource, statistics, subprocess, sys, time, wave

top, render, scratch, against = sys.argv[1:]
CHARACTERS = 100_000
ROUNDS = int(os.environ.get("RENDER_ROUNDS", 7))
ENCODER_ROUNDS = int(os.environ.get("ENCODER_ROUNDS", 3))
here = os.path.dirname(render)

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
text_path = f"{scratch}/text.GB"
open(text_path, "wb").write(b"".join(text))
open(f"{scratch}/text.pinyin", "w").write(" ".join(words) + "\n")

def fresh(path):
    if os.path.exists(path):
        os.remove(path)
    return path

def cpu_waited():
    # Seconds some task on the machine has waited for a CPU since boot; 0 without PSI.
    try:
        some = next(l for l in open("/proc/pressure/cpu") if l.startswith("some"))
        return int(some.split("total=")[1]) / 1e6
    except (OSError, StopIteration):
        return 0.0

def children_cpu():
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    return used.ru_utime + used.ru_stime

def timed(command, cwd=None, shell=False, costs=None):
    # The write-back of the file before is not this command's.
    subprocess.run(["sync"], check=True)
    cpu, waited = children_cpu(), cpu_waited()
    start = time.perf_counter()
    subprocess.run(command, check=True, cwd=cwd, shell=shell, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elapsed = time.perf_counter() - start
    if costs is not None:
        costs.append((children_cpu() - cpu, cpu_waited() - waited))
    return elapsed

def seconds_of(path):
    with wave.open(path) as w:
        return w.getnframes() / w.getframerate()

def spread(values):
    return f"min {min(values):.2f}, median {statistics.median(values):.2f}, max {max(values):.2f}"

def like_for_like(size_ratio):
    # Sizes further apart than a tenth mean the settings do not match.
    return "" if abs(size_ratio - 1) <= 0.1 else ", NOT like for like: sizes differ by more than 10 %"

def runs(values, digits=3):
    return ", ".join(f"{t:.{digits}f}" for t in values)

def ours(out, costs=None):
    return timed([render, text_path, fresh(out)], cwd=here, costs=costs)

wav = f"{scratch}/speak.wav"
def dd(*flushed):
    return timed(["dd", "if=/dev/zero", f"of={fresh(scratch + '/dd.out')}", "bs=1M", f"count={size}",
                  "iflag=count_bytes", "status=none", *flushed])
pipe_cmd = f"'{render}' '{text_path}' - | cat > /dev/null"
cat_cmd = f"cat '{wav}' | cat > /dev/null"

loads = [os.getloadavg()[0]]
file_runs, dd_runs, dd_sync_runs, pipe_runs, cat_runs, other_runs, other_pipe_runs = [], [], [], [], [], [], []
file_costs = []
for _ in range(ROUNDS):
    file_runs.append(ours(wav, file_costs))
    if against:
        other_runs.append(timed([against, text_path, fresh(f"{scratch}/other.wav")], cwd=os.path.dirname(against)))
    size = os.path.getsize(wav)
    dd_runs.append(dd())
    dd_sync_runs.append(dd("conv=fsync"))
    pipe_runs.append(timed(pipe_cmd, cwd=here, shell=True))
    if against:
        other_pipe_runs.append(timed(f"'{against}' '{text_path}' - | cat > /dev/null",
                                     cwd=os.path.dirname(against), shell=True))
    # From memory, as the program's stream comes: write-behind left little of the file in the cache.
    subprocess.run(["cat", wav], check=True, stdout=subprocess.DEVNULL)
    cat_runs.append(timed(cat_cmd, shell=True))
os.remove(f"{scratch}/dd.out")

# The encoders are given the rendered wave file; libsndfile's settings:
# FLAC level 5, Vorbis VBR quality 0.4, MP3 VBR (LAME's default quality 4)
# at the input's rate.
with wave.open(wav) as w:
    rate = w.getframerate()
encoders = [
    ("FLAC", "flac", lambda out: ["flac", "-5", "-s", "-f", "-o", out, wav]),
    ("Ogg", "ogg", lambda out: ["oggenc", "-Q", "-q", "4", "-o", out, wav]),
    ("MP3", "mp3", lambda out: ["lame", "--silent", "-V", "4", "--resample", f"{rate / 1000:g}", wav, out]),
]
# ENCODER_ROUNDS=0 leaves the encoder rows out.
if ENCODER_ROUNDS == 0:
    encoders = []
encoded = {}
for name, ext, command in encoders:
    mine, theirs = f"{scratch}/speak.{ext}", f"{scratch}/reference.{ext}"
    pairs = []
    for _ in range(ENCODER_ROUNDS):
        pairs.append((ours(mine), timed(command(fresh(theirs)))))
    encoded[name] = (pairs, os.path.getsize(mine), os.path.getsize(theirs))
    os.remove(mine)
    os.remove(theirs)

espeak_cmd = ["espeak-ng", "-v", "cmn-latn-pinyin", "-w", f"{scratch}/espeak.wav", "-f", f"{scratch}/text.pinyin"]
espeak = [timed(espeak_cmd) for _ in range(3)]
loads.append(os.getloadavg()[0])

cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "?")
version = subprocess.run(["espeak-ng", "--version"], capture_output=True, text=True).stdout.strip()
print(f"machine:     {cpu}, {os.cpu_count()} CPUs, load average {loads[0]:.1f} at the start, {loads[1]:.1f} at the end")
print(f"date:        {time.strftime('%Y-%m-%d %H:%M %Z')}")
print(f"program:     {render}")
print(f"text:        {CHARACTERS} characters ({len(b''.join(text))} bytes), {spoken} spoken, {pauses} pauses")
print(f"speak-render {min(file_runs):7.3f} s  (runs {runs(file_runs)}), "
      f"{seconds_of(wav) / 3600:.2f} h of sound, {size} bytes")
print(f"dd           {min(dd_runs):7.3f} s  (runs {runs(dd_runs)}), the same bytes")
print(f"dd fsync     {min(dd_sync_runs):7.3f} s  (runs {runs(dd_sync_runs)}), the same bytes, conv=fsync")
print(f"pipe         {min(pipe_runs):7.3f} s  (runs {runs(pipe_runs)}), OUT - into cat > /dev/null")
print(f"cat | cat    {min(cat_runs):7.3f} s  (runs {runs(cat_runs)}), the same bytes from the page cache: cat WAV | cat > /dev/null")
if against:
    print(f"other        {min(other_runs):7.3f} s  (runs {runs(other_runs)}), {against}")
    print(f"other pipe   {min(other_pipe_runs):7.3f} s  (runs {runs(other_pipe_runs)})")
    print(f"ratio to other:          {spread([a / b for a, b in zip(file_runs, other_runs)])}")
    print(f"pipe ratio to other:     {spread([a / b for a, b in zip(pipe_runs, other_pipe_runs)])}")
print(f"ratio to dd:             {spread([a / b for a, b in zip(file_runs, dd_runs)])}")
print(f"ratio to dd conv=fsync:  {spread([a / b for a, b in zip(file_runs, dd_sync_runs)])} (goal: at most 1.5)")
print(f"pipe / file:             {spread([a / b for a, b in zip(pipe_runs, file_runs)])} (goal: at most 1.2)")
print(f"pipe / cat | cat:        {spread([a / b for a, b in zip(pipe_runs, cat_runs)])}")
print(f"speak-render CPU time    {runs([c for c, _ in file_costs])} s; waited for a CPU meanwhile, "
      f"machine-wide: {runs([w * 1000 for _, w in file_costs], 1)} ms")
to_disk = [a / b for a, b in zip(file_runs, dd_sync_runs)]
slowest = max(range(ROUNDS), key=lambda i: to_disk[i])
print(f"slowest pair: round {slowest + 1} of {ROUNDS}, {file_runs[slowest]:.3f} s over dd fsync {dd_sync_runs[slowest]:.3f} s "
      f"({to_disk[slowest]:.2f}), CPU {file_costs[slowest][0]:.3f} s, waited {file_costs[slowest][1] * 1000:.1f} ms; medians: "
      f"{statistics.median(file_runs):.3f} s over {statistics.median(dd_sync_runs):.3f} s, "
      f"CPU {statistics.median([c for c, _ in file_costs]):.3f} s, waited {statistics.median([w for _, w in file_costs]) * 1000:.1f} ms")
for (name, _, command), (pairs, mine, theirs) in zip(encoders, encoded.values()):
    tool = " ".join(command("OUT"))
    print(f"{name + ':':5}  speak-render {runs([p[0] for p in pairs], 2)} s, {tool.split()[0]} {runs([p[1] for p in pairs], 2)} s; "
          f"ratio {spread([a / b for a, b in pairs])} (goal: at most 1.1); "
          f"{mine} bytes vs {theirs} ({mine / theirs:.3f}{like_for_like(mine / theirs)}); [{tool.replace(wav, 'WAV')}]")
print(f"espeak-ng    {min(espeak):7.2f} s  (runs {runs(espeak, 2)}), "
      f"{seconds_of(f'{scratch}/espeak.wav') / 3600:.2f} h of sound  [{version}]")
print(f"espeak-ng:   speak-render is {min(espeak) / min(file_runs):.1f} times faster (fastest runs; goal: at least 50)")
PY

if ((profile)); then
  if command -v perf >/dev/null; then
    # The share of the run spent in each function and what it calls.
    (cd "$(dirname "$render")" && perf record -q --call-graph dwarf -F 500 -o "$scratch/perf.data" \
      ./speak-render "$scratch/text.GB" "$scratch/speak.wav" 2>/dev/null)
    echo "profile (children, self, function):"
    perf report -q -i "$scratch/perf.data" --children -g none --percent-limit 3 --stdio \
      --sort symbol 2>/dev/null | cut -c1-110 | grep -v -e '_start' -e 'libc_start' -e ' main$' | head -30
  else
    echo "perf is not installed: apt-get install linux-perf" >&2
  fi
fi
