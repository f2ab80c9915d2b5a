"""When a started program's window is mapped and painted, as
bench/tools/first_paint sees it on the X server."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "tests", "e2e"))
import xsession  # noqa: E402


def paint_times(command, env, watcher, server):
    """Seconds from starting command to its window's first change, to its
    settled picture and to its window being mapped (0 when none was)."""
    watch = subprocess.Popen([watcher, "0", "0", "600", "132", "1000", "20000"], env=server.env(),
                             stdout=subprocess.PIPE, text=True)
    proc = None
    try:
        if watch.stdout.readline().strip() != "ready":
            raise AssertionError("first_paint did not start")
        started = time.monotonic()
        proc = subprocess.Popen(command, env=server.env(**env), cwd=os.path.dirname(command[0]),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        out, _ = watch.communicate(timeout=30)
        first, settled, shown = (float(v) for v in out.split())
        return first - started, settled - started, (shown - started if shown else 0.0)
    finally:
        xsession.stop(watch)
        xsession.stop(proc)
