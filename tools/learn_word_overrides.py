#!/usr/bin/env python3
"""Propose word overrides (lines for tools/word_overrides.tsv) from
development texts already cut and referenced by measure_readings.py: each
word of the word file, as tools/readings_model.py segments the texts, whose
reference reading (where both converters agree on all its characters)
differs from the word file's in most of its occurrences.

Run it on development texts only (fortunes-zh, manpages-zh), never on the
held-out one. Usage: learn_word_overrides.py DATA WORK [WORK ...]
"""
import argparse
import os
from collections import Counter, defaultdict

import measure_readings
import readings_model


def occurrences(model, work):
    """{word: Counter(reference readings)} over one cut text."""
    with open(os.path.join(work, "text.txt"), encoding="utf-8") as f:
        runs = [run for line in f.read().split("\n") for run in line.split("，") if run]
    gold = measure_readings.reference(os.path.join(work, "reference.tsv"), runs)
    seen = defaultdict(Counter)
    at = 0
    for run in runs:
        for s, e in model.segment(run):
            readings = gold[at + s:at + e]
            if e - s >= 2 and all(readings):
                seen[run[s:e]][tuple(citation for citation, _ in readings)] += 1
        at += len(run)
    return seen


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("data", help="folder with speak.GB and speak.WRD")
    ap.add_argument("work", nargs="+", help="measure_readings.py's work folders of development texts")
    ap.add_argument("--min-times", type=int, default=5)
    ap.add_argument("--min-share", type=float, default=0.75)
    args = ap.parse_args()

    model = readings_model.Readings(args.data)
    seen = defaultdict(Counter)
    for work in args.work:
        for word, readings in occurrences(model, work).items():
            seen[word].update(readings)
    names = " and ".join(os.path.basename(os.path.normpath(w)) for w in args.work)
    for word in sorted(seen, key=lambda w: w.encode("gb2312")):
        ours = tuple(model.citation(word, [(0, len(word))]))
        reading, times = seen[word].most_common(1)[0]
        total = sum(seen[word].values())
        if reading != ours and times >= args.min_times and times >= args.min_share * total:
            print(f"{word}\t{' '.join(reading)}\treference reads it so {times} of {total} times in {names}; "
                  f"the word file had {' '.join(ours)}")


if __name__ == "__main__":
    main()
