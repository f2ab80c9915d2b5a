"""The cost of reading aloud with the window shown, thread by thread, of two
builds side by side.

Each round narrates the same minute as bench/audio.py (the four sample
poems, the window shown on Xvfb, File > Play) once with each build, in turn
(the order alternating from round to round), each on a sound server of its
own (PulseAudio unless --server says otherwise) with a null sink and, unless
--recorded, no recorder on it. Printed
per build: each thread's CPU seconds per minute of narration
(/proc/PID/task/*/schedstat) and wake-ups per second (its context switches),
and all threads' share of a core; min/median/max over the rounds, and the
ratio of the two builds' GUI (main) thread paired round by round.

Run through bench/run.sh paint --before APP_DIR [--rounds N] [--server S].
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile
from collections import defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import audio  # noqa: E402
import sound_server  # noqa: E402


def spread(values, fmt):
    return f"{fmt(min(values))} / {fmt(statistics.median(values))} / {fmt(max(values))}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app-dir", required=True, help="this build's app folder")
    parser.add_argument("--before", required=True, help="the other build's app folder")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--recorded", action="store_true", help="a recorder on the sink, as bench/audio.py has")
    parser.add_argument("--server", default="pulseaudio", choices=sorted(sound_server.SERVERS))
    args = parser.parse_args()
    server = sound_server.SERVERS[args.server]
    missing = audio.xsession.missing_tools() + server.missing_tools()
    if missing:
        sys.exit("missing: " + " ".join(missing))

    work = tempfile.mkdtemp(prefix="speak-paint-")
    text_path, _, spoken = audio.sample_poems(args.app_dir, work)
    builds = {"before": args.before, "this": args.app_dir}
    print(f"text: {' + '.join(audio.SAMPLES)} ({len(spoken)} syllables); {server.NAME}, "
          f"{'recorded' if args.recorded else 'no recorder on the sink'}; {args.rounds} rounds")
    print("  before: " + os.path.realpath(args.before) + "\n  this:   " + os.path.realpath(args.app_dir))

    runs = defaultdict(list)
    for number in range(args.rounds):
        order = list(builds) if number % 2 == 0 else list(reversed(builds))
        for name in order:
            sound = server(tempfile.mkdtemp(prefix="server-", dir=work))
            try:
                run = audio.narrate_on(builds[name], text_path, spoken, work, sound, recorded=args.recorded)
            finally:
                sound.stop()
            runs[name].append(run)
            minute = 60 / run["wall"]
            threads = ", ".join(f"{thread} {seconds * minute:.3f} s" for thread, seconds in run["threads"].most_common()
                                if seconds > 0)
            woken = ", ".join(f"{thread} {count / run['wall']:.1f}" for thread, count in run["wakeups"].most_common()
                              if count > 0)
            print(f"  round {number + 1} {name}: {100 * run['cpu'] / run['wall']:.3f} % of a core in {run['wall']:.1f} s;"
                  f" CPU per minute: {threads}; wake-ups per second: {woken}", flush=True)

    print("\nmin / median / max over the rounds")
    for name in builds:
        done = runs[name]
        print(f"  {name}: all threads {spread([100 * r['cpu'] / r['wall'] for r in done], lambda v: f'{v:.3f} %')} "
              f"of a core")
        for thread in sorted({t for r in done for t in r["threads"]}):
            cpu = [60 * r["threads"][thread] / r["wall"] for r in done]
            woken = [r["wakeups"][thread] / r["wall"] for r in done]
            if max(cpu) > 0:
                print(f"    {thread}: {spread(cpu, lambda v: f'{v:.3f}')} CPU s a minute, "
                      f"{spread(woken, lambda v: f'{v:.1f}')} wake-ups a second")
    ratios = [this["threads"]["main"] / before["threads"]["main"]
              for this, before in zip(runs["this"], runs["before"]) if before["threads"]["main"] > 0]
    if ratios:
        print(f"  main thread, this / before, round by round: {spread(ratios, lambda v: f'{v:.2f}')}")
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
