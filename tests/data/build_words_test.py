#!/usr/bin/env python3
"""tools/build_words.py on a small fixture, and the shipped-data check's
word-file faults on what it builds."""
import math
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_shipped_data  # noqa: E402
import word_fixture  # noqa: E402

ADDED = ["bu2 不", "bu5 不", "ge5 个", "guan2 管", "hao5 好", "ni2 你", "yi2 一", "yi4 一", "yi5 一"]

# One per base syllable, in the order of its first unit; tones 1 to 5.
TONE_LINES = ["T - 15 - 0 16", "T - 1 - - -", "T - - - 2 17", "T - 18 3 - -", "T - 4 - - -",
              "T - - 5 - 19", "T - - - 6 -", "T - - 7 - -", "T - - 8 - -", "T - 20 9 - -",
              "T - - - 10 -", "T - 11 - - -", "T 12 21 - 22 23", "T - 13 - - -", "T - - 14 - -"]

# word -> its units as syllables, or None where it has a line without units
WORDS = {
    "银行": "yin2 hang2",     # the proper name listed first loses to the common reading
    "行行": "hang2 hang2",    # the reading with more senses wins
    "一个": "yi1 ge5",        # a neutral tone the dictionary lacks is added
    "好好": "hao3 hao5",      # counted too rarely, but overridden
    "不好": "bu5 hao3",
    "行走": None, "管理": None, "你好": None, "不是": None,
    "哪儿": None,             # r5 is 儿's own syllable
    "看": None, "一": None, "行": None, "银": None, "走": None,
}


class BuildWords(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.folder = cls.tmp.name
        word_fixture.build(cls.folder)
        cls.dictionary = word_fixture.read_lines(os.path.join(cls.folder, "speak.GB"))
        cls.words = word_fixture.read_lines(os.path.join(cls.folder, "speak.WRD"))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def word_lines(self):
        return {line.split(" ")[0]: line.split(" ")[1:] for line in self.words[1:] if not line.startswith("T ")}

    def test_dictionary_keeps_its_lines_and_gains_the_missing_syllables_after_them(self):
        own = [f"{s} {c}" for s, c in word_fixture.DICTIONARY]
        self.assertEqual(self.dictionary, own + ADDED)

    def test_tone_lines_name_every_unit_by_tone(self):
        self.assertEqual([line for line in self.words if line.startswith("T ")], TONE_LINES)

    def test_words_and_their_units(self):
        syllables = [line.split(" ")[0] for line in self.dictionary]
        lines = self.word_lines()
        self.assertEqual(set(lines), set(WORDS), "AT&T, 理儿 and rare words stay out")
        for word, want in WORDS.items():
            with self.subTest(word=word):
                units = lines[word][1:]
                self.assertEqual(" ".join(syllables[int(u)] for u in units) or None, want)

    def test_costs_are_jieba_log_probabilities(self):
        total = sum(word_fixture.COUNTS.values()) + 3
        self.assertEqual(self.words[0], f"SALVOREN-WORDS 1 {round(1000 * math.log(total))}")
        lines = self.word_lines()
        for word in ("银行", "看", "好好"):
            with self.subTest(word=word):
                want = round(1000 * (math.log(total) - math.log(word_fixture.COUNTS[word])))
                self.assertEqual(int(lines[word][0]), want)

    def test_words_in_gb2312_byte_order(self):
        words = [line.split(" ")[0].encode("gb2312") for line in self.words[1 + len(TONE_LINES):]]
        self.assertEqual(words, sorted(words))

    def test_the_check_finds_no_fault_in_it(self):
        check_shipped_data.faults.clear()
        with open(os.path.join(self.folder, "speak.GB"), "rb") as f:
            check_shipped_data.check_words(os.path.join(self.folder, "speak.WRD"), f.read(),
                                           {"银行": "yin2 hang2", "一个": "yi1 ge5"})
        self.assertEqual(check_shipped_data.faults, [])


class BuildWordsRefuses(unittest.TestCase):
    def run_build(self, change):
        with tempfile.TemporaryDirectory() as folder:
            word_fixture.write_sources(folder)
            change(folder)
            return word_fixture.run(folder)

    def test_refusals(self):
        def overrides(text):
            def write(folder):
                with open(os.path.join(folder, "overrides.tsv"), "w", encoding="utf-8") as f:
                    f.write(text)
            return write
        cases = [
            ("a dictionary already extended", word_fixture.run, "not in syllable order"),
            ("an override without a reason", overrides("好好\thao3 hao5\t\n"), "a reason"),
            ("an override with a syllable too few", overrides("好好\thao3\tx\n"), "one toned syllable"),
            ("an override of a single hanzi", overrides("看\tkan1\tx\n"), "single hanzi"),
            ("an override jieba does not count", overrides("银走\tyin2 zou3\tx\n"), "does not count"),
            ("an override CC-CEDICT gives anyway", overrides("管理\tguan3 li3\tx\n"), "already gives"),
        ]
        for name, change, message in cases:
            with self.subTest(name):
                run = self.run_build(change)
                self.assertNotEqual(run.returncode, 0)
                self.assertIn(message, run.stderr)


class CheckWordFile(unittest.TestCase):
    """Each broken copy of the fixture's word file gives its fault."""

    def faults_of(self, change_words=None, change_dictionary=None):
        with tempfile.TemporaryDirectory() as folder:
            word_fixture.build(folder)
            paths = {name: os.path.join(folder, name) for name in ("speak.WRD", "speak.GB")}
            for name, change in (("speak.WRD", change_words), ("speak.GB", change_dictionary)):
                if change:
                    lines = word_fixture.read_lines(paths[name])
                    with open(paths[name], "wb") as f:
                        f.write("".join(line + "\r\n" for line in change(lines)).encode("gb2312"))
            check_shipped_data.faults.clear()
            with open(paths["speak.GB"], "rb") as f:
                dictionary = f.read()
            check_shipped_data.check_words(paths["speak.WRD"], dictionary, {"银行": "yin2 hang2"})
            if change_dictionary:
                check_shipped_data.check_dictionary(paths["speak.GB"])
            return check_shipped_data.faults

    def test_faults(self):
        def replace(old, new):
            return lambda lines: [new if line == old else line for line in lines]

        def word(name, *fields):
            return lambda lines: [" ".join([name, *fields]) if line.split(" ")[0] == name else line
                                  for line in lines]
        cases = [
            ("header", lambda lines: ["SALVOREN-WORDS 2 1"] + lines[1:], None, "header"),
            ("unit missing from the tone lines", replace("T - 13 - - -", "T - - - - -"), None, "bad tone line"),
            ("unit in the wrong tone", replace("T - 13 - - -", "T 13 - - - -"), None, "in tone 1"),
            ("unit named twice", replace("T - 13 - - -", "T - 13 - - 13"), None, "want each"),
            ("units too few for the word", word("银行", "3000", "13"), None, "do not fit"),
            ("unit past the dictionary", word("银行", "3000", "13", "99"), None, "do not fit"),
            ("units the characters have anyway", word("行走", "3000", "11", "14"), None, "anyway"),
            ("a word read otherwise", word("银行", "3000", "13", "11"), None, "want yin2 hang2"),
            ("a third tone with no second-tone form", replace("T - 20 9 - -", "T - - 9 - -"), None, "needs ni2"),
            ("an added unit not listing the character", word("行走", "3000", "11", "19"), None,
             "does not list 走"),
            ("no neutral 一", replace("T 12 21 - 22 23", "T 12 21 - 22 -"), None, "no unit for yi in tone(s) 5"),
            ("a hanzi first on an added line", None, replace("ge5 个", "ge5 个哥"), "哥 stands first on an added line"),
        ]
        for name, change_words, change_dictionary, message in cases:
            with self.subTest(name):
                faults = self.faults_of(change_words, change_dictionary)
                self.assertTrue(any(message in f for f in faults), faults)


if __name__ == "__main__":
    unittest.main()
