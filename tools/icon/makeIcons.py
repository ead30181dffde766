#!/usr/bin/env python3
"""Makes the application icons data/icons/<N>x<N>/apps/kestawenna.png from the game's own
32 x 32 sprite `appIcon`, so the icon on the desktop, in the web manifest and in the game
are one picture.

    tools/icon/makeIcons.py [--sprites src/content/art/frontend.sprites] [--out data/icons]

Pixel art only scales cleanly by whole factors: 32 is the sprite itself, 64, 128 and 256
repeat each pixel, 16 keeps one pixel of every 2 x 2 block, and 48 (1.5 x, which no whole
factor reaches) is the 32 pixel icon centred on a transparent 48 pixel square."""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
import pngImage  # noqa: E402

repoRoot = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
spriteName = "appIcon"
sizes = (16, 32, 48, 64, 128, 256)


def parseColour(text, where):
    digits = text[1:] if text.startswith("#") else ""
    if len(digits) in (3, 4):
        values = [int(c, 16) * 17 for c in digits]
    elif len(digits) in (6, 8):
        values = [int(digits[i:i + 2], 16) for i in range(0, len(digits), 2)]
    else:
        raise ValueError("%s: colour %r is not #RGB, #RGBA, #RRGGBB or #RRGGBBAA" % (where, text))
    return tuple(values + [255] * (4 - len(values)))


def loadSprite(path, name):
    """The named sprite of a sprite source: `palette NAME` blocks of `key #colour` lines ended
    by `end`, and `sprite NAME PALETTE WxH` followed by H rows of keys ('.' is transparent)."""
    palettes = {}
    lines = open(path, encoding="utf-8").read().splitlines()
    i = 0
    while i < len(lines):
        words = lines[i].split()
        i += 1
        if len(words) == 2 and words[0] == "palette":
            keys = palettes.setdefault(words[1], {})
            while i < len(lines) and lines[i].strip() != "end":
                entry = lines[i].split()
                if entry and not entry[0].startswith("#"):
                    keys[entry[0]] = parseColour(entry[1], "%s:%d" % (path, i + 1))
                i += 1
        elif len(words) == 4 and words[0] == "sprite" and words[1] == name:
            if words[2] not in palettes:
                raise ValueError("%s:%d: sprite %s uses palette %s, not defined above it" % (path, i, name, words[2]))
            keys = palettes[words[2]]
            width, height = (int(n) for n in words[3].split("x"))
            img = pngImage.image(width, height)
            for y in range(height):
                row = lines[i + y]
                if len(row) != width:
                    raise ValueError("%s:%d: row of %s is %d wide, not %d" % (path, i + y + 1, name, len(row), width))
                for x, key in enumerate(row):
                    if key != ".":
                        if key not in keys:
                            raise ValueError("%s:%d: key %r is not in palette %s" % (path, i + y + 1, key, words[2]))
                        img.put(x, y, keys[key])
            return img
    raise ValueError("%s: no sprite %s" % (path, name))


def iconAt(icon, size):
    if size == 48:
        return pngImage.pasted(pngImage.image(48, 48), icon, 8, 8)
    if size < icon.width:
        # The odd pixel of each block: it keeps both lower points of the star and turns the
        # frame's highlight and outline into a bevel, light top left and dark bottom right.
        return pngImage.sampled(icon, icon.width // size, 1, 1)
    return pngImage.scaled(icon, size // icon.width)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sprites", default=os.path.join(repoRoot, "src", "content", "art", "frontend.sprites"))
    ap.add_argument("--out", default=os.path.join(repoRoot, "data", "icons"))
    a = ap.parse_args()
    icon = loadSprite(a.sprites, spriteName)
    if (icon.width, icon.height) != (32, 32):
        sys.exit("%s is %dx%d; the icon sizes here assume 32x32" % (spriteName, icon.width, icon.height))
    for size in sizes:
        folder = os.path.join(a.out, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        pngImage.write(iconAt(icon, size), os.path.join(folder, "kestawenna.png"))
        print(os.path.join(folder, "kestawenna.png"))


if __name__ == "__main__":
    main()
