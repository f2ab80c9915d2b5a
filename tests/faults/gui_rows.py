"""Rows that need the real program under Xvfb, driven through the
end-to-end harness as a person would."""
import os
import shutil
import stat
import time
import wave

import picture
import sound_server
import xsession
from faults_support import NOBODY, Row, expect, expect_equal

SAMPLE_TEXT = "你好。\r\n".encode("gb2312")
PROFILE = "[Salvoren]\nFont=song16.fon\n"


def missing_tools():
    return ([] if shutil.which("openbox") else ["openbox"]) + sound_server.PulseAudio.missing_tools()


class Run:
    """A session of the harness in the row's folder; closed however the row ends."""

    def __init__(self, app_dir, work):
        self.session = xsession.Session(app_dir, keep_dir=work)
        self.server, self.program = self.session.server, self.session.program
        self.work = self.session.work_dir

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.session.close()

    def sample(self, folder="texts"):
        texts = os.path.join(self.work, folder)
        os.makedirs(texts, exist_ok=True)
        story = os.path.join(texts, "story.gb")
        with open(story, "wb") as out:
            out.write(SAMPLE_TEXT)
        return story

    def open_and_exit(self, path):
        """Starts the program, opens path through the dialog, exits; the
        exit status."""
        self.program.start()
        self.program.open_file(path)
        self.program.wait_for_caption("Salvoren Speak - " + os.path.basename(path).upper())
        self.program.focus()
        self.program.keys("alt+f", "x")
        return self.program.wait_for_exit()

    def as_other_user(self):
        """From here on the program runs as a user the permission bits bind
        (nobody when we are root), owning its configuration folder."""
        if os.geteuid() != 0:
            return
        os.chmod(self.work, 0o755)
        for folder in (self.program.config_dir, self.program.profile_dir, self.program.runtime_dir):
            os.chown(folder, NOBODY, NOBODY)
        self.program.popen_args = dict(user=NOBODY, group=NOBODY, extra_groups=[])

    def message_pane(self):
        shot = self.server.screenshot()
        x, y, width, height = picture.status_bar_box(shot, self.program.geometry())
        return picture.crop(shot, (x + 2, y, width // 3, height))


def file_picture(path, with_content=True):
    info = os.lstat(path)
    content = None
    if with_content and stat.S_ISREG(info.st_mode):
        with open(path, "rb") as f:
            content = f.read()
    return stat.S_IFMT(info.st_mode), stat.S_IMODE(info.st_mode), info.st_uid, content


# --- The profile ----------------------------------------------------------------

def profile_mode_and_links(app_dir, work):
    with Run(app_dir, work) as run:
        profile = run.program.profile
        real = os.path.join(run.work, "real.ini")
        with open(real, "w") as f:
            f.write(PROFILE)
        os.chmod(real, 0o640)
        os.makedirs(os.path.join(run.work, "links"))
        os.symlink("../real.ini", os.path.join(run.work, "links", "middle.ini"))
        os.symlink(os.path.join(run.work, "links", "middle.ini"), profile)
        story = run.sample()
        expect_equal(run.open_and_exit(story), 0, "exit status")
        for link in (profile, os.path.join(run.work, "links", "middle.ini")):
            expect(os.path.islink(link), f"{link} is still a link")
        expect_equal(stat.S_IMODE(os.stat(real).st_mode), 0o640, "the profile's mode")
        with open(real) as f:
            expect_equal(f.read(), PROFILE + f"\n[Recent File List]\nFile1={story}\n", "the profile")


def profile_not_replaced(app_dir, work):
    # Root reads and writes anything: the program runs as nobody then.
    for case, mode in (("read-only", 0o444), ("unreadable", 0o000)):
        with Run(app_dir, work) as run:
            run.as_other_user()
            profile = run.program.profile
            text = PROFILE + "[Recent File List]\nFile1=/texts/older.GB\n"
            with open(profile, "w") as f:
                f.write(text)
            os.chmod(profile, mode if os.geteuid() != 0 else (0o644 if mode else 0o600))
            before = file_picture(profile, with_content=False)
            expect_equal(run.open_and_exit(run.sample()), 0, f"{case}: exit status")
            expect_equal(file_picture(profile, with_content=False), before, f"{case} profile's mode and owner")
            # Unreadable to a normal user running the row too: the mode the
            # row set is undone before the bytes are read.
            os.chmod(profile, 0o644)
            with open(profile) as f:
                expect_equal(f.read(), text, f"{case} profile's bytes")
            left = [n for n in os.listdir(run.program.profile_dir) if n.startswith("speak.INI") and n != "speak.INI"]
            expect_equal(left, [], f"{case}: files left beside the profile")


def line_break_in_a_folder_name(app_dir, work):
    # A session folder of its own in /tmp keeps the path under 80
    # characters: only its line breaks can be refused.
    del work
    with Run(app_dir, None) as run:
        profile = run.program.profile
        with open(profile, "w") as f:
            f.write(PROFILE)
        parent = os.path.join(run.work, "p")
        story = run.sample(os.path.join("p", "\n[Salvoren]\nFont=e\n"))
        expect(len(story) < 80, f"{story!r} fits the program's arrays")
        run.program.start()
        caption = run.program.caption()
        # The dialog shows the one folder in parent, then the one file in it.
        run.program.keys("alt+f", "o")
        dialog = xsession.wait_for("the Open dialog", lambda: run.program.find_window("^File Open$"))
        run.program.focus(dialog)
        run.program.type(parent + "/")
        run.program.keys("Return")
        time.sleep(0.5)
        run.program.keys("shift+Tab", "Home", "Return")
        time.sleep(0.5)
        run.program.keys("Home", "Return")
        box = xsession.wait_for("the line-break box", lambda: run.program.find_window("^Salvoren Speak$"))
        run.server.run("import", "-window", "root", os.path.join(run.work, "box.png"))
        run.program.focus(box)
        run.program.keys("Return")
        expect_equal(run.program.caption(), caption, "the caption")
        run.program.focus()
        run.program.keys("alt+f", "x")
        expect_equal(run.program.wait_for_exit(), 0, "exit status")
        with open(profile) as f:
            expect_equal(f.read(), PROFILE, "the profile")
        expect(os.path.exists(story), "the file chosen")


def two_windows_one_profile(app_dir, work):
    with Run(app_dir, work) as run:
        with open(run.program.profile, "w") as f:
            f.write(PROFILE + "[Recent File List]\nFile1=/texts/older.GB\n")
        first_text = run.sample("first")
        second_text = run.sample("second")
        # The second window: the same program folder and profile.
        second = xsession.Program(run.server, app_dir, run.work)
        try:
            for program, text in ((run.program, first_text), (second, second_text)):
                program.start()
                program.open_file(text)
                program.wait_for_caption("Salvoren Speak - " + os.path.basename(text).upper())
            # Both exit, one right after the other.
            for program in (run.program, second):
                program.focus()
                program.keys("alt+f", "x")
            expect_equal((run.program.wait_for_exit(), second.wait_for_exit()), (0, 0), "exit statuses")
        finally:
            second.stop()
        with open(run.program.profile) as f:
            text = f.read()
        expect_equal(text, PROFILE + f"[Recent File List]\nFile1={second_text}\nFile2={first_text}\n"
                     "File3=/texts/older.GB\n", "the profile")


def play_on_a_text_that_cannot_be_opened(app_dir, work):
    with Run(app_dir, work) as run:
        story = run.sample()
        run.program.start()
        ready = run.message_pane()
        run.program.open_file(story)
        run.program.wait_for_caption("Salvoren Speak - STORY.GB")
        os.remove(story)
        run.program.focus()
        run.program.keys("alt+f", "p")
        xsession.wait_for("a message in the pane", lambda: run.message_pane() != ready)
        time.sleep(0.5)
        expect(run.message_pane() != ready, "the message stays until the next prompt")
        run.program.focus()
        run.program.keys("alt+f", "x")
        expect_equal(run.program.wait_for_exit(), 0, "exit status")


# --- The four conformance faults --------------------------------------------------

def ready_after_esc(app_dir, work):
    with Run(app_dir, work) as run:
        run.program.start()
        ready = run.message_pane()
        run.program.keys("alt+f")
        xsession.wait_for("a prompt", lambda: run.message_pane() != ready)
        run.program.keys("Escape")
        xsession.wait_for("Ready after the menu closed", lambda: run.message_pane() == ready)
        run.program.keys("Escape")
        time.sleep(0.3)
        expect(run.message_pane() == ready, "Ready once the menu bar lets go")


def size_after_an_early_box(app_dir, work):
    with Run(app_dir, work) as run:
        run.server.start_window_manager("openbox")
        os.remove(os.path.join(run.program.program_dir, "speak.GB"))
        run.program.launch()
        box = xsession.wait_for("the Error Open box", lambda: run.program.find_window("^Error Open$"))
        run.program.focus(box)
        run.program.keys("Return")
        run.program.wait_for_main_window()

        def framed_size():
            left, right, top, bottom = run.program.frame_extents()
            _, _, width, height = run.program.geometry()
            return (width + left + right, height + top + bottom) if top else None

        xsession.wait_for("the frame", framed_size)
        time.sleep(1)  # anything that would still resize it
        expect_equal(framed_size(), (600, 132), "the framed window's size")


def quote_in_a_sound_path(app_dir, work):
    with Run(app_dir, work) as run:
        sound = sound_server.PulseAudio(run.work)
        try:
            recording = sound.start_recording(os.path.join(run.work, "sink.raw"))
            try:
                folder = os.path.join(run.work, 'say "hi"')
                os.makedirs(folder)
                path = os.path.join(folder, 'the "thanks".wav')
                shutil.copy2(os.path.join(run.program.program_dir, "THANKS.WAV"), path)
                run.program.start(**sound.env())
                run.program.open_file(path)
                run.program.wait_for_caption('Salvoren Speak - THE "THANKS".WAV')
                run.program.focus()
                with wave.open(path, "rb") as w:
                    samples = w.readframes(w.getnframes())
                run.program.keys("alt+f", "p")
                xsession.wait_for("the sound file to be heard", lambda: samples in recording.samples())
            finally:
                recording.stop()
                run.program.stop()
        finally:
            sound.stop()


def about_box_fixed(app_dir, work):
    with Run(app_dir, work) as run:
        run.server.start_window_manager("openbox")
        run.program.start()
        run.program.keys("alt+h", "a")
        box = xsession.wait_for("the About box", lambda: run.program.find_window("^About Salvoren Speak$"))
        hints = run.server.run("xprop", "-id", box, "WM_NORMAL_HINTS")
        sizes = [line.split(":")[1].strip() for line in hints.splitlines() if "minimum size" in line or
                 "maximum size" in line]
        expect(len(sizes) == 2 and sizes[0] == sizes[1], f"a fixed size: {hints}")
        state = run.server.run("xprop", "-id", box, "_NET_WM_STATE")
        expect("_NET_WM_STATE_MODAL" in state, state)
        actions = xsession.wait_for("the allowed actions", lambda: (
            lambda a: a if "=" in a else None)(run.server.run("xprop", "-id", box, "_NET_WM_ALLOWED_ACTIONS")))
        for action in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"):
            expect(action not in actions, f"{action} allowed: {actions}")


ROWS = [
    Row("the profile is reached through two symlinks and has mode 0640", "a file is opened and the program exits",
        "the file at the chain's end holds the recent-file list", "both links, the mode, the other section",
        profile_mode_and_links),
    Row("the profile is read-only to the user, or unreadable", "a file is opened and the program exits",
        "the write fails; the program still exits with 0", "the profile's bytes, mode and owner; no file beside it",
        profile_not_replaced),
    Row("a folder's name holds line feeds and a profile section", "a file in it is chosen through the Open dialog",
        "a box says the path holds a line break; nothing is recorded", "the profile, the caption",
        line_break_in_a_folder_name),
    Row("two windows share one profile, and each opens a file of its own", "both exit, one right after the other",
        "the recent list holds both files, the last to exit first, then the older entry",
        "the profile's other section", two_windows_one_profile),
    Row("the text chosen is deleted before Play", "Play is chosen from the File menu",
        "the message pane says so (Cannot open ...: No such file or directory) instead of Ready",
        "the program runs on and exits with 0", play_on_a_text_that_cannot_be_opened),
    Row("the File menu is opened from the keyboard", "Esc closes it, a second Esc leaves the menu bar",
        "the message pane shows Ready after each", "the program keeps running", ready_after_esc),
    Row("the Error Open box runs before the window is framed", "no dictionary, under openbox",
        "the framed window is 600 x 132", "the box is answered as before", size_after_an_early_box),
    Row("a sound file's folder and name hold double quotes", "it is opened and played",
        "it is heard whole", "the caption shows its name", quote_in_a_sound_path),
    Row("the About box under a window manager", "Help > About is chosen",
        "a modal box of one fixed size that cannot be maximised", "the main window", about_box_fixed),
]
