"""Timing a program's window with bench/tools/first_paint, which watches the
top-left 600 x 132 pixels of the screen."""
import os
import subprocess
import time

import xsession


def watch_start(command, env, watcher, server):
    """Seconds from starting command to its window's first change, to its
    settled picture and to the server mapping its window (None: it mapped
    none)."""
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
        return first - started, settled - started, (shown - started if shown != 0 else None)
    finally:
        xsession.stop(watch)
        xsession.stop(proc)
