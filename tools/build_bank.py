#!/usr/bin/env python3
"""Build the voice bank speak.WAV (one 3200-byte unit per dictionary line) and
the start-up sound THANKS.WAV with espeak-ng and sox.

Every unit is 11025 Hz unsigned 8-bit mono: the syllable, trimmed, spoken
faster or time-compressed until it fits, levelled, faded out, and followed by
silence.
"""
import argparse
import array
import io
import math
import os
import re
import shutil
import statistics
import subprocess
import tempfile
import time
import wave
from concurrent.futures import ProcessPoolExecutor
from functools import partial

import measure_tones

RATE = 11025
UNIT = 3200                      # bytes = samples of one unit
TAIL = 441                       # 40 ms of silence closes every unit
BUDGET = UNIT - TAIL             # samples left for the syllable itself
SILENCE = 0x80                   # unsigned 8-bit zero

ESPEAK_RATE = 22050
AMPLITUDE = 50                   # espeak's own 100 clips on the loudest syllables
PEAK = 28000                     # leveled peak, with headroom for the resampler
MAX_GAIN = 3.0                   # quiet syllables come up, but stay quieter
BASE_SPEED = 175                 # espeak's own default pace, in words a minute
MAX_SPEED = 320                  # speed-up stops here; time compression does the rest
# Tried in turn for a unit whose contour contradicts its tone: (pace in words
# a minute, seconds cut off the start). A slower pace keeps tone 4's fall; a
# cut onset drops the high pitch that a voiced onset like the mj of miao2
# carries before a rise.
REPAIRS = [(175, 0), (150, 0), (125, 0), (100, 0), (175, 0.03), (175, 0.05)]
THRESHOLD = 328                  # -40 dBFS: quieter is silence when trimming
LEAD_IN = ESPEAK_RATE * 2 // 1000    # keep 2 ms before the first sound
FADE = ESPEAK_RATE * 15 // 1000      # 15 ms fade-out

# espeak reads the pinyin "n2" as a bare consonant without tone.
PHONEME_INPUT = {"n2": "[['n-35]]"}

THANKS_TEXT = "xie4 xie5 shi3 yong4"
THANKS_PAD = RATE // 10          # 100 ms of silence either side


def espeak_data_dir():
    out = subprocess.run(["espeak-ng", "--version"], capture_output=True, text=True, check=True).stdout
    return re.search(r"Data at: (\S+)", out).group(1)


def make_voice_tree(root, voice_file):
    """espeak-ng finds voices only inside its data folder: lay out a copy made
    of links to the installed one, with our voice added."""
    system = espeak_data_dir()
    tree = os.path.join(root, "espeak-ng-data")
    os.makedirs(os.path.join(tree, "voices"))
    for name in os.listdir(system):
        if name != "voices":
            os.symlink(os.path.join(system, name), os.path.join(tree, name))
    for name in os.listdir(os.path.join(system, "voices")):
        os.symlink(os.path.join(system, "voices", name), os.path.join(tree, "voices", name))
    shutil.copy(voice_file, os.path.join(tree, "voices", os.path.basename(voice_file)))
    return root


class Voice:
    def __init__(self, tree, name):
        self.tree, self.name = tree, name

    def speak(self, text, speed):
        """16-bit samples at 22050 Hz, leading and trailing silence cut off.
        Fails unless espeak reads each word of the text as one toned syllable
        (a tone digit too many would be e.g. "ma2" read as "ma er")."""
        run = subprocess.run(
            ["espeak-ng", f"--path={self.tree}", "-v", self.name, "-a", str(AMPLITUDE),
             "-s", str(speed), "-x", "--phonout=/dev/stderr", "--stdout", text],
            capture_output=True, check=True)
        phonemes = run.stderr.decode()
        if len(re.findall(r"\d+", phonemes)) != len(text.split()):
            raise RuntimeError(f"espeak-ng reads {text!r} as {phonemes.strip()!r}")
        wav = run.stdout
        if wav[22:24] != b"\x01\x00" or wav[24:28] != ESPEAK_RATE.to_bytes(4, "little") \
                or wav[34:36] != b"\x10\x00" or wav[36:40] != b"data":
            raise RuntimeError(f"espeak-ng gave an unexpected WAV header for {text!r}")
        samples = array.array("h", wav[44:])
        loud = [i for i, x in enumerate(samples) if abs(x) > THRESHOLD]
        if not loud:
            raise RuntimeError(f"espeak-ng said nothing for {text!r}")
        return samples[max(0, loud[0] - LEAD_IN):loud[-1] + 1]


def level(samples):
    """Bring the peak up to PEAK: 8 bits leave little room for quiet sounds."""
    gain = min(MAX_GAIN, PEAK / max(abs(x) for x in samples))
    return array.array("h", (round(x * gain) for x in samples))


def fade_out(samples):
    n = min(FADE, len(samples))
    start = len(samples) - n
    for i in range(n):
        samples[start + i] = samples[start + i] * (n - i) // n
    return samples


def to_bank_format(samples, tempo=None):
    """sox resamples to 11025 Hz unsigned 8-bit, without dither so the result
    is the same on every run and silence stays exactly silent. tempo keeps its
    default segments: with the short ones of its speech setting (-s) the end
    of a falling tone is smeared into noise."""
    effects = ["tempo", f"{tempo:.4f}"] if tempo else []
    return subprocess.run(
        ["sox", "-D", "-t", "raw", "-r", str(ESPEAK_RATE), "-e", "signed", "-b", "16", "-c", "1", "-",
         "-t", "raw", "-r", str(RATE), "-e", "unsigned", "-b", "8", "-c", "1", "-", *effects],
        input=samples.tobytes(), capture_output=True, check=True).stdout


def resampled_length(samples):
    return math.ceil(len(samples) * RATE / ESPEAK_RATE)


def build_unit(voice, syllable, pace=None, onset_cut=0):
    """The unit's bytes and what it took to fit the syllable into it. Without
    a pace it is spoken faster until it fits; with one, it is spoken at that
    pace and only time-compressed, which keeps the pitch contour. onset_cut
    drops that many seconds of the start."""
    text = PHONEME_INPUT.get(syllable, syllable)
    speed = pace or BASE_SPEED
    cut = round(onset_cut * ESPEAK_RATE)
    samples = voice.speak(text, speed)[cut:]
    natural = len(samples) / ESPEAK_RATE
    while resampled_length(samples) > BUDGET and speed < MAX_SPEED and not pace:
        # duration falls roughly as 1/speed: aim straight at the budget
        wanted = speed * resampled_length(samples) / BUDGET
        speed = min(MAX_SPEED, max(speed + 5, 5 * math.ceil(wanted / 5)))
        samples = voice.speak(text, speed)[cut:]
    tempo = None
    if resampled_length(samples) > BUDGET:
        tempo = resampled_length(samples) / BUDGET * 1.02   # margin for the resampler
    sound = to_bank_format(fade_out(level(samples)), tempo)
    if len(sound) > BUDGET:
        raise RuntimeError(f"{syllable}: {len(sound)} samples do not fit into {BUDGET}")
    unit = sound + bytes([SILENCE]) * (UNIT - len(sound))
    if min(unit) == 0 or max(unit) == 255:
        raise RuntimeError(f"{syllable}: clipped")
    return unit, {"syllable": syllable, "natural": natural, "speed": speed, "tempo": tempo,
                  "repaired": pace is not None, "onset_cut": onset_cut}


def measured(syllables, results, path):
    """Write the units as a bank to path and measure their contours."""
    write_wav(path, b"".join(unit for unit, _ in results))
    return measure_tones.measure(syllables, path)


def write_wav(path, frames):
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(frames)
    with open(path, "wb") as f:
        f.write(buf.getvalue())


def summarize(reports, seconds):
    natural = [r["natural"] * 1000 for r in reports]
    sped = sum(r["speed"] > BASE_SPEED for r in reports)
    compressed = [r for r in reports if r["tempo"] and not r["repaired"]]
    repaired = [r for r in reports if r["repaired"]]
    print(f"speak.WAV: {len(reports)} units of {UNIT} bytes in {seconds:.1f} s")
    print(f"  speech before fitting: min {min(natural):.0f} ms, median {statistics.median(natural):.0f} ms, "
          f"max {max(natural):.0f} ms (room for {BUDGET * 1000 / RATE:.0f} ms)")
    print(f"  spoken faster: {sped}, time-compressed as well: {len(compressed)}"
          + "".join(f"\n    {r['syllable']}: speed {r['speed']}, tempo {r['tempo']:.3f}" for r in compressed))
    print(f"  rebuilt to keep their tone: {len(repaired)}" + "".join(
        f"\n    {r['syllable']}: speed {r['speed']}, tempo {r['tempo'] or 1:.3f}, "
        f"onset cut {r['onset_cut'] * 1000:.0f} ms" for r in repaired))


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("dictionary")
    ap.add_argument("bank")
    ap.add_argument("thanks")
    ap.add_argument("--voice-file", required=True)
    ap.add_argument("--report", help="write one line per unit: syllable, ms before fitting, speed, tempo")
    args = ap.parse_args()

    started = time.monotonic()
    syllables = measure_tones.dictionary_syllables(args.dictionary)
    with tempfile.TemporaryDirectory() as tmp:
        voice = Voice(make_voice_tree(tmp, args.voice_file), os.path.basename(args.voice_file))
        draft = os.path.join(tmp, "draft.wav")
        with ProcessPoolExecutor() as pool:
            results = list(pool.map(partial(build_unit, voice), syllables, chunksize=8))
            contours = measured(syllables, results, draft)
            print("pitch as spoken faster:\n" + measure_tones.tone_table(syllables, contours))
            # Each round is measured over the whole bank (run by run), as the check does.
            for pace, onset_cut in REPAIRS:
                wrong = [k for k, _, _ in measure_tones.contradictions(syllables, contours)]
                if not wrong:
                    break
                repaired = pool.map(partial(build_unit, voice, pace=pace, onset_cut=onset_cut),
                                    [syllables[k] for k in wrong])
                for k, (unit, report) in zip(wrong, repaired):
                    # the length before fitting stays the one at the normal pace
                    results[k] = unit, {**report, "natural": results[k][1]["natural"]}
                contours = measured(syllables, results, draft)
        print("pitch of the bank:\n" + measure_tones.tone_table(syllables, contours))
        still_wrong = measure_tones.contradictions(syllables, contours)
        if still_wrong:
            raise SystemExit("units whose contour contradicts their tone:\n"
                             + "\n".join(f"  {s}: {why}" for _, s, why in still_wrong))
        thanks = to_bank_format(fade_out(level(voice.speak(THANKS_TEXT, BASE_SPEED))))
        shutil.move(draft, args.bank)
    silence = bytes([SILENCE]) * THANKS_PAD
    write_wav(args.thanks, silence + thanks + silence)
    reports = [report for _, report in results]
    summarize(reports, time.monotonic() - started)
    print(f"THANKS.WAV: {len(thanks) / RATE:.2f} s of speech")
    if args.report:
        with open(args.report, "w") as f:
            for r in reports:
                f.write(f"{r['syllable']}\t{r['natural'] * 1000:.1f}\t{r['speed']}\t{r['tempo'] or ''}\n")


if __name__ == "__main__":
    main()
