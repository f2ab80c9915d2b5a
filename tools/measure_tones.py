#!/usr/bin/env python3
"""Measure the pitch contour of every unit of the voice bank with praat and
find the units whose contour contradicts their tone.

praat's autocorrelation tracker (5 ms step, 60-450 Hz) runs over the bank,
the dictionary's own units and the ones added after them each as one file. In each unit, frames outside 0.65-1.5 times the unit's median F0 are
dropped (aspiration is otherwise taken for pitch), and F0 is read at 10 %,
50 % and 90 % of the voiced frames, each the median of a window of 20 % of
them. Usage: measure_tones.py DICTIONARY BANK; exits 1 if a unit fails.
"""
import argparse
import bisect
import math
import os
import statistics
import subprocess
import sys
import tempfile
import wave
from collections import defaultdict

UNIT_BYTES = 3200
UNIT_SECONDS = UNIT_BYTES / 11025

PITCH_SCRIPT = """\
form Pitch track
    sentence wav
endform
Read from file: wav$
To Pitch: 0.005, 60, 450
frames = Get number of frames
for i to frames
    f = Get value in frame: i, "Hertz"
    if f <> undefined
        t = Get time from frame number: i
        appendInfoLine: fixed$(t, 4), " ", fixed$(f, 1)
    endif
endfor
"""

OUTLIER_RANGE = (0.65, 1.5)
WINDOW = 0.2
MIN_FRAMES = 5
# Where the lowest point of a contour is looked for, as fractions of its voiced frames.
DIP_POINTS = [i / 10 for i in range(1, 10)]


def semitones(f_from, f_to):
    return 12 * math.log2(f_to / f_from)


def pitch_track(wav):
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "pitch.praat")
        with open(script, "w") as f:
            f.write(PITCH_SCRIPT)
        out = subprocess.run(["praat", "--run", script, os.path.abspath(wav)],
                             capture_output=True, text=True, check=True).stdout
    return [tuple(map(float, line.split())) for line in out.splitlines()]


def at(f0, point):
    """Median F0 of the window of WINDOW of the frames centred on point."""
    n = len(f0)
    lo = max(0, min(n - 1, round((point - WINDOW / 2) * n)))
    hi = max(lo + 1, min(n, round((point + WINDOW / 2) * n)))
    return statistics.median(f0[lo:hi])


def contour(f0):
    """start, middle, end and lowest F0 of one unit's voiced frames, or None."""
    if len(f0) < MIN_FRAMES:
        return None
    median = statistics.median(f0)
    kept = [f for f in f0 if OUTLIER_RANGE[0] * median <= f <= OUTLIER_RANGE[1] * median]
    if len(kept) < MIN_FRAMES:
        return None
    return {"start": at(kept, 0.1), "middle": at(kept, 0.5), "end": at(kept, 0.9),
            "lowest": min(at(kept, p) for p in DIP_POINTS)}


def contradiction(tone, c):
    """Why contour c does not fit the tone, or None when it does."""
    if tone == "5":
        return None
    if c is None:
        return "too little voicing to measure"
    change = semitones(c["start"], c["end"])
    if tone == "1" and abs(change) > 3:
        return f"not level: {change:+.1f} semitones"
    if tone == "2" and change < 1:
        return f"not rising: {change:+.1f} semitones"
    if tone == "4" and change > -1:
        return f"not falling: {change:+.1f} semitones"
    if tone == "3" and semitones(c["lowest"], c["start"]) < 1 and c["middle"] >= 130:
        return f"neither dipping ({semitones(c['start'], c['lowest']):+.1f} semitones) " \
               f"nor low ({c['middle']:.0f} Hz)"
    return None


def sorted_runs(syllables):
    """(first, end) of each run of lines in syllable order: the dictionary's
    own lines, then the syllables added after them."""
    starts = [0] + [k for k in range(1, len(syllables)) if syllables[k] < syllables[k - 1]]
    return list(zip(starts, starts[1:] + [len(syllables)]))


def measure(syllables, bank):
    """One contour (or None) per unit of the bank. praat's tracker sees the
    whole file it is given, so a unit's contour depends on its neighbours:
    each sorted run is measured as a bank of its own, and units added after
    the dictionary's own lines leave the measure of those unchanged."""
    with wave.open(bank, "rb") as w:
        frames = w.readframes(w.getnframes())
    contours = []
    with tempfile.TemporaryDirectory() as tmp:
        part = os.path.join(tmp, "part.wav")
        for first, end in sorted_runs(syllables):
            with wave.open(part, "wb") as w:
                w.setnchannels(1)
                w.setsampwidth(1)
                w.setframerate(11025)
                w.writeframes(frames[first * UNIT_BYTES:end * UNIT_BYTES])
            track = pitch_track(part)
            times = [t for t, _ in track]
            for k in range(end - first):
                lo = bisect.bisect_left(times, k * UNIT_SECONDS)
                hi = bisect.bisect_left(times, (k + 1) * UNIT_SECONDS)
                contours.append(contour([f for _, f in track[lo:hi]]))
    return contours


def contradictions(syllables, contours):
    """(unit number, syllable, reason) of each unit whose contour contradicts its tone."""
    return [(k, s, why) for k, (s, c) in enumerate(zip(syllables, contours))
            if (why := contradiction(s[-1], c))]


def tone_table(syllables, contours):
    by_tone = defaultdict(list)
    for s, c in zip(syllables, contours):
        if c:
            by_tone[s[-1]].append(c)
    rows = ["tone  units  F0 start  middle  end (Hz, medians)"]
    for tone in sorted(by_tone):
        rows.append(f"{tone:>4}  {len(by_tone[tone]):5}  " + "  ".join(
            f"{statistics.median(c[p] for c in by_tone[tone]):6.0f}" for p in ("start", "middle", "end")))
    return "\n".join(rows)


def dictionary_syllables(path):
    with open(path, "rb") as f:
        return [line.split(b" ", 1)[0].decode("ascii") for line in f.read().split(b"\r\n")[:-1]]


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("dictionary")
    ap.add_argument("bank")
    args = ap.parse_args()

    syllables = dictionary_syllables(args.dictionary)
    contours = measure(syllables, args.bank)
    print(tone_table(syllables, contours))
    wrong = contradictions(syllables, contours)
    for _, s, why in wrong:
        print(f"  {s}: {why}")
    print(f"units whose contour contradicts their tone: {len(wrong)}")
    sys.exit(1 if wrong else 0)


if __name__ == "__main__":
    main()
