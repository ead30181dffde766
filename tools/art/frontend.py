"""Generates src/content/art/frontend.sprites: the front end's art (16-bit look only):
wallpaper decals, the logo with its mask and background, level-select icons, UI frames,
the game-complete picture and the application icon. Run: python3 tools/art/frontend.py

The logo comes in three layers meant to be drawn in this order: `logoBackground` (the
letter faces, tinted with the cycling background colour), the logo decals clipped by
`logoMask` (the same faces), then `logo` (outlines, bevels and shadow; the faces are left
clear so that the two layers below show through)."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import spritekit as sk
import characters

PAL = sk.palette('frontend16', {
    'W': '#FFF', 'L': '#DDD', 'M': '#AAA', 'N': '#777',
    'o': '#112', 'O': '#223',
    'h': '#FFF9', 'H': '#FFF5', 'd': '#0007', 'D': '#0004',
    # gold and steel
    'g': '#FE8', 'G': '#DB4', 'j': '#A72', 'J': '#641',
    's': '#EEF', 'S': '#BBC', 't': '#889', 'T': '#556',
    # green tick
    'e': '#AF8', 'E': '#5C4', 'f': '#283',
    # red
    'r': '#F66', 'R': '#C33', 'q': '#822',
    # buttons
    'b': '#9AF', 'B': '#56C', 'c': '#449', 'C': '#336', 'k': '#224',
    'y': '#FF8', 'Y': '#FC3', 'z': '#C90',
    # translucent panels
    'p': '#112C', 'P': '#2348', 'i': '#CDF',
    # the logo's extrusion
    'x': '#435', 'X': '#324',
    # blue and yellow of the sisters
    'K': '#39F', 'l': '#8CF', 'm': '#16B', 'n': '#FC4', 'u': '#FE9', 'v': '#C81',
    # the app icon's tile
    '1': '#223', '2': '#446',
})
# The game-complete picture: the sisters' own colours plus sky, hill and fireworks.
PIC = sk.palette('complete16', dict(characters.PAL16.entries, **{
    'd': '#113', 'e': '#224', 'f': '#325', 'g': '#436',       # night sky, top to bottom
    'h': '#FFF', 'i': '#CCD',                                 # stars
    'k': '#39F', 'l': '#8CF', 'n': '#FC4', 'u': '#FE9',       # fireworks and the big star
    'x': '#6B4', 'X': '#483', 'y': '#253',                    # the hill
}))

# ---------------------------------------------------------------- wallpaper decals
# White shapes with grey detail: the wallpaper tints them with a darker shade of the theme.

DECALS = {
    'decalCaves': '''
        ................
        ......WWWW......
        .....WLWWLW.....
        ....WLWWWWLW....
        ...WLWWWWWWLW...
        ..WWWWWWWWWWWW..
        ..MLLLLLLLLLLM..
        ...MWWWWWWWWM...
        ....MWWWWWWM....
        .....MWWWWM.....
        ......MWWM......
        .......MM.......
        ................
        ................
        ................
        ................
    ''',
    'decalSpace': '''
        .......WW.......
        ......WWWW......
        ......WLLW......
        .....WWLLWW.....
        .....WLMMLW.....
        .....WLMMLW.....
        .....WWLLWW.....
        .....WWWWWW.....
        .....WWWWWW.....
        ....WWWWWWWW....
        ...WWWWWWWWWW...
        ...WW.WWWW.WW...
        ...W..MLLM..W...
        .......LL.......
        .......M........
        ................
    ''',
    'decalEgypt': '''
        ................
        .......WW.......
        ......WWWL......
        ......WWWL......
        .....WWWWWL.....
        .....MMMMMM.....
        ....WWWWWWWL....
        ....WWWWWWWL....
        ...MMMMMMMMMM...
        ...WWWWWWWWWWL..
        ..WWWWWWWWWWWL..
        ..MMMMMMMMMMMMM.
        .WWWWWWWWWWWWWWL
        WWWWWWWWWWWWWWWL
        ................
        ................
    ''',
    'decalWater': '''
        ................
        ................
        .....WWWW.......
        ...WWWWWWWW...WW
        ..WWWWWWWWWW.WWW
        .WWMWWWLWLWWWWW.
        WWWWWWLWLWLWWW..
        WWWWWWWLWLWWWW..
        .WWWWWWWWWWWWWW.
        ..WWWWWWWWWW.WWW
        ...WWWWWWWW...WW
        .....WWWW.......
        ................
        ................
        ................
        ................
    ''',
    'decalSpooky': '''
        ................
        .....WWWWWW.....
        ...WWWWWWWWWW...
        ..WWWWWWWWWWWW..
        ..WWWWWWWWWWWW..
        ..WW...WW...WW..
        ..WW...WW...WW..
        ..WWW.WWWW.WWW..
        ...WWWWW.WWWW...
        ....WWW...WW....
        ....WWWWWWWW....
        ....WMWMWMWM....
        ....WWWWWWWW....
        .....WWWWWW.....
        ................
        ................
    ''',
}


def star_decal():
    pts = sk.star_polygon(8, 8.6, 7.6, 3.1)
    cov = sk.coverage(16, 16, lambda x, y: sk.in_polygon(pts, x, y))
    g = sk.threshold(cov, 'W')
    for y in range(16):
        for x in range(16):
            if g[y][x] == 'W' and (x - 8) * 0.6 + (y - 8.6) * 0.8 > 2.4:
                g[y][x] = 'L'
    return g


# ---------------------------------------------------------------- the logo

UNIT = 2
LETTERS = {
    'K': '''
        ##...##
        ##...##
        ##..##.
        ##..##.
        ##.##..
        ####...
        ###....
        ####...
        ##.##..
        ##..##.
        ##..##.
        ##...##
        ##...##
    ''',
    'e': '''
        .####.
        ##..##
        ##..##
        ######
        ##....
        ##....
        ##..##
        ##..##
        .####.
    ''',
    's': '''
        .####.
        ##..##
        ##....
        .####.
        ....##
        ....##
        ##..##
        ##..##
        .####.
    ''',
    't': '''
        .##..
        .##..
        .##..
        #####
        .##..
        .##..
        .##..
        .##..
        .##..
        .##.#
        ..###
    ''',
    'a': '''
        .####.
        ##..##
        ....##
        .#####
        ##..##
        ##..##
        ##..##
        ##.###
        .##.##
    ''',
    '&': '''
        ..###..
        .##.##.
        .##.##.
        ..###..
        .###...
        ##.##.#
        ##..###
        ##...##
        ##..###
        .###.##
    ''',
    'W': '''
        ##.....##
        ##.....##
        ##.....##
        ##.....##
        ##..#..##
        ##..#..##
        ##.###.##
        ##.###.##
        #########
        ###.#.###
        ###...###
        .##...##.
        .#.....#.
    ''',
    'n': '''
        #####.
        ######
        ##..##
        ##..##
        ##..##
        ##..##
        ##..##
        ##..##
        ##..##
    ''',
}
TITLE = 'Kesta & Wenna'


def logo_faces():
    """The letter faces, 1 = face, on the logo's canvas (160 x 40 or so)."""
    cap = 13
    glyphs = []
    for ch in TITLE:
        if ch == ' ':
            glyphs.append(None)
        else:
            glyphs.append(sk.grid(LETTERS[ch]))
    width_u = 0
    for i, g in enumerate(glyphs):
        width_u += 3 if g is None else len(g[0])
        if g is not None and i + 1 < len(glyphs) and glyphs[i + 1] is not None:
            width_u += 1
    W = width_u * UNIT + 8
    H = 40
    top = 5
    face = [[0] * W for _ in range(H)]
    x = 2
    n = 0
    for i, g in enumerate(glyphs):
        if g is None:
            x += 3 * UNIT
            continue
        h = len(g)
        # the letters ride a gentle wave
        y0 = top + (cap - h) * UNIT + int(round(1.6 * math.sin(n * 1.1)))
        n += 1
        for j, row in enumerate(g):
            for k, c in enumerate(row):
                if c == '#':
                    for yy in range(UNIT):
                        for xx in range(UNIT):
                            face[y0 + j * UNIT + yy][x + k * UNIT + xx] = 1
        x += len(g[0]) * UNIT
        if i + 1 < len(glyphs) and glyphs[i + 1] is not None:
            x += UNIT
    # round the outer corners of each stroke a little: drop face cells with two empty
    # orthogonal neighbours on the outside
    rounded = [row[:] for row in face]
    for y in range(1, H - 1):
        for x in range(1, W - 1):
            if not face[y][x]:
                continue
            n = [face[y - 1][x], face[y + 1][x], face[y][x - 1], face[y][x + 1]]
            if (not n[0] and not n[2] and face[y + 1][x] and face[y][x + 1] and not face[y - 1][x - 1]) or \
               (not n[0] and not n[3] and face[y + 1][x] and face[y][x - 1] and not face[y - 1][x + 1]) or \
               (not n[1] and not n[2] and face[y - 1][x] and face[y][x + 1] and not face[y + 1][x - 1]) or \
               (not n[1] and not n[3] and face[y - 1][x] and face[y][x - 1] and not face[y + 1][x + 1]):
                rounded[y][x] = 0
    return rounded


def logo_layers():
    face = logo_faces()
    H, W = len(face), len(face[0])

    def f(x, y):
        return 0 <= x < W and 0 <= y < H and face[y][x]
    depth = 3

    def solid(x, y):  # face or its extrusion, down and to the right
        return any(f(x - d, y - d) for d in range(depth + 1))
    logo = sk.blank(W, H)
    for y in range(H):
        for x in range(W):
            if f(x, y):
                continue
            if solid(x, y):
                # the extrusion: lit a little on its left, darker underneath
                logo[y][x] = 'x' if f(x - 1, y - 1) and not f(x, y - 1) and f(x - 1, y) else 'X'
    for y in range(H):
        for x in range(W):
            if solid(x, y):
                continue
            if any(solid(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                logo[y][x] = 'o'
    for y in range(H):
        for x in range(W):
            if not f(x, y):
                continue
            if not f(x, y - 1) or not f(x - 1, y):
                logo[y][x] = 'h'
            elif not f(x, y + 1) or not f(x + 1, y):
                logo[y][x] = 'd'
            elif not f(x, y - 2):
                logo[y][x] = 'H'
    mask = [['W' if face[y][x] else sk.T for x in range(W)] for y in range(H)]
    # the background: faces shaded from white at the top to grey at the bottom
    bg = sk.blank(W, H)
    for y in range(H):
        for x in range(W):
            if face[y][x]:
                # distance from the letter's own top decides the shade
                up = 0
                while f(x, y - up - 1):
                    up += 1
                down = 0
                while f(x, y + down + 1):
                    down += 1
                t = up / float(up + down) if up + down else 0.0
                bg[y][x] = 'W' if t < 0.5 else ('L' if t < 0.85 else 'M')
    return logo, mask, bg


# ---------------------------------------------------------------- level-select icons

# The padlock and the tick stand at the right of a level plate, beside its number: both keep
# their left four pixels clear, so that three digits never touch them.
PADLOCK = '''
    ................
    ......oooooo....
    .....oSssssSo...
    .....oSoooTSo...
    .....oSo..oSo...
    .....oSo..oSo...
    ....oooooooooo..
    ....ogGGGGGGjo..
    ....oGGGooGGjo..
    ....oGGGooGGjo..
    ....oGGGGoGGjo..
    ....oGGGGoGGjo..
    ....ojjjjjjjjo..
    ....oooooooooo..
    ................
    ................
'''
TICK = '''
    ................
    ............ooo.
    ...........oeeo.
    ..........oeEEo.
    .........oeEEfo.
    ....oo..oeEEfo..
    ...oeeooeEEfo...
    ...oEEeeEEfo....
    ....oEEEEfo.....
    .....oEEfo......
    ......ofo.......
    .......o........
    ................
    ................
    ................
    ................
'''
CHAPTER_LOCK = '''
    ................
    .....oooooo.....
    ....osssssSo....
    ...osToooTSto...
    ...oSo...oSto...
    .ooooooooooooo..
    .oggggggggggjoo.
    .ogGGGGooGGGjjo.
    .ogGGGoGGoGGjjo.
    .ogGGGoGGoGGjjo.
    .ogGGGGooGGGjjo.
    .ogGGGGooGGGjjo.
    .ojjjjjjjjjjjjo.
    .ooooooooooooo..
    ..o.o.o.o.o.o...
    ................
'''


# ---------------------------------------------------------------- UI frames (9-slice)

def rounded_frame(w, h, outline, hi, face, lo, inner=None, corner=2):
    """A rounded rectangle: outline ring, a highlight row/column at the top/left, a shadow
    at the bottom/right, the face inside. inner: an optional second ring just inside."""
    g = sk.blank(w, h)
    for y in range(h):
        for x in range(w):
            dx = min(x, w - 1 - x)
            dy = min(y, h - 1 - y)
            if dx + dy < corner - 1 and corner > 1:
                continue
            on_edge = dx == 0 or dy == 0 or (dx + dy == corner - 1)
            if on_edge:
                g[y][x] = outline
            elif inner and (dx == 1 or dy == 1 or dx + dy == corner):
                g[y][x] = inner
            elif y == (2 if inner else 1) or x == (2 if inner else 1):
                g[y][x] = hi
            elif y == h - (3 if inner else 2) or x == w - (3 if inner else 2):
                g[y][x] = lo
            else:
                g[y][x] = face
    return g


def button_frame(selected):
    if selected:
        return rounded_frame(16, 16, 'z', 'y', 'B', 'c', inner='Y')
    return rounded_frame(16, 16, 'o', 'b', 'B', 'c')


def slider_track():
    g = sk.blank(16, 6)
    for y in range(6):
        for x in range(16):
            dx = min(x, 15 - x)
            if dx == 0 and y in (0, 5):
                continue
            if y == 0 or y == 5 or dx == 0:
                g[y][x] = 'o'
            elif y == 4:
                g[y][x] = 'c'
            else:
                g[y][x] = 'k'
    return g


SLIDER_HANDLE = '''
    .oooooo.
    oWWWWWLo
    oWLLLLMo
    oWLLLLMo
    oWLMMLMo
    oWLMMLMo
    oWLMMLMo
    oWLMMLMo
    oWLLLLMo
    oWLLLLMo
    oLMMMMNo
    .oooooo.
'''


def dialog_frame():
    """24 x 24, 8-pixel corners: a dark translucent panel inside a gold double border."""
    g = rounded_frame(24, 24, 'o', 'g', 'p', 'j', inner='G', corner=3)
    for y in range(24):
        for x in range(24):
            dx, dy = min(x, 23 - x), min(y, 23 - y)
            if dx == 4 and dy >= 4 or dy == 4 and dx >= 4:
                g[y][x] = 'j'
    for cx, cy in ((5, 5), (18, 5), (5, 18), (18, 18)):
        g[cy][cx] = 'g'
    return g


def panel_frame():
    return rounded_frame(16, 16, 'i', 'P', 'p', 'p', corner=2)


# ---------------------------------------------------------------- 8-bit twins
# The menus follow the chosen look: every front-end sprite NAME that a menu shows has a twin
# NAMEC64 in double-wide pixels and the 16 palette colours, with the same size and 9-slice
# corners. Square corners and no translucency: the 8-bit look has neither.

PAL8 = sk.palette('frontend8', {k: '#' + c for k, c in zip('0123456789abcdef', sk.C64)})


def frame8(w, h, outline, hi, face, lo, corner=1):
    """w keys (drawn double) by h rows: an outline ring with its corner keys cut, a lit top
    row, a shaded bottom row (no lit column: a double-wide one would crowd the caption)."""
    g = sk.blank(w, h)
    for y in range(h):
        for x in range(w):
            dx, dy = min(x, w - 1 - x), min(y, h - 1 - y)
            if dx == 0 and dy < corner:
                continue
            if dx == 0 or dy == 0:
                g[y][x] = outline
            elif y == 1:
                g[y][x] = hi
            elif y == h - 2:
                g[y][x] = lo
            else:
                g[y][x] = face
    return g


def dialog_frame8():
    """12 x 24 keys, 8-pixel corners: black inside a yellow and orange double border."""
    g = sk.blank(12, 24)
    for y in range(24):
        for x in range(12):
            ring = min(x, 11 - x, y, 23 - y)
            if ring == 0 and min(x, 11 - x) == 0 and min(y, 23 - y) == 0:
                continue
            g[y][x] = {0: '0', 1: '9', 2: '8'}.get(ring, '0')
    return g


PADLOCK8 = """
    ........
    ........
    ........
    ....33..
    ...3..3.
    ...3..3.
    ...3..3.
    ...9999.
    ...9009.
    ...9909.
    ...9909.
    ...8888.
    ........
    ........
    ........
    ........
"""
TICK8 = """
    ........
    ........
    ........
    ......b.
    ......b.
    .....bb.
    .....b..
    ....bb..
    ...bb...
    ...ab...
    ........
    ........
    ........
    ........
    ........
    ........
"""
SLIDER_HANDLE8 = """
    .00.
    0440
    0430
    0430
    0430
    0430
    0430
    0430
    0430
    0430
    0320
    .00.
"""


def twins8():
    """(name, keys) of the 8-bit twins."""
    chapter_lock = [row[1:] + ['.'] for row in sk.grid(PADLOCK8)]
    return [('padlockC64', sk.grid(PADLOCK8)), ('tickC64', sk.grid(TICK8)), ('chapterLockC64', chapter_lock),
            ('buttonFrameC64', frame8(8, 16, '0', 'e', 'c', '1')),
            ('buttonFrameSelectedC64', frame8(8, 16, '9', '4', 'c', '8')),
            ('sliderTrackC64', frame8(8, 6, '0', '1', '1', 'c')),
            ('sliderHandleC64', sk.grid(SLIDER_HANDLE8)),
            ('dialogFrameC64', dialog_frame8()),
            ('panelFrameC64', frame8(8, 16, 'e', '0', '0', '0'))]


# ---------------------------------------------------------------- game complete

# Half of a cheering sister seen from the front (left half; the right half is its mirror).
# Generic keys as in characters.py; each sister maps them to her colours.
CHEER_HALF = """
    S........
    SS.......
    Sc.......
    .c....HHH
    .c..HHhhh
    .cc.HhHHH
    ..c.HHHHH
    ..cHHHHHH
    ..cYHHHSS
    ..cYHSSSS
    ..cYSSEES
    ..cYSSEzS
    ..cYSrSSS
    ..cYYSSSr
    ...c.SSSS
    ...cc.SSS
    ....cVCCC
    .....VCCC
    .....VCCC
    .....VCCC
    ....KUUUU
    ...KKUUUU
    .....TTT.
    .....TTT.
    .....TTT.
    .....tTT.
    .....BBB.
    ....BBBB.
"""
# Wenna's ponytail swinging out on her right (the picture's right of her head).
CHEER_TAIL = """
    ..RR...
    .PPPP..
    ..PqPP.
    ...pPP.
    ....pP.
    .....p.
"""


def cheering(sister):
    half = sk.grid(CHEER_HALF)
    g = [row + list(reversed(row)) for row in half]
    m = dict(characters.MAP16[sister])
    if sister == 'kesta':
        g[4][5] = 'Q'                           # her hair clip
    body = sk.recolour(g, m)
    out = sk.blank(26, 30)
    if sister == 'wenna':
        sk.stamp(out, sk.recolour(sk.grid(CHEER_TAIL), m), 17, 3)
    sk.stamp(out, body, 3, 1)
    return sk.outline(out, 'o')


def complete_screen():
    """120 x 80: the sisters cheering on a hill under fireworks and their star."""
    import random
    rnd = random.Random(5)
    W, H = 120, 80
    g = sk.blank(W, H)
    sky = ['d', 'e', 'f', 'g']
    bayer = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
    for y in range(H):
        v = min(len(sky) - 1.001, y / 62.0 * (len(sky) - 1))
        for x in range(W):
            i = int(v) + (1 if (v - int(v)) * 16 > bayer[y % 4][x % 4] else 0)
            g[y][x] = sky[min(i, len(sky) - 1)]
    for _ in range(40):
        x, y = rnd.randrange(W), rnd.randrange(50)
        g[y][x] = rnd.choice('hhi')
    for x, y in ((14, 9), (100, 16), (62, 6), (33, 28), (86, 33)):
        for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
            g[y + dy][x + dx] = 'h' if (dx, dy) == (0, 0) else 'i'

    def burst(cx, cy, r, keys):
        for a in range(16):
            ang = a * math.pi / 8
            for d in range(2, r):
                x, y = int(round(cx + math.cos(ang) * d)), int(round(cy + math.sin(ang) * d))
                if 0 <= x < W and 0 <= y < H:
                    g[y][x] = keys[0] if d > r - 3 else keys[1]
        g[cy][cx] = 'h'
    burst(20, 20, 11, 'lk')
    burst(99, 26, 10, 'un')
    burst(64, 14, 6, 'hi')
    # the hill
    for x in range(W):
        top = int(60 + 6 * math.cos((x - 60) / 60.0 * math.pi * 0.9))
        for y in range(top, H):
            g[y][x] = 'x' if y == top else ('X' if y < top + 3 else 'y')
        if x % 7 == 3:
            g[top - 1][x] = 'x'
    # the big star, split in the two colours
    pts = sk.star_polygon(60, 32, 10, 4.2)
    cov = sk.coverage(W, H, lambda x, y: sk.in_polygon(pts, x, y))
    for y in range(H):
        for x in range(W):
            if cov[y][x] >= 0.5:
                g[y][x] = ('l' if y < 30 else 'k') if x < 60 else ('u' if y < 30 else 'n')
    star = [[k if cov[y][x] >= 0.5 else sk.T for x, k in enumerate(row)] for y, row in enumerate(g)]
    for y in range(H):
        for x in range(W):
            if star[y][x] == sk.T and any(0 <= y + dy < H and 0 <= x + dx < W and cov[y + dy][x + dx] >= 0.5
                                          for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                g[y][x] = 'o'
    sk.stamp(g, cheering('kesta'), 32, 46)
    sk.stamp(g, cheering('wenna'), 62, 46)
    return g


def app_icon():
    """32 x 32: the two-coloured star on a dark rounded tile."""
    g = rounded_frame(32, 32, 'o', '2', '1', '1', corner=4)
    pts = sk.star_polygon(16, 17, 14, 5.8)
    cov = sk.coverage(32, 32, lambda x, y: sk.in_polygon(pts, x, y))
    for y in range(32):
        for x in range(32):
            if cov[y][x] >= 0.5:
                left = x < 16
                lit = (x - 16) * 0.5 + (y - 17) * 0.85 < -2.5
                dark = (x - 16) * 0.5 + (y - 17) * 0.85 > 4.5
                g[y][x] = ('l' if lit else ('m' if dark else 'K')) if left else ('u' if lit else ('v' if dark else 'n'))
    star = [[cov[y][x] >= 0.5 for x in range(32)] for y in range(32)]
    for y in range(32):
        for x in range(32):
            if not star[y][x] and any(0 <= y + dy < 32 and 0 <= x + dx < 32 and star[y + dy][x + dx]
                                      for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                g[y][x] = 'o'
    g[9][13] = 'W'
    g[10][13] = 'W'
    g[10][12] = 'W'
    return g


def main():
    sprites, lists = [], []
    for name in ('decalCaves', 'decalSpace', 'decalEgypt', 'decalWater', 'decalSpooky'):
        sprites.append(sk.sprite(name, PAL, sk.grid(DECALS[name])))
    sprites.append(sk.sprite('decalStar', PAL, star_decal()))
    lists.append(sk.spritelist('wallpaperDecals', [s.name for s in sprites],
                               comment='caves, space, egypt, water, spooky, star; listed for the sheet export'))
    logo, mask, bg = logo_layers()
    for n, g in (('logo', logo), ('logoMask', mask), ('logoBackground', bg)):
        sprites.append(sk.sprite(n, PAL, g))
    lists.append(sk.spritelist('logoLayers', ['logoBackground', 'logoMask', 'logo']))
    icons = [('padlock', PADLOCK), ('tick', TICK), ('chapterLock', CHAPTER_LOCK)]
    for n, t in icons:
        sprites.append(sk.sprite(n, PAL, sk.grid(t)))
    frames = [('buttonFrame', button_frame(False)), ('buttonFrameSelected', button_frame(True)),
              ('sliderTrack', slider_track()), ('sliderHandle', sk.grid(SLIDER_HANDLE)),
              ('dialogFrame', dialog_frame()), ('panelFrame', panel_frame())]
    for n, g in frames:
        sprites.append(sk.sprite(n, PAL, g))
    lists.append(sk.spritelist('frontendIcons', [n for n, _ in icons] + [n for n, _ in frames]))
    twins = twins8()
    for n, g in twins:
        sprites.append(sk.sprite(n, PAL8, g, wide=True))
    lists.append(sk.spritelist('frontendIconsC64', [n for n, _ in twins]))
    sprites.append(sk.sprite('gameCompleteScreen', PIC, complete_screen()))
    sprites.append(sk.sprite('appIcon', PAL, app_icon()))
    lists.append(sk.spritelist('frontendPictures', ['gameCompleteScreen', 'appIcon']))
    sk.write_sources('frontend.sprites',
                     ['Front-end art, generated by tools/art/frontend.py: edit that, not this. NAMEC64 is',
                      'the 8-bit twin of NAME, shown while the 8-bit look is chosen.',
                      'Logo layers, bottom to top: logoBackground (tinted), decals clipped by logoMask, logo.',
                      'UI frames are 9-slice images: buttonFrame, buttonFrameSelected, panelFrame and',
                      'sliderTrack have 4-pixel corners (the track 3 by 3), dialogFrame 8-pixel corners.'],
                     [PAL, PIC, PAL8], sprites, lists)


if __name__ == '__main__':
    main()
