#!/usr/bin/env python3
"""Takes the pictures in docs/screenshots from headless runs of the game.

    tools/icon/screenshots.py [--game build/kestawenna] [--kwlevels build/kwlevels]
                              [--resources DIR] [--out docs/screenshots] [NAME ...]

Every run is deterministic (fixed seed, scripted input), so the same build gives the same
pictures. A first run dumps the state at every frame; the picture is then taken at a frame
found from that state (moves settled, level won, ...) rather than at a guessed frame number,
so the shots survive changes to timings and levels. Shots are 288 x 144 (aspect 2) scaled up
3 x with nearest-neighbour so that the pixels stay crisp in the README."""

import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
import pngImage  # noqa: E402

repoRoot = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
scale = 3
longRun = 3000

# A fresh player's options, written up front: without "chapter" the front end takes the store
# for a first start and writes its defaults over ours.
baseStore = {"chapter": 0, "music_vol": 100, "fx_vol": 100}

# (theme, level, moves of its shortest solution played before the picture). Levels with many
# kinds of piece on screen; the moves put the sisters somewhere other than their start.
themeLevels = [
    ("caves", 20, 6),
    ("space", 25, 9),
    ("egypt", 30, 8),
    ("water", 81, 6),
    ("spooky", 92, 8),
]


class runner:
    def __init__(self, game, kwlevels, resources, workDir):
        self.game = game
        self.kwlevels = kwlevels
        self.resources = resources
        self.workDir = workDir
        self.solutions = {}

    def levelFile(self, level):
        return os.path.join(self.resources, "Levels", "lv_%03d" % level)

    def hasLevel(self, level):
        return os.path.exists(self.levelFile(level))

    def solution(self, level):
        if level not in self.solutions:
            out = subprocess.run([self.kwlevels, "solve", self.levelFile(level)], check=True,
                                 capture_output=True, text=True).stdout
            moves = [l.split(":", 1)[1].strip() for l in out.splitlines() if l.startswith("solution:")]
            if not moves:
                raise RuntimeError("kwlevels found no solution for level %d" % level)
            self.solutions[level] = moves[0]
        return self.solutions[level]

    def command(self, frames, store, level=None, script=(), play=None, resources=None, extra=()):
        args = [self.game, "--headless", "--seed", "1", "--aspect", "2", "--frames", str(frames),
                "--resources", resources or self.resources, *extra]
        for key, value in {**baseStore, **store}.items():
            args += ["--set", "%s=%d" % (key, value)]
        if level is not None:
            args += ["--level", str(level)]
        if play:
            args += ["--play", play]
        if script:
            path = os.path.join(self.workDir, "script.txt")
            with open(path, "w") as f:
                f.write("".join("%d %s\n" % line for line in sorted(script, key=lambda l: l[0])))
            args += ["--script", path]
        return args

    def states(self, frames, store, **kw):
        """The game state after every frame, from a run with a dump on each."""
        script = list(kw.pop("script", ())) + [(f, "dump") for f in range(frames)]
        dumpPath = os.path.join(self.workDir, "dump.json")
        subprocess.run(self.command(frames, store, script=script, **kw) + ["--dump", dumpPath], check=True)
        with open(dumpPath) as f:
            return [json.loads(line) for line in f][:frames]

    def shoot(self, outPath, frame, store, **kw):
        raw = os.path.join(self.workDir, "shot.png")
        if os.path.exists(raw):
            os.remove(raw)
        subprocess.run(self.command(frame + 1, store, **kw) + ["--screenshot", "%d:%s" % (frame, raw)], check=True)
        pngImage.write(pngImage.scaled(pngImage.read(raw), scale), outPath)


def moving(state):
    return (state["players"], state["animating"], state["grid"], state["rewindIndex"], state["timeScale"],
            state["levelComplete"], state["screen"], state["pauseState"])


def settledFrame(states, margin=30):
    """A frame some way past the last change of play, so that falls and stars have landed."""
    last = 0
    for i in range(1, len(states)):
        if moving(states[i]) != moving(states[i - 1]):
            last = i
    if last + margin >= len(states):
        raise RuntimeError("the run never came to rest")
    return last + margin


def firstFrame(states, test, what):
    for i, s in enumerate(states):
        if test(s):
            return i
    raise RuntimeError("never reached: " + what)


def levelShots(r):
    shots = {}
    for theme, level, moves in themeLevels:
        for style, look in ((0, "8bit"), (1, "16bit")):
            shots["%s-%s" % (theme, look)] = (lambda out, level=level, moves=moves, style=style:
                                              midPlay(r, out, level, moves, {"gfx_style": style}))
    return shots


def midPlay(r, out, level, moves, store):
    if not r.hasLevel(level):
        return "level %d is missing" % level
    play = r.solution(level)[:moves]
    r.shoot(out, settledFrame(r.states(longRun, store, level=level, play=play)), store, level=level, play=play)


def tutorial(r, out, style=1):
    # Level 1 has the first tutorial; it opens once Kesta's entrance pause is over.
    store = {"gfx_style": style}
    states = r.states(600, store, level=1)
    opened = firstFrame(states, lambda s: s["selected"] == "close", "the tutorial")
    r.shoot(out, opened + 20, store, level=1)


def pauseShots(r, level, style=1, suffix=""):
    """The pause menu and the restart dialog: pause once the level is at rest, then walk the
    menu down to the restart icon and press it."""
    store = {"gfx_style": style}

    def atRest():
        play = r.solution(level)[:4]
        rest = settledFrame(r.states(longRun, store, level=level, play=play))
        return play, rest, [(rest, "key pause down"), (rest + 1, "key pause up")]

    # The menu opens on no icon; each press of down selects the next: rewind, restart, quit.
    def down(at):
        return [(at, "key down down"), (at + 1, "key down up")]

    def pauseMenu(out):
        # The selected icon blinks on the real-time clock, lit for the first quarter second of
        # every half second; headless, that clock counts frames, so pick a frame well inside.
        play, rest, pause = atRest()
        script = pause + down(rest + 10)
        lit = rest + 12
        while (lit + 1) % 30 != 7:
            lit += 1
        r.shoot(out, lit, store, level=level, play=play, script=script)

    def restartDialog(out):
        play, rest, pause = atRest()
        script = pause + down(rest + 10) + down(rest + 20) + [(rest + 30, "key fire down"), (rest + 31, "key fire up")]
        states = r.states(rest + 120, store, level=level, play=play, script=script)
        shown = firstFrame(states, lambda s: s["pauseState"] == "restart", "the restart dialog")
        r.shoot(out, shown + 10, store, level=level, play=play, script=script)

    def pauseOptions(out):
        # Past the last icon, the hint, the selection reaches OPTIONS beside the title.
        play, rest, pause = atRest()
        script = pause + [step for i in range(5) for step in down(rest + 10 + 10 * i)]
        script += [(rest + 70, "key fire down"), (rest + 71, "key fire up")]
        r.shoot(out, rest + 90, store, level=level, play=play, script=script)

    def hintArrow(out):
        play, rest, pause = atRest()
        script = [(rest, "key hint down"), (rest + 1, "key hint up")]
        r.shoot(out, rest + 10, store, level=level, play=play, script=script)

    return {"pause-menu" + suffix: pauseMenu, "restart-dialog" + suffix: restartDialog,
            "pause-options" + suffix: pauseOptions, "hint-arrow" + suffix: hintArrow}


def rewinding(r, out, level):
    # Rewinding starts once fire is held for more than half a second; 0.4 s later the level is
    # grey, the lines run and a few moves have gone back.
    store = {"gfx_style": 1}
    play = r.solution(level)[:10]
    rest = settledFrame(r.states(longRun, store, level=level, play=play))
    script = [(rest, "key fire down")]
    states = r.states(rest + 200, store, level=level, play=play, script=script)
    started = firstFrame(states[rest:], lambda s: s["rewinding"], "rewinding")
    r.shoot(out, rest + started + 24, store, level=level, play=play, script=script)


def levelWon(r, out, level):
    store = {"gfx_style": 1}
    play = r.solution(level)
    states = r.states(longRun, store, level=level, play=play)
    won = firstFrame(states, lambda s: s["levelComplete"], "the win")
    # Confetti still flying and the wipe closing in.
    r.shoot(out, won + 90, store, level=level, play=play)


def gameComplete(r, out):
    """Winning level 100 opens the game-complete screen. Its picture does not depend on the
    level, so a one-move stand-in level 100 gets there fast."""
    store = {"gfx_style": 1}
    standIn = os.path.join(r.workDir, "standIn")
    os.makedirs(os.path.join(standIn, "Levels"), exist_ok=True)
    text = os.path.join(r.workDir, "lv_100.txt")
    with open(text, "w") as f:
        f.write("###########\n" * 3 + "###KM######\n" + "###########\n" * 4)
    subprocess.run([r.kwlevels, "convert", text, os.path.join(standIn, "Levels", "lv_100")], check=True,
                   capture_output=True)
    states = r.states(longRun, store, level=100, play="R", resources=standIn)
    # The screen has no front-end name; it is on once the level's scene has gone.
    shown = firstFrame(states, lambda s: s["levelComplete"], "the win")
    shown = firstFrame(states[shown:], lambda s: s["gameState"] == "inactive" and not s["players"],
                       "the game-complete screen") + shown
    r.shoot(out, shown + 240, store, level=100, play="R", resources=standIn)


def frontEnd(r):
    def screen(navs, store, wait=120):
        def take(out):
            script = [(60 + 10 * i, "nav " + n) for i, n in enumerate(navs)]
            r.shoot(out, 60 + 10 * len(navs) + wait, store, script=script)
        return take

    cleared = lambda first, last: {"level_unlock_%03d" % n: 1 for n in range(first, last + 1)}
    # Mid-way through chapter one: seven cleared, the eighth open.
    chapterOne = {"gfx_style": 1, **cleared(1, 7)}
    # Chapters one to four done, chapter five (egypt) a third of the way.
    chapterFive = {"gfx_style": 1, "chapter": 4, **cleared(1, 45), **cleared(46, 50)}
    shots = {
        "main": screen([], {"gfx_style": 1}),
        "level-select": screen(["submit"], chapterOne),
        "level-select-chapter5": screen(["submit"], chapterFive),
        "options": screen(["down", "submit"], {"gfx_style": 1}),
        "keys": screen(["down", "submit", "left", "submit"], {"gfx_style": 1}),
        "credits": screen(["down", "down", "submit"], {"gfx_style": 1}),
        "quit-dialog": screen(["back"], {"gfx_style": 1}),
    }
    # The menus follow the chosen look: the same screens in the 8-bit one.
    eightBit = lambda store: {**store, "gfx_style": 0}
    shots.update({
        "main-8bit": screen([], eightBit({})),
        "level-select-8bit": screen(["submit"], eightBit(chapterOne)),
        "level-select-chapter5-8bit": screen(["submit"], eightBit(chapterFive)),
        "options-8bit": screen(["down", "submit"], eightBit({})),
        "keys-8bit": screen(["down", "submit", "left", "submit"], eightBit({})),
        "quit-dialog-8bit": screen(["back"], eightBit({})),
    })
    return shots


def editorShots(r):
    """The editor with a shipped level opened from the player's levels and proven."""
    def shot(level, theme, store):
        def take(out):
            shelf = os.path.join(r.workDir, "shelf-%d" % level)
            os.makedirs(shelf, exist_ok=True)
            with open(os.path.join(r.resources, "Levels", "src", "lv_%03d.txt" % level)) as f:
                text = f.read()
            with open(os.path.join(shelf, "LEVEL %d.level" % level), "w") as f:
                f.write("theme %s\npar 0\n%s" % (theme, text))
            # MAKE, OPEN, EDIT on the first row, PROVE, its answer's OK, then the cursor moved a little.
            steps = ["nav right", "nav submit", None, "press 259 56", "release", None, "press 193 31", "release",
                     None, "press 259 8", "release"]
            script = [(60 + 10 * i, c) for i, c in enumerate(steps) if c]
            at = 60 + 10 * len(steps) + 100
            script += [(at, "press 144 108"), (at + 1, "release")]
            script += [(at + 10 + 4 * i, "nav " + d) for i, d in enumerate(["down", "down", "right", "right"])]
            r.shoot(out, at + 40, store, script=script, extra=["--my-levels", shelf])
        return take
    return {
        "editor": shot(20, "caves", {"gfx_style": 1}),
        "editor-8bit": shot(45, "space", {"gfx_style": 0}),
    }


def levelPicture(r, level, store):
    """Level N at rest after its entrance, before any tutorial opens: the board a player first sees."""
    states = r.states(240, store, level=level)
    frame = 200
    opened = [i for i, s in enumerate(states) if s["selected"] == "close"]
    if opened:
        frame = min(frame, opened[0] - 25)
    raw = os.path.join(r.workDir, "level.png")
    subprocess.run(r.command(frame + 1, store, level=level) + ["--screenshot", "%d:%s" % (frame, raw)], check=True)
    return states[frame]["levelStyle"], levelArea(pngImage.read(raw), states[frame])


def levelArea(picture, state):
    """The level's 11 columns with one wall column either side, when the view shows the whole
    play field a cell to 16 pixels (the panel has its own shots)."""
    cell = 16
    if state["mapWidth"] * cell != picture.width:
        return picture
    left = (state["levelStartTileX"] - 1) * cell
    out = pngImage.image(13 * cell, picture.height)
    for y in range(picture.height):
        out.rows[y] = picture.rows[y][left:left + out.width]
    return out


def contactSheets(r, out):
    """Every level at its native size, one sheet per theme and look, five levels a row."""
    perRow, gap = 5, 4
    for style, look in ((0, "8bit"), (1, "16bit")):
        byTheme = {}
        for level in range(1, 101):
            if r.hasLevel(level):
                theme, picture = levelPicture(r, level, {"gfx_style": style})
                byTheme.setdefault(theme, []).append(picture)
        for theme, pictures in byTheme.items():
            w, h = pictures[0].width, pictures[0].height
            rows = (len(pictures) + perRow - 1) // perRow
            sheet = pngImage.image(perRow * (w + gap) - gap, rows * (h + gap) - gap, (0, 0, 0, 255))
            for i, picture in enumerate(pictures):
                pngImage.pasted(sheet, picture, (i % perRow) * (w + gap), (i // perRow) * (h + gap))
            pngImage.write(sheet, os.path.join(os.path.dirname(out), "%s-%s-%s.png" % (
                os.path.basename(out)[:-4], theme, look)))


def allShots(r):
    shots = {}
    shots.update(frontEnd(r))
    shots.update(editorShots(r))
    shots.update(levelShots(r))
    shots["tutorial"] = lambda out: tutorial(r, out)
    shots["tutorial-8bit"] = lambda out: tutorial(r, out, 0)
    shots.update(pauseShots(r, 18))
    shots.update(pauseShots(r, 18, 0, "-8bit"))
    shots["rewinding"] = lambda out: rewinding(r, out, 18)
    shots["level-won"] = lambda out: levelWon(r, out, 18)
    shots["game-complete"] = lambda out: gameComplete(r, out)
    # Only on request: a sheet per theme and look of every level.
    shots["contact"] = lambda out: contactSheets(r, out)
    return shots


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", default=os.path.join(repoRoot, "build", "kestawenna"))
    ap.add_argument("--kwlevels", default=None, help="default: beside --game")
    ap.add_argument("--resources", default=repoRoot, help="folder holding Levels/ (default: the repository)")
    ap.add_argument("--out", default=os.path.join(repoRoot, "docs", "screenshots"))
    ap.add_argument("names", nargs="*", help="only these shots")
    a = ap.parse_args()
    kwlevels = a.kwlevels or os.path.join(os.path.dirname(a.game), "kwlevels")
    os.makedirs(a.out, exist_ok=True)
    failed = False
    with tempfile.TemporaryDirectory() as work:
        r = runner(a.game, kwlevels, a.resources, work)
        shots = allShots(r)
        unknown = [n for n in a.names if n not in shots]
        if unknown:
            sys.exit("unknown shots: %s (have: %s)" % (", ".join(unknown), ", ".join(shots)))
        for name in a.names or [n for n in shots if n != "contact"]:
            out = os.path.join(a.out, name + ".png")
            try:
                skipped = shots[name](out)
            except (RuntimeError, subprocess.CalledProcessError) as e:
                print("%s: failed: %s" % (name, e), file=sys.stderr)
                failed = True
                continue
            print("%s: %s" % (name, "skipped, " + skipped if skipped else out))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
