"""Instructions of the GUI (main) thread over one narration, of two builds
side by side, counted by callgrind.

Each build narrates the minute of bench/paint_cost.py (the four sample
poems, the window shown on Xvfb, File > Play, PulseAudio with a null sink)
once under valgrind --tool=callgrind, instrumented only from File > Play
to the end of the sound. Printed per build: the GUI thread's instructions,
those of File > Play's own handler (once a view: it loads the word file)
and of the rest, and for a few functions of the paint and play paths their
calls and instructions a call (which, unlike the totals, do not depend on
how often the loop happened to wake). Valgrind runs the program some 50
times slower: the sound server's side and the loop's passes differ from a
real narration, the program's own work a call does not, except where the
sound output has given up on a server it found too slow and plays on
silently (a play then costs a third as much).

Run: python3 bench/gui_instructions.py --app-dir build/app --before OTHER/app
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import audio  # noqa: E402
import sound_server  # noqa: E402

FUNCTIONS = ["CSpeakView::OnPaint(", "CWnd::ScrollWindow(", "Surface::BeginPaint(", "AfxPaintIntoStore(",
             "CSpeakView::PlayUnit(", "WaveAudioDevice::Play(", "WaveFile::Read(", "CFrameWnd::OnIdleUpdateCmdUI("]
PLAY_HANDLER = "CSpeakView::OnPlay("
SESSION = audio.xsession.Session


def under_callgrind(out_prefix):
    """A session factory whose program runs under callgrind, instrumented
    from File > Play until the program is told to quit."""

    def factory(*args, **kwargs):
        session = SESSION(*args, **kwargs)
        program = session.program
        binary = os.path.join(program.program_dir, "speak")
        os.rename(binary, binary + ".bin")
        with open(binary, "w") as wrapper:
            wrapper.write("#!/bin/sh\nexec valgrind --tool=callgrind --instr-atstart=no --separate-threads=yes "
                          f"--callgrind-out-file={out_prefix}.%p \"$0.bin\" \"$@\"\n")
        os.chmod(binary, 0o755)
        keys = program.keys

        def keys_counted(*pressed):
            if pressed == ("alt+f", "p"):
                subprocess.run(["callgrind_control", "-i", "on", str(program.proc.pid)], check=True,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            elif pressed == ("alt+f", "x"):
                subprocess.run(["callgrind_control", "-d", str(program.proc.pid)], check=True,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            keys(*pressed)

        program.keys = keys_counted
        return session

    return factory


def inclusive(dump):
    """Each function's instructions, itself and what it calls, and its
    calls, as callgrind_annotate's caller tree gives them; of the entries
    an inlined function leaves under other files' names, the one called."""
    tree = subprocess.run(["callgrind_annotate", "--tree=caller", "--inclusive=yes", "--threshold=100", dump],
                          capture_output=True, text=True, check=True).stdout
    found = {}
    for block in tree.split("\n\n"):
        lines = block.strip("\n").split("\n")
        own = [line for line in lines if "*  " in line]
        if not own:
            continue
        name = own[0].split("*  ", 1)[1]
        for function in FUNCTIONS + [PLAY_HANDLER]:
            # The outermost of a recursion only ('2 marks the inner ones).
            if function in name and "'" not in name.split(" [")[0]:
                calls = sum(int(n) for line in lines if "  < " in line
                            for n in re.findall(r"\((\d+)x\)", line.replace(",", "")))
                if calls > found.get(function, (0, 0))[1]:
                    found[function] = (int(own[0].split()[0].replace(",", "")), calls)
    return found


def count(app_dir, work, text_path, spoken):
    prefix = os.path.join(tempfile.mkdtemp(prefix="callgrind-", dir=work), "out")
    audio.xsession.Session = under_callgrind(prefix)
    sound = sound_server.SERVERS["pulseaudio"](tempfile.mkdtemp(prefix="server-", dir=work))
    try:
        audio.narrate_on(app_dir, text_path, spoken, work, sound, recorded=False)
    finally:
        sound.stop()
    # The dump asked for at File > Exit, of thread 1, the GUI thread.
    dumps = [name for name in os.listdir(os.path.dirname(prefix)) if name.endswith(".1-01")]
    if len(dumps) != 1:
        sys.exit(f"expected one dump of the GUI thread, found {dumps}")
    dump = os.path.join(os.path.dirname(prefix), dumps[0])
    total = int(re.search(r"^summary: (\d+)$", open(dump).read(), re.M).group(1))
    return total, inclusive(dump)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app-dir", required=True, help="this build's app folder")
    parser.add_argument("--before", required=True, help="the other build's app folder")
    args = parser.parse_args()
    missing = [tool for tool in ("valgrind", "callgrind_control", "callgrind_annotate") if shutil.which(tool) is None]
    missing += audio.xsession.missing_tools() + sound_server.SERVERS["pulseaudio"].missing_tools()
    if missing:
        sys.exit("missing: " + " ".join(missing))
    work = tempfile.mkdtemp(prefix="speak-instructions-")
    text_path, _, spoken = audio.sample_poems(args.app_dir, work)
    print(f"text: {' + '.join(audio.SAMPLES)} ({len(spoken)} syllables); PulseAudio, no recorder on the sink")
    for name, app_dir in (("before", args.before), ("this", args.app_dir)):
        total, functions = count(app_dir, work, text_path, spoken)
        play = functions.get(PLAY_HANDLER, (0, 0))[0]
        print(f"\n{name}: {os.path.realpath(app_dir)}\n  GUI thread {total:,} instructions: "
              f"File > Play's handler {play:,}, the rest {total - play:,}")
        for function in FUNCTIONS:
            cost, calls = functions.get(function, (0, 0))
            print(f"  {function[:-1]}: {calls} calls, {cost / calls if calls else 0:,.0f} a call")
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
