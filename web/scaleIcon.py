#!/usr/bin/env python3
"""Scales a pixel-art PNG icon up by a whole factor, each pixel becoming a block (no smoothing).

The web app manifest wants 192 and 512 pixel icons; the game's icons stop at 256, and whole
multiples keep their pixels crisp.

usage: scaleIcon.py IN.png FACTOR OUT.png
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "art"))
import pngImage  # noqa: E402  (the art tools' PNG reader and writer)


def main():
    if len(sys.argv) != 4 or not sys.argv[2].isdigit() or int(sys.argv[2]) < 1:
        raise SystemExit(__doc__.strip().splitlines()[-1])
    try:
        picture = pngImage.read(sys.argv[1])
    except (OSError, ValueError) as e:
        raise SystemExit(str(e))
    pngImage.write(pngImage.scaled(picture, int(sys.argv[2])), sys.argv[3])


if __name__ == "__main__":
    main()
