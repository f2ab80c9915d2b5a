"""The program heard through a real sound server, PulseAudio and PipeWire
each, driven as a person would: THANKS.WAV, then a text read aloud, recorded
from the server's null sink and checked sample for sample; the ticker and
caption it leaves; a server stopped (SIGSTOP) before or during a narration,
or for a moment as its last unit begins;
no server and no sound card; a missing dictionary and a missing glyph font;
Space pausing and resuming; Read Clipboard.

Run: python3 tests/e2e/test_sound.py --app-dir build/app [--keep DIR]
Exit status 77 when the X, PulseAudio or PipeWire tools are missing (ctest
counts that as skipped).
"""
import argparse
import os
import subprocess
import sys
import time
import unittest
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import picture  # noqa: E402
import sound_server  # noqa: E402
import xsession  # noqa: E402

ARGS = None

UNIT = 3200                       # bytes of sound per syllable
PERIOD = 256                      # samples in one device buffer
PAUSE = 0.3 * sound_server.RATE   # the pause after a run of silent characters, in samples
# One constant level per unit, none of them silence, so every sample names its unit.
LEVELS = [0x30, 0x50, 0x70, 0x98, 0xB0, 0xD0]
# Unit k is spoken for the character B0 A1+k (row 16 of GB2312).
CHARS = [bytes([0xB0, 0xA1 + k]) for k in range(len(LEVELS))]
STOP = bytes([0xA1, 0xA3])        # 。, not in the dictionary
# Units 0 1 2, a pause, 3 4, a pause (ASCII this time), 5.
TEXT = CHARS[0] + CHARS[1] + CHARS[2] + STOP + CHARS[3] + CHARS[4] + b"ab" + CHARS[5]
HEARD = [0, 1, 2, None, 3, 4, None, 5]  # None: a pause
# Load only lengthens a pause; this much longer still passes.
PAUSE_SLACK = 0.1 * sound_server.RATE
# Forty syllables, long enough to stop the server in the middle.
LONG_TEXT = b"".join(CHARS) * 7

# Holds its argument on the clipboard until it is ended; says so first.
CLIPBOARD_OWNER = """
import sys, tkinter
root = tkinter.Tk()
root.withdraw()
root.clipboard_clear()
root.clipboard_append(sys.argv[1])
root.update()
print("ready", flush=True)
root.mainloop()
"""


def font_record(k):
    """Record k of the fixture font: its number, then bytes that differ from
    record to record."""
    return bytes([k >> 8, k & 0xFF] + [(k + i * 37) & 0xFF for i in range(2, 32)])


FONT = b"".join(font_record(k) for k in range(87 * 94))


def write_fixture_data(program_dir):
    """A dictionary of one character per unit, a voice bank whose units can be
    told apart, and a font whose records can."""
    with wave.open(os.path.join(program_dir, "speak.WAV"), "wb") as bank:
        bank.setnchannels(1)
        bank.setsampwidth(1)
        bank.setframerate(sound_server.RATE)
        bank.writeframes(b"".join(bytes([level]) * UNIT for level in LEVELS))
    with open(os.path.join(program_dir, "speak.GB"), "wb") as dictionary:
        dictionary.write(b"".join(b"u%d " % k + c + b"\r\n" for k, c in enumerate(CHARS)))
    with open(os.path.join(program_dir, "song16.fon"), "wb") as font:
        font.write(FONT)


def thanks_samples(program_dir):
    with wave.open(os.path.join(program_dir, "THANKS.WAV"), "rb") as thanks:
        return thanks.readframes(thanks.getnframes())


class Driving:
    """What the tests do with the program in self.session."""

    def write_text(self, name, text):
        path = os.path.join(self.session.work_dir, name)
        with open(path, "wb") as out:
            out.write(text)
        return path

    def shot(self, name):
        return self.session.server.screenshot(os.path.join(self.session.work_dir, name + ".png"))

    def view(self, shot):
        return picture.view_box(shot, self.program.geometry())

    def ticker(self):
        shot = self.session.server.screenshot()
        return picture.ink(picture.crop(shot, self.view(shot)))

    def open_and_play(self, path):
        self.program.open_file(path)
        self.program.wait_for_caption("Salvoren Speak - " + os.path.basename(path).upper())
        self.program.focus()
        self.program.keys("alt+f", "p")

    def assert_reading_goes_on(self, what):
        """The ticker moves on within a few seconds."""
        before = self.ticker()
        xsession.wait_for(what, lambda: self.ticker() != before)

    def exit_promptly(self):
        self.program.keys("alt+f", "x")
        self.assertEqual(self.program.wait_for_exit(), 0)


class SoundTest(Driving):
    """A session with a sound server of the kind SERVER (and a recording of
    its sink); the tests run under each kind."""

    SERVER = None

    def setUp(self):
        # Cleanups run last first: the program, the recording, the sound server, the rest.
        self.session = xsession.Session(ARGS.app_dir, keep_dir=ARGS.keep)
        self.addCleanup(self.session.close, keep=ARGS.keep is not None)
        self.server = self.session.server
        self.program = self.session.program
        write_fixture_data(self.program.program_dir)
        self.sound = self.SERVER(self.session.work_dir)
        self.addCleanup(self.sound.stop)
        self.recording = self.sound.start_recording(os.path.join(self.session.work_dir, "sink.raw"))
        self.addCleanup(self.recording.stop)
        self.addCleanup(self.program.stop)
        self.story = self.write_text("story.gb", TEXT)

    def start(self):
        return self.program.start(**self.sound.env())

    def wait_for_sound(self, what, found, timeout=xsession.STEP_TIMEOUT):
        """Waits until found(samples recorded so far) is true; returns them."""
        return xsession.wait_for(what, lambda: (lambda s: s if found(s) else None)(self.recording.samples()),
                                 timeout=timeout, interval=0.2)

    def test_thanks_then_a_text_heard_whole_in_order_with_timed_pauses(self):
        thanks = thanks_samples(self.program.program_dir)
        self.start()
        self.assertEqual(self.program.caption(), "Salvoren Speak - THANKS.WAV")
        self.program.keys("alt+f", "p")
        self.wait_for_sound("THANKS.WAV to be heard", lambda s: thanks in s)

        self.program.open_file(self.story)
        self.program.wait_for_caption("Salvoren Speak - STORY.GB")
        self.program.focus()
        self.program.keys("alt+f", "p")
        last = bytes([LEVELS[-1]]) * UNIT
        # The end: the last unit whole, then a second of silence.
        self.wait_for_sound("the text to be read to its end",
                            lambda s: s.rfind(last) >= 0 and len(s) - s.rfind(last) - UNIT > sound_server.RATE)
        shot = self.shot("read")
        view = self.view(shot)
        self.program.keys("alt+f", "x")
        self.assertEqual(self.program.wait_for_exit(), 0)
        samples = self.recording.stop()

        # THANKS.WAV whole before anything of the text.
        start = samples.find(thanks)
        self.assertGreaterEqual(start, 0, "THANKS.WAV whole")
        self.assertEqual(set(samples[:start]), {sound_server.SILENCE}, "nothing before THANKS.WAV")
        runs = sound_server.runs(samples[start + len(thanks):])
        self.assertEqual(runs[0][0], sound_server.SILENCE)
        self.assertEqual(runs[-1][0], sound_server.SILENCE, "nothing after the end")
        narration = runs[1:-1]

        # Every unit whole and in order; consecutive units with no sample
        # between them; a pause for each silent run.
        heard = [None if value == sound_server.SILENCE else LEVELS.index(value) if value in LEVELS else value
                 for value, _, _ in narration]
        self.assertEqual(heard, HEARD)
        for (value, _, length), unit in zip(narration, HEARD):
            if unit is not None:
                self.assertEqual(length, UNIT, f"unit {unit} whole")
        pauses = [length for value, _, length in narration if value == sound_server.SILENCE]
        print(f"\npauses heard: {[round(p * 1000 / sound_server.RATE, 1) for p in pauses]} ms", file=sys.stderr)
        for length in pauses:
            self.assertGreaterEqual(length, PAUSE - sound_server.RATE / 1000, f"a pause of {length} samples, short")
            self.assertLessEqual(length, PAUSE + PAUSE_SLACK, f"a pause of {length} samples, long")

        # The ticker's right end: the last characters read, the head last.
        font = picture.system_font()
        cells = [(picture.GLYPH_CELL, picture.glyph(font_record(1410 + 5))),
                 (picture.LETTER_CELL, picture.letter("b", font)),
                 (picture.LETTER_CELL, picture.letter("a", font)),
                 (picture.GLYPH_CELL, picture.glyph(font_record(1410 + 4))),
                 (picture.GLYPH_CELL, picture.glyph(font_record(1410 + 3))),
                 (picture.GLYPH_CELL, picture.glyph(font_record(2)))]  # 。 in row 1
        self.assertEqual(picture.ticker_cells(shot, view, [w for w, _ in cells]), [c for _, c in cells])

    def test_a_server_fallen_behind_the_clock_still_plays_the_last_unit_to_its_end(self):
        # Stopped for a moment as the last unit begins, a PipeWire server
        # is still catching up with the clock when the narration closes the
        # stream: closed when the clock says the end was heard, the unit's
        # tail was lost. The moment itself may leave a few samples of silence
        # in the unit, in place of some of it or pushing the rest on, so the
        # unit is measured from its first sample to its last.
        self.start()
        self.open_and_play(self.story)
        level = bytes([LEVELS[-1]])
        xsession.wait_for("the last unit to begin", lambda: level in self.recording.samples(), interval=0.005)
        self.sound.freeze()
        time.sleep(0.06)
        self.sound.thaw()
        self.wait_for_sound("a second of silence after the last unit",
                            lambda s: s.rfind(level) >= 0 and len(s) - s.rfind(level) > sound_server.RATE)
        self.exit_promptly()
        samples = self.recording.stop()
        self.assertGreaterEqual(samples.rfind(level) + 1 - samples.find(level), UNIT, "the last unit played to its end")

    def test_a_server_stopped_during_a_narration_holds_nothing_up(self):
        self.start()
        self.open_and_play(self.write_text("long.gb", LONG_TEXT))
        self.wait_for_sound("the narration to be heard", lambda s: bytes([LEVELS[0]]) * UNIT in s)
        self.sound.freeze()
        self.assert_reading_goes_on("the narration to go on with the server stopped")
        self.program.keys("alt+f", "c")
        self.exit_promptly()

    def test_a_server_stopped_before_the_first_play_holds_nothing_up(self):
        self.start()
        self.sound.freeze()
        self.open_and_play(self.story)
        self.assert_reading_goes_on("the narration to run with the server stopped")
        self.exit_promptly()


class PulseAudioTest(SoundTest, unittest.TestCase):
    SERVER = sound_server.PulseAudio

    def narration_of(self, samples):
        """The runs between the silence before the first unit and after the last."""
        runs = sound_server.runs(samples)
        self.assertEqual(runs[0][0], sound_server.SILENCE)
        self.assertEqual(runs[-1][0], sound_server.SILENCE)
        return runs[1:-1]

    def test_space_pauses_after_the_syllable_and_goes_on_with_the_next(self):
        self.start()
        self.program.open_file(self.write_text("long.gb", LONG_TEXT))
        self.program.wait_for_caption("Salvoren Speak - LONG.GB")
        self.program.focus()
        self.program.keys("space")
        self.wait_for_sound("two units to be heard", lambda s: bytes([LEVELS[1]]) * UNIT in s)
        self.program.keys("space")
        time.sleep(1.5)
        self.program.keys("space")
        self.wait_for_sound("the reading to go on", lambda s: bytes([LEVELS[4]]) * UNIT in s[s.rfind(
            bytes([sound_server.SILENCE]) * sound_server.RATE):])
        self.program.keys("Escape")
        time.sleep(1)
        self.exit_promptly()
        narration = self.narration_of(self.recording.stop())
        gaps = [length for value, _, length in narration if value == sound_server.SILENCE]
        self.assertEqual(len(gaps), 1, "one gap, where it paused")
        self.assertGreaterEqual(gaps[0], sound_server.RATE, "as long as it was paused")
        units = [LEVELS.index(value) for value, _, _ in narration if value != sound_server.SILENCE]
        self.assertEqual(units, [k % len(LEVELS) for k in range(len(units))], "none repeated, none lost")
        for value, _, length in narration:
            if value != sound_server.SILENCE:
                self.assertEqual(length, UNIT, "every unit whole")

    def test_read_clipboard_plays_the_units_of_its_text(self):
        # 你 and 好 take units 0 and 1 of the fixture bank.
        with open(os.path.join(self.program.program_dir, "speak.GB"), "wb") as dictionary:
            dictionary.write(b"".join(b"u%d " % k + c + {0: b"\xC4\xE3", 1: b"\xBA\xC3"}.get(k, b"") + b"\r\n"
                                      for k, c in enumerate(CHARS)))
        self.start()
        owner = subprocess.Popen([sys.executable, "-c", CLIPBOARD_OWNER, "\u4f60\u597d"], env=self.server.env(),
                                 stdout=subprocess.PIPE)
        self.addCleanup(owner.stdout.close)
        self.addCleanup(xsession.stop, owner)
        xsession.read_line(owner.stdout.fileno(), "the clipboard to be taken")
        self.program.focus()
        self.program.keys("ctrl+shift+v")
        self.program.wait_for_caption("Salvoren Speak - Clipboard")
        both = bytes([LEVELS[0]]) * UNIT + bytes([LEVELS[1]]) * UNIT
        self.wait_for_sound("the clipboard's two units", lambda s: both in s)
        time.sleep(1)
        self.exit_promptly()
        narration = self.narration_of(self.recording.stop())
        self.assertEqual([(LEVELS.index(value), length) for value, _, length in narration], [(0, UNIT), (1, UNIT)])


    # The server plays no part in these two.
    def test_missing_dictionary_is_reported_and_play_then_does_nothing(self):
        os.remove(os.path.join(self.program.program_dir, "speak.GB"))
        self.program.launch(**self.sound.env())
        box = xsession.wait_for("the Error Open box", lambda: self.program.find_window("^Error Open$"))
        self.program.focus(box)
        self.shot("error-open")
        self.program.keys("Return")
        self.program.wait_for_main_window()

        self.program.open_file(self.story)
        self.program.wait_for_caption("Salvoren Speak - STORY.GB")
        self.program.focus()
        before = self.ticker()
        self.program.keys("alt+f", "p")
        # Anything Play started would be heard, and shown, at once; give it a second and a half.
        time.sleep(1.5)
        after = self.ticker()
        self.program.keys("alt+f", "x")
        self.assertEqual(self.program.wait_for_exit(), 0)
        self.assertEqual(set(self.recording.stop()), {sound_server.SILENCE}, "nothing heard")
        self.assertEqual(after, before, "the ticker unmoved")

    def test_missing_font_shows_its_name_in_the_ticker(self):
        os.remove(os.path.join(self.program.program_dir, "song16.fon"))
        self.start()
        line = "Can not locate file song16.fon"

        def written(shot):
            x, y, _, _ = self.view(shot)
            return picture.ink(picture.crop(shot, (x + 7, y + picture.CELL_TOP, len(line) * 8, 16)))

        shot = xsession.wait_for("the ticker to be painted", lambda: (
            lambda s: s if "#" in "".join(written(s)) else None)(self.server.screenshot()))
        self.assertEqual(written(shot), picture.text(line))




class PipeWireTest(SoundTest, unittest.TestCase):
    SERVER = sound_server.PipeWire


class NoSoundOutputTest(Driving, unittest.TestCase):
    """No server answers and no sound card opens: the narration runs on the
    silent output, and standard error says so once."""

    def setUp(self):
        self.session = xsession.Session(ARGS.app_dir, keep_dir=ARGS.keep)
        self.addCleanup(self.session.close, keep=ARGS.keep is not None)
        self.program = self.session.program
        self.addCleanup(self.program.stop)
        write_fixture_data(self.program.program_dir)

    def test_narrations_run_silently_and_the_line_is_printed_once(self):
        no_alsa = os.path.join(self.session.work_dir, "no-alsa.conf")
        open(no_alsa, "w").close()
        self.program.start(SPEAK_SOUND_OUTPUT="", PULSE_SERVER="unix:" + os.path.join(self.session.work_dir, "none"),
                           ALSA_CONFIG_PATH=no_alsa)
        story = self.write_text("story.gb", TEXT)
        for _ in range(2):
            self.open_and_play(story)
            self.assert_reading_goes_on("the narration to run")
            time.sleep(3)  # to the text's end: two and a half seconds of sound
        self.exit_promptly()
        with open(self.program.log_path, "rb") as log:
            self.assertEqual(log.read().count(b"No sound output: reading silently\n"), 1)


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app-dir", required=True, help="the directory holding speak and its data files")
    parser.add_argument("--keep", help="keep each session's files (screenshots, recordings, logs) below this directory")
    ARGS, rest = parser.parse_known_args()
    ARGS.app_dir = os.path.abspath(ARGS.app_dir)
    missing = xsession.missing_tools() + [tool for server in sound_server.SERVERS.values()
                                          for tool in server.missing_tools()]
    return xsession.run_tests(sorted(set(missing)), [sys.argv[0]] + rest)


if __name__ == "__main__":
    sys.exit(main())
