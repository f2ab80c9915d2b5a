"""Start-up and memory of the real program beside bare Qt windows, paired
round by round in one run, as ratios (min/median/max).

- shown: from starting the process to the X server mapping its first
  top-level window (bench/tools/first_paint watches the root window's
  MapNotify events); speak beside the bare 600 x 132 window, and beside a
  Qt main window of that size with a File menu and a status bar, which
  loads Qt's fonts and (for the menu bar's own icons) its image plugins
  before it can be shown.
- first paint: from starting the process to the first screen grab that shows
  the window's settled picture (first_paint polls the top-left 600 x 132
  pixels with XGetImage every millisecond); speak beside the bare window and
  beside a window that draws one line of text, which pays for Qt's fonts
  (fontconfig) as any window with a menu or a label does.
- peak RSS (VmHWM) 2 s after start, speak beside the bare window (and the
  menu window); and once an Open dialog has been opened and closed (File >
  Open..., Escape), beside the bare window opening Qt's own Open dialog the
  same way (a key press, Escape).

Under Xvfb with no window manager and no sound server. Run through
bench/run.sh startup.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, os.pardir, "tests", "e2e"))
import first_paint  # noqa: E402
import xsession  # noqa: E402

ROUNDS = 9
MEMORY_ROUNDS = 5
SETTLE_S = 2


def spread(values):
    return f"min {min(values):.2f}, median {statistics.median(values):.2f}, max {max(values):.2f}"


def ms(values):
    return f"{statistics.median(values) * 1000:.1f} ms (min {min(values) * 1000:.1f}, max {max(values) * 1000:.1f})"


def peak_rss_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return 0.0


def start_times(command, env, watcher, server):
    """Seconds from starting command to its window being mapped and to its
    settled picture."""
    _, settled, shown = first_paint.watch_start(command, env, watcher, server)
    if shown is None:
        raise AssertionError(f"{command[0]} mapped no window")
    return shown, settled


class Window:
    """A program started under the server, found by its window's name."""

    def __init__(self, server, command, env, name):
        self.server = server
        self.proc = subprocess.Popen(command, env=server.env(**env), cwd=os.path.dirname(command[0]),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = None
        self.window = xsession.wait_for(name, lambda: self.find(name))
        server.run("xdotool", "windowfocus", "--sync", self.window)

    def find(self, name):
        """A visible window of the program other than its main window."""
        if self.proc.poll() is not None:
            raise AssertionError(f"the program ended with {self.proc.returncode}")
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid), "--name", name],
                               env=self.server.env(), capture_output=True, text=True,
                               timeout=xsession.STEP_TIMEOUT).stdout.split()
        # The main window can match a dialog's title too (xdotool looks at
        # more than one name property).
        found = [w for w in found if w != self.window]
        return found[0] if found else None

    def open_and_close_dialog(self, *keys):
        self.server.run("xdotool", "key", "--delay", "60", *keys)
        dialog = xsession.wait_for("the Open dialog", lambda: self.find("^File Open$"))
        self.server.run("xdotool", "windowfocus", "--sync", dialog)
        time.sleep(SETTLE_S)
        self.server.run("xdotool", "key", "Escape")
        xsession.wait_for("the Open dialog to close", lambda: self.find("^File Open$") is None)

    def stop(self):
        xsession.stop(self.proc)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app-dir", required=True, help="the built program with its data (build/app)")
    parser.add_argument("--tools-dir", required=True, help="where bare_window and first_paint were built")
    args = parser.parse_args()
    bare = os.path.join(os.path.abspath(args.tools_dir), "bare_window")
    watcher = os.path.join(os.path.abspath(args.tools_dir), "first_paint")
    session = xsession.Session(os.path.abspath(args.app_dir))
    try:
        program = session.program
        speak = [os.path.join(program.program_dir, "speak")]
        speak_env = dict(QT_QPA_PLATFORM="xcb", SDL_AUDIODRIVER="dummy", XDG_CONFIG_HOME=program.config_dir,
                         XDG_RUNTIME_DIR=program.runtime_dir)
        bare_env = dict(QT_QPA_PLATFORM="xcb")
        server = session.server
        times = {"speak": [], "bare": [], "text": [], "menu": []}
        for _ in range(ROUNDS):
            times["speak"].append(start_times(speak, speak_env, watcher, server))
            times["bare"].append(start_times([bare], bare_env, watcher, server))
            times["text"].append(start_times([bare, "--text"], bare_env, watcher, server))
            times["menu"].append(start_times([bare, "--menu"], bare_env, watcher, server))
        memory = {"speak": [], "bare": [], "menu": [], "speak dialog": [], "bare dialog": []}
        for _ in range(MEMORY_ROUNDS):
            for name, command, env, title, keys in [
                    ("speak", speak, speak_env, "^Salvoren Speak", ("alt+f", "o")),
                    ("bare", [bare, "--open-dialog"], bare_env, "^Bare Qt window$", ("o",)),
                    ("menu", [bare, "--menu"], bare_env, "^Bare Qt window$", None)]:
                window = Window(server, command, env, title)
                try:
                    time.sleep(SETTLE_S)
                    memory[name].append(peak_rss_mib(window.proc.pid))
                    if keys:
                        window.open_and_close_dialog(*keys)
                        time.sleep(SETTLE_S)
                        memory[name + " dialog"].append(peak_rss_mib(window.proc.pid))
                finally:
                    window.stop()
    finally:
        session.close()

    cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "?")
    print(f"machine: {cpu}, {os.cpu_count()} CPUs, load average {os.getloadavg()[0]:.1f}; "
          f"{time.strftime('%Y-%m-%d %H:%M %Z')}; {ROUNDS} rounds, {MEMORY_ROUNDS} for memory")
    shown = {name: [t[0] for t in runs] for name, runs in times.items()}
    paint = {name: [t[1] for t in runs] for name, runs in times.items()}
    for name in times:
        print(f"{name:6} shown {ms(shown[name])}, first paint {ms(paint[name])}")
    print(f"shown, speak / bare:             {spread([a / b for a, b in zip(shown['speak'], shown['bare'])])}"
          " (goal: at most 1.3)")
    print(f"shown, speak / menu:             {spread([a / b for a, b in zip(shown['speak'], shown['menu'])])}")
    print(f"shown, menu / bare:              {spread([a / b for a, b in zip(shown['menu'], shown['bare'])])}")
    print(f"first paint, speak / one line:   {spread([a / b for a, b in zip(paint['speak'], paint['text'])])}"
          " (goal: at most 1.3)")
    print(f"first paint, speak / bare:       {spread([a / b for a, b in zip(paint['speak'], paint['bare'])])}")
    print(f"first paint, one line / bare:    {spread([a / b for a, b in zip(paint['text'], paint['bare'])])}")
    for label, key in [("2 s after start", ""), ("after an Open dialog", " dialog")]:
        ours, theirs = memory["speak" + key], memory["bare" + key]
        print(f"peak RSS {label}: speak {statistics.median(ours):.1f} MiB, bare {statistics.median(theirs):.1f} MiB; "
              f"speak / bare {spread([a / b for a, b in zip(ours, theirs)])} (goal: at most 1.2)")
    menu = memory["menu"]
    print(f"peak RSS 2 s after start: menu window {statistics.median(menu):.1f} MiB; "
          f"speak / menu {spread([a / b for a, b in zip(memory['speak'], menu)])}, "
          f"menu / bare {spread([a / b for a, b in zip(menu, memory['bare'])])}")


if __name__ == "__main__":
    main()
