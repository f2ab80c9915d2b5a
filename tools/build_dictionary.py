#!/usr/bin/env python3
"""Build the syllable dictionary speak.GB: each GB2312 hanzi (rows 16-87) on
the line of its most frequent reading.

A reading's weight is how often its character occurs in Rime's essay (a
frequency list of traditional-character text) times the share Rime's
terra_pinyin gives it; each traditional character counts towards its
simplified form (OpenCC t2s). Only readings of the mainland standard list
(Unihan kTGHZ2013) take part. Ties and characters without any weight take
go-pinyin's first reading, and a small override table has the last word.
"""
import argparse
import bz2
import re
import subprocess
import sys
import unicodedata
from collections import defaultdict

GO_PINYIN = "/usr/share/gocode/src/github.com/mozillazg/go-pinyin/pinyin_dict.go"
UNIHAN = "/usr/share/unicode/Unihan_Readings.txt.bz2"
TERRA = "/usr/share/rime-data/terra_pinyin.dict.yaml"
ESSAY = "/usr/share/rime-data/essay.txt"

TONE_MARKS = {"\u0304": "1", "\u0301": "2", "\u030c": "3", "\u0300": "4"}

# Full-width digits stand on their number syllables, so figures in a text are
# spoken too.
NUMBER_SIGNS = {
    "０": "ling2", "１": "yi1", "２": "er4", "３": "san1", "４": "si4",
    "５": "wu3", "６": "liu4", "７": "qi1", "８": "ba1", "９": "jiu3",
}

MAX_LINE = 199
MAX_FILE = 65535


def numbered(marked):
    """'lǜ' -> 'lv4', 'de' -> 'de5': ASCII pinyin with a tone digit."""
    letters, tone = [], "5"
    for ch in unicodedata.normalize("NFD", marked):
        if ch in TONE_MARKS:
            tone = TONE_MARKS[ch]
        elif ch == "\u0308":  # diaeresis: u -> v
            letters[-1] = "v"
        else:
            letters.append(ch)
    syllable = "".join(letters) + tone
    if not re.fullmatch(r"[a-z]+[1-5]", syllable):
        raise ValueError(f"cannot write {marked!r} as ASCII pinyin")
    return syllable


def go_pinyin_readings(path):
    """Each character's readings, most common first, tone-marked."""
    text = open(path, encoding="utf-8").read()
    return {chr(int(code, 16)): readings.split(",")
            for code, readings in re.findall(r'0x([0-9A-F]+): "([^"]*)"', text)}


def standard_readings(path):
    """kTGHZ2013: the readings the mainland's standard character list gives.
    Its ê readings (欸, not in GB2312) have no ASCII spelling and are left out."""
    readings = {}
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            if "\tkTGHZ2013\t" in line:
                code, _, value = line.rstrip("\n").split("\t")
                marked = [entry.split(":")[1] for entry in value.split()]
                readings[chr(int(code[2:], 16))] = {numbered(r) for r in marked
                                               if "\u0302" not in unicodedata.normalize("NFD", r)}
    return readings


def terra_readings(path):
    """Single-character entries: (character, syllable, share), share 1.0 when not given."""
    entries = []
    for line in open(path, encoding="utf-8"):
        fields = line.rstrip("\n").split("\t")
        if len(fields) >= 2 and len(fields[0]) == 1 and re.fullmatch(r"[a-z]+[1-5]", fields[1]):
            share = float(fields[2].rstrip("%")) / 100 if len(fields) > 2 and fields[2].endswith("%") else 1.0
            entries.append((fields[0], fields[1], share))
    return entries


def essay_counts(path):
    counts = {}
    for line in open(path, encoding="utf-8"):
        word, count = line.rstrip("\n").split("\t")
        if len(word) == 1:
            counts[word] = int(count)
    return counts


def to_simplified(chars):
    """OpenCC t2s of each character on its own."""
    out = subprocess.run(["opencc", "-c", "t2s"], input="\n".join(chars) + "\n",
                         capture_output=True, text=True, check=True).stdout.split("\n")[:-1]
    if len(out) != len(chars):
        raise RuntimeError(f"opencc gave {len(out)} lines for {len(chars)}")
    return dict(zip(chars, out))


def reading_weights(terra, essay, simplified, standard):
    weights = defaultdict(lambda: defaultdict(float))
    for trad, syllable, share in terra:
        simple = simplified[trad]
        if len(simple) != 1 or (simple in standard and syllable not in standard[simple]):
            continue
        weights[simple][syllable] += (essay.get(trad, 0) + 1) * share
    return weights


def main_reading(weights, go_order):
    """The heaviest reading; go-pinyin's order settles ties and unweighted characters."""
    def rank(syllable):
        return go_order.index(syllable) if syllable in go_order else len(go_order)
    if not weights:
        return go_order[0]
    heaviest = max(weights.values())
    return min((s for s, w in weights.items() if w == heaviest), key=lambda s: (rank(s), s))


def load_overrides(path):
    overrides = {}
    for line in open(path, encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            continue
        hanzi, syllable, _reason = line.rstrip("\n").split("\t")
        overrides[hanzi] = syllable
    return overrides


def gb2312_hanzi():
    for row in range(16, 88):
        for cell in range(1, 95):
            try:
                yield bytes([0xA0 + row, 0xA0 + cell]).decode("gb2312")
            except UnicodeDecodeError:
                pass


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("output")
    ap.add_argument("--overrides", required=True)
    ap.add_argument("--go-pinyin", default=GO_PINYIN)
    ap.add_argument("--unihan", default=UNIHAN)
    ap.add_argument("--terra", default=TERRA)
    ap.add_argument("--essay", default=ESSAY)
    args = ap.parse_args()

    go_pinyin = go_pinyin_readings(args.go_pinyin)
    terra = terra_readings(args.terra)
    weights = reading_weights(terra, essay_counts(args.essay),
                              to_simplified(sorted({t for t, _, _ in terra})),
                              standard_readings(args.unihan))
    overrides = load_overrides(args.overrides)

    lines = {}
    changed, needless = [], []
    hanzi = list(gb2312_hanzi())
    for ch in hanzi:
        go_order = [numbered(r) for r in go_pinyin[ch]]
        by_rule = main_reading(weights.get(ch, {}), go_order)
        ours = overrides.get(ch, by_rule)
        if ch in overrides and ours == by_rule:
            needless.append(ch)
        if ours != go_order[0]:
            changed.append(f"{ch} {go_order[0]} -> {ours}" + (" (override)" if ch in overrides else ""))
        lines.setdefault(ours, []).append(ch)
    if needless:
        sys.exit("overrides that the rule already gives: " + " ".join(needless))
    for ch, syllable in NUMBER_SIGNS.items():
        lines[syllable].append(ch)

    out = bytearray()
    for syllable in sorted(lines):
        line = syllable.encode("ascii") + b" " + "".join(lines[syllable]).encode("gb2312") + b"\r\n"
        if len(line) > MAX_LINE:
            sys.exit(f"line {syllable} has {len(line)} bytes, more than {MAX_LINE}")
        out += line
    if len(out) > MAX_FILE:
        sys.exit(f"dictionary has {len(out)} bytes, more than {MAX_FILE}")
    with open(args.output, "wb") as f:
        f.write(out)

    biggest = max(lines, key=lambda s: len(lines[s]))
    print(f"speak.GB: {len(hanzi)} hanzi on {len(lines)} syllables, {len(out)} bytes; "
          f"biggest {biggest} with {len(lines[biggest])} characters")
    print(f"{len(changed)} main readings differ from go-pinyin's first:")
    for c in changed:
        print("  " + c)


if __name__ == "__main__":
    main()
