"""Running the real program under Xvfb and driving it as a person would.

Every process started here is stopped by its own PID, and every wait has a
deadline. Used by the end-to-end tests in this folder.
"""
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

TOOLS = ["Xvfb", "xdotool", "import", "xmodmap", "xprop", "xwininfo"]
STEP_TIMEOUT = 10  # seconds for any single tool call or wait


def missing_tools():
    return [tool for tool in TOOLS if shutil.which(tool) is None]


def run_tests(missing, argv):
    """Runs the scenario's tests; 77 (skipped) when a tool they need is missing."""
    if missing:
        print("skipped: missing " + " ".join(missing))
        return 77
    result = unittest.main(argv=argv, exit=False, verbosity=2).result
    return 0 if result.wasSuccessful() else 1


def stop(proc):
    """Ends proc by its PID: politely first, then for sure."""
    if proc is None or proc.poll() is not None:
        return
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout=5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait(timeout=5)


def wait_for(what, probe, timeout=STEP_TIMEOUT, interval=0.05):
    """Polls probe until it returns something true; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(interval)


def read_line(fd, what):
    """The first line written to the pipe fd, within STEP_TIMEOUT; fails on nothing."""
    deadline = time.monotonic() + STEP_TIMEOUT
    text = b""
    while b"\n" not in text:
        ready, _, _ = select.select([fd], [], [], max(0.0, deadline - time.monotonic()))
        chunk = os.read(fd, 256) if ready else b""
        if not chunk:
            raise AssertionError(f"no {what}")
        text += chunk
    return text.split(b"\n", 1)[0].decode().strip()


class XServer:
    """An Xvfb server on a display it picks itself (so it is free)."""

    def __init__(self, log_dir):
        read_end, write_end = os.pipe()
        self.log = open(os.path.join(log_dir, "xvfb.log"), "wb")
        self.proc = subprocess.Popen(
            # -noreset: the server would start afresh whenever its last client
            # leaves, refusing connections meanwhile.
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=self.log, stderr=subprocess.STDOUT)
        os.close(write_end)
        # The read end stays open while the server runs: the server fails
        # when its write finds the pipe closed.
        self.display_pipe = read_end
        try:
            self.display = ":" + read_line(read_end, "display from Xvfb")
        except AssertionError:
            stop(self.proc)
            raise
        self.window_manager = None

    def env(self, **extra):
        env = dict(os.environ, DISPLAY=self.display)
        env.update(extra)
        return env

    def run(self, *args, input=None):
        """Runs an X client to its end and returns its output."""
        result = subprocess.run(args, env=self.env(), input=input, capture_output=True, text=True,
                                timeout=STEP_TIMEOUT)
        if result.returncode != 0:
            raise AssertionError(f"{' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    def start_window_manager(self, command):
        self.window_manager = subprocess.Popen([command], env=self.env(), stdout=self.log, stderr=subprocess.STDOUT)
        wait_for(f"{command} to manage the screen",
                 lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"))

    def screenshot(self, path=None):
        """The whole screen (import -window root); saved to path when given.
        Returns (width, height, rgb bytes)."""
        if path is not None:
            self.run("import", "-window", "root", path)
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env(), capture_output=True,
                              timeout=STEP_TIMEOUT, check=True).stdout
        return parse_ppm(data)

    def stop(self):
        stop(self.window_manager)
        stop(self.proc)
        os.close(self.display_pipe)
        self.log.close()


def parse_ppm(data):
    """(width, height, rgb bytes) of a binary PPM as ImageMagick writes it."""
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise AssertionError("not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + width * height * 3]


class Program:
    """The real speak binary, copied with its data into a program directory
    of its own and run from there with a configuration directory of its own."""

    def __init__(self, server, app_dir, work_dir):
        self.server = server
        self.program_dir = os.path.join(work_dir, "program")
        self.config_dir = os.path.join(work_dir, "config")
        # The program keeps its profile in a folder of its own there.
        self.profile_dir = os.path.join(self.config_dir, "salvoren-speak")
        self.profile = os.path.join(self.profile_dir, "speak.INI")
        self.runtime_dir = os.path.join(work_dir, "runtime")
        if not os.path.isdir(self.program_dir):
            shutil.copytree(app_dir, self.program_dir)
        for directory in (self.config_dir, self.profile_dir, self.runtime_dir):
            os.makedirs(directory, mode=0o700, exist_ok=True)
        self.log_path = os.path.join(work_dir, "speak.log")
        self.proc = None
        self.window = None
        # More for subprocess.Popen, such as the user to run as.
        self.popen_args = {}

    def start(self, arguments=(), **env):
        """Starts speak and waits for its main window to take the keyboard."""
        self.launch(arguments, **env)
        return self.wait_for_main_window()

    def launch(self, arguments=(), **env):
        """Starts speak with the given arguments, on the silent sound output
        unless env says otherwise."""
        log = open(self.log_path, "ab")
        settings = dict(QT_QPA_PLATFORM="xcb", SPEAK_SOUND_OUTPUT="silent", XDG_CONFIG_HOME=self.config_dir,
                        XDG_RUNTIME_DIR=self.runtime_dir)
        settings.update(env)
        self.proc = subprocess.Popen(
            [os.path.join(self.program_dir, "speak"), *arguments], cwd=self.program_dir, env=self.server.env(**settings),
            stdout=log, stderr=subprocess.STDOUT, **self.popen_args)
        log.close()

    def wait_for_main_window(self):
        # "Salvoren Speak - …", or "Salvoren 朗读 - …" on a Chinese desktop.
        self.window = wait_for("the main window", lambda: self.find_window("^Salvoren "))
        # With no window manager a window gets the keyboard only when asked.
        self.focus()
        return self.window

    def find_window(self, name):
        if self.proc.poll() is not None:
            raise AssertionError(f"speak ended with {self.proc.returncode}; see {self.log_path}")
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.proc.pid), "--name", name],
                               env=self.server.env(), capture_output=True, text=True, timeout=STEP_TIMEOUT)
        windows = found.stdout.split()
        return windows[0] if windows else None

    def find_window_titled(self, title):
        """A visible window of the program whose caption is title: compared
        here, since xdotool's patterns miss non-ASCII captions."""
        if self.proc.poll() is not None:
            raise AssertionError(f"speak ended with {self.proc.returncode}; see {self.log_path}")
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.proc.pid), "--name", ""],
                               env=self.server.env(), capture_output=True, text=True, timeout=STEP_TIMEOUT)
        return next((w for w in found.stdout.split() if self.caption(w) == title), None)

    def caption(self, window=None):
        return self.server.run("xdotool", "getwindowname", window or self.window).strip()

    def wait_for_caption(self, caption):
        wait_for(f"the caption {caption!r}", lambda: self.caption() == caption)

    def focus(self, window=None):
        self.server.run("xdotool", "windowfocus", "--sync", window or self.window)

    def keys(self, *keys):
        """Presses keys in the window that has the keyboard, as a person does."""
        self.server.run("xdotool", "key", "--delay", "60", *keys)

    def type(self, text):
        self.server.run("xdotool", "type", "--delay", "20", text)

    def open_file(self, path, dialog_caption="File Open"):
        """File > Open..., typing the path into the dialog."""
        self.keys("alt+f", "o")
        dialog = wait_for("the Open dialog", lambda: self.find_window_titled(dialog_caption))
        self.focus(dialog)
        self.type(path)
        self.keys("Return")

    def geometry(self, window=None):
        """(x, y, width, height) of the window's client area on the screen."""
        values = {}
        for line in self.server.run("xwininfo", "-id", window or self.window).splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]), int(values["Width"]),
                int(values["Height"]))

    def frame_extents(self):
        """(left, right, top, bottom) the window manager puts around the window."""
        text = self.server.run("xprop", "-id", self.window, "_NET_FRAME_EXTENTS")
        if "=" not in text:
            return (0, 0, 0, 0)
        return tuple(int(v) for v in text.split("=")[1].split(","))

    def wait_for_exit(self):
        try:
            return self.proc.wait(timeout=STEP_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise AssertionError("speak did not end")

    def stop(self):
        stop(self.proc)


class Session:
    """A temporary directory, an X server and the program: the usual set-up."""

    def __init__(self, app_dir, keep_dir=None):
        self.work_dir = tempfile.mkdtemp(prefix="speak-e2e-", dir=keep_dir)
        self.server = XServer(self.work_dir)
        self.program = Program(self.server, app_dir, self.work_dir)

    def close(self, keep=False):
        self.program.stop()
        self.server.stop()
        if not keep:
            shutil.rmtree(self.work_dir, ignore_errors=True)
