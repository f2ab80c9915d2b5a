#!/usr/bin/env python3
"""Check the shipped data files against the formats the reader relies on,
and every voice unit's pitch contour against its tone (with praat, by the
build's own measure).

Usage: check_shipped_data.py DATA_DIR. Prints every fault found and exits 1
if there is any.
"""
import glob
import os
import re
import sys
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import measure_tones  # noqa: E402  (the build's own measure, so the check cannot drift from it)
from build_words import is_hanzi  # noqa: E402

UNIT = 3200
RATE = 11025
END_SILENCE = (30 * RATE + 999) // 1000      # 30 ms, rounded up to whole samples
SILENCE = 0x80

FONT_ROWS, FONT_CELLS, RECORD = 87, 94, 32

# Characters whose main reading is easy to get wrong from an older word count.
FIXED_READINGS = {
    "长": "chang2", "尽": "jin4", "似": "si4", "甚": "shen4", "倒": "dao3", "泊": "bo2",
    "载": "zai3", "什": "shen2", "切": "qie4", "薄": "bao2", "悄": "qiao1", "子": "zi3",
    "的": "de5", "了": "le5",
}

# Words whose syllables come from the word file, not from their characters' own readings.
FIXED_WORDS = {
    "银行": "yin2 hang2", "行走": "xing2 zou3", "重新": "chong2 xin1", "一个": "yi1 ge4", "这个": "zhe4 ge5",
    "部分": "bu4 fen5", "任务": "ren4 wu5", "作为": "zuo4 wei2", "下载": "xia4 zai4",
    "处理": "chu3 li3", "尽管": "jin3 guan3", "了解": "liao3 jie3", "孩子": "hai2 zi5",
}
# 一 and 不 take these tones by what follows them.
SANDHI_FORMS = {"yi": "1245", "bu": "245"}

faults = []


def fault(message):
    faults.append(message)


def gb2312_char(lead, trail):
    try:
        return bytes([lead, trail]).decode("gb2312")
    except UnicodeDecodeError:
        return None


def gb2312_hanzi():
    """The 6763 hanzi of rows 16-87, as their two bytes."""
    return {bytes([lead, trail]) for lead in range(0xB0, 0xF8) for trail in range(0xA1, 0xFF)
            if gb2312_char(lead, trail)}


def check_dictionary(path):
    """Returns the number of lines, or None when the file is unusable."""
    data = open(path, "rb").read()
    if len(data) >= 65536:
        fault(f"speak.GB: {len(data)} bytes, the reader takes less than 64 KB")
    if b"\x00" in data:
        fault(f"speak.GB: byte 0x00 at offset {data.index(0)}")
    if not data.endswith(b"\r\n"):
        fault("speak.GB: the last line does not end with CR LF")
        return None
    lines = data.split(b"\r\n")[:-1]
    if len(lines) > 10000:
        fault(f"speak.GB: {len(lines)} lines, more than 10000")

    syllables = [re.match(rb"[a-z]*[1-5]?", line).group().decode() for line in lines]
    # The dictionary's own lines, in syllable order, hold each hanzi once: its
    # reading. Lines added after them are further syllables for words and tone
    # sandhi; their characters stand on an own line first, so keep their reading.
    own_end = own_lines(syllables)
    if len(measure_tones.sorted_runs(syllables)) > 2:
        fault("speak.GB: the added lines are not in syllable order")
    seen = {}
    prefixes = set()
    for number, line in enumerate(lines):
        where = f"speak.GB line {number}"
        if len(line) + 2 > 199:
            fault(f"{where}: {len(line) + 2} bytes with CR LF, more than 199")
        m = re.fullmatch(rb"([a-z]+[1-5]) ((?:[\xA1-\xFE][\xA1-\xFE])+)", line)
        if not m:
            fault(f"{where}: not 'pinyin+tone, blank, GB2312 characters': {line[:40]!r}")
            continue
        prefix, chars = m.groups()
        if prefix in prefixes:
            fault(f"{where}: syllable {prefix.decode()} stands on an earlier line too")
        prefixes.add(prefix)
        on_line = set()
        for i in range(0, len(chars), 2):
            char = chars[i:i + 2]
            if gb2312_char(char[0], char[1]) is None:
                fault(f"{where}: {char.hex()} is not a GB2312 character")
            elif char in on_line:
                fault(f"{where}: {char.decode('gb2312')} stands on it twice")
            elif number < own_end and char in seen:
                fault(f"{where}: {char.decode('gb2312')} already stands on line {seen[char]}")
            elif number >= own_end and char not in seen:
                fault(f"{where}: {char.decode('gb2312')} stands first on an added line, "
                      f"which would make {prefix.decode()} its reading")
            on_line.add(char)
            seen.setdefault(char, number)

    missing = sorted(gb2312_hanzi() - seen.keys())
    if missing:
        fault(f"speak.GB: {len(missing)} hanzi have no line, e.g. "
              + " ".join(c.decode("gb2312") for c in missing[:10]))
    for char, syllable in FIXED_READINGS.items():
        number = seen.get(char.encode("gb2312"))
        if number is not None and not lines[number].startswith(syllable.encode() + b" "):
            fault(f"speak.GB: {char} stands on {lines[number].split(b' ')[0].decode()}, want {syllable}")
    return len(lines)


def check_words(path, dictionary, fixed_words=FIXED_WORDS):
    """The word file against the dictionary whose unit numbers it names;
    fixed_words: words and the syllables they must be read with."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.endswith(b"\r\n") or b"\n" in data.replace(b"\r\n", b""):
        fault("speak.WRD: lines do not all end with CR LF")
        return
    try:
        lines = data.decode("gb2312").split("\r\n")[:-1]
    except UnicodeDecodeError as e:
        fault(f"speak.WRD: not GB2312 at byte {e.start}")
        return
    if not lines or not re.fullmatch(r"SALVOREN-WORDS 1 \d+", lines[0]):
        fault(f"speak.WRD: header {lines[0][:40] if lines else ''!r}")
        return
    entries = dictionary.split(b"\r\n")[:-1]
    syllables = [e.split(b" ", 1)[0].decode() for e in entries]
    listed = [e.split(b" ", 1)[1].decode("gb2312") for e in entries]
    own = {}
    for number, chars in enumerate(listed):
        for ch in chars:
            own.setdefault(ch, number)
    added_from = own_lines(syllables)

    tone_lines = [line for line in lines[1:] if line.startswith("T ")]
    word_lines = lines[1 + len(tone_lines):]
    forms = {}
    covered = []
    for line in tone_lines:
        slots = line.split()[1:]
        units = [int(u) for u in slots if u.isdigit()]
        if len(slots) != 5 or not units or any(u >= len(syllables) for u in units) \
                or any(not u.isdigit() and u != "-" for u in slots):
            fault(f"speak.WRD: bad tone line {line!r}")
            continue
        for t, u in enumerate(slots, 1):
            if u != "-" and syllables[int(u)][-1] != str(t):
                fault(f"speak.WRD: {line!r} puts {syllables[int(u)]} in tone {t}")
        names = {syllables[u][:-1] for u in units}
        if len(names) != 1:
            fault(f"speak.WRD: {line!r} mixes syllables {sorted(names)}")
        forms[names.pop()] = {str(t): int(u) for t, u in enumerate(slots, 1) if u != "-"}
        covered += units
    if sorted(covered) != list(range(len(syllables))):
        fault(f"speak.WRD: the tone lines name {len(covered)} units ({len(set(covered))} different), "
              f"want each of the {len(syllables)} once")
    firsts = [min(int(u) for u in line.split()[1:] if u.isdigit()) for line in tone_lines
              if any(u.isdigit() for u in line.split()[1:])]
    if firsts != sorted(firsts):
        fault("speak.WRD: the tone lines are not in the order of their first unit")
    for name, tones in SANDHI_FORMS.items():
        lacking = [t for t in tones if t not in forms.get(name, {})]
        if lacking:
            fault(f"speak.WRD: no unit for {name} in tone(s) {', '.join(lacking)}")

    spoken = {}
    for line in word_lines:
        fields = line.split(" ")
        word = fields[0]
        if len(fields) < 2 or not all(is_hanzi(ch) and ch in own for ch in word) or not fields[1].isdigit():
            fault(f"speak.WRD: bad word line {line[:40]!r}")
            continue
        units = fields[2:]
        if units and (len(units) != len(word) or not all(u.isdigit() and int(u) < len(syllables)
                                                          for u in units)):
            fault(f"speak.WRD: {word} names units that do not fit it: {' '.join(units)}")
            continue
        numbers = [int(u) for u in units] or [own[ch] for ch in word]
        if units and numbers == [own[ch] for ch in word]:
            fault(f"speak.WRD: {word} names the units its characters have anyway")
        for ch, u in zip(word, numbers):
            if u >= added_from and ch not in listed[u]:
                fault(f"speak.WRD: {word} takes the added unit {syllables[u]}, whose line does not list {ch}")
        spoken[word] = [syllables[u] for u in numbers]
        # Inside a word a third tone before a third tone is spoken in the second.
        for a, b in zip(spoken[word], spoken[word][1:]):
            if a[-1] == "3" and b[-1] == "3" and "2" not in forms.get(a[:-1], {}):
                fault(f"speak.WRD: {word} needs {a[:-1]}2, which the bank lacks")
    order = [w.encode("gb2312") for w in (line.split(" ")[0] for line in word_lines)]
    if order != sorted(set(order)):
        fault("speak.WRD: the words are not in GB2312 byte order, each once")
    for word, want in fixed_words.items():
        got = " ".join(spoken.get(word, ["(no line)"]))
        if got != want:
            fault(f"speak.WRD: {word} is read {got}, want {want}")


def own_lines(syllables):
    return measure_tones.sorted_runs(syllables)[0][1]


def read_wav(path, name):
    try:
        with wave.open(path, "rb") as w:
            shape = (w.getnchannels(), w.getsampwidth(), w.getframerate())
            frames = w.readframes(w.getnframes())
    except (wave.Error, EOFError) as e:
        fault(f"{name}: not a PCM WAV file ({e})")
        return None
    if shape != (1, 1, RATE):
        fault(f"{name}: {shape[0]} channel(s), {8 * shape[1]} bits, {shape[2]} Hz; "
              f"want mono 8-bit at {RATE} Hz")
        return None
    return frames


def check_sound(name, samples):
    """Audible, not clipped, and ending in silence so joints never click."""
    loud = sum(abs(b - SILENCE) > 4 for b in samples)
    if loud < RATE // 25:
        fault(f"{name}: only {loud} samples of sound, it is nearly silent")
    if min(samples) == 0 or max(samples) == 255:
        fault(f"{name}: clipped")
    if any(b != SILENCE for b in samples[-END_SILENCE:]):
        fault(f"{name}: the last 30 ms are not silent")


def check_bank(path, lines):
    """True when the bank holds one unit per dictionary line."""
    frames = read_wav(path, "speak.WAV")
    if frames is None:
        return False
    if lines is not None and len(frames) != lines * UNIT:
        fault(f"speak.WAV: {len(frames)} bytes of sound, want {lines} lines x {UNIT}")
    for k in range(len(frames) // UNIT):
        check_sound(f"speak.WAV unit {k}", frames[k * UNIT:(k + 1) * UNIT])
    return lines is not None and len(frames) == lines * UNIT


def check_tones(dictionary, bank):
    """Every unit's pitch contour fits its syllable's tone."""
    syllables = measure_tones.dictionary_syllables(dictionary)
    for _, syllable, why in measure_tones.contradictions(syllables, measure_tones.measure(syllables, bank)):
        fault(f"speak.WAV unit {syllable}: {why}")


def check_thanks(path):
    frames = read_wav(path, "THANKS.WAV")
    if frames is None:
        return
    if not RATE // 2 <= len(frames) <= 3 * RATE:
        fault(f"THANKS.WAV: {len(frames) / RATE:.2f} s, want a short phrase of 0.5 to 3 s")
    check_sound("THANKS.WAV", frames)


def dot_rows(record):
    """16 rows of 16 dots each, as lists of booleans."""
    return [[bool((record[2 * r] << 8 | record[2 * r + 1]) & (0x8000 >> c)) for c in range(16)]
            for r in range(16)]


def longest_run(dots):
    best = run = 0
    for d in dots:
        run = run + 1 if d else 0
        best = max(best, run)
    return best


def columns(rows):
    return [[row[c] for row in rows] for c in range(16)]


def inked(lines):
    return [line for line in lines if any(line)]


def strokes(lines):
    """Runs of neighbouring inked lines."""
    return sum(1 for before, line in zip([[]] + lines, lines) if any(line) and not any(before))


def one_straight_stroke(lines):
    return len(inked(lines)) == 1 and longest_run(inked(lines)[0]) >= 10


def centred_narrow(rows):
    return any(map(any, rows)) and not any(row[c] for row in rows for c in (0, 1, 2, 3, 12, 13, 14, 15))


# Shapes that follow from the characters themselves, not from Unifont's style.
GLYPH_FACTS = [
    ("一", "one horizontal stroke row", one_straight_stroke),
    ("丨", "one vertical stroke column", lambda rows: one_straight_stroke(columns(rows))),
    ("十", "a long horizontal and a long vertical stroke",
     lambda rows: max(map(longest_run, rows)) >= 10 and max(map(longest_run, columns(rows))) >= 10),
    ("二", "two strokes one above the other", lambda rows: strokes(rows) == 2),
] + [
    # Greek, Cyrillic and pinyin letters are half as wide as a cell and sit in its middle.
    (ch, "centred in its cell", centred_narrow) for ch in "ΑΩαωАЯаяāáǎàüǘǚǜ"
]


def check_font(path):
    font = open(path, "rb").read()
    if len(font) != FONT_ROWS * FONT_CELLS * RECORD:
        fault(f"song16.fon: {len(font)} bytes, want {FONT_ROWS} rows x {FONT_CELLS} x {RECORD}")
        return

    def record(lead, trail):
        at = ((lead - 0xA1) * FONT_CELLS + trail - 0xA1) * RECORD
        return font[at:at + RECORD]

    blank = bytes(RECORD)
    drawn = 0
    for lead in range(0xA1, 0xA1 + FONT_ROWS):
        for trail in range(0xA1, 0xFF):
            char = gb2312_char(lead, trail)
            where = f"song16.fon {lead:02X}{trail:02X}"
            is_blank = record(lead, trail) == blank
            if char is None and not is_blank:
                fault(f"{where}: an unassigned cell holds dots")
            elif char == "\u3000" and not is_blank:
                fault(f"{where}: the ideographic space holds dots")
            elif char not in (None, "\u3000"):
                if is_blank:
                    fault(f"{where}: {char} has no glyph")
                else:
                    drawn += 1
    if drawn != 7445 - 1:
        fault(f"song16.fon: {drawn} glyphs drawn besides the space, want 7444")

    for char, what, holds in GLYPH_FACTS:
        lead, trail = char.encode("gb2312")
        if not holds(dot_rows(record(lead, trail))):
            fault(f"song16.fon: {char} ({lead:02X}{trail:02X}) is not {what}")


def check_samples(folder):
    paths = sorted(glob.glob(os.path.join(folder, "*.GB")))
    if not paths:
        fault("samples: no *.GB files")
    for path in paths:
        name = "samples/" + os.path.basename(path)
        data = open(path, "rb").read()
        try:
            data.decode("gb2312")
        except UnicodeDecodeError as e:
            fault(f"{name}: not GB2312 at byte {e.start}")
        if data.replace(b"\r\n", b"").count(b"\n") or data.replace(b"\r\n", b"").count(b"\r"):
            fault(f"{name}: a line end other than CR LF")
        if not data.endswith(b"\r\n"):
            fault(f"{name}: the last line does not end with CR LF")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    data = sys.argv[1]
    lines = check_dictionary(os.path.join(data, "speak.GB"))
    if check_bank(os.path.join(data, "speak.WAV"), lines):
        check_tones(os.path.join(data, "speak.GB"), os.path.join(data, "speak.WAV"))
    if lines is not None:
        with open(os.path.join(data, "speak.GB"), "rb") as f:
            check_words(os.path.join(data, "speak.WRD"), f.read())
    check_thanks(os.path.join(data, "THANKS.WAV"))
    check_font(os.path.join(data, "song16.fon"))
    check_samples(os.path.join(data, "samples"))
    if faults:
        print(f"{len(faults)} fault(s) in the shipped data:")
        for f in faults[:50]:
            print("  " + f)
        if len(faults) > 50:
            print(f"  ... and {len(faults) - 50} more")
        sys.exit(1)
    print(f"shipped data in {data}: dictionary of {lines} lines, {lines} voice units, font and samples all well-formed")


if __name__ == "__main__":
    main()
