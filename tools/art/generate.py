"""Regenerates every sprite source this folder owns (characters, effects, panel, fonts,
front end) into src/content/art/. The build never runs this: commit its output.
Run: python3 tools/art2/generate.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import characters
import effects
import fonts
import frontend
import panel

for module in (characters, effects, panel, fonts, frontend):
    module.main()
