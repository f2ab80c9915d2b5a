"""A model of reading by word, for measuring word data before the program
reads with it (tools/measure_readings.py --model): segments each run of
hanzi with the word file as jieba does without its HMM, takes the words'
units or the characters' own readings, then applies tone sandhi to 一, 不
and third tones inside a word. A measuring aid only; the program has its own.
"""
import os

import build_words

NUMERALS = set("零〇一二两三四五六七八九十百千万亿")
BIG_NUMBERS = set("百千万亿")
# 一 at the end of a word keeps the first tone, but not after these (这一 天).
DEMONSTRATIVES = set("这那每同下上某前后哪另任")
# 一 as the second character of a word starting with these keeps the first tone (统一, 唯一).
KEEP_YI1_WORDS = set("统唯单专划归逐合均纯万初独")


def base(syllable):
    return syllable[:-1]


class Readings:
    def __init__(self, data_dir):
        lines = build_words.dictionary_lines(os.path.join(data_dir, "speak.GB"))
        self.syllables = [syllable for syllable, _ in lines]
        self.own = build_words.own_readings(lines)
        self.have = set(self.syllables)
        self.words = {}
        path = os.path.join(data_dir, "speak.WRD")
        if os.path.exists(path):
            with open(path, "rb") as f:
                text = f.read().decode("gb2312").split("\r\n")[:-1]
            self.unknown = int(text[0].split()[2])
            for line in text[1:]:
                fields = line.split(" ")
                if fields[0] == "T":
                    continue
                units = [self.syllables[int(u)] for u in fields[2:]] or None
                self.words[fields[0]] = (int(fields[1]), units)
        self.longest = max(map(len, self.words), default=1)

    def segment(self, run):
        """(start, end) of each word, by the cheapest path computed from the
        end; on a tie the longer word."""
        n = len(run)
        best = [(0, n)] * (n + 1)
        for i in range(n - 1, -1, -1):
            choices = []
            for j in range(i + 1, min(n, i + self.longest) + 1):
                word = run[i:j]
                if word in self.words:
                    choices.append((self.words[word][0] + best[j][0], -j))
                elif j == i + 1:
                    choices.append((self.unknown + best[j][0], -j))
            total, end = min(choices)
            best[i] = (total, -end)
        words, i = [], 0
        while i < n:
            words.append((i, best[i][1]))
            i = best[i][1]
        return words

    def citation(self, run, words):
        out = []
        for s, e in words:
            units = self.words.get(run[s:e], (0, None))[1]
            out += units or [self.own[ch] for ch in run[s:e]]
        return out

    def form(self, syllable, tone):
        wanted = base(syllable) + tone
        return wanted if wanted in self.have else syllable

    def read(self, run, by_word=True):
        """The syllables the run is spoken with."""
        if not by_word:
            return [self.own[ch] for ch in run]
        words = self.segment(run)
        cited = self.citation(run, words)
        word_of = {}
        for s, e in words:
            for i in range(s, e):
                word_of[i] = (s, e)
        out = list(cited)

        def next_tone(i):
            """The tone the syllable after i has; a neutral one counts with its character's own."""
            if i + 1 >= len(run):
                return None
            t = cited[i + 1][-1]
            return self.own[run[i + 1]][-1] if t == "5" else t

        for i, ch in enumerate(run):
            prev = run[i - 1] if i > 0 else None
            nxt = run[i + 1] if i + 1 < len(run) else None
            s, e = word_of[i]
            if ch == "不" and base(cited[i]) == "bu":
                # also where a word reads it neutral (只不过)
                if prev and prev == nxt:
                    out[i] = self.form(cited[i], "5")
                else:
                    out[i] = self.form(cited[i], "2" if next_tone(i) == "4" else "4")
            elif ch == "一" and cited[i] == "yi1":
                if prev == "第" or nxt is None:
                    continue
                if e - s >= 2 and i == s + 1 and run[s] in KEEP_YI1_WORDS:
                    continue
                if e - s >= 2 and i == e - 1 and prev not in DEMONSTRATIVES:
                    continue
                if prev and prev == nxt:
                    out[i] = self.form(cited[i], "5")
                    continue
                if prev in NUMERALS or (nxt in NUMERALS and nxt not in BIG_NUMBERS) or nxt == "月":
                    continue
                out[i] = self.form(cited[i], "2" if next_tone(i) == "4" else "4")
        for s, e in words:
            for i in range(s, e - 1):
                if cited[i][-1] == "3" and cited[i + 1][-1] == "3":
                    out[i] = self.form(cited[i], "2")
        return out
