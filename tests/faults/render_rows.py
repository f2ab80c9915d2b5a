"""Rows for speak-render's output and voice bank, run headless."""
import os
import signal
import socket
import stat
import struct
import subprocess
import time

from faults_support import (TIMEOUT, Row, as_other_user, expect, expect_equal, headless_env, listing, picture,
                            run, speak_folder, wave_layout, write)

SAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "data", "samples")
POEM = os.path.join(SAMPLES, "jingyesi.GB")
PAUSE_FRAMES = 3308  # 300 ms at the shipped bank's 11025 Hz, rounded up
UNIT_BYTES = 3200
WAVE_HEADER = 44     # a plain PCM wave file's header
# What stood at OUT before: it starts as a wave file does, so it is replaced.
OLDER_RENDERING = b"RIFF\x24\0\0\0WAVE an older rendering"


def render(app_dir, work, text, out, program=None, **kwargs):
    return run([program or os.path.join(app_dir, "speak-render"), text, out], work, **kwargs)


def long_text(work, size=100_000):
    """A text that takes a while to render: about a second per 100 kB."""
    with open(os.path.join(SAMPLES, "loushiming.GB"), "rb") as f:
        poem = f.read()
    path = os.path.join(work, "long.GB")
    write(path, poem * (size // len(poem) + 1))
    return path


def writing_into(pid, folder):
    """Whether the process holds a file in folder (named or not) that holds
    sound already."""
    fds = f"/proc/{pid}/fd"
    try:
        for fd in os.listdir(fds):
            try:
                target = os.readlink(os.path.join(fds, fd))
                if target.startswith(folder + "/") and os.stat(os.path.join(fds, fd)).st_size > 4096:
                    return True
            except OSError:
                continue
    except OSError:
        pass
    return False


def stop_part_way(app_dir, work, text, out, stop_signal, folder=None):
    """Starts a render and stops it once sound is being written into folder
    (or, with no folder to watch, after a second); its status."""
    proc = subprocess.Popen([os.path.join(app_dir, "speak-render"), text, out], env=headless_env(work),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + (TIMEOUT if folder else 1)
        while proc.poll() is None and time.monotonic() < deadline:
            if folder and writing_into(proc.pid, folder):
                break
            time.sleep(0.01)
        expect(proc.poll() is None, "the render was still running when stopped")
        proc.send_signal(stop_signal)
        return proc.wait(timeout=TIMEOUT)
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()


def own_device(work, name, minor):
    """A character device for OUT: a node of our own for the memory device
    minor (3 null, 7 full) when root may make one, so no shared node is at
    stake; else the shared one, which only root could remove."""
    if os.geteuid() == 0:
        path = os.path.join(work, name)
        os.mknod(path, 0o666 | stat.S_IFCHR, os.makedev(1, minor))
        return path
    return "/dev/" + name


# --- OUT that existed before --------------------------------------------------

def stopped_with_out_existing(app_dir, work):
    text = long_text(work)
    folder = os.path.join(work, "out")
    os.mkdir(folder)
    out = os.path.join(folder, "story.wav")
    for stop_signal in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        write(out, OLDER_RENDERING, 0o640)
        before = picture(out)
        status = stop_part_way(app_dir, work, text, out, stop_signal, folder)
        expect_equal(status, -stop_signal, "ended by the signal")
        expect_equal(picture(out), before, f"OUT after {stop_signal.name}")
        expect_equal(listing(folder), ["story.wav"], "what is left beside OUT")


def stopped_with_device_out(app_dir, work):
    device = own_device(work, "null", 3)
    before = picture(device)
    status = stop_part_way(app_dir, work, long_text(work, 10_000_000), device, signal.SIGTERM)
    expect_equal(status, -signal.SIGTERM, "ended by the signal")
    expect_equal(picture(device), before, "the device")


def out_keeps_its_mode(app_dir, work):
    out = os.path.join(work, "story.wav")
    write(out, OLDER_RENDERING, 0o640)
    result = render(app_dir, work, POEM, out)
    expect_equal(result.returncode, 0, result.stderr)
    expect_equal(stat.S_IMODE(os.stat(out).st_mode), 0o640, "OUT's mode")
    with open(out, "rb") as f:
        expect_equal(f.read(4), b"RIFF", "OUT holds the new rendering")
    expect_equal(listing(work), ["story.wav"], "what is left beside OUT")


def out_through_links(app_dir, work):
    os.mkdir(os.path.join(work, "links"))
    target = os.path.join(work, "real.wav")
    os.symlink("../real.wav", os.path.join(work, "links", "last"))
    os.symlink(os.path.join(work, "links", "last"), os.path.join(work, "links", "middle"))
    os.symlink("links/middle", os.path.join(work, "out.wav"))
    links = {n: picture(os.path.join(work, n)) for n in ("out.wav", "links/middle", "links/last")}
    for existed in (False, True):
        if existed:
            write(target, OLDER_RENDERING, 0o600)
        result = render(app_dir, work, POEM, os.path.join(work, "out.wav"))
        expect_equal(result.returncode, 0, result.stderr)
        for name, before in links.items():
            expect_equal(picture(os.path.join(work, name)), before, f"the link {name}")
        with open(target, "rb") as f:
            expect_equal(f.read(4), b"RIFF", "the last target holds the rendering")
        if existed:
            expect_equal(stat.S_IMODE(os.stat(target).st_mode), 0o600, "the target's mode")


# --- OUT that is no regular file ----------------------------------------------

def device_out(app_dir, work):
    device = own_device(work, "null", 3)
    before = picture(device)
    result = render(app_dir, work, POEM, device)
    expect_equal(result.returncode, 0, result.stderr)
    expect_equal(picture(device), before, "the device")
    full = own_device(work, "full", 7)
    before = picture(full)
    result = render(app_dir, work, POEM, full)
    expect_equal(result.returncode, 5, "a full device: " + result.stderr)
    expect_equal(picture(full), before, "the full device")


def fifo_and_socket_out(app_dir, work):
    fifo = os.path.join(work, "fifo")
    os.mkfifo(fifo)
    sock_path = os.path.join(work, "socket")
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    sock.bind(sock_path)
    try:
        for out in (fifo, sock_path):
            before = picture(out)
            # Opening a FIFO no one reads would wait for ever: the timeout is the row's bound.
            result = render(app_dir, work, POEM, out, timeout=20)
            expect_equal(result.returncode, 5, out + ": " + result.stderr)
            expect("Cannot write " + out in result.stderr, result.stderr)
            expect_equal(picture(out), before, out)
    finally:
        sock.close()


def terminal_out(app_dir, work):
    # script(1) gives the program a terminal, which it is told to write to.
    command = f"{os.path.join(app_dir, 'speak-render')} {POEM} /dev/tty; echo status=$?"
    result = run(["script", "-qec", command, "/dev/null"], work)
    expect("status=5" in result.stdout, result.stdout)
    expect("it is a terminal" in result.stdout, result.stdout)


# --- OUT the user may not write -----------------------------------------------

def out_not_writable(app_dir, work):
    folder = os.path.join(work, "locked")
    os.mkdir(folder)
    os.chmod(folder, 0o555)
    result = render(app_dir, work, POEM, os.path.join(folder, "new.wav"), **as_other_user())
    expect_equal(result.returncode, 5, "a folder that takes no file: " + result.stderr)
    expect_equal(listing(folder), [], "the folder")

    open_folder = os.path.join(work, "open")
    os.mkdir(open_folder)
    os.chmod(open_folder, 0o777)
    out = os.path.join(open_folder, "old.wav")
    write(out, OLDER_RENDERING, 0o444)
    before = picture(out)
    result = render(app_dir, work, POEM, out, **as_other_user())
    expect_equal(result.returncode, 5, "a read-only OUT: " + result.stderr)
    expect_equal(picture(out), before, "OUT")
    expect_equal(listing(open_folder), ["old.wav"], "what is beside OUT")


# --- The voice bank's rate ----------------------------------------------------

def bank_at(rate, channels=1, bits=8, float_samples=False, data=bytes(6400)):
    """A writer of a wave file whose header claims rate."""
    def make(path):
        block = channels * bits // 8
        fmt = struct.pack("<HHIIHH", 3 if float_samples else 1, channels, rate, (rate * block) & 0xFFFFFFFF, block,
                          bits)
        body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
        write(path, b"RIFF" + struct.pack("<I", len(body)) + body)
    return make


def bank_rate_outside(app_dir, work):
    for rate, status in ((2_000_000_000, 4), (384_001, 4), (999, 4), (1_000, 0), (384_000, 0)):
        program = speak_folder(app_dir, os.path.join(work, str(rate)), bank_at(rate))
        out = os.path.join(work, f"{rate}.wav")
        started = time.monotonic()
        result = render(app_dir, work, POEM, out, program=program)
        expect_equal(result.returncode, status, f"{rate} Hz: {result.stderr}")
        if status:
            expect("1000 to 384000 Hz" in result.stderr, result.stderr)
            expect(not os.path.exists(out), f"{rate} Hz: no output")
        expect(time.monotonic() - started < 30, f"{rate} Hz took {time.monotonic() - started:.0f} s")


# --- The output's size --------------------------------------------------------

def plain_below_the_bound(app_dir, work):
    out = os.path.join(work, "out.wav")
    result = render(app_dir, work, POEM, out)
    expect_equal(result.returncode, 0, result.stderr)
    with open(out, "rb") as f:
        head = f.read(WAVE_HEADER)
    expect_equal(head[:4] + head[8:16] + head[36:40], b"RIFFWAVEfmt data", "a plain PCM header")
    data_bytes = struct.unpack("<I", head[40:44])[0]
    expect_equal(os.path.getsize(out), WAVE_HEADER + data_bytes, "the file is its header and its sound")


def bound_past_4gb_sound_small(app_dir, work):
    # Each byte could be a pause of 3308 bytes: 1.4 MB of text bounds the
    # sound past 4 GB, yet it is one run of unspoken characters and a syllable.
    text = os.path.join(work, "ascii.GB")
    write(text, b"a" * 1_400_000 + "啊".encode("gb2312"))
    out = os.path.join(work, "out.wav")
    result = render(app_dir, work, text, out)
    expect_equal(result.returncode, 0, result.stderr)
    # The shipped bank is 8-bit mono: a frame is a byte.
    expect_equal(wave_layout(out), ("RIFF", PAUSE_FRAMES + UNIT_BYTES), "a RIFF file: one pause, one syllable")


def quote_in_the_program_folder(app_dir, work):
    plain = speak_folder(app_dir, os.path.join(work, "plain"))
    quoted = speak_folder(app_dir, os.path.join(work, 'say "hi"'))
    outputs = []
    for program in (plain, quoted):
        out = os.path.join(work, f"out{len(outputs)}.wav")
        result = render(app_dir, work, POEM, out, program=program)
        expect_equal(result.returncode, 0, result.stderr)
        with open(out, "rb") as f:
            outputs.append(f.read())
    expect(outputs[0] == outputs[1], "the same rendering from either folder")


def past_4gb(app_dir, work):
    # 384 kHz, 8 channels of 64-bit float: each pause is 7,372,800 bytes, and
    # 600 of them pass 4 GB.
    program = speak_folder(app_dir, os.path.join(work, "wide"), bank_at(384_000, 8, 64, True))
    text = os.path.join(work, "pauses.GB")
    write(text, b"a\xb0\xa1" * 600)
    out = os.path.join(work, "out.wav")
    try:
        result = render(app_dir, work, text, out, program=program, timeout=600)
        expect_equal(result.returncode, 0, result.stderr)
        sound_bytes = 600 * (115_200 + 3200 // 64) * 64
        expect_equal(wave_layout(out), ("RF64", sound_bytes), "an RF64 file counting all the sound")
        expect(os.path.getsize(out) > sound_bytes, "the whole sound is there")
    finally:
        if os.path.exists(out):
            os.remove(out)


# --- Inputs that are no regular files -----------------------------------------

def non_regular_inputs(app_dir, work):
    # Opened as files, a FIFO waits for a writer for ever and /dev/zero never
    # ends: each run must end within the row's timeout, as for a missing file.
    fifo = os.path.join(work, "fifo")
    os.mkfifo(fifo)
    plain = os.path.join(work, "plain.wav")
    expect_equal(render(app_dir, work, POEM, plain).returncode, 0, "the plain rendering")
    with open(plain, "rb") as f:
        sound = f.read()
    for n, special in enumerate((fifo, "/dev/zero")):
        out = os.path.join(work, f"out{n}.wav")
        result = render(app_dir, work, special, out)
        expect_equal(result.returncode, 3, f"{special} as the text: {result.stderr}")
        expect("not a regular file: " + special in result.stderr, result.stderr)

        program = speak_folder(app_dir, os.path.join(work, f"bank{n}"), lambda path: os.symlink(special, path))
        result = render(app_dir, work, POEM, out, program=program)
        expect_equal(result.returncode, 4, f"{special} as the voice bank: {result.stderr}")
        expect("not a regular file: " in result.stderr, result.stderr)

        # The font is missing: the ticker says so, and the sound is the same.
        folder = os.path.join(work, f"font{n}")
        program = speak_folder(app_dir, folder)
        os.symlink(special, os.path.join(folder, "song16.fon"))
        result = render(app_dir, work, POEM, out, program=program)
        expect_equal(result.returncode, 0, f"{special} as the font: {result.stderr}")
        with open(out, "rb") as f:
            expect(f.read() == sound, f"{special} as the font: the sound of the plain rendering")

        # No profile: the default font; and the profile is not written over.
        config = os.path.join(work, f"config{n}", "salvoren-speak")
        os.makedirs(config)
        os.symlink(special, os.path.join(config, "speak.INI"))
        result = run([os.path.join(app_dir, "speak-render"), POEM, out], work,
                     env=headless_env(work, XDG_CONFIG_HOME=os.path.dirname(config)))
        expect_equal(result.returncode, 0, f"{special} as the profile: {result.stderr}")
        with open(out, "rb") as f:
            expect(f.read() == sound, f"{special} as the profile: the sound of the plain rendering")
        expect_equal(os.readlink(os.path.join(config, "speak.INI")), special, "the profile's link")
    expect(stat.S_ISFIFO(os.lstat(fifo).st_mode), "the FIFO is still one")

ROWS = [
    Row("OUT existed", "the render is stopped by SIGTERM, SIGINT or SIGHUP while it writes",
        "the run ends by the signal and its unfinished sound is removed",
        "OUT's bytes and mode; nothing else beside it", stopped_with_out_existing),
    Row("OUT is a character device", "the render is stopped by SIGTERM while it writes to it",
        "the run ends by the signal", "the device node", stopped_with_device_out),
    Row("OUT existed with mode 0640", "a render runs to its end",
        "OUT holds the new rendering", "OUT's mode; no file left beside it", out_keeps_its_mode),
    Row("OUT is a chain of three symlinks", "a render runs, with and without a file at the chain's end",
        "the file at the end holds the rendering", "every link; the end's mode", out_through_links),
    Row("OUT is /dev/null or /dev/full", "a render writes to it",
        "status 0 for the null device, 5 for the full one", "both device nodes", device_out),
    Row("OUT is a FIFO or a socket", "a render is asked to write there",
        "status 5 at once, no wait for a reader", "the FIFO and the socket", fifo_and_socket_out),
    Row("OUT is a terminal", "a render is asked to write to /dev/tty",
        "status 5: it is a terminal", "the terminal shows no sound", terminal_out),
    Row("OUT the user may not write", "its folder is read-only, or OUT itself is",
        "status 5", "the folder's files and OUT's bytes and mode", out_not_writable),
    Row("a voice bank's header claims 2,000,000,000 Hz (or 999, or 384,001)", "a render uses it",
        "status 4 at once, refused as any bad wave file; 1,000 and 384,000 Hz render",
        "no output is made", bank_rate_outside),
    Row("nothing: a small text", "a render runs",
        "a plain PCM wave file: a 44-byte header, then the sound", "the format of today's renderings",
        plain_below_the_bound),
    Row("a text whose bound passes 4 GB yet whose sound is small", "a render runs",
        "a RIFF wave file holding its one pause and syllable", "the plain format for what fits", bound_past_4gb_sound_small),
    Row("a FIFO or /dev/zero is the text, the voice bank, the glyph font or the profile",
        "a render reads it",
        "no wait and no endless read: status 3 for the text, 4 for the bank, both 'not a regular file'; "
        "a missing font or profile otherwise",
        "the FIFO; the profile's link; the sound of a plain rendering", non_regular_inputs),
    Row("the program's folder name holds a double quote", "a render opens the voice bank beside it",
        "it renders", "the rendering is the one from a plain folder", quote_in_the_program_folder),
]

LARGE_ROWS = [
    Row("a rendering passes 4 GB", "600 pauses of a 384 kHz, 8-channel, 64-bit bank",
        "status 0 and an RF64 file counting every frame", "no output is left afterwards", past_4gb),
]
