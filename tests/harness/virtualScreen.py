"""An X server of its own for the windowed checks: Xvfb on a free display number."""

import contextlib
import os
import subprocess
import time


def free_display(first):
    for n in range(first, first + 100):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return f":{n}"
    raise RuntimeError(f"no free X display number from :{first}")


@contextlib.contextmanager
def virtual_screen(width, height, first):
    """The display name of an Xvfb of that size, running for the with block; two checks that run at
    once start from different numbers."""
    display = free_display(first)
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{display[1:]}"):
                break
            time.sleep(0.05)
        else:
            raise RuntimeError("Xvfb did not start")
        yield display
    finally:
        server.terminate()
        server.wait()
