#!/usr/bin/env python3
"""F11 switches the window to and from fullscreen, with no window manager.

    tests/app/windowFullscreen.py --game build/kestawenna

Runs the game in a window on a virtual 1280 x 720 screen that has no window manager, presses
F11 through X's test extension, and reads the top-level windows' geometry from the X server:
started windowed, after the first press one of them covers the screen and after the second the
window is back at its own size and place; started with --fullscreen, the first press leaves a
window smaller than the screen and the second covers it again. Needs Xvfb and libXtst. Exit status 0 when it behaves, 1 when it does not,
2 when the check cannot run.
"""
import argparse
import ctypes
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from virtualScreen import virtual_screen  # noqa: E402

WIDTH, HEIGHT = 1280, 720
F11 = 0xFFC8


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class server:
    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        x = self.x11
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.dpy = x.XOpenDisplay(display.encode())
        if not self.dpy:
            raise OSError("cannot open " + display)

    def press(self, keysym):
        # Keys go to the window under the pointer when no window manager gives focus.
        self.xtst.XTestFakeMotionEvent(self.dpy, 0, WIDTH // 2, HEIGHT // 2, 0)
        code = self.x11.XKeysymToKeycode(self.dpy, keysym)
        for down in (1, 0):
            self.xtst.XTestFakeKeyEvent(self.dpy, code, down, 0)
            self.x11.XFlush(self.dpy)
            time.sleep(0.1)

    def shown_windows(self):
        """(x, y, width, height) of every mapped top-level window."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        x = self.x11
        if not x.XQueryTree(self.dpy, x.XDefaultRootWindow(self.dpy), ctypes.byref(root), ctypes.byref(parent),
                            ctypes.byref(children), ctypes.byref(count)):
            return []
        found = []
        for i in range(count.value):
            a = XWindowAttributes()
            if x.XGetWindowAttributes(self.dpy, children[i], ctypes.byref(a)) and a.map_state == 2:
                found.append((a.x, a.y, a.width, a.height))
        if children:
            x.XFree(children)
        return found

    def close(self):
        self.x11.XCloseDisplay(self.dpy)



def covers(windows):
    return (0, 0, WIDTH, HEIGHT) in windows


def check(x, fullscreen):
    time.sleep(2.0)  # start-up
    before = x.shown_windows()
    if not before or covers(before) != fullscreen:
        return f"at the start the windows are {before}"
    x.press(F11)
    time.sleep(1.0)  # a moment for a switch that has no effect, and the fallback
    switched = x.shown_windows()
    if not switched or covers(switched) == fullscreen:
        return f"after F11 the windows are {switched}"
    x.press(F11)
    time.sleep(1.0)
    after = x.shown_windows()
    if (after != before) if not fullscreen else not covers(after):
        return f"after F11 again the windows are {after}, not {before} as at the start"
    return ""


def one_run(game, display, fullscreen):
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", XDG_DATA_HOME=work)
        window = subprocess.Popen([game, "--frames", "420"] + (["--fullscreen"] if fullscreen else []), cwd=work,
                                  env=env)
        x = server(display)
        try:
            problem = check(x, fullscreen)
        finally:
            x.close()
        if window.wait(timeout=60) != 0:
            return "the windowed run failed"
    return f"started {'fullscreen' if fullscreen else 'windowed'}: {problem}" if problem else ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    game = os.path.abspath(parser.parse_args().game)
    with virtual_screen(WIDTH, HEIGHT, 300) as display:
        problems = [p for p in (one_run(game, display, full) for full in (False, True)) if p]
        for problem in problems:
            print(f"windowFullscreen: {problem}", file=sys.stderr)
        if problems:
            return 1
        print("windowFullscreen: F11 switches to fullscreen and back, started windowed or fullscreen")
        return 0


if __name__ == "__main__":
    sys.exit(main())
