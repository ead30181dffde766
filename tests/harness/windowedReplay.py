#!/usr/bin/env python3
"""A windowed session, recorded, replays headless to the same state.

    tests/harness/windowedReplay.py --game build/kestawenna

Runs level 1 in an 864 x 432 window (aspect 2, the headless default) on a virtual 1280 x 720
screen with `--record` and `--dump`, while X's test extension clicks into the window, closes
the tutorial with Enter and walks with the arrow keys and WASD; then replays the recording with
`--headless --script` and compares the two final dump lines byte for byte. Needs Xvfb and
libXtst. Exit status 0 when they match, 1 when they differ, 2 when the check cannot run.
"""
import argparse
import ctypes
import os
import subprocess
import sys
import tempfile
import time

from virtualScreen import virtual_screen

WIDTH, HEIGHT = 1280, 720
STEPS = 900  # 15 s at 60 Hz: time for every key below and for the last step to come to rest



class fakeInput:
    """Keys and the mouse through X's test extension."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise OSError("cannot open " + display)

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.dpy, 0, x, y, 0)
        self.x11.XFlush(self.dpy)

    def click(self, seconds=0.1):
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 1, 0)
        self.x11.XFlush(self.dpy)
        time.sleep(seconds)
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 0, 0)
        self.x11.XFlush(self.dpy)

    def key(self, keysym, seconds):
        code = self.x11.XKeysymToKeycode(self.dpy, keysym)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        self.x11.XFlush(self.dpy)
        time.sleep(seconds)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        self.x11.XFlush(self.dpy)

    def close(self):
        self.x11.XCloseDisplay(self.dpy)


RETURN, LEFT, RIGHT, KEY_D, KEY_A = 0xFF0D, 0xFF51, 0xFF53, 0x64, 0x61


def play(display):
    x = fakeInput(display)
    try:
        # Keys go to the window under the pointer when no window manager gives focus.
        x.move(WIDTH // 2, HEIGHT // 2)
        time.sleep(3.0)  # start-up and both entrances
        x.click()  # a press on the play field, away from any button
        time.sleep(0.3)
        x.key(RETURN, 0.1)  # closes the tutorial
        time.sleep(0.5)
        for keysym, held in ((RIGHT, 0.6), (LEFT, 0.3), (KEY_D, 0.4), (KEY_A, 0.2), (LEFT, 0.5)):
            x.key(keysym, held)
            time.sleep(0.4)
        x.move(WIDTH // 2 + 40, HEIGHT // 2 + 20)
        x.click(0.05)
    finally:
        x.close()


def recorded_steps(inputs):
    last = inputs[-1].split()
    return int(last[0]) if last[1] == "quit" else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    game = os.path.abspath(parser.parse_args().game)
    with virtual_screen(WIDTH, HEIGHT, 200) as display:
        with tempfile.TemporaryDirectory() as work:
            env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", XDG_DATA_HOME=work)
            window = subprocess.Popen([game, "--seed", "5", "--level", "1", "--frames", str(STEPS),
                                       "--record", "rec.txt", "--dump", "window.json"], cwd=work, env=env)
            play(display)
            if window.wait(timeout=120) != 0:
                print("windowedReplay: the windowed run failed", file=sys.stderr)
                return 2
            replay = subprocess.run([game, "--headless", "--seed", "5", "--level", "1", "--script", "rec.txt",
                                     "--dump", "replay.json"], cwd=work)
            if replay.returncode != 0:
                print("windowedReplay: the replay failed", file=sys.stderr)
                return 2
            recorded = open(os.path.join(work, "rec.txt")).read()
            window_state = open(os.path.join(work, "window.json"), "rb").read()
            replay_state = open(os.path.join(work, "replay.json"), "rb").read()
            inputs = [l for l in recorded.splitlines() if l and not l.startswith("#")]
            print(f"windowedReplay: {len(inputs)} recorded lines")
            kinds = {l.split()[1] for l in inputs}
            missing = {"rawkey", "pointer"} - kinds
            if missing:
                print(f"windowedReplay: no {' or '.join(sorted(missing))} input reached the game", file=sys.stderr)
                print(recorded, file=sys.stderr)
                return 2
            if window_state != replay_state:
                print("windowedReplay: the replay ends in another state", file=sys.stderr)
                print("window: " + window_state.decode(), file=sys.stderr)
                print("replay: " + replay_state.decode(), file=sys.stderr)
                print(recorded, file=sys.stderr)
                return 1
            # Against a run with no input at all: the session must have changed the level.
            still = subprocess.run([game, "--headless", "--seed", "5", "--level", "1", "--frames",
                                    str(recorded_steps(inputs)), "--dump", "-"], cwd=work, capture_output=True)
            if still.stdout == replay_state:
                print("windowedReplay: the recorded input changed nothing", file=sys.stderr)
                print(recorded, file=sys.stderr)
                return 2
            print("windowedReplay: same final state")
            return 0


if __name__ == "__main__":
    sys.exit(main())
