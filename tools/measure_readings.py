#!/usr/bin/env python3
"""How often a dictionary's reading of a hanzi equals a reference reading of
it in context (tools/pinyin_reference.cjs), counted over every GB2312 hanzi
of the reference. Also prints the best any one-reading dictionary could do
on the same text, and the commonest disagreements.

Usage: measure_readings.py REFERENCE.tsv DICTIONARY [DICTIONARY ...]
"""
import argparse
from collections import Counter, defaultdict


def dictionary_readings(path):
    readings = {}
    with open(path, "rb") as f:
        for line in f.read().split(b"\r\n")[:-1]:
            syllable, chars = line.split(b" ", 1)
            for ch in chars.decode("gb2312"):
                readings.setdefault(ch, syllable.decode("ascii"))
    return readings


def is_gb2312_hanzi(ch):
    try:
        code = ch.encode("gb2312")
    except UnicodeEncodeError:
        return False
    return len(code) == 2 and 0xB0 <= code[0] <= 0xF7


def reference_readings(path):
    """(hanzi, tonal syllable) in text order; pinyin-pro writes the neutral tone as 0."""
    pairs = []
    for line in open(path, encoding="utf-8"):
        ch, _, reading = line.rstrip("\n").partition("\t")
        if is_gb2312_hanzi(ch) and reading:
            if reading[-1] == "0":
                reading = reading[:-1] + "5"
            elif not reading[-1].isdigit():
                reading += "5"
            pairs.append((ch, reading))
    return pairs


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("reference")
    ap.add_argument("dictionaries", nargs="+")
    ap.add_argument("--top", type=int, default=15, help="disagreements listed per dictionary")
    args = ap.parse_args()

    pairs = reference_readings(args.reference)
    uses = defaultdict(Counter)
    for ch, reading in pairs:
        uses[ch][reading] += 1
    best = sum(counts.most_common(1)[0][1] for counts in uses.values())
    print(f"{args.reference}: {len(pairs)} hanzi; best one reading per character "
          f"{100 * best / len(pairs):.2f} %")
    for path in args.dictionaries:
        ours = dictionary_readings(path)
        wrong = Counter((ch, ours[ch], r) for ch, r in pairs if ours[ch] != r)
        total = sum(wrong.values())
        print(f"  {path}: {100 * (len(pairs) - total) / len(pairs):.2f} % agree, {total} differ; commonest: "
              + " ".join(f"{ch} {o}/{r} {n}" for (ch, o, r), n in wrong.most_common(args.top)))
        print(f"    子: " + ", ".join(f"{r} {n}" for r, n in uses["子"].most_common()))


if __name__ == "__main__":
    main()
