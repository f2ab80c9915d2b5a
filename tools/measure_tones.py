#!/usr/bin/env python3
"""Median F0 at the start, middle and end of each tone's units in the voice
bank, measured with praat's autocorrelation pitch tracker, to show that the
five tones come out different."""
import argparse
import bisect
import os
import statistics
import subprocess
import tempfile
from collections import defaultdict

UNIT_SECONDS = 3200 / 11025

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

# Points of each unit's voiced stretch at which F0 is read.
POINTS = {"start": 0.1, "middle": 0.5, "end": 0.9}


def pitch_track(wav):
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "pitch.praat")
        with open(script, "w") as f:
            f.write(PITCH_SCRIPT)
        out = subprocess.run(["praat", "--run", script, os.path.abspath(wav)],
                             capture_output=True, text=True, check=True).stdout
    return [tuple(map(float, line.split())) for line in out.splitlines()]


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("dictionary")
    ap.add_argument("bank")
    args = ap.parse_args()

    with open(args.dictionary, "rb") as f:
        syllables = [line.split(b" ", 1)[0].decode() for line in f.read().split(b"\r\n")[:-1]]
    track = pitch_track(args.bank)
    times = [t for t, _ in track]

    by_tone = defaultdict(lambda: defaultdict(list))
    unvoiced = 0
    for k, syllable in enumerate(syllables):
        lo = bisect.bisect_left(times, k * UNIT_SECONDS)
        hi = bisect.bisect_left(times, (k + 1) * UNIT_SECONDS)
        voiced = track[lo:hi]
        if len(voiced) < 3:
            unvoiced += 1
            continue
        for name, at in POINTS.items():
            by_tone[syllable[-1]][name].append(voiced[round(at * (len(voiced) - 1))][1])

    print("tone  units  F0 start  middle  end (Hz, medians)")
    for tone in sorted(by_tone):
        points = by_tone[tone]
        print(f"{tone:>4}  {len(points['start']):5}  " +
              "  ".join(f"{statistics.median(points[name]):6.0f}" for name in POINTS))
    print(f"units with too little voicing to measure: {unvoiced}")


if __name__ == "__main__":
    main()
