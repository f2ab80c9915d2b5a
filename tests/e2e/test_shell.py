"""The main window driven as a person would: caption and window class, File >
Open..., File > Play and the ticker it leaves, Exit writing the recent-file
list, File > 1 after a restart, a file named on the command line, the Chinese
menus and Open dialog on a Chinese desktop, Cancel during a long silent run,
the lock-key indicators wherever the status bar puts them, a file dragged onto
the window, and the 600 x 132 size under a window manager.

Run: python3 tests/e2e/test_shell.py --app-dir build/app [--keep DIR]
Exit status 77 when the X tools are missing (ctest counts that as skipped).
"""
import argparse
import os
import shutil
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import picture  # noqa: E402
import xsession  # noqa: E402
from picture import crop  # noqa: E402

ARGS = None

# "你好。" in GB2312, the encoding the program reads.
SAMPLE_CHARS = [bytes([0xC4, 0xE3]), bytes([0xBA, 0xC3]), bytes([0xA1, 0xA3])]
SAMPLE_TEXT = b"".join(SAMPLE_CHARS) + b"\r\n"
# A poem from the shipped samples, for the picture of the main window.
POEM = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "data", "samples",
                    "jingyesi.GB")


def changed_columns(before, after):
    """The first and last column where two crops of one size differ, or None."""
    columns = [x for x in range(len(before[0])) if any(b[x] != a[x] for b, a in zip(before, after))]
    return (columns[0], columns[-1]) if columns else None


class ShellTest(unittest.TestCase):
    def setUp(self):
        self.session = xsession.Session(ARGS.app_dir, keep_dir=ARGS.keep)
        self.server = self.session.server
        self.program = self.session.program

    def tearDown(self):
        self.session.close(keep=ARGS.keep is not None)

    def shot(self, name):
        """A screenshot of the whole screen, kept with the session's files."""
        return self.server.screenshot(os.path.join(self.session.work_dir, name + ".png"))

    def sample(self):
        """A small GB2312 text in a folder of its own; its path."""
        texts = os.path.join(self.session.work_dir, "texts")
        os.makedirs(texts, exist_ok=True)
        story = os.path.join(texts, "story.gb")
        with open(story, "wb") as out:
            out.write(SAMPLE_TEXT)
        return story

    def ticker(self):
        shot = self.server.screenshot()
        return picture.ink(crop(shot, picture.view_box(shot, self.program.geometry())))

    def play_to_the_end(self, timeout=30):
        """File > Play, then waits for the narration to end."""
        before = self.ticker()
        self.program.keys("alt+f", "p")
        xsession.wait_for("the ticker to move", lambda: self.ticker() != before)
        self.wait_for_the_end("the narration to end", timeout)

    def wait_for_the_end(self, what, timeout):
        """Waits until the ticker has stood still for a second: longer than
        any syllable or pause."""
        still = {"since": None, "ticker": None}

        def stood_still():
            now = self.ticker()
            if now != still["ticker"]:
                still.update(since=time.monotonic(), ticker=now)
            return time.monotonic() - still["since"] > 1.0

        xsession.wait_for(what, stood_still, timeout=timeout, interval=0.1)

    def test_open_play_exit_and_reopen_from_the_recent_files(self):
        story = self.sample()
        self.program.start()
        self.assertEqual(self.program.caption(), "Salvoren Speak - THANKS.WAV")
        # Both parts name the menu entry, though the binary is called speak.
        self.assertEqual(self.server.run("xprop", "-id", self.program.window, "WM_CLASS").strip(),
                         'WM_CLASS(STRING) = "salvoren-speak", "salvoren-speak"')

        self.program.open_file(story)
        self.program.wait_for_caption("Salvoren Speak - STORY.GB")
        self.program.focus()
        self.play_to_the_end()

        # The ticker's head: CR and LF as blank cells, then 。好你 in the shipped font.
        with open(os.path.join(self.program.program_dir, "song16.fon"), "rb") as font_file:
            font = font_file.read()
        blank = ["." * picture.LETTER_CELL] * 16
        cells = [(picture.LETTER_CELL, blank)] * 2 + [
            (picture.GLYPH_CELL, picture.glyph(picture.font_record(font, *c))) for c in reversed(SAMPLE_CHARS)]
        shot = self.shot("read")
        self.assertEqual(picture.ticker_cells(shot, picture.view_box(shot, self.program.geometry()),
                                              [w for w, _ in cells]), [c for _, c in cells])

        self.program.keys("alt+f", "x")
        self.assertEqual(self.program.wait_for_exit(), 0)
        with open(self.program.profile, encoding="utf-8") as profile:
            self.assertEqual(profile.read(), f"[Recent File List]\nFile1={story}\n")

        self.program.start()
        self.assertEqual(self.program.caption(), "Salvoren Speak - THANKS.WAV")
        self.program.keys("alt+f", "1")
        self.program.wait_for_caption("Salvoren Speak - STORY.GB")

    def test_a_file_named_on_the_command_line_is_chosen(self):
        # As the file manager's Open With starts it: chosen, not read yet.
        story = self.sample()
        self.program.start([story])
        self.assertEqual(self.program.caption(), "Salvoren Speak - STORY.GB")
        ticker = self.ticker()
        self.assertEqual(ticker, [row.replace("?", ".") for row in ticker], "the ticker is blank paper")
        self.program.keys("alt+f", "x")
        self.assertEqual(self.program.wait_for_exit(), 0)
        with open(self.program.profile, encoding="utf-8") as profile:
            self.assertEqual(profile.read(), f"[Recent File List]\nFile1={story}\n")

    def test_a_chinese_desktop_gets_the_chinese_menus_and_dialogs(self):
        self.program.start(LANG="zh_CN.UTF-8", LC_ALL="", LC_MESSAGES="", LANGUAGE="")
        self.assertEqual(self.program.caption(), "Salvoren 朗读 - THANKS.WAV")
        # The File menu's letter stays F, its Open O; the dialog is Qt's own, translated.
        self.program.open_file(self.sample(), dialog_caption="打开")
        self.program.wait_for_caption("Salvoren 朗读 - STORY.GB")

    def test_cancel_during_a_long_silent_run(self):
        # 400 kB of ASCII before one hanzi, in UTF-8: every silent character
        # is painted as it is read, and the whole run takes about a minute.
        texts = os.path.join(self.session.work_dir, "texts")
        os.makedirs(texts, exist_ok=True)
        story = os.path.join(texts, "long.txt")
        hanzi = "你".encode()
        with open(story, "wb") as out:
            out.write(b"The quick brown fox jumps over the lazy dog.\n" * 9000 + hanzi)
        self.program.start()
        self.program.open_file(story)
        self.program.wait_for_caption("Salvoren Speak - LONG.TXT")
        self.program.focus()
        before = self.ticker()
        self.program.keys("alt+f", "p")
        xsession.wait_for("the run to scroll in", lambda: self.ticker() != before)
        self.program.keys("alt+f", "c")
        # Generous: the run left after Cancel would take far longer.
        self.wait_for_the_end("Cancel to end the narration", timeout=20)
        with open(os.path.join(self.program.program_dir, "song16.fon"), "rb") as font_file:
            font = font_file.read()
        shot = self.shot("cancelled")
        head = picture.ticker_cells(shot, picture.view_box(shot, self.program.geometry()), [picture.GLYPH_CELL])[0]
        self.assertNotEqual(head, picture.glyph(picture.font_record(font, 0xC4, 0xE3)), "the hanzi after the run")

    def test_lock_indicators_follow_the_keys(self):
        self.program.start()
        # The whole status bar, wherever the font made its panes.
        shot = self.server.screenshot()
        panes = picture.status_bar_box(shot, self.program.geometry())
        # Scroll Lock lights only while some modifier carries it.
        self.server.run("xmodmap", "-e", "add mod3 = Scroll_Lock")
        baseline = crop(self.server.screenshot(), panes)
        edges = picture.vertical_lines(baseline)

        lit = {}
        for key in ("Caps_Lock", "Num_Lock", "Scroll_Lock"):
            self.program.keys(key)
            after = xsession.wait_for(f"an indicator for {key}", lambda: (
                lambda c: c if changed_columns(baseline, c) else None)(crop(self.server.screenshot(), panes)))
            lit[key] = changed_columns(baseline, after)
            self.shot(key.lower())
            self.program.keys(key)
            xsession.wait_for(f"the indicator for {key} to go out",
                              lambda: crop(self.server.screenshot(), panes) == baseline)

        # CAP, NUM, SCRL from left to right, each in its own pane, in the
        # right half, past the message pane.
        order = ["Caps_Lock", "Num_Lock", "Scroll_Lock"]
        self.assertGreater(lit["Caps_Lock"][0], panes[2] // 2)
        for left, right in zip(order, order[1:]):
            self.assertLess(lit[left][1], lit[right][0])
            self.assertTrue(any(lit[left][1] < edge < lit[right][0] for edge in edges),
                            f"a pane's edge between {left} and {right}: edges at {edges}, lit {lit}")

    def test_a_dropped_file_opens_as_file_open_does(self):
        if not ARGS.drag_source:
            self.skipTest("no --drag-source")
        story = self.sample()
        self.program.start()
        source = subprocess.Popen([ARGS.drag_source, story], env=self.server.env(QT_QPA_PLATFORM="xcb"),
                                  stdout=subprocess.PIPE)
        self.addCleanup(source.stdout.close)
        self.addCleanup(xsession.stop, source)
        xsession.read_line(source.stdout.fileno(), "the drag source to show")

        def source_window():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(source.pid), "--name",
                                    "^drag source$"], env=self.server.env(), capture_output=True, text=True,
                                   timeout=xsession.STEP_TIMEOUT)
            return found.stdout.split()[0] if found.stdout.split() else None

        sx, sy, sw, sh = self.program.geometry(xsession.wait_for("the drag source's window", source_window))
        x, y, w, h = self.program.geometry()
        start, end = (sx + sw // 2, sy + sh // 2), (x + w // 2, y + h // 2)
        self.server.run("xdotool", "mousemove", "--sync", str(start[0]), str(start[1]), "mousedown", "1")
        # A drag moves on in steps, as a hand does.
        for step in range(1, 11):
            self.server.run("xdotool", "mousemove", "--sync", str(start[0] + (end[0] - start[0]) * step // 10),
                            str(start[1] + (end[1] - start[1]) * step // 10))
            time.sleep(0.05)
        self.server.run("xdotool", "mouseup", "1")
        self.assertEqual(xsession.read_line(source.stdout.fileno(), "the drag to end"), "taken")
        self.program.wait_for_caption("Salvoren Speak - STORY.GB")
        xsession.stop(source)  # once the data is read; before the X server goes, with tearDown
        self.program.keys("alt+f", "x")
        self.assertEqual(self.program.wait_for_exit(), 0)
        with open(os.path.join(self.program.profile_dir, "speak.INI")) as profile:
            self.assertIn("File1=" + story, profile.read(), "in the recent-file list")

    def test_size_includes_the_window_managers_frame(self):
        window_manager = shutil.which("openbox")
        if window_manager is None:
            self.skipTest("openbox is not installed")
        self.server.start_window_manager(window_manager)
        self.program.start()
        left, right, top, bottom = xsession.wait_for("the frame's extents", self.program.frame_extents)
        x, y, width, height = xsession.wait_for(
            "the window to take its size",
            lambda: (lambda g: g if g[2] + left + right == 600 and g[3] + top + bottom == 132 else None)(
                self.program.geometry()))
        self.shot("openbox")

        # The view is the white run down the middle of the client area; the
        # ticker's 16-pixel line needs it at least 25 pixels high.
        column = [row[0] for row in crop(self.server.screenshot(), (x + width // 2, y, 1, height))]
        longest = run = 0
        for pixel in column:
            run = run + 1 if pixel == picture.PAPER else 0
            longest = max(longest, run)
        print(f"\nview client area {longest} px high under a {top}-pixel caption", file=sys.stderr)
        self.assertGreaterEqual(longest, 25, f"view client area under a {top}-pixel caption")

        # Choosing a file works the same with a window manager in charge.
        if not ARGS.screenshot:
            self.program.open_file(self.sample())
            self.program.wait_for_caption("Salvoren Speak - STORY.GB")
        else:
            # The picture shows the window after reading a poem with the shipped data.
            self.program.open_file(os.path.abspath(POEM))
            self.program.wait_for_caption("Salvoren Speak - JINGYESI.GB")
            self.play_to_the_end()
            frame = f"{width + left + right}x{height + top + bottom}+{x - left}+{y - top}"
            self.server.run("import", "-window", "root", "-crop", frame, "+repage", ARGS.screenshot)


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app-dir", required=True, help="the directory holding speak and its data files")
    parser.add_argument("--keep", help="keep each session's files (screenshots, logs) below this directory")
    parser.add_argument("--drag-source", help="the helper that drags a file onto the window (built with the tests)")
    parser.add_argument("--screenshot", help="save a picture of the main window, framed by openbox, here")
    ARGS, rest = parser.parse_known_args()
    ARGS.app_dir = os.path.abspath(ARGS.app_dir)
    return xsession.run_tests(xsession.missing_tools(), [sys.argv[0]] + rest)


if __name__ == "__main__":
    sys.exit(main())
