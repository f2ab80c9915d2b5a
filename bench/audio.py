"""Sound and start-up figures of the real program, printed as a report.

- joints: a narration of about a minute of the shipped sample poems with the
  shipped data, through a null sink of a sound server of its own (PulseAudio,
  then PipeWire through pipewire-pulse), recorded from the sink's monitor; every unit is found by its bytes in the recording, so the
  samples added between consecutive syllables and the silence after each
  silent run are counted exactly. Once on an idle machine, once with a busy
  loop on every core.
- cost: CPU seconds (time on a CPU of every thread, /proc/PID/task/*/
  schedstat, looked at every 0.1 s), wake-ups of each thread per second
  (its voluntary and involuntary context switches, /proc/PID/task/*/status)
  and peak RSS (VmHWM, /proc/PID/status) of speak over that narration, with
  the sound server's CPU beside it; then espeak-ng -v cmn-latn-pinyin
  speaking the same syllables (a comma for each silent run) to the same
  server, paplay playing speak-render's WAV of the text on the narration's
  server (also each with no recorder on the sink), and a bare Qt Widgets
  window started the same way and left open as long.
- busy rounds (--busy-rounds N): only speak and paplay of that WAV in turn,
  N times, with a busy loop on every core, counting the damage of each.
- --narrations APP_DIR,...: only the recorded narration on the idle machine,
  of each build given in turn on every server, for builds side by side.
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
import sound_server  # noqa: E402
import xsession  # noqa: E402
from paint_timing import paint_times  # noqa: E402

UNIT = 3200
RATE = sound_server.RATE
PERIOD = 256
SAMPLES = ["jingyesi", "chunxiao", "dengguanquelou", "loushiming"]
DATA = os.path.join(HERE, os.pardir, "data")
START_RUNS = 7
IDLE_SECONDS = 10  # speak with a text chosen, before Play
PAUSE_TOLERANCE_MS = 3


def units_played(rendered, bank):
    """The units a rendering holds, in order, each with whether a silence
    follows it: what the program plays (it reads by word, so a syllable's
    unit depends on the words around it and is taken from the rendering)."""
    by_sound = {}
    for unit in range(len(bank) // UNIT):
        by_sound.setdefault(bank[unit * UNIT:(unit + 1) * UNIT], unit)
    spoken = []
    position = 0
    while position + UNIT <= len(rendered):
        unit = by_sound.get(rendered[position:position + UNIT])
        if unit is None:
            if spoken:
                spoken[-1][1] = True
            position += 1
        else:
            spoken.append([unit, False])
            position += UNIT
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


def context_switches(status):
    return sum(int(line.split()[1]) for line in status.splitlines()
               if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")))


def thread_cpu(pid, seen):
    """Updates seen {thread id: [name, seconds on a CPU, context switches]}
    with every live thread (/proc/PID/task/TID/schedstat, in nanoseconds, and
    .../status); the main thread is named "main"."""
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return seen  # ended
    for task in tasks:
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as comm, open(f"/proc/{pid}/task/{task}/schedstat") as stat, \
                    open(f"/proc/{pid}/task/{task}/status") as status:
                name = "main" if task == str(pid) else comm.read().strip()
                seen[task] = [name, int(stat.read().split()[0]) / 1e9, context_switches(status.read())]
        except OSError:
            pass  # ended meanwhile
    return seen


def cpu_by_thread(before, after):
    """Seconds on a CPU between two looks, by thread name."""
    spent = Counter()
    for task, (name, seconds, _) in after.items():
        spent[name] += seconds - before.get(task, [name, 0.0, 0])[1]
    return spent


def wakeups_by_thread(before, after):
    """Context switches between two looks, by thread name."""
    woken = Counter()
    for task, (name, _, switches) in after.items():
        woken[name] += switches - before.get(task, [name, 0.0, 0])[2]
    return woken


def processes_cpu(pids):
    """Seconds on a CPU so far of every thread of the processes."""
    return sum(seconds for pid in pids for _, seconds, _ in thread_cpu(pid, {}).values())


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


def narrate(app_dir, text_path, spoken, work, server):
    """One narration through the sink of a server of its own of the kind given; its figures."""
    sound = server(tempfile.mkdtemp(prefix="server-", dir=work))
    try:
        return narrate_on(app_dir, text_path, spoken, work, sound)
    finally:
        sound.stop()


def narrate_on(app_dir, text_path, spoken, work, sound, recorded=True):
    """One narration through the sink of a running server; its figures
    (unrecorded: its cost only)."""
    session = xsession.Session(app_dir, keep_dir=work)
    recording = None
    try:
        if recorded:
            recording = sound.start_recording(os.path.join(session.work_dir, "sink.raw"))
        program = session.program
        program.start(**sound.env())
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
        server_before = processes_cpu(sound.pids())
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
        server_cpu = processes_cpu(sound.pids()) - server_before
        rss = peak_rss_kib(program.proc.pid)
        program.keys("alt+f", "x")
        program.wait_for_exit()
        joints, pauses, damaged = analyse(recorded_past_end(recording), spoken, bank)
        by_name = cpu_by_thread(threads_before, threads)
        return dict(joints=joints, pauses=pauses, damaged=damaged, wall=wall, cpu=sum(by_name.values()), rss=rss,
                    threads=by_name, wakeups=wakeups_by_thread(threads_before, threads), idle_cpu=idle_cpu,
                    server_cpu=server_cpu)
    finally:
        if recording is not None:
            recording.stop()
        session.program.stop()
        session.close()


def pinyin(spoken, path):
    """The syllables spoken, each its dictionary line's name, and a comma
    after each one a silent run follows: what espeak-ng is given."""
    with open(path, "rb") as source:
        names = [line.partition(b" ")[0].decode() for line in source.read().split(b"\r\n")]
    return " ".join(names[unit] + ("," if pause else "") for unit, pause in spoken)


def client_cost(command, sound):
    """A client of a running server played to its end: its CPU (every
    thread, as speak's), wall time and the server's CPU meanwhile."""
    server_before = processes_cpu(sound.pids())
    started = time.monotonic()
    proc = subprocess.Popen(command, env=dict(os.environ, **sound.env()),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        threads = {}
        while proc.poll() is None:
            thread_cpu(proc.pid, threads)
            time.sleep(0.1)
        wall = time.monotonic() - started
        return dict(cpu=sum(cpu_by_thread({}, threads).values()), wall=wall,
                    server_cpu=processes_cpu(sound.pids()) - server_before)
    finally:
        xsession.stop(proc)


def espeak_cost(words, work, server):
    """espeak-ng speaking words to a server of the kind given: its CPU, wall
    time and the server's CPU meanwhile."""
    directory = tempfile.mkdtemp(prefix="espeak-", dir=work)
    sound = server(directory)
    # Recorded as the narration is, so the server does the same work besides.
    recording = sound.start_recording(os.path.join(directory, "sink.raw"))
    try:
        return client_cost(["espeak-ng", "-v", "cmn-latn-pinyin", words], sound)
    finally:
        recording.stop()
        sound.stop()


def recorded_past_end(recording):
    """The samples of a recording let run a little past the end; none without one."""
    if recording is None:
        return b""
    time.sleep(0.5)
    return recording.stop()


def paplay(wav, spoken, bank, sound, recorded=True):
    """paplay playing the rendered narration through a running server: its
    CPU (every thread, as speak's), wall time, the server's CPU meanwhile,
    and (recorded) the joints, pauses and damaged units of what reached the sink."""
    recording = sound.start_recording(os.path.join(sound.dir, "paplay.raw")) if recorded else None
    try:
        cost = client_cost(["paplay", wav], sound)
        joints, pauses, damaged = analyse(recorded_past_end(recording), spoken, bank)
        return dict(cost, joints=joints, pauses=pauses, damaged=damaged)
    finally:
        if recording is not None:
            recording.stop()


def sample_poems(app_dir, work):
    """The sample poems written into work as one text: its path, the WAV
    app_dir's renderer makes of it, and the units a narration of it plays."""
    text = b"".join(open(os.path.join(DATA, "samples", name + ".GB"), "rb").read() for name in SAMPLES)
    text_path = os.path.join(work, "poems.gb")
    with open(text_path, "wb") as out:
        out.write(text)
    wav = render_wav(app_dir, text_path, work)
    return text_path, wav, units_played(read_bank(wav), read_bank(os.path.join(app_dir, "speak.WAV")))


def render_wav(app_dir, text_path, work):
    """The narration as speak-render writes it: the very samples speak plays."""
    wav = os.path.join(work, "poems.wav")
    subprocess.run([os.path.join(app_dir, "speak-render"), text_path, wav], check=True,
                   stdout=subprocess.DEVNULL, timeout=60)
    return wav


def damage(run):
    """Whether a run damaged anything: a unit not whole, a joint with
    samples added or missing, a pause off by more than the tolerance."""
    return dict(units=run["damaged"], joints=sum(1 for added in run["joints"] if added != 0),
                pauses=sum(1 for pause in run["pauses"] if abs(ms(pause) - 300) > PAUSE_TOLERANCE_MS))


def busy_rounds(app_dir, text_path, wav, spoken, bank, work, server, rounds):
    """speak and paplay of the same rendered WAV, in turn on one server each
    round, with a busy loop on every core; damage of each, round by round."""
    print(f"\n{server.NAME}: a busy loop on each of the {os.cpu_count()} cores, {rounds} rounds of speak then "
          f"paplay {os.path.basename(wav)} (rendered by speak-render) on one server each round")
    print("  damaged: units not whole / joints with samples added or missing / pauses off by more than "
          f"{PAUSE_TOLERANCE_MS} ms; then the pauses' min-max in ms")
    totals = {"speak": Counter(), "paplay": Counter()}
    busy = BusyCores()
    try:
        for number in range(1, rounds + 1):
            sound = server(tempfile.mkdtemp(prefix="server-", dir=work))
            try:
                runs = {"speak": narrate_on(app_dir, text_path, spoken, work, sound),
                        "paplay": paplay(wav, spoken, bank, sound)}
            finally:
                sound.stop()
            line = []
            for name, run in runs.items():
                found = damage(run)
                totals[name].update(found)
                totals[name]["rounds damaged"] += any(found.values())
                pauses = [ms(pause) for pause in run["pauses"]]
                line.append(f"{name} {found['units']}/{found['joints']}/{found['pauses']} "
                            f"({min(pauses, default=0):.1f}-{max(pauses, default=0):.1f})")
            print(f"  round {number}: " + ", ".join(line), flush=True)
    finally:
        busy.stop()
    for name, total in totals.items():
        print(f"  {name}: {total['rounds damaged']} of {rounds} rounds damaged; units not whole {total['units']}, "
              f"joints {total['joints']}, pauses {total['pauses']}")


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


def start_up(app_dir, bare, watcher, work):
    session = xsession.Session(app_dir, keep_dir=work)
    try:
        program = session.program
        speak_env = dict(QT_QPA_PLATFORM="xcb", SPEAK_SOUND_OUTPUT="silent", XDG_CONFIG_HOME=program.config_dir,
                         XDG_RUNTIME_DIR=program.runtime_dir)
        figures = {"speak": [], "bare": []}
        for _ in range(START_RUNS):
            # The first change and the settled picture.
            figures["speak"].append(paint_times([os.path.join(program.program_dir, "speak")], speak_env,
                                                watcher, session.server)[:2])
            figures["bare"].append(paint_times([bare], dict(QT_QPA_PLATFORM="xcb"), watcher, session.server)[:2])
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
    busiest = ", ".join(f"{name} {seconds:.3f} s" for name, seconds in run["threads"].most_common() if seconds > 0)
    print(f"    by thread: {busiest}")
    woken = ", ".join(f"{name} {count / run['wall']:.1f}" for name, count in run["wakeups"].most_common() if count > 0)
    print(f"    wake-ups per second by thread: {woken}")
    print(f"  sound server: {run['server_cpu']:.2f} CPU s = {100 * run['server_cpu'] / run['wall']:.2f} % of a core")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app-dir", required=True)
    parser.add_argument("--tools-dir", required=True, help="where bare_window and first_paint were built")
    parser.add_argument("--servers", default="pulseaudio,pipewire",
                        help="the sound servers to read through, of " + ", ".join(sound_server.SERVERS))
    parser.add_argument("--busy-rounds", type=int, metavar="N",
                        help="only this: N rounds each of speak and paplay of the same rendered WAV with every core "
                             "busy, counting damaged units of both (the servers default to pipewire)")
    parser.add_argument("--narrations", metavar="APP_DIR,...",
                        help="only this: one recorded narration on the idle machine by each of these builds in turn, "
                             "on each server: joints, pauses, CPU and wake-ups by thread")
    args = parser.parse_args()
    if args.busy_rounds and not any(arg.startswith("--servers") for arg in sys.argv[1:]):
        args.servers = "pipewire"
    servers = [sound_server.SERVERS[name] for name in args.servers.split(",")]
    missing = xsession.missing_tools() + [tool for server in servers for tool in server.missing_tools()]
    if shutil.which("espeak-ng") is None:
        missing.append("espeak-ng")
    if missing:
        sys.exit("missing: " + " ".join(missing))
    bare = os.path.join(args.tools_dir, "bare_window")
    watcher = os.path.join(args.tools_dir, "first_paint")

    with open("/proc/cpuinfo") as cpuinfo:
        model = next((line.split(":", 1)[1].strip() for line in cpuinfo if line.startswith("model name")), "?")
    print(f"machine: {os.cpu_count()} cores, {model}; {platform.platform()}")
    print(f"date: {time.strftime('%Y-%m-%d %H:%M %Z')}")

    work = tempfile.mkdtemp(prefix="speak-bench-")
    text_path, wav, spoken = sample_poems(args.app_dir, work)
    bank = read_bank(os.path.join(args.app_dir, "speak.WAV"))
    print(f"text: {' + '.join(SAMPLES)} ({len(spoken)} syllables, {sum(p for _, p in spoken)} silences)")

    if args.narrations:
        for server in servers:
            for app_dir in args.narrations.split(","):
                report_narration(f"{server.NAME}: narration by {app_dir}, machine idle",
                                 narrate(app_dir, text_path, spoken, work, server))
        shutil.rmtree(work, ignore_errors=True)
        return

    if args.busy_rounds:
        for server in servers:
            busy_rounds(args.app_dir, text_path, wav, spoken, bank, work, server, args.busy_rounds)
        shutil.rmtree(work, ignore_errors=True)
        return

    words = pinyin(spoken, os.path.join(args.app_dir, "speak.GB"))
    for server in servers:
        sound = server(tempfile.mkdtemp(prefix="server-", dir=work))
        try:
            idle = narrate_on(args.app_dir, text_path, spoken, work, sound)
            player = paplay(wav, spoken, bank, sound)
            unrecorded = {"speak": narrate_on(args.app_dir, text_path, spoken, work, sound, recorded=False),
                          "paplay": paplay(wav, spoken, bank, sound, recorded=False)}
        finally:
            sound.stop()
        report_narration(f"{server.NAME}: narration, machine idle", idle)
        espeak = espeak_cost(words, work, server)
        speak_share = idle["cpu"] / idle["wall"]
        for name, run in (("paplay of the rendered WAV, on the same server", player),
                          ("espeak-ng -v cmn-latn-pinyin, the same syllables", espeak)):
            share = run["cpu"] / run["wall"]
            ratio = f"{speak_share / share:.1f}" if share > 0 else "-"
            print(f"  {name}: {run['cpu']:.3f} CPU s in {run['wall']:.1f} s = {100 * share:.3f} % of a core "
                  f"(speak / it: {ratio}); sound server {100 * run['server_cpu'] / run['wall']:.2f} % of a core")
        print(f"    paplay's own joints: {player['joints'].count(0)} of {len(player['joints'])} with 0 added, "
              f"units not whole {player['damaged']}")
        # The recorder's 10 ms latency sets the sink's, and the server then
        # asks every client for sound far more often: the cost of each alone.
        shares = {name: run["cpu"] / run["wall"] for name, run in unrecorded.items()}
        ratio = f"{shares['speak'] / shares['paplay']:.1f}" if shares["paplay"] > 0 else "-"
        print(f"  with no recorder on the sink: speak {100 * shares['speak']:.3f} % of a core "
              f"({', '.join(f'{n} {t:.2f} s' for n, t in unrecorded['speak']['threads'].most_common() if t > 0)}), "
              f"paplay {100 * shares['paplay']:.3f} %: speak / paplay {ratio}")
        busy = BusyCores()
        try:
            loaded = narrate(args.app_dir, text_path, spoken, work, server)
        finally:
            busy.stop()
        report_narration(f"{server.NAME}: narration, a busy loop on each of the {os.cpu_count()} cores", loaded)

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
