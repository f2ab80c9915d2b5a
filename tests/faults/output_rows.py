"""Rows for what speak-render writes: OUT and the ticker image under a full
disk or a size limit, stopped by any signal, named as another file, and
standard streams that are closed or full. Run headless."""
import os
import resource
import shutil
import signal
import struct
import subprocess
import time

from faults_support import (TIMEOUT, Row, expect, expect_equal, headless_env, listing, picture, run, speak_folder,
                            write)
from render_rows import OLDER_RENDERING, POEM, long_text, render, writing_into

RENDER_FORMATS = ("wav", "flac", "ogg", "mp3")
ENCODER_WORDS = ("Unspecified internal error", "This is a bug in libsndfile", "Not a valid error number",
                 "System error")
SIGNATURES = {"wav": b"RIFF", "flac": b"fLaC", "ogg": b"OggS", "mp3": None}


def file_size_limit(limit):
    """A preexec_fn that caps the files the program writes at limit bytes."""
    return lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))


def program(app_dir):
    return os.path.join(app_dir, "speak-render")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    expect(head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is a PNG file")
    return struct.unpack(">II", head[16:24])


def no_encoder_words(result, what):
    for words in ENCODER_WORDS:
        expect(words not in result.stderr, f"{what}: the encoder's words: {result.stderr!r}")


# --- Write errors ---------------------------------------------------------------

def write_errors_fail(app_dir, work):
    text = long_text(work, 200_000)
    folder = os.path.join(work, "out")
    os.mkdir(folder)
    for extension in RENDER_FORMATS:
        # Under a file-size limit: OUT existed and stays, nothing is left beside it.
        out = os.path.join(folder, "story." + extension)
        write(out, OLDER_RENDERING)
        before = picture(out)
        result = render(app_dir, work, text, out, preexec_fn=file_size_limit(200_000))
        case = f"{extension} under a 200 kB limit"
        expect_equal(result.returncode, 5, f"{case}: {result.stderr}")
        expect(f"Cannot write {out}: File too large" in result.stderr, f"{case}: {result.stderr!r}")
        no_encoder_words(result, case)
        expect_equal(picture(out), before, f"{case}: OUT")
        expect_equal(listing(folder), [os.path.basename(out)], f"{case}: what is beside OUT")
        os.remove(out)
    # The full device, as a file and as standard output.
    for what, args, stdout in (("the full device", [text, "/dev/full"], None),
                               ("standard output on the full device", [text, "-"], "/dev/full")):
        with open(stdout or os.devnull, "wb") as sink:
            result = subprocess.run([program(app_dir)] + args, env=headless_env(work), cwd=work, stdout=sink,
                                    stderr=subprocess.PIPE, text=True, timeout=TIMEOUT)
        expect_equal(result.returncode, 5, f"{what}: {result.stderr}")
        name = "/dev/full" if stdout is None else "standard output"
        expect(f"Cannot write {name}: No space left on device\n" in result.stderr, f"{what}: {result.stderr!r}")
        no_encoder_words(result, what)


def full_device_every_format(app_dir, work):
    # A name of its own for each format on the full device: a symlink.
    text = long_text(work, 50_000)
    for extension in RENDER_FORMATS:
        out = os.path.join(work, "full." + extension)
        os.symlink("/dev/full", out)
        result = render(app_dir, work, text, out)
        expect_equal(result.returncode, 5, f"{extension}: {result.stderr}")
        expect(f"Cannot write {out}: No space left on device\n" in result.stderr, f"{extension}: {result.stderr!r}")
        no_encoder_words(result, extension)


def empty_texts_make_sound_files(app_dir, work):
    for text, what in (("", "an empty text"), ("plain ascii, nothing spoken", "an all-ASCII text")):
        for extension in RENDER_FORMATS:
            out = os.path.join(work, f"empty.{extension}")
            write(out, OLDER_RENDERING)
            result = run([program(app_dir), "--text", text, out], work)
            expect_equal(result.returncode, 0, f"{what} to {extension}: {result.stderr}")
            with open(out, "rb") as f:
                data = f.read()
            expect(len(data) > 0, f"{what} to {extension}: a file of 0 bytes")
            if SIGNATURES[extension]:
                expect_equal(data[:4], SIGNATURES[extension], f"{what} to {extension}: the file's start")


# --- Nothing left beside OUT ------------------------------------------------------

def any_ending_signal_leaves_nothing(app_dir, work):
    text = long_text(work, 400_000)
    folder = os.path.join(work, "out")
    os.mkdir(folder)
    out = os.path.join(folder, "story.wav")
    stops = (signal.SIGUSR1, signal.SIGUSR2, signal.SIGQUIT, signal.SIGALRM, signal.SIGPIPE, signal.SIGXCPU,
             signal.SIGABRT, signal.SIGKILL, signal.SIGTERM)
    for stop in stops:
        write(out, OLDER_RENDERING, 0o640)
        before = picture(out)
        proc = subprocess.Popen([program(app_dir), text, out], env=headless_env(work), cwd=work,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + TIMEOUT
            while proc.poll() is None and time.monotonic() < deadline and not writing_into(proc.pid, folder):
                time.sleep(0.01)
            expect(proc.poll() is None, f"{stop.name}: the render was still running when stopped")
            proc.send_signal(stop)
            status = proc.wait(timeout=TIMEOUT)
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
        expect_equal(status, -stop, f"{stop.name}: ended by the signal")
        expect_equal(picture(out), before, f"OUT after {stop.name}")
        expect_equal(listing(folder), ["story.wav"], f"what is beside OUT after {stop.name}")


def folder_renamed_mid_render(app_dir, work):
    text = long_text(work, 300_000)
    folder = os.path.join(work, "out")
    moved = os.path.join(work, "moved")
    os.mkdir(folder)
    out = os.path.join(folder, "story.wav")
    write(out, OLDER_RENDERING)
    proc = subprocess.Popen([program(app_dir), text, out], env=headless_env(work), cwd=work,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        deadline = time.monotonic() + TIMEOUT
        while proc.poll() is None and time.monotonic() < deadline and not writing_into(proc.pid, folder):
            time.sleep(0.01)
        expect(proc.poll() is None, "the render was still running when its folder moved")
        os.rename(folder, moved)
        _, err = proc.communicate(timeout=TIMEOUT)
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
    expect_equal(proc.returncode, 0, err)
    expect_equal(listing(moved), ["story.wav"], "the moved folder holds OUT alone")
    with open(os.path.join(moved, "story.wav"), "rb") as f:
        expect(f.read() != OLDER_RENDERING, "OUT holds the new rendering")


def longest_names_fit(app_dir, work):
    folder = os.path.join(work, "out")
    os.mkdir(folder)
    for length in (242, 250, 255):
        name = "a" * (length - 4) + ".wav"
        result = render(app_dir, work, POEM, os.path.join(folder, name))
        expect_equal(result.returncode, 0, f"a {length}-byte name: {result.stderr}")
        expect_equal(listing(folder), [name], f"a {length}-byte name: the folder")
        os.remove(os.path.join(folder, name))


# --- The ticker image -------------------------------------------------------------

def ticker_is_an_output(app_dir, work):
    out = os.path.join(work, "out.wav")
    text = os.path.join(work, "text.GB")
    with open(POEM, "rb") as f:
        write(text, f.read())
    folder = os.path.join(work, "speak")
    speak = speak_folder(app_dir, folder)
    shutil.copy2(os.path.join(app_dir, "song16.fon"), folder)
    # Names that lead to a file the run reads, or to OUT.
    links = {"the text": text, "the dictionary": os.path.join(folder, "speak.GB"),
             "the voice bank": os.path.join(folder, "speak.WAV"), "the glyph font": os.path.join(folder, "song16.fon")}
    for what, target in links.items():
        ticker = os.path.join(work, what.replace(" ", "-") + ".png")
        os.symlink(target, ticker)
        before = picture(target)
        result = run([speak, text, out, "--ticker", ticker], work, cwd=folder)
        expect_equal(result.returncode, 6, f"{what}: {result.stderr}")
        expect(what in result.stderr, f"{what}: {result.stderr!r}")
        expect_equal(picture(target), before, what)
    # OUT itself as the ticker.
    result = run([speak, text, out, "--ticker", out + ".png"], work, cwd=folder)
    expect_equal(result.returncode, 0, result.stderr)
    os.symlink(out, os.path.join(work, "out-link.png"))
    before = picture(out)
    result = run([speak, text, out, "--ticker", os.path.join(work, "out-link.png")], work, cwd=folder)
    expect_equal(result.returncode, 6, f"OUT: {result.stderr}")
    expect_equal(picture(out), before, "OUT")

    # A FIFO is refused at once, not waited on.
    fifo = os.path.join(work, "fifo.png")
    os.mkfifo(fifo)
    result = run([speak, text, out, "--ticker", fifo], work, cwd=folder, timeout=20)
    expect_equal(result.returncode, 6, f"a FIFO: {result.stderr}")

    # Another extension is refused, and nothing is written there.
    jpg = os.path.join(work, "ticker.jpg")
    result = run([speak, text, out, "--ticker", jpg], work, cwd=folder)
    expect_equal(result.returncode, 2, f".jpg: {result.stderr}")
    expect(not os.path.exists(jpg), ".jpg: nothing written")


def ticker_written_whole(app_dir, work):
    text = long_text(work, 20_000)
    out = os.path.join(work, "out.wav")
    ticker = os.path.join(work, "ticker.png")
    result = run([program(app_dir), text, out, "--ticker", ticker], work)
    expect_equal(result.returncode, 0, result.stderr)
    expect_equal(png_size(ticker), (596, 37), "the ticker line's size")
    before = picture(ticker)
    os.remove(out)
    # The sound goes to /dev/null; the image does not fit under the limit:
    # the old image stays.
    limit = os.path.getsize(ticker) // 2
    result = run([program(app_dir), text, "/dev/null", "--ticker", ticker], work, preexec_fn=file_size_limit(limit))
    expect_equal(result.returncode, 6, f"under a {limit}-byte limit: {result.stderr}")
    expect("File too large" in result.stderr, result.stderr)
    expect_equal(picture(ticker), before, "the old image")
    expect_equal([n for n in listing(work) if n != "config"], ["long.GB", "ticker.png"], "nothing beside the image")


# --- Another name for the text ------------------------------------------------------

def out_is_standard_input(app_dir, work):
    text = os.path.join(work, "t.GB")
    with open(POEM, "rb") as f:
        original = f.read()
    for out in ("/dev/stdin", "/proc/self/fd/0", "/dev/fd/0"):
        write(text, original)
        with open(text, "rb") as stdin:
            result = run([program(app_dir), "-", out], work, stdin=stdin)
        expect_equal(result.returncode, 5, f"{out}: {result.stderr}")
        expect("the text" in result.stderr, f"{out}: {result.stderr!r}")
        with open(text, "rb") as f:
            expect(f.read() == original, f"{out}: the text is unchanged")


# --- An existing OUT that is no sound file -------------------------------------------

def out_that_is_no_sound_file(app_dir, work):
    notes = "备忘".encode("gb2312") + b"\r\n"
    cases = (("notes", notes, False, 5), ("Makefile", b"all:\n\tcc speak.c\n", False, 5),
             ("notes", notes, True, 0), ("empty", b"", False, 0),
             ("old.wav", OLDER_RENDERING, False, 0), ("old.mp3", b"ID3\x04\0\0\0\0\0\0", False, 0),
             ("old.flac", b"fLaC\0\0\0\x22", False, 0), ("old.ogg", b"OggS\0\x02", False, 0))
    for name, content, force, status in cases:
        out = os.path.join(work, name)
        write(out, content)
        before = picture(out)
        result = run([program(app_dir), POEM, out] + (["--force"] if force else []), work)
        case = f"{name}{' with --force' if force else ''}"
        expect_equal(result.returncode, status, f"{case}: {result.stderr}")
        if status:
            expect("--force" in result.stderr, f"{case}: says why: {result.stderr!r}")
            expect_equal(picture(out), before, case)
        else:
            expect(picture(out) != before, f"{case}: replaced by the rendering")
        os.remove(out)
    result = render(app_dir, work, POEM, "/dev/null")
    expect_equal(result.returncode, 0, f"/dev/null: {result.stderr}")


# --- Standard streams -----------------------------------------------------------------

def closed_standard_streams(app_dir, work):
    env = headless_env(work)
    speak = program(app_dir)
    shell = (("standard input closed, TEXT -", 'exec "$0" - "$1" <&-', [os.path.join(work, "out.wav")], 3,
              "standard input"),
             ("standard output closed, OUT -", 'exec "$0" "$1" - >&-', [POEM], 5, "standard output"))
    for what, script, args, status, name in shell:
        result = subprocess.run(["/bin/sh", "-c", script, speak] + args, env=env, cwd=work, capture_output=True,
                                text=True, timeout=TIMEOUT)
        expect_equal(result.returncode, status, f"{what}: {result.stderr}")
        expect(name in result.stderr and "closed" in result.stderr, f"{what}: {result.stderr!r}")
    expect(not os.path.exists(os.path.join(work, "out.wav")), "no OUT from a closed standard input")
    # Standard input closed and an ordinary TEXT: the run works as ever.
    out = os.path.join(work, "poem.wav")
    result = subprocess.run(["/bin/sh", "-c", 'exec "$0" "$1" "$2" <&- >&-', speak, POEM, out], env=env, cwd=work,
                            capture_output=True, text=True, timeout=TIMEOUT)
    expect_equal(result.returncode, 0, result.stderr)
    with open(out, "rb") as f:
        expect_equal(f.read(4), b"RIFF", "a wave file, not the toolkit's descriptor")


def full_standard_output(app_dir, work):
    speak = program(app_dir)
    for what, args in (("--help", ["--help"]), ("--version", ["--version"]), ("reading aloud", ["--text", "你好"])):
        with open("/dev/full", "wb") as full:
            result = subprocess.run([speak] + args, env=headless_env(work, SPEAK_SOUND_OUTPUT="silent"), cwd=work,
                                    stdout=full, stderr=subprocess.PIPE, text=True, timeout=TIMEOUT)
        expect(result.returncode != 0, f"{what} to a full device: status {result.returncode}")
        expect("No space left on device" in result.stderr, f"{what}: {result.stderr!r}")
    result = run([speak, "--text", "你\r\n好"], work, env=headless_env(work, SPEAK_SOUND_OUTPUT="silent"))
    expect_equal(result.returncode, 0, result.stderr)
    expect_equal(result.stdout, "你\n好\n", "the printed text")


ROWS = [
    Row("the disk fills or a file-size limit is reached while OUT is written (WAV, FLAC, Ogg, MP3), "
        "or OUT is the full device, as a file or as standard output",
        "a render writes there",
        "status 5 and 'Cannot write OUT: File too large' / 'No space left on device', in the system's words",
        "OUT's old bytes; nothing beside OUT", write_errors_fail),
    Row("OUT in each format is a name for /dev/full", "a render writes there",
        "status 5 and 'No space left on device'", "no encoder's own words", full_device_every_format),
    Row("the text is empty, or all ASCII", "it is rendered as WAV, FLAC, Ogg and MP3",
        "status 0 and a file of that format, never 0 bytes", "the other formats' renderings",
        empty_texts_make_sound_files),
    Row("the render is ended by SIGUSR1, SIGUSR2, SIGQUIT, SIGALRM, SIGPIPE, SIGXCPU, SIGABRT, SIGKILL or SIGTERM",
        "while it writes OUT, which existed", "the run ends by the signal",
        "OUT's bytes and mode; nothing else beside it", any_ending_signal_leaves_nothing),
    Row("OUT's folder is renamed while the render writes", "the render runs on to its end",
        "status 0; OUT in the renamed folder holds the rendering", "nothing else in that folder",
        folder_renamed_mid_render),
    Row("OUT's name is 242, 250 or 255 bytes long", "a render writes it",
        "status 0, no 'File name too long'", "nothing else beside OUT", longest_names_fit),
    Row("--ticker names the text, the dictionary, the voice bank, the font or OUT (through links), a FIFO, "
        "or a .jpg", "a render is asked to save the ticker there",
        "status 6 at once (2 for the extension)", "each file named; nothing written as .jpg", ticker_is_an_output),
    Row("the ticker image cannot be written whole (a file-size limit)", "a render saves it over an older one",
        "status 6, 'File too large'; the image is the 596 x 37 ticker line", "the older image; nothing beside it",
        ticker_written_whole),
    Row("OUT is /dev/stdin, /proc/self/fd/0 or /dev/fd/0 and TEXT is -, standard input being the text",
        "a render runs", "status 5: it is the text", "the text's bytes", out_is_standard_input),
    Row("OUT exists and is no sound file (a second text with no extension, a Makefile)", "a render writes there",
        "status 5 and a line naming --force; with --force, or for an empty file, /dev/null or a sound file, it "
        "is written", "the refused file's bytes", out_that_is_no_sound_file),
    Row("standard input or output is closed", "TEXT - or OUT - is given, or an ordinary TEXT and OUT",
        "- on a closed stream is refused in one line (status 3 or 5); files work as ever",
        "no OUT from a closed input; OUT is a wave file", closed_standard_streams),
    Row("standard output is the full device", "--help, --version, or reading aloud",
        "a status other than 0 and 'No space left on device'",
        "the text printed to a terminal or a pipe: LF line ends, one at the end", full_standard_output),
]
