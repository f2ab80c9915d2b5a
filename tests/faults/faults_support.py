"""What the fault table's rows share: running a program headless, as
another user where a row needs one, and pictures of files to compare."""
import os
import shutil
import stat
import struct
import subprocess

TIMEOUT = 60  # seconds for any one run; a row that hangs fails
NOBODY = 65534


class Row:
    """One fault: what is broken, how, what must happen, what must stay."""

    def __init__(self, broken, how, must, unchanged, check):
        self.broken, self.how, self.must, self.unchanged, self.check = broken, how, must, unchanged, check


class Skip(Exception):
    """A row that cannot be set up on this machine; says why."""


def headless_env(work, **extra):
    """No display, no toolkit platform, a configuration folder of its own."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env["XDG_CONFIG_HOME"] = os.path.join(work, "config")
    env.update(extra)
    return env


def as_other_user():
    """subprocess arguments that run a program as a user whom the
    permission bits bind: nobody when we are root, else ourselves."""
    if os.geteuid() == 0:
        return dict(user=NOBODY, group=NOBODY, extra_groups=[])
    return {}


def run(args, work, timeout=TIMEOUT, **kwargs):
    env = kwargs.pop("env", None) or headless_env(work)
    return subprocess.run(args, env=env, cwd=kwargs.pop("cwd", work), capture_output=True, text=True,
                          errors="replace", timeout=timeout, **kwargs)


def speak_folder(app_dir, folder, bank=None):
    """A copy of speak-render with the shipped dictionary and the given voice
    bank (the shipped one if None) in folder; the copy's path."""
    os.makedirs(folder, exist_ok=True)
    os.chmod(folder, 0o755)
    for name in ("speak-render", "speak.GB") + (("speak.WAV",) if bank is None else ()):
        shutil.copy2(os.path.join(app_dir, name), folder)
    if bank is not None:
        bank(os.path.join(folder, "speak.WAV"))
    return os.path.join(folder, "speak-render")


def picture(path):
    """What a row compares before and after: kind, mode, device number,
    link target and bytes, without following a last link."""
    info = os.lstat(path)
    kind = stat.S_IFMT(info.st_mode)
    content = None
    if stat.S_ISREG(info.st_mode):
        with open(path, "rb") as f:
            content = f.read()
    link = os.readlink(path) if stat.S_ISLNK(info.st_mode) else None
    return (kind, stat.S_IMODE(info.st_mode), info.st_rdev, link, content)


def listing(folder):
    return sorted(os.listdir(folder))


def write(path, data, mode=None):
    with open(path, "wb") as f:
        f.write(data)
    if mode is not None:
        os.chmod(path, mode)


def wave_layout(path):
    """(container, bytes of sound data) from a RIFF or RF64 wave file's
    chunks; RF64 counts its sound in the ds64 chunk."""
    with open(path, "rb") as f:
        container = f.read(4).decode("latin-1")
        f.read(4)
        if f.read(4) != b"WAVE":
            raise AssertionError(f"{path} is no wave file")
        large_data = None
        while True:
            header = f.read(8)
            if len(header) < 8:
                raise AssertionError(f"{path} has no data chunk")
            chunk, size = header[:4], struct.unpack("<I", header[4:])[0]
            if chunk == b"ds64":
                body = f.read(size)
                large_data = struct.unpack("<Q", body[8:16])[0]
                continue
            if chunk == b"data":
                return container, large_data if size == 0xFFFFFFFF else size
            f.seek(size + (size & 1), os.SEEK_CUR)


def expect(condition, what):
    if not condition:
        raise AssertionError(what)


def expect_equal(got, want, what):
    if got != want:
        raise AssertionError(f"{what}: got {got!r}, want {want!r}")
