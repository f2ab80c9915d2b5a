#!/usr/bin/env python3
"""Readings benchmark: how often the syllable played for a hanzi is the one
people say, counted over the hanzi of a text where two independent
converters agree.

The text (UTF-8; --html strips tags) is cut to its GB2312 hanzi, each run of
anything else becoming one "，" (silent, a pause), and written as GB2312 to
the work folder. The reference (tools/pinyin_reference.cjs: pinyin-pro and
@napi-rs/pinyin) is kept where both give a hanzi the same reading: its
citation reading; pinyin-pro's with 一 and 不 as spoken; and that with a third
tone before a third tone spoken in the second inside a word of jieba's
default cut (its full dictionary, HMM on).

What is scored:
  --render PROGRAM   renders the text with speak-render (a WAV stream) and
                     turns each 3200-byte unit of the sound back into its
                     syllable by the bank beside PROGRAM; pauses are silence
  --model DATA       tools/readings_model.py over DATA's speak.GB and speak.WRD
  --characters DATA  one reading per character, DATA's speak.GB alone

Three scores per candidate: third tone (the syllable equals the reference as
spoken with all three changes), spoken (as spoken, a third tone's change not
judged), citation (the syllable and its dictionary tone, no change judged).
"""
import argparse
import html.parser
import os
import subprocess
import sys
from collections import Counter

import measure_tones
import readings_model
from build_words import is_hanzi

UNIT = 3200
PAUSE = (300 * 11025 + 999) // 1000     # the renderer's pause after a silent run
SILENCE = 0x80
JIEBA_PATH = "/usr/lib/python3/dist-packages"


class TextOnly(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.parts = []

    def handle_data(self, data):
        self.parts.append(data)


def hanzi_lines(text):
    """Each line as its runs of GB2312 hanzi; lines without any are dropped."""
    lines = []
    for line in text.split("\n"):
        runs, run = [], ""
        for ch in line:
            if is_hanzi(ch):
                run += ch
            elif run:
                runs.append(run)
                run = ""
        if run:
            runs.append(run)
        if runs:
            lines.append(runs)
    return lines


def normal(reading):
    """Toned ASCII pinyin: neutral as 5, ü as v."""
    reading = reading.replace("ü", "v")
    if not reading:
        return ""
    if reading[-1] == "0":
        return reading[:-1] + "5"
    return reading if reading[-1].isdigit() else reading + "5"


def reference(path, runs):
    """Per hanzi (citation, spoken) where both converters agree, else None."""
    rows = [line.rstrip("\n").split("\t") for line in open(path, encoding="utf-8")]
    hanzi = "".join(runs)
    if len(rows) != len(hanzi) or any(r[0] != ch for r, ch in zip(rows, hanzi)):
        sys.exit(f"{path} does not follow the text: run pinyin_reference.cjs again")
    gold = []
    for _, first, spoken, second in rows:
        agree = normal(first) and normal(first) == normal(second)
        gold.append((normal(first), normal(spoken)) if agree else None)
    return gold


def third_tone(runs, gold):
    """The spoken reference with 3-3 -> 2-3 inside each word of jieba's cut."""
    sys.path.append(JIEBA_PATH)
    import jieba
    jieba.setLogLevel(60)
    full, at = [], 0
    for run in runs:
        for word in jieba.cut(run, HMM=True):
            spoken = [g and g[1] for g in gold[at:at + len(word)]]
            changed = list(spoken)
            for i in range(len(word) - 1):
                if spoken[i] and spoken[i + 1] and spoken[i][-1] == "3" and spoken[i + 1][-1] == "3":
                    changed[i] = spoken[i][:-1] + "2"
            full += changed
            at += len(word)
    return full


def bank_units(bank, syllables):
    """{unit bytes: syllable} of the voice bank."""
    with open(bank, "rb") as f:
        data = f.read()
    start = data.index(b"data") + 8
    units = {}
    for k, syllable in enumerate(syllables):
        units.setdefault(data[start + k * UNIT:start + (k + 1) * UNIT], syllable)
    return units


def played_units(stream, units):
    """The syllables of a stream of sound data (no header): each UNIT bytes
    that are a unit of the bank, or PAUSE bytes of silence."""
    played, buf = [], b""
    pause = bytes([SILENCE]) * PAUSE
    while True:
        chunk = stream.read(1 << 20)
        buf += chunk
        at = 0
        while len(buf) - at >= (PAUSE if chunk else 1):
            unit = buf[at:at + UNIT]
            if unit in units:
                played.append(units[unit])
                at += UNIT
            elif buf[at:at + PAUSE] == pause[:len(buf) - at]:
                at += PAUSE
            else:
                raise ValueError(f"sound at byte {at} is neither a unit of the bank nor a pause")
        buf = buf[at:]
        if not chunk:
            return played


def rendered(program, extra, text, expected):
    """The syllables speak-render plays for the text, in order."""
    folder = os.path.dirname(os.path.abspath(program))
    syllables = measure_tones.dictionary_syllables(os.path.join(folder, "speak.GB"))
    units = bank_units(os.path.join(folder, "speak.WAV"), syllables)
    run = subprocess.Popen([program, *extra, text, "-"], stdout=subprocess.PIPE)
    run.stdout.read(44)      # the WAV header of a stream
    try:
        played = played_units(run.stdout, units)
    except ValueError as e:
        run.kill()
        sys.exit(f"{program}: {e}")
    if run.wait() != 0:
        sys.exit(f"{program} failed")
    if len(played) != expected:
        sys.exit(f"{program} played {len(played)} units for {expected} hanzi")
    return played


def score(name, runs, played, gold, full, top):
    hanzi = "".join(runs)
    counted = [i for i, g in enumerate(gold) if g and full[i]]
    right = Counter()
    lost = {"spoken": Counter(), "third tone": Counter()}
    for i in counted:
        citation, spoken = gold[i]
        said = played[i]
        right["citation"] += said in (citation, spoken, full[i])
        right["spoken"] += said in (spoken, full[i])
        right["third tone"] += said == full[i]
        if said not in (spoken, full[i]):
            lost["spoken"][(hanzi[i], said, spoken)] += 1
        elif said != full[i]:
            lost["third tone"][(hanzi[i], said, full[i])] += 1
    n = len(counted)
    print(f"  {name}: " + ", ".join(f"{kind} {100 * right[kind] / n:.2f} % ({n - right[kind]} wrong)"
                                    for kind in ("citation", "spoken", "third tone")))
    for kind, counts in lost.items() if top else ():
        print(f"    lost as {kind} (hanzi played/said): "
              + " ".join(f"{ch} {p}/{s} {c}" for (ch, p, s), c in counts.most_common(top)))


def write_if_changed(path, data):
    """So that the reference made from it stays current."""
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("text", help="a UTF-8 text")
    ap.add_argument("--work", required=True, help="folder for the cut text and the reference (kept)")
    ap.add_argument("--npm", help="folder with node_modules holding pinyin-pro and @napi-rs/pinyin")
    ap.add_argument("--html", action="store_true", help="the text is HTML: take its text only")
    ap.add_argument("--render", help="speak-render, e.g. build/app/speak-render")
    ap.add_argument("--render-arg", action="append", default=[], help="an argument for speak-render")
    ap.add_argument("--model", action="append", default=[], help="a data folder to model reading by word")
    ap.add_argument("--characters", action="append", default=[], help="a data folder to read by character")
    ap.add_argument("--top", type=int, default=15, help="losses listed per score")
    args = ap.parse_args()

    text = open(args.text, encoding="utf-8").read()
    if args.html:
        parser = TextOnly()
        parser.feed(text)
        text = "".join(parser.parts)
    lines = hanzi_lines(text)
    runs = [run for line in lines for run in line]
    os.makedirs(args.work, exist_ok=True)
    cut = os.path.join(args.work, "text.txt")
    write_if_changed(cut, "".join("，".join(line) + "\n" for line in lines).encode("utf-8"))
    cut_gb = os.path.join(args.work, "text.GB")
    write_if_changed(cut_gb, "".join("，".join(line) + "\r\n" for line in lines).encode("gb2312"))
    ref = os.path.join(args.work, "reference.tsv")
    if not os.path.exists(ref) or os.path.getmtime(ref) < os.path.getmtime(cut):
        if not args.npm:
            sys.exit("no reference yet: give --npm")
        subprocess.run(["node", os.path.join(os.path.dirname(os.path.abspath(__file__)), "pinyin_reference.cjs"),
                        cut, ref], check=True, env={**os.environ, "NODE_PATH": os.path.join(args.npm, "node_modules")})
    gold = reference(ref, runs)
    full = third_tone(runs, gold)
    agreed = sum(1 for g in gold if g)
    print(f"{args.text}: {len(gold)} hanzi, the converters agree on {agreed} ({100 * agreed / len(gold):.2f} %)")

    for data in args.characters:
        model = readings_model.Readings(data)
        score(f"{data}, by character", runs, [s for r in runs for s in model.read(r, by_word=False)],
              gold, full, args.top)
    modelled = []
    for data in args.model:
        model = readings_model.Readings(data)
        modelled = [s for r in runs for s in model.read(r)]
        score(f"{data}, model by word", runs, modelled, gold, full, args.top)
    if args.render:
        played = rendered(args.render, args.render_arg, cut_gb, len(gold))
        score(" ".join([args.render, *args.render_arg]), runs, played, gold, full, args.top)
        if modelled:
            differ = Counter((ch, m, p) for ch, m, p in zip("".join(runs), modelled, played) if m != p)
            print(f"  the last model and the renderer differ at {sum(differ.values())} hanzi"
                  + (" (hanzi model/rendered): " + " ".join(f"{ch} {m}/{p} {n}" for (ch, m, p), n
                                                             in differ.most_common(args.top)) if args.top else ""))


if __name__ == "__main__":
    main()
