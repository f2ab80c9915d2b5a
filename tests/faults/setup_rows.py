"""Rows for the set-up commands and the launchers, run headless."""
import os
import shutil

from faults_support import Row, Skip, expect, expect_equal, headless_env, run

TOP = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir))
LAUNCHER = os.path.join(TOP, "packaging", "salvoren-speak")
UNINSTALL = os.path.join(TOP, "packaging", "uninstall.cmake")


def one_line(result, what, text):
    lines = result.stderr.splitlines()
    expect_equal(result.returncode, 1, f"{what}'s status ({result.stderr})")
    expect_equal(len(lines), 1, f"{what} says one line")
    expect(text in lines[0], f"{what}: {lines[0]!r}")
    expect("Reinstalling" not in result.stderr + result.stdout, f"{what} reached the toolkit")


def build_dir_picture():
    cache = os.path.join(TOP, "build", "CMakeCache.txt")
    return os.stat(cache).st_mtime_ns if os.path.exists(cache) else None


def no_display(app_dir, work):
    before = build_dir_picture()
    # A copy of the launcher's installed layout: PREFIX/bin beside PREFIX/lib/salvoren-speak.
    os.makedirs(os.path.join(work, "prefix", "bin"))
    os.makedirs(os.path.join(work, "prefix", "lib"))
    shutil.copy2(LAUNCHER, os.path.join(work, "prefix", "bin"))
    os.symlink(app_dir, os.path.join(work, "prefix", "lib", "salvoren-speak"))
    env = headless_env(work)
    env.pop("SUDO_USER", None)
    for what, command in (("scripts/run.sh", [os.path.join(TOP, "scripts", "run.sh")]),
                          ("speak", [os.path.join(app_dir, "speak")]),
                          ("salvoren-speak", [os.path.join(work, "prefix", "bin", "salvoren-speak")])):
        one_line(run(command, work, env=env), what, "no display")
    expect_equal(build_dir_picture(), before, "build/ (nothing was configured or built)")
    result = run([os.path.join(app_dir, "speak-render"), os.path.join(TOP, "data", "samples", "jingyesi.GB"),
                  os.path.join(work, "out.wav")], work, env=env)
    expect_equal(result.returncode, 0, "speak-render with no display: " + result.stderr)


def through_sudo(app_dir, work):
    if os.geteuid() != 0:
        raise Skip("only root can stand for a run through sudo")
    owner = __import__("pwd").getpwuid(os.stat(TOP).st_uid).pw_name
    before = build_dir_picture()
    for script in ("run.sh", "test.sh"):
        env = headless_env(work, SUDO_USER=owner, DISPLAY=":0")
        one_line(run([os.path.join(TOP, "scripts", script)], work, env=env), script, "without sudo")
    # A root login is no run through sudo: run.sh goes on to look for a display.
    env = headless_env(work)
    env.pop("SUDO_USER", None)
    one_line(run([os.path.join(TOP, "scripts", "run.sh")], work, env=env), "run.sh as root", "no display")
    expect_equal(build_dir_picture(), before, "build/")


def uninstall(work, prefix, lines):
    """The uninstall of a manifest of lines, for an install recorded under
    prefix."""
    manifest = os.path.join(work, "install_manifest.txt")
    record = os.path.join(work, "install_prefix.txt")
    write_text(manifest, "".join(line + "\n" for line in lines))
    write_text(record, prefix + "\n")
    return run(["cmake", f"-DMANIFEST={manifest}", f"-DPREFIX_RECORD={record}",
                "-DPROGRAM_DIR=lib/salvoren-speak", "-P", UNINSTALL], work)


def write_text(path, text):
    with open(path, "w") as f:
        f.write(text)


def uninstall_stays_in_its_prefix(app_dir, work):
    del app_dir
    prefix = os.path.join(work, "prefix")
    program = os.path.join(prefix, "lib", "salvoren-speak")
    os.makedirs(program)
    os.makedirs(os.path.join(prefix, "bin"))
    outside = os.path.join(work, "outside")
    os.makedirs(os.path.join(outside, "bin"))
    decoy = os.path.join(outside, "decoy")
    write_text(decoy, "not installed")
    write_text(os.path.join(outside, "bin", "speak"), "not installed")
    os.symlink(outside, os.path.join(prefix, "share"))  # a symlinked folder leading out
    installed = os.path.join(program, "speak")
    cases = (
        ("a line outside the prefix", decoy),
        ("a line reaching out through ..", os.path.join(prefix, "..", "outside", "decoy")),
        ("a line through a symlinked folder", os.path.join(prefix, "share", "decoy")),
        ("a line through .. into a symlinked folder", os.path.join(program, "..", "..", "share", "bin", "speak")),
    )
    for case, line in cases:
        write_text(installed, "installed")
        result = uninstall(work, prefix, [installed, line])
        expect(result.returncode != 0, f"{case}: refused ({result.stdout}{result.stderr})")
        expect(line in result.stderr, f"{case}: the line is named: {result.stderr}")
        expect_equal(open(decoy).read(), "not installed", f"{case}: the decoy")
        expect_equal(open(os.path.join(outside, "bin", "speak")).read(), "not installed", f"{case}: the other decoy")
        expect(os.path.exists(installed), f"{case}: nothing is removed once a line is refused")

    # A symlink the install left that leads out is removed itself.
    link = os.path.join(prefix, "bin", "salvoren-speak")
    os.symlink(decoy, link)
    result = uninstall(work, prefix, [installed, link])
    expect_equal(result.returncode, 0, result.stderr)
    expect(not os.path.lexists(link), "the link is removed")
    expect_equal(open(decoy).read(), "not installed", "the link's target")
    expect(not os.path.exists(program), "the program's folder, emptied, is removed")


ROWS = [
    Row("no display (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM)",
        "scripts/run.sh, speak and the salvoren-speak launcher are started",
        "each says so in one line and ends with status 1 before building or starting the toolkit",
        "build/; speak-render still renders", no_display),
    Row("a run through sudo in a checkout its user owns", "SUDO_USER names the checkout's owner, as root",
        "scripts/run.sh and scripts/test.sh refuse in one line, status 1; a root login is not refused",
        "build/", through_sudo),
    Row("the install manifest names files outside the install's prefix (directly, through .. or a symlinked "
        "folder), or a symlink leading out", "the uninstall runs on it",
        "it refuses before removing anything, naming each line outside; a symlink is removed itself",
        "every file outside the prefix, the files a refused run would have removed", uninstall_stays_in_its_prefix),
]
