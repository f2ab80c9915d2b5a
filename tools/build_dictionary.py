#!/usr/bin/env python3
"""Build the syllable dictionary speak.GB from go-pinyin's readings.

Each GB2312 hanzi (rows 16-87) goes on the line of its main reading: go-pinyin
lists the most common reading first, a small override table corrects a few,
and Unihan kMandarin is consulted only to report where the two sources differ.
"""
import argparse
import bz2
import re
import sys
import unicodedata

GO_PINYIN = "/usr/share/gocode/src/github.com/mozillazg/go-pinyin/pinyin_dict.go"
UNIHAN = "/usr/share/unicode/Unihan_Readings.txt.bz2"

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


def go_pinyin_first_readings(path):
    text = open(path, encoding="utf-8").read()
    return {int(code, 16): readings.split(",")[0]
            for code, readings in re.findall(r'0x([0-9A-F]+): "([^"]*)"', text)}


def unihan_mandarin(path):
    readings = {}
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            if "\tkMandarin\t" in line:
                code, _, value = line.rstrip("\n").split("\t")
                readings[int(code[2:], 16)] = value.split()[0]
    return readings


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
    args = ap.parse_args()

    first = go_pinyin_first_readings(args.go_pinyin)
    unihan = unihan_mandarin(args.unihan)
    overrides = load_overrides(args.overrides)

    lines = {}
    disagreements = []
    hanzi = list(gb2312_hanzi())
    for ch in hanzi:
        ours = numbered(first[ord(ch)])
        theirs = numbered(unihan[ord(ch)]) if ord(ch) in unihan else None
        if ch in overrides:
            ours = overrides[ch]
        if ours != theirs:
            disagreements.append(f"{ch} U+{ord(ch):04X} ours {ours}, Unihan {theirs}")
        lines.setdefault(ours, []).append(ch)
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
    print(f"{len(disagreements)} main readings differ from Unihan kMandarin:")
    for d in disagreements:
        print("  " + d)


if __name__ == "__main__":
    main()
