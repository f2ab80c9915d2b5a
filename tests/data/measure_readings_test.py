#!/usr/bin/env python3
"""The readings benchmark's parts: turning rendered sound back into
syllables, and its model of reading by word on the word fixture."""
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import word_fixture  # noqa: E402

sys.path.insert(0, word_fixture.TOOLS)
import measure_readings  # noqa: E402
import readings_model  # noqa: E402

UNIT, PAUSE = measure_readings.UNIT, measure_readings.PAUSE
# Two units of a bank; each begins with silence, as the bank's units do.
A = bytes([0x80] * 40 + [0x90] * (UNIT - 80) + [0x80] * 40)
B = bytes([0x80] * 40 + [0x70] * (UNIT - 80) + [0x80] * 40)
SILENT = bytes([0x80]) * PAUSE


class SmallReads(io.BytesIO):
    """A pipe that hands out little at a time."""

    def read(self, size=-1):
        return super().read(min(size, 1000))


class PlayedUnits(unittest.TestCase):
    def test_streams(self):
        units = {A: "a1", B: "b2"}
        cases = [
            ("units back to back", A + B + A, ["a1", "b2", "a1"]),
            ("pauses between and after", SILENT + A + SILENT + SILENT + B + SILENT, ["a1", "b2"]),
            ("a pause cut short at the end", A + SILENT[:100], ["a1"]),
            ("nothing", b"", []),
        ]
        for name, sound, want in cases:
            for stream in (io.BytesIO(sound), SmallReads(sound)):
                with self.subTest(name, stream=type(stream).__name__):
                    self.assertEqual(measure_readings.played_units(stream, units), want)

    def test_sound_of_no_unit_is_refused(self):
        units = {A: "a1"}
        for name, sound in [("another unit", A + B), ("a unit cut short", A + A[:UNIT // 2]),
                            ("noise within a pause", SILENT[:500] + b"\x10" + SILENT[501:])]:
            with self.subTest(name):
                with self.assertRaises(ValueError):
                    measure_readings.played_units(io.BytesIO(sound), units)


class Model(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        word_fixture.build(cls.tmp.name)
        cls.model = readings_model.Readings(cls.tmp.name)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_segments_by_cheapest_path(self):
        cases = [("银行走", ["银行", "走"]), ("行行走", ["行", "行走"]), ("看管理", ["看", "管理"])]
        for run, want in cases:
            with self.subTest(run):
                self.assertEqual([run[s:e] for s, e in self.model.segment(run)], want)

    def test_readings_by_word_with_sandhi(self):
        cases = [
            ("银行", "yin2 hang2"), ("行走", "xing2 zou3"),
            ("一个", "yi2 ge5"),             # the neutral 个 counts as its own fourth tone
            ("不是", "bu2 shi4"), ("你好", "ni2 hao3"), ("管理", "guan2 li3"),
            ("看一看", "kan4 yi5 kan4"), ("好不好", "hao3 bu5 hao3"),
            ("不好", "bu4 hao3"),            # 不 changes also where its word reads it neutral
            ("一", "yi1"), ("一你", "yi4 ni3"),
            ("你管", "ni3 guan3"),           # third tones of two words keep their tone
        ]
        for run, want in cases:
            with self.subTest(run):
                self.assertEqual(" ".join(self.model.read(run)), want)
                self.assertEqual(self.model.read(run, by_word=False), [self.model.own[ch] for ch in run])


if __name__ == "__main__":
    unittest.main()
