"""A PulseAudio server of the test's own with a null sink, and recordings of
what reaches that sink, sample for sample.

The sink takes the voice bank's own format (8-bit unsigned mono at 11025 Hz),
so nothing is converted on the way and the recording holds the very bytes
the program played. Every process started here is stopped by its own PID,
and every wait has a deadline.
"""
import os
import shutil
import subprocess
import time

import xsession

TOOLS = ["pulseaudio", "pactl", "parecord"]
RATE = 11025
SILENCE = 0x80
SINK = "speak_e2e"
# The null sink renders up to 2 s ahead while nobody plays; a recording
# started this long before the sound it is for catches up with real time.
RECORDER_LEAD = 2.5


def missing_tools():
    return [tool for tool in TOOLS if shutil.which(tool) is None]


class SoundServer:
    """pulseaudio in the foreground, with a private home, runtime directory
    and socket, and a null sink in the bank's format as its default sink."""

    def __init__(self, work_dir):
        self.dir = os.path.join(work_dir, "pulse")
        home = os.path.join(self.dir, "home")
        runtime = os.path.join(self.dir, "runtime")
        for directory in (home, runtime):
            os.makedirs(directory, mode=0o700, exist_ok=True)
        self.socket = os.path.join(self.dir, "native")
        self.private_env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, PULSE_SERVER="unix:" + self.socket)
        self.log = open(os.path.join(work_dir, "pulseaudio.log"), "wb")
        self.proc = subprocess.Popen(
            # -n: no default configuration, only the modules named here; as
            # root it runs as a per-user server all the same.
            ["pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--log-target=stderr",
             f"--load=module-null-sink sink_name={SINK} format=u8 rate={RATE} channels=1",
             f"--load=module-native-protocol-unix socket={self.socket} auth-anonymous=1"],
            env=self.private_env, stdout=self.log, stderr=subprocess.STDOUT)
        try:
            xsession.wait_for("pulseaudio to answer", lambda: self.pactl_ok("info"))
            self.pactl("set-default-sink", SINK)
        except BaseException:
            self.stop()
            raise

    def env(self):
        """What a client needs to reach this server and no other."""
        return {"PULSE_SERVER": "unix:" + self.socket}

    def pactl_ok(self, *args):
        if self.proc.poll() is not None:
            raise AssertionError(f"pulseaudio ended with {self.proc.returncode}")
        return subprocess.run(["pactl", *args], env=self.private_env, capture_output=True,
                              timeout=xsession.STEP_TIMEOUT).returncode == 0

    def pactl(self, *args):
        if not self.pactl_ok(*args):
            raise AssertionError(f"pactl {' '.join(args)} failed")

    def playing(self):
        """Whether some client has a stream open on the server."""
        listed = subprocess.run(["pactl", "list", "short", "sink-inputs"], env=self.private_env, capture_output=True,
                                text=True, timeout=xsession.STEP_TIMEOUT)
        return listed.returncode == 0 and listed.stdout.strip() != ""

    def start_recording(self, path):
        return Recording(self, path)

    def stop(self):
        xsession.stop(self.proc)
        self.log.close()


class Recording:
    """parecord on the sink's monitor into a raw file, with low latency so
    the file follows what is played closely."""

    def __init__(self, server, path):
        self.path = path
        self.proc = subprocess.Popen(
            ["parecord", "--latency-msec=10", "--format=u8", f"--rate={RATE}", "--channels=1", "--raw",
             f"--device={SINK}.monitor", path],
            env=server.private_env, stderr=subprocess.DEVNULL)
        time.sleep(RECORDER_LEAD)
        if self.proc.poll() is not None:
            raise AssertionError("parecord did not start")

    def samples(self):
        with open(self.path, "rb") as recorded:
            return recorded.read()

    def stop(self):
        """Ends the recording; every sample recorded so far."""
        xsession.stop(self.proc)
        return self.samples()


def runs(samples):
    """[value, start, length] for each run of equal samples."""
    found = []
    start = 0
    for i in range(1, len(samples) + 1):
        if i == len(samples) or samples[i] != samples[start]:
            found.append((samples[start], start, i - start))
            start = i
    return found
