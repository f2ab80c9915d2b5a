"""Sound and start-up figures of the real program, printed as a report.

- joints: a narration of about a minute of the shipped sample poems with the
  shipped data, through a PulseAudio null sink of its own, recorded from the
  sink's monitor; every unit is found by its bytes in the recording, so the
  samples added between consecutive syllables and the silence after each
  silent run are counted exactly. Once on an idle machine, once with a busy
  loop on every core.
- cost: CPU seconds (time on a CPU of every thread, /proc/PID/task/*/
  schedstat, looked at every 0.1 s) and peak RSS (VmHWM, /proc/PID/status)
  of speak over that narration, beside a bare Qt Widgets window started the
  same way and left open as long.
- start-up: from starting the process to the first screen grab that shows
  the window as it settles (bench/tools/first_paint polls the window's rectangle
  of the screen with XGetImage every millisecond), speak beside the bare
  window, the median of several starts.

Run through bench/run.sh audio.
"""
import argparse
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import wave
from collections import Counter

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, os.pardir, "tests", "e2e"))
import first_paint  # noqa: E402
import sound_server  # noqa: E402
import xsession  # noqa: E402

UNIT = 3200
RATE = sound_server.RATE
PERIOD = 256
SAMPLES = ["jingyesi", "chunxiao", "dengguanquelou", "loushiming"]
DATA = os.path.join(HERE, os.pardir, "data")
START_RUNS = 7
IDLE_SECONDS = 10  # speak with a text chosen, before Play


def dictionary(path):
    """Character -> unit: the first line holding a character speaks it."""
    units = {}
    with open(path, "rb") as source:
        for number, line in enumerate(source.read().split(b"\r\n")):
            characters = line.partition(b" ")[2]
            for i in range(0, len(characters) - 1, 2):
                units.setdefault(characters[i:i + 2], number)
    return units


def expected_units(text, units):
    """The units a text speaks, each with whether a silent run follows it."""
    spoken = []
    i = 0
    while i < len(text):
        if text[i] < 0x80:
            character, i = None, i + 1
        else:
            character, i = text[i:i + 2], i + 2
        unit = units.get(character)
        if unit is None:
            if spoken:
                spoken[-1][1] = True
        else:
            spoken.append([unit, False])
    return spoken


def analyse(recording, spoken, bank):
    """Finds each unit's bytes in order. Returns (joints, pauses, damaged):
    samples between consecutive syllables, samples after each silent run,
    and units not heard whole or with sound between them and the unit
    before (an underrun drops or splits samples)."""
    joints, pauses, damaged = [], [], 0
    position = None  # where the last unit found whole ends
    previous_whole = False
    for number, (unit, _) in enumerate(spoken):
        sound = bank[unit * UNIT:(unit + 1) * UNIT]
        # Nothing a text makes lasts longer than a second between two units.
        start = recording.find(sound, position or 0, len(recording) if position is None else position + RATE + UNIT)
        if start < 0:
            damaged += 1
            previous_whole = False
            continue
        if previous_whole:
            gap = recording[position:start]
            if set(gap) <= {sound_server.SILENCE}:
                (pauses if spoken[number - 1][1] else joints).append(len(gap))
            else:
                damaged += 1
        position = start + UNIT
        previous_whole = True
    return joints, pauses, damaged


def thread_cpu(pid, seen):
    """Updates seen {thread id: [name, seconds on a CPU]} with every live
    thread (/proc/PID/task/TID/schedstat, in nanoseconds); the main thread
    is named "main"."""
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as comm, open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                name = "main" if task == str(pid) else comm.read().strip()
                seen[task] = [name, int(stat.read().split()[0]) / 1e9]
        except OSError:
            pass  # ended meanwhile
    return seen


def cpu_by_thread(before, after):
    """Seconds on a CPU between two looks, by thread name."""
    spent = Counter()
    for task, (name, seconds) in after.items():
        spent[name] += seconds - before.get(task, [name, 0.0])[1]
    return spent


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


class BusyCores:
    """A busy loop on every core, each stopped by its own PID."""

    def __init__(self):
        self.procs = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(os.cpu_count())]

    def stop(self):
        for proc in self.procs:
            xsession.stop(proc)


def narrate(app_dir, text_path, spoken, work):
    """One narration through the sink; its figures."""
    session = xsession.Session(app_dir, keep_dir=work)
    sound = None
    recording = None
    try:
        sound = sound_server.SoundServer(session.work_dir)
        recording = sound.start_recording(os.path.join(session.work_dir, "sink.raw"))
        program = session.program
        program.start(SDL_AUDIODRIVER="pulseaudio", **sound.env())
        program.open_file(text_path)
        program.wait_for_caption("Salvoren Speak - " + os.path.basename(text_path).upper())
        program.focus()
        bank = read_bank(os.path.join(program.program_dir, "speak.WAV"))
        before_idle = thread_cpu(program.proc.pid, {})
        time.sleep(IDLE_SECONDS)
        threads_before = thread_cpu(program.proc.pid, {})
        idle_cpu = sum(cpu_by_thread(before_idle, threads_before).values())
        threads = {}
        started = time.monotonic()
        program.keys("alt+f", "p")
        duration = len(spoken) * UNIT / RATE + 0.3 * sum(p for _, p in spoken)
        # The reader closes its sound device when the text ends; the device's
        # thread goes with it, so threads are looked at all along.
        def ended():
            thread_cpu(program.proc.pid, threads)
            return not sound.playing()

        xsession.wait_for("the narration to start", sound.playing)
        xsession.wait_for("the narration to end", ended, timeout=duration * 2 + 10, interval=0.1)
        wall = time.monotonic() - started
        rss = peak_rss_kib(program.proc.pid)
        program.keys("alt+f", "x")
        program.wait_for_exit()
        time.sleep(0.5)  # the recording a little past the end
        samples = recording.stop()
        joints, pauses, damaged = analyse(samples, spoken, bank)
        by_name = cpu_by_thread(threads_before, threads)
        return dict(joints=joints, pauses=pauses, damaged=damaged, wall=wall, cpu=sum(by_name.values()), rss=rss,
                    threads=by_name, idle_cpu=idle_cpu)
    finally:
        if recording is not None:
            recording.stop()
        session.program.stop()
        if sound is not None:
            sound.stop()
        session.close()


def read_bank(path):
    with wave.open(path, "rb") as bank:
        return bank.readframes(bank.getnframes())


def bare_window_cost(bare, seconds, work):
    """CPU seconds and peak RSS of the bare window left open for seconds."""
    server = xsession.XServer(tempfile.mkdtemp(prefix="bare-", dir=work))
    proc = None
    try:
        proc = subprocess.Popen([bare], env=server.env(QT_QPA_PLATFORM="xcb"), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        xsession.wait_for("the bare window", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid), "--name", "^Bare Qt window$"],
            env=server.env(), capture_output=True, timeout=xsession.STEP_TIMEOUT).returncode == 0)
        before = thread_cpu(proc.pid, {})
        time.sleep(seconds)
        return sum(cpu_by_thread(before, thread_cpu(proc.pid, {})).values()), peak_rss_kib(proc.pid)
    finally:
        xsession.stop(proc)
        server.stop()


def time_to_first_paint(command, env, watcher, server):
    """Seconds from starting command to its window's first change and to
    its settled picture."""
    first, settled, _ = first_paint.watch_start(command, env, watcher, server)
    return first, settled


def start_up(app_dir, bare, watcher, work):
    session = xsession.Session(app_dir, keep_dir=work)
    try:
        program = session.program
        speak_env = dict(QT_QPA_PLATFORM="xcb", SDL_AUDIODRIVER="dummy", XDG_CONFIG_HOME=program.config_dir,
                         XDG_RUNTIME_DIR=program.runtime_dir)
        figures = {"speak": [], "bare": []}
        for _ in range(START_RUNS):
            figures["speak"].append(time_to_first_paint([os.path.join(program.program_dir, "speak")], speak_env,
                                                        watcher, session.server))
            figures["bare"].append(time_to_first_paint([bare], dict(QT_QPA_PLATFORM="xcb"), watcher, session.server))
        return figures
    finally:
        session.close()


def ms(samples):
    return samples * 1000 / RATE


def report_narration(name, run):
    joints, pauses = run["joints"], run["pauses"]
    print(f"\n{name}: {len(joints) + len(pauses) + 1} units, {run['wall']:.1f} s from Play to the end heard")
    spread = ", ".join(f"{added}: {count}" for added, count in sorted(Counter(joints).items()))
    print(f"  joints: {len(joints)}, with 0 samples added: {joints.count(0)}, max added: {max(joints, default=0)}"
          f"  (samples added: joints -> {spread})")
    print(f"  pauses: {len(pauses)}, median {ms(statistics.median(pauses)):.1f} ms, min {ms(min(pauses)):.1f} ms, "
          f"max {ms(max(pauses)):.1f} ms (goal 300 ms +- {ms(PERIOD):.1f} ms)")
    print(f"  units not heard whole (underruns): {run['damaged']}")
    print(f"  speak: {run['cpu']:.2f} CPU s = {100 * run['cpu'] / run['wall']:.2f} % of a core; peak RSS "
          f"{run['rss'] / 1024:.1f} MiB")
    busiest = ", ".join(f"{name} {seconds:.2f} s" for name, seconds in run["threads"].most_common() if seconds > 0)
    print(f"    by thread: {busiest}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app-dir", required=True)
    parser.add_argument("--tools-dir", required=True, help="where bare_window and first_paint were built")
    args = parser.parse_args()
    missing = xsession.missing_tools() + sound_server.missing_tools()
    if missing:
        sys.exit("missing: " + " ".join(missing))
    bare = os.path.join(args.tools_dir, "bare_window")
    watcher = os.path.join(args.tools_dir, "first_paint")

    with open("/proc/cpuinfo") as cpuinfo:
        model = next((line.split(":", 1)[1].strip() for line in cpuinfo if line.startswith("model name")), "?")
    print(f"machine: {os.cpu_count()} cores, {model}; {platform.platform()}")
    print(f"date: {time.strftime('%Y-%m-%d %H:%M %Z')}")

    work = tempfile.mkdtemp(prefix="speak-bench-")
    text = b"".join(open(os.path.join(DATA, "samples", name + ".GB"), "rb").read() for name in SAMPLES)
    text_path = os.path.join(work, "poems.gb")
    with open(text_path, "wb") as out:
        out.write(text)
    spoken = expected_units(text, dictionary(os.path.join(args.app_dir, "speak.GB")))
    print(f"text: {' + '.join(SAMPLES)} ({len(spoken)} syllables)")

    idle = narrate(args.app_dir, text_path, spoken, work)
    report_narration("narration, machine idle", idle)
    busy = BusyCores()
    try:
        loaded = narrate(args.app_dir, text_path, spoken, work)
    finally:
        busy.stop()
    report_narration(f"narration, a busy loop on each of the {os.cpu_count()} cores", loaded)

    bare_cpu, bare_rss = bare_window_cost(bare, idle["wall"], work)
    print(f"\nbare Qt window open {idle['wall']:.1f} s: {bare_cpu * 1000:.1f} CPU ms, "
          f"peak RSS {bare_rss / 1024:.1f} MiB")
    print(f"  speak open and idle for {IDLE_SECONDS} s before Play: {idle['idle_cpu'] * 1000:.1f} CPU ms")
    cpu_ratio = f"{idle['cpu'] / bare_cpu:.0f} x" if bare_cpu > 0 else "- (the bare window used no CPU time)"
    print(f"  speak reading / bare window: CPU {cpu_ratio}, RSS {idle['rss'] / bare_rss:.2f} x")

    figures = start_up(args.app_dir, bare, watcher, work)
    print(f"\nstart-up to first paint, median of {START_RUNS} starts (first change / settled picture):")
    for name in ("speak", "bare"):
        first = statistics.median(f for f, _ in figures[name])
        settled = statistics.median(s for _, s in figures[name])
        print(f"  {name}: {first * 1000:.0f} ms / {settled * 1000:.0f} ms "
              f"(settled: min {min(s for _, s in figures[name]) * 1000:.0f}, "
              f"max {max(s for _, s in figures[name]) * 1000:.0f})")
    ratio = statistics.median(s for _, s in figures["speak"]) / statistics.median(s for _, s in figures["bare"])
    print(f"  speak / bare window: {ratio:.2f} x")
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
