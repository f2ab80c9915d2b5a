"""A sound server of the test's own, PulseAudio or PipeWire (through
pipewire-pulse), with a null sink, and recordings of what reaches that sink,
sample for sample.

The sink takes the voice bank's own format (8-bit unsigned mono at 11025 Hz;
PipeWire holds it as 32-bit float at the same rate, which carries every 8-bit
value through unchanged), so the recording holds the very bytes the program
played. Every process started here is stopped by its own PID, and every wait
has a deadline.
"""
import os
import shutil
import signal
import subprocess
import time

import xsession

RATE = 11025
SILENCE = 0x80
SINK = "speak_e2e"
# The null sink renders up to 2 s ahead while nobody plays; a recording
# started this long before the sound it is for catches up with real time.
RECORDER_LEAD = 2.5
CLIENT_TOOLS = ["pactl", "parecord"]


class SoundServer:
    """What both servers share: a private home and runtime directory, a
    native-protocol socket, and a null sink in the bank's format as the
    default sink."""

    NAME = ""
    TOOLS = []

    def __init__(self, work_dir):
        self.dir = os.path.join(work_dir, self.NAME)
        home = os.path.join(self.dir, "home")
        self.runtime = os.path.join(self.dir, "runtime")
        self.config = os.path.join(self.dir, "config")
        for directory in (home, self.runtime, self.config):
            os.makedirs(directory, mode=0o700, exist_ok=True)
        self.private_env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=self.runtime, XDG_CONFIG_HOME=self.config,
                                PULSE_SERVER="unix:" + self.socket())
        self.private_env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.log = open(os.path.join(work_dir, self.NAME + ".log"), "wb")
        self.procs = []  # started in order, stopped last first
        try:
            self.start()
            xsession.wait_for(f"{self.NAME} to answer", lambda: self.pactl_ok("info"))
            self.make_sink()
            # PipeWire makes the loaded sink known a moment after the load returns.
            xsession.wait_for("the null sink to be the default", lambda: self.pactl_ok("set-default-sink", SINK))
        except BaseException:
            self.stop()
            raise

    @classmethod
    def missing_tools(cls):
        return [tool for tool in cls.TOOLS + CLIENT_TOOLS if shutil.which(tool) is None]

    def spawn(self, args, **kwargs):
        proc = subprocess.Popen(args, env=self.private_env, stdout=self.log, stderr=subprocess.STDOUT, **kwargs)
        self.procs.append(proc)
        return proc

    def env(self):
        """What a client needs to reach this server and no other; for speak
        also the end of the silent output the tests choose otherwise."""
        return {"PULSE_SERVER": "unix:" + self.socket(), "SPEAK_SOUND_OUTPUT": ""}

    def pids(self):
        """The server's processes, for their CPU time."""
        return [proc.pid for proc in self.procs if proc.poll() is None]

    def check_running(self):
        for proc in self.procs:
            if proc.poll() is not None:
                raise AssertionError(f"{' '.join(proc.args[:1])} ended with {proc.returncode}")

    def pactl_ok(self, *args):
        self.check_running()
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

    def freeze(self):
        """Stops every server process (SIGSTOP): it keeps its sockets and answers nothing."""
        for pid in self.pids():
            os.kill(pid, signal.SIGSTOP)

    def thaw(self):
        for pid in self.pids():
            os.kill(pid, signal.SIGCONT)

    def start_recording(self, path):
        return Recording(self, path)

    def stop(self):
        self.thaw()
        for proc in reversed(self.procs):
            xsession.stop(proc)
        self.log.close()


class PulseAudio(SoundServer):
    """pulseaudio in the foreground with only the modules named here."""

    NAME = "pulseaudio"
    TOOLS = ["pulseaudio"]

    def socket(self):
        return os.path.join(self.dir, "native")

    def start(self):
        # -n: no default configuration; as root it runs as a per-user server all the same.
        self.spawn(["pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--log-target=stderr",
                    f"--load=module-null-sink sink_name={SINK} format=u8 rate={RATE} channels=1",
                    f"--load=module-native-protocol-unix socket={self.socket()} auth-anonymous=1"])

    def make_sink(self):
        pass  # loaded at start


class PipeWire(SoundServer):
    """pipewire, WirePlumber and pipewire-pulse on a private D-Bus session
    bus, the graph running at the bank's rate so nothing is resampled."""

    NAME = "pipewire"
    TOOLS = ["pipewire", "pipewire-pulse", "wireplumber", "dbus-daemon"]

    def socket(self):
        return os.path.join(self.runtime, "pulse", "native")

    def start(self):
        drop_in = os.path.join(self.config, "pipewire", "pipewire.conf.d")
        os.makedirs(drop_in, exist_ok=True)
        with open(os.path.join(drop_in, "rate.conf"), "w") as conf:
            conf.write(f"context.properties = {{ default.clock.rate = {RATE} "
                       f"default.clock.allowed-rates = [ {RATE} ] }}\n")
        bluetooth = os.path.join(self.config, "wireplumber", "bluetooth.lua.d")
        os.makedirs(bluetooth, exist_ok=True)
        with open(os.path.join(bluetooth, "60-no-logind.lua"), "w") as conf:
            conf.write('bluez_monitor.properties["with-logind"] = false\n')
        read_end, write_end = os.pipe()
        try:
            self.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={write_end}"],
                       pass_fds=(write_end,))
            os.close(write_end)
            write_end = None
            address = xsession.read_line(read_end, "dbus-daemon's address")
        finally:
            if write_end is not None:
                os.close(write_end)
            os.close(read_end)
        self.private_env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.spawn(["pipewire"])
        xsession.wait_for("pipewire's socket", lambda: os.path.exists(os.path.join(self.runtime, "pipewire-0")))
        self.spawn(["wireplumber"])
        self.spawn(["pipewire-pulse"])
        xsession.wait_for("pipewire-pulse's socket", lambda: os.path.exists(self.socket()))

    def make_sink(self):
        self.pactl("load-module", "module-null-sink", f"sink_name={SINK}", "format=u8", f"rate={RATE}", "channels=1")


SERVERS = {server.NAME: server for server in (PulseAudio, PipeWire)}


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
