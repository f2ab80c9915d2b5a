"""Start of speak-render reading aloud to its first character, for texts
of any size: a small poem, 100 MB of UTF-8 prose, and 2 GB of UTF-8 (a
Chinese line, then a sparse tail of zero bytes, valid UTF-8 throughout).
Each text read by the build's speak-render and, with --before, by another
build's, in turn, round by round; prints min / median / max of the time
from starting the process to its first printed character (the first
syllable's paint), and the median of each huge text minus the poem's: what
the text's size adds before the first syllable.

Run through bench/run.sh huge [--before APP_DIR] [--rounds N].
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

POEM = "床前明月光，疑是地上霜。\n".encode()
PROSE = ("这个国家的历史很长，们说话的时候总是很干净。学习语言需要时间，"
         "读书写字都要认真。从前有一座山，山里有一座庙，庙里有个老和尚在讲故事。\n").encode()


def make_texts(folder):
    texts = {}
    texts["poem"] = os.path.join(folder, "poem.txt")
    with open(texts["poem"], "wb") as f:
        f.write(POEM)
    texts["100 MB UTF-8"] = os.path.join(folder, "prose.txt")
    with open(texts["100 MB UTF-8"], "wb") as f:
        block = PROSE * (1_000_000 // len(PROSE))
        for _ in range(100):
            f.write(block)
    texts["2 GB UTF-8"] = os.path.join(folder, "huge.txt")
    with open(texts["2 GB UTF-8"], "wb") as f:
        f.write(POEM)
        f.truncate(2 << 30)
    return texts


def first_character_ms(program, text, env):
    started = time.monotonic()
    proc = subprocess.Popen([program, text], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        if not proc.stdout.read(1):
            raise SystemExit(f"{program} printed nothing for {text}")
        return (time.monotonic() - started) * 1000
    finally:
        proc.kill()
        proc.wait()


def spread(values):
    return f"min {min(values):9.1f}  median {statistics.median(values):9.1f}  max {max(values):9.1f} ms"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app-dir", required=True)
    parser.add_argument("--before", help="another build's app folder, run in turn with this one")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    builds = {"this build": os.path.join(args.app_dir, "speak-render")}
    if args.before:
        builds["before"] = os.path.join(args.before, "speak-render")
    with tempfile.TemporaryDirectory(prefix="huge-texts-") as folder:
        env = dict(os.environ, SPEAK_SOUND_OUTPUT="silent", XDG_CONFIG_HOME=os.path.join(folder, "config"))
        env.pop("DISPLAY", None)
        texts = make_texts(folder)
        times = {(b, t): [] for b in builds for t in texts}
        for _ in range(args.rounds):
            for text_name, text in texts.items():
                for build, program in builds.items():
                    times[(build, text_name)].append(first_character_ms(program, text, env))
    for build in builds:
        for text_name in texts:
            print(f"{build:10}  {text_name:13}  {spread(times[(build, text_name)])}  ({args.rounds} runs)")
        poem = statistics.median(times[(build, "poem")])
        for text_name in texts:
            if text_name != "poem":
                added = statistics.median(times[(build, text_name)]) - poem
                print(f"{build:10}  {text_name:13}  median minus the poem's: {added:9.1f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
