#!/usr/bin/env python3
"""Regenerates every sprite source into src/content/art/: the tiles of the five themes and the
wall shadows (makeTiles), the sisters, effects, panel, fonts and front end. The build never runs
this: commit its output. KW_ART_OUT=DIR writes to DIR instead (the art check compares).
Run: python3 tools/art/generate.py"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import characters  # noqa: E402
import effects  # noqa: E402
import fonts  # noqa: E402
import frontend  # noqa: E402
import makeTiles  # noqa: E402
import panel  # noqa: E402

for module in (makeTiles, characters, effects, panel, fonts, frontend):
    module.main()
