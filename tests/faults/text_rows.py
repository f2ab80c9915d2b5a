"""Rows for what speak-render reads: huge and broken texts, the length of a
text's path, where the profile is looked for, a voice bank cut short while
it is read, and a run out of memory. Run headless."""
import os
import pwd
import resource
import shutil
import signal
import subprocess

from faults_support import (TIMEOUT, Row, Skip, expect, expect_equal, headless_env, listing, run, speak_folder,
                            write)
from render_rows import POEM, long_text

HEAD = 1 << 20  # the part of a text that decides its form
QUESTION = "？".encode()


def program(app_dir):
    return os.path.join(app_dir, "speak-render")


def rendering(app_dir, work, text, name):
    out = os.path.join(work, name + ".wav")
    result = run([program(app_dir), text, out], work)
    expect_equal(result.returncode, 0, f"{name}: {result.stderr}")
    with open(out, "rb") as f:
        return f.read()


# --- Huge and broken UTF-8 texts ----------------------------------------------------

def faults_past_the_head(app_dir, work):
    # 月, then a megabyte of one unspoken run, then what follows: read as
    # UTF-8, it is one pause and the syllables of 月 and 好.
    head = "月".encode() + b"a" * HEAD
    cases = (("a stray byte past the head", head + b"\xff" + "好".encode(), head + QUESTION + "好".encode()),
             ("a character cut at the end", head + "好".encode() + b"\xe5\xa5", head + "好".encode() + QUESTION),
             ("a traditional text cut at the end (simplified)", "們".encode() + head + b"\xe5\xa5",
              "們".encode() + head + QUESTION))
    for n, (what, broken, meant) in enumerate(cases):
        broken_path, meant_path = os.path.join(work, f"broken{n}.txt"), os.path.join(work, f"meant{n}.txt")
        write(broken_path, broken)
        write(meant_path, meant)
        expect(rendering(app_dir, work, broken_path, f"broken{n}") == rendering(app_dir, work, meant_path, f"meant{n}"),
               f"{what}: the rendering of the text with ？ in its place")


# --- The path's length --------------------------------------------------------------

def path_limit_in_bytes_made_absolute(app_dir, work):
    # A folder whose absolute path leaves room for exactly the name.
    base = os.path.join(work, "t")
    os.mkdir(base)
    with open(POEM, "rb") as f:
        poem = f.read()

    def text_of(absolute_bytes, chinese):
        stem = "诗" if chinese else "s"
        room = absolute_bytes - len(base.encode()) - 1 - len(".GB")
        expect(room > 3, f"the scratch folder {base} leaves room")
        name = stem * (room // len(stem.encode())) + "x" * (room % len(stem.encode())) + ".GB"
        path = os.path.join(base, name)
        write(path, poem)
        expect_equal(len(path.encode()), absolute_bytes, "the path's bytes")
        return path

    cases = (
        ("79 bytes, typed absolute", 79, False, None, 0),
        ("79 bytes with Chinese characters", 79, True, None, 0),
        ("80 bytes with Chinese characters, under 80 characters", 80, True, None, 3),
        ("79 bytes, typed through .. as more than 80", 79, False, "long", 0),
        ("80 bytes, typed relative as a few", 80, False, "relative", 3),
    )
    out = os.path.join(work, "out.wav")
    for what, absolute_bytes, chinese, spelling, status in cases:
        path = text_of(absolute_bytes, chinese)
        typed, cwd = path, work
        if spelling == "long":
            typed = os.path.join(base, *[os.pardir + "/t"] * 8, os.path.basename(path))
            expect(len(typed) > 80, f"{what}: the typed path is long")
        elif spelling == "relative":
            typed, cwd = os.path.basename(path), base
        result = run([program(app_dir), typed, out], work, cwd=cwd)
        expect_equal(result.returncode, status, f"{what}: {result.stderr}")
        if status:
            expect("Path too long" in result.stderr and "bytes" in result.stderr, f"{what}: {result.stderr!r}")
        os.remove(path)


# --- Where the profile is -----------------------------------------------------------

def profile_where_the_rules_put_it(app_dir, work):
    # The Font setting shows in the ticker: a decoy profile names a font that
    # does not exist, so a ticker that reads it shows the missing-font line.
    decoy = "[Salvoren]\nFont=/nonexistent/decoy.fon\n"
    plain_config = os.path.join(work, "plain")
    os.makedirs(plain_config)
    want = os.path.join(work, "want.png")
    result = run([program(app_dir), POEM, "/dev/null", "--ticker", want], work,
                 env=headless_env(work, XDG_CONFIG_HOME=plain_config))
    expect_equal(result.returncode, 0, result.stderr)
    home = os.path.join(work, "home")
    os.makedirs(home)
    for relative in ("rel/config", ".config"):
        write_profile(os.path.join(work, relative, "salvoren-speak", "speak.INI"), decoy)
    cases = (("a relative XDG_CONFIG_HOME", dict(XDG_CONFIG_HOME="rel/config", HOME=home)),
             ("XDG_CONFIG_HOME .config, relative to the working folder", dict(XDG_CONFIG_HOME=".config", HOME=home)))
    for n, (what, env) in enumerate(cases):
        got = os.path.join(work, f"got{n}.png")
        result = run([program(app_dir), POEM, "/dev/null", "--ticker", got], work, env=headless_env(work, **env))
        expect_equal(result.returncode, 0, f"{what}: {result.stderr}")
        with open(got, "rb") as g, open(want, "rb") as w:
            expect(g.read() == w.read(), f"{what}: the decoy profile in the working folder was read")
    # An empty HOME: the passwd entry's home, never the working folder's
    # .config; only read, and compared only when it holds no profile.
    own = os.path.join(pwd.getpwuid(os.getuid()).pw_dir, ".config", "salvoren-speak", "speak.INI")
    if os.path.exists(own):
        print(f"  (the empty-HOME case is left out: {own} exists)")
        return
    got = os.path.join(work, "got-home.png")
    env = headless_env(work, HOME="")
    env.pop("XDG_CONFIG_HOME")
    result = run([program(app_dir), POEM, "/dev/null", "--ticker", got], work, env=env)
    expect_equal(result.returncode, 0, f"an empty HOME: {result.stderr}")
    with open(got, "rb") as g, open(want, "rb") as w:
        expect(g.read() == w.read(), "an empty HOME: the decoy in the working folder's .config was read")


def write_profile(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write(path, text.encode())


# --- A voice bank cut short ---------------------------------------------------------

def bank_cut_short_while_reading(app_dir, work):
    folder = os.path.join(work, "speak")
    speak = speak_folder(app_dir, folder)
    bank = os.path.join(folder, "speak.WAV")
    text = long_text(work, 3_000)
    proc = subprocess.Popen([speak, text], env=headless_env(work, SPEAK_SOUND_OUTPUT="silent"), cwd=work,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        # Cut once the reading has begun: the first characters are printed.
        first = proc.stdout.read(3)
        expect(len(first) == 3, "the reading began")
        os.truncate(bank, 44 + 3200)
        out, err = proc.communicate(timeout=TIMEOUT)
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
    err = err.decode(errors="replace")
    expect_equal(proc.returncode, 4, f"the status ({err})")
    expect(f"The voice bank ended early: {bank}" in err, err)


# --- Out of memory ----------------------------------------------------------------------

def out_of_memory_ends_the_run(app_dir, work):
    with open(program(app_dir), "rb") as f:
        if b"__asan_init" in f.read():
            raise Skip("the sanitizer build cannot start under an address-space limit")
    text = long_text(work, 100_000)
    folder = os.path.join(work, "out")
    os.mkdir(folder)
    out = os.path.join(folder, "story.wav")
    reported = 0
    # The limit at which the recorder's allocations fail depends on the
    # machine's libraries: a range of them, each bounded by the row's timeout.
    for megabytes in range(86, 132, 4):
        limit = megabytes << 20

        def cap(limit=limit):
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
        try:
            result = run([program(app_dir), text, out], work, preexec_fn=cap, timeout=30)
        except subprocess.TimeoutExpired as hung:
            raise AssertionError(f"{megabytes} MB: the run went on for 30 s; standard error so far: "
                                 f"{tail_of(hung.stderr)}") from None
        seen = f"{megabytes} MB: status {result.returncode}, standard error ending {tail_of(result.stderr)}"
        # The kernel's SIGKILL is the limit's own end; any other signal is a crash.
        expect(result.returncode >= 0 or result.returncode == -signal.SIGKILL, f"a crash: {seen}")
        if result.returncode == 0:
            os.remove(out)
            continue
        expect(result.stderr.strip() != "", f"no message: {seen}")
        if "Internal application error." not in result.stderr:
            continue
        reported += 1
        expect(result.returncode > 0, seen)
        expect("Out of memory: the reading was ended" in result.stderr, seen)
        expect_equal(listing(folder), [], f"{seen}; what is left beside OUT")
    if reported == 0:
        raise Skip("no limit from 86 to 128 MB made an allocation fail inside the reading here")
    shutil.rmtree(folder)


def tail_of(stderr, lines=5):
    if isinstance(stderr, bytes):
        stderr = stderr.decode(errors="replace")
    return repr("\n".join((stderr or "").strip().splitlines()[-lines:]))


ROWS = [
    Row("a UTF-8 text holds a stray byte past its first 1 MiB, or ends in a cut character (also one that is "
        "simplified)", "it is rendered",
        "each fault is a ？, not spoken: the rendering of the text with ？ in its place",
        "the rest of the text is read as UTF-8", faults_past_the_head),
    Row("a text's path is 79 or 80 bytes once made absolute, typed absolute, through .. or relative, with and "
        "without Chinese characters", "a render is asked to read it",
        "79 bytes are read, 80 refused with status 3 'Path too long ... bytes', whatever the spelling",
        "the text", path_limit_in_bytes_made_absolute),
    Row("XDG_CONFIG_HOME is relative, or HOME is empty, with a decoy profile in the working folder",
        "a render reads the Font setting", "the decoy is never read: the ticker is the one with no profile",
        "the decoy profile", profile_where_the_rules_put_it),
    Row("the voice bank is cut short while a text is read aloud", "the reading reaches a syllable past its end",
        "status 4 and 'The voice bank ended early: BANK'", "the characters printed so far",
        bank_cut_short_while_reading),
    Row("memory runs out (an address-space limit) while the recorder writes", "a render runs under the limit",
        "no hang, no crash: each run ends with a message; after 'Internal application error.' with 'Out of "
        "memory: the reading was ended' and a status other than 0",
        "nothing left beside OUT", out_of_memory_ends_the_run),
]
