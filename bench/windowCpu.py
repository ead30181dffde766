#!/usr/bin/env python3
"""Share of a core the windowed game takes while a level runs, under a virtual display.

    bench/windowCpu.py --game build/kestawenna [--before OTHER/kestawenna] [--runs 3] [--seconds 10]

Runs level 30 standing still and walking (the right and left arrow keys held in turn through
X's test extension, two steps each way) in an 864 x 432 window on a 1280 x 720 screen and
fullscreen on a 1920 x 1080 screen. CPU is the process's user + system time over `--seconds`,
counted from 3 s after start (start-up and the level's entrance left out), divided by the wall
time: the median of `--runs` runs. With `--before` the same runs of another build follow, and
each figure is given as a ratio against it. Needs Xvfb; walking needs libXtst.
"""
import argparse
import ctypes
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time

LEVEL = 30
WARM_UP = 3.0
SCREENS = {  # name: (screen size, extra game arguments)
    "864x432": ("1280x720", []),
    "1920x1080": ("1920x1080", ["--fullscreen"]),
}


def free_display():
    for n in range(90, 190):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return n
    sys.exit("windowCpu: no free X display number")


class virtualScreen:
    def __init__(self, size):
        self.display = f":{free_display()}"
        self.server = subprocess.Popen(["Xvfb", self.display, "-screen", "0", f"{size}x24", "-nolisten", "tcp"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        socket = f"/tmp/.X11-unix/X{self.display[1:]}"
        for _ in range(100):
            if os.path.exists(socket):
                return
            time.sleep(0.05)
        self.close()
        sys.exit("windowCpu: Xvfb did not start")

    def close(self):
        self.server.terminate()
        self.server.wait()


class keyboard:
    """The arrow keys, pressed through X's test extension, as a player would."""

    def __init__(self, display, width, height):
        x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.x11 = x11
        self.dpy = x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise OSError("cannot open " + display)
        self.right = x11.XKeysymToKeycode(self.dpy, 0xFF53)
        self.left = x11.XKeysymToKeycode(self.dpy, 0xFF51)
        # Keys go to the window under the pointer when no window manager gives focus.
        self.xtst.XTestFakeMotionEvent(self.dpy, 0, width // 2, height // 2, 0)
        x11.XFlush(self.dpy)

    def hold(self, key, seconds):
        self.xtst.XTestFakeKeyEvent(self.dpy, key, 1, 0)
        self.x11.XFlush(self.dpy)
        time.sleep(seconds)
        self.xtst.XTestFakeKeyEvent(self.dpy, key, 0, 0)
        self.x11.XFlush(self.dpy)

    def walk(self, until):
        # A step takes 0.35 s: 0.6 s held is two steps each way, with no rest between.
        while time.monotonic() < until:
            self.hold(self.right, 0.6)
            time.sleep(0.15)
            self.hold(self.left, 0.6)
            time.sleep(0.15)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def one_run(game, screen_name, walking, seconds):
    size, extra = SCREENS[screen_name]
    width, height = (int(v) for v in size.split("x"))
    screen = virtualScreen(size)
    try:
        with tempfile.TemporaryDirectory() as data:
            env = dict(os.environ, DISPLAY=screen.display, SDL_AUDIODRIVER="dummy", XDG_DATA_HOME=data)
            frames = int((WARM_UP + seconds + 2) * 60)
            log = open(os.path.join(data, "log"), "w+")
            proc = subprocess.Popen([game, "--verbose", "--level", str(LEVEL), "--frames", str(frames), *extra],
                                    env=env, stdout=subprocess.DEVNULL, stderr=log)
            try:
                keys = keyboard(screen.display, width, height) if walking else None
                time.sleep(WARM_UP)
                cpu0, t0 = cpu_seconds(proc.pid), time.monotonic()
                if keys:
                    keys.walk(t0 + seconds)
                else:
                    time.sleep(seconds)
                cpu1, t1 = cpu_seconds(proc.pid), time.monotonic()
            finally:
                proc.send_signal(signal.SIGTERM)
                proc.wait(timeout=20)
            log.seek(0)
            # The game's own count of pictures presented tells whether the keys reached it.
            counts = re.search(r"(\d+) steps, (\d+) presents in ([\d.]+) s", log.read())
            rate = int(counts[2]) / float(counts[3]) if counts else float("nan")
            return (cpu1 - cpu0) / (t1 - t0), rate
    finally:
        screen.close()


def can_press_keys():
    try:
        ctypes.CDLL("libXtst.so.6")
        return True
    except OSError:
        print("windowCpu: no libXtst (apt-get install libxtst6): walking runs left out", file=sys.stderr)
        return False


def measure(game, runs, seconds):
    figures = {}
    scenes = (False, True) if can_press_keys() else (False,)
    for screen_name in SCREENS:
        for walking in scenes:
            results = [one_run(game, screen_name, walking, seconds) for _ in range(runs)]
            figures[(screen_name, walking)] = statistics.median(cores for cores, _ in results)
            print(f"  {game}: {screen_name} {'walking' if walking else 'still'}: cores "
                  + ", ".join(f"{cores:.4f}" for cores, _ in results) + "; presents a second "
                  + ", ".join(f"{rate:.1f}" for _, rate in results), file=sys.stderr)
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--before", help="another build of the game to compare with")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=10.0)
    args = parser.parse_args()
    now = measure(args.game, args.runs, args.seconds)
    before = measure(args.before, args.runs, args.seconds) if args.before else None
    print(f"| level {LEVEL} | window | cores (median of {args.runs})" + (" | before | ratio |" if before else " |"))
    print("|---|---|---|" + ("---|---|" if before else ""))
    for (screen_name, walking), cores in now.items():
        row = f"| {'walking' if walking else 'still'} | {screen_name} | {cores:.4f} |"
        if before:
            old = before[(screen_name, walking)]
            row += f" {old:.4f} | {cores / old:.2f} |" if old > 0 else f" {old:.4f} | — |"
        print(row)
    walk_small, walk_large = now.get(("864x432", True), 0), now.get(("1920x1080", True), 0)
    if walk_small > 0:
        print(f"\nwalking at 1920x1080 / walking at 864x432: {walk_large / walk_small:.2f}")


if __name__ == "__main__":
    main()
