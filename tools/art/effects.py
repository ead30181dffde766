"""Generates src/content/art/effects.sprites: bubbles, dirt and rock dust, explosion
fragments, the switch stars, particle sprites, the touch marker, the wipe masks and the
rewind scan lines. Run: python3 tools/art/effects.py"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import spritekit as sk

THEMES = ('caves', 'space', 'egypt', 'water', 'spooky')

PAL16 = sk.palette('effects16', {
    'W': '#FFF', 'w': '#FFFA', 'v': '#FFF6', 'u': '#FFF3',
    # bubbles
    'b': '#BEF', 'B': '#7CF8', 'c': '#9DF5',
    # explosion
    'y': '#FF8', 'Y': '#FC4', 'O': '#F82', 'R': '#C42', 'r': '#8218',
    # rock dust
    '1': '#EDC', '2': '#BA9', '3': '#887', '4': '#EDCA', '5': '#BA9A', '6': '#8876',
    # stars: Kesta
    'k': '#148', 'K': '#39F', 'l': '#8CF', 'm': '#26C',
    # stars: Wenna
    'n': '#852', 'N': '#FC4', 'p': '#FE9', 'q': '#D92',
    # black silhouettes
    'X': '#000',
    # dirt dust: light, mid, dark per theme, from the themes' dirt tiles
    'a': '#953', 'A': '#631', 'C': '#310',    # caves
    'd': '#844', 'D': '#733', 'E': '#522',    # space
    'e': '#EB6', 'F': '#C94', 'G': '#972',    # egypt
    'f': '#6B6', 'H': '#375', 'I': '#142',    # water
    'g': '#645', 'J': '#523', 'L': '#312',    # spooky
})
DUST16 = {'caves': 'aAC', 'space': 'dDE', 'egypt': 'eFG', 'water': 'fHI', 'spooky': 'gJL'}

PAL8 = sk.palette('effects8', {k: '#' + c for k, c in zip('0123456789abcdef', sk.C64)})
DUST8 = {'caves': '687', 'space': '657', 'egypt': '998', 'water': 'ba1', 'spooky': 'd71'}


def named(prefix, grids, pal, wide=False, pivot=None):
    sprites = [sk.sprite('%s%d' % (prefix, i), pal, g, wide=wide, pivot=pivot) for i, g in enumerate(grids)]
    return sprites, [s.name for s in sprites]


# ---------------------------------------------------------------- bubbles

BUBBLES16 = ['''
    ........
    ..bbbb..
    .bWcccb.
    .bWBBcb.
    .bcBBcb.
    .bccccb.
    ..bbbb..
    ........
''', '''
    .W....W.
    ..b..b..
    W.......
    .b....b.
    ........
    .b....bW
    ..b..b..
    W......W
''']
BUBBLES8 = ['''
    ....
    .ff.
    f4.f
    f..f
    f..f
    .ff.
    ....
    ....
''', '''
    4..4
    .f..
    f..f
    ....
    f..f
    ..f.
    4..4
    ....
''']

# ---------------------------------------------------------------- dirt dust: a clod crumbling

CLOD16 = ['''
    ......
    .LMM..
    LMMMD.
    MMMDD.
    .MDD..
    ......
''', '''
    ......
    ..LM..
    .LMMD.
    ..MD..
    ......
    ......
''', '''
    ......
    .LM...
    ..D.M.
    ......
    ...M..
    ......
''', '''
    ......
    ......
    ..M...
    ......
    ....D.
    ......
''']
CLOD8 = ['''
    ...
    .L.
    LMD
    MDD
    .D.
    ...
''', '''
    ...
    ...
    LM.
    MD.
    ...
    ...
''', '''
    ...
    L..
    ..M
    ...
    .D.
    ...
''', '''
    ...
    ...
    .M.
    ...
    ...
    ...
''']


def clods(frames, keys):
    m = {'L': keys[0], 'M': keys[1], 'D': keys[2]}
    return [sk.recolour(sk.grid(f), m) for f in frames]


# ---------------------------------------------------------------- rock dust: a puff spreading sideways

def puff_frames(w, h, aspect, keys):
    """Six frames of two dust clouds rolling out from under a landed rock. keys: light, mid,
    dark, and the same three fading (or the same again where there is no alpha)."""
    # (offset from the centre, radius, height of the cloud's middle above the bottom) per frame
    plan = [(2.5, 3.0, 2.6), (5.0, 3.8, 3.4), (7.5, 4.2, 4.2), (9.5, 3.8, 4.8), (11.0, 3.0, 5.2), (12.0, 2.2, 5.6)]
    frames = []
    for n, (off, r, up) in enumerate(plan):
        cx, cy = w * aspect / 2.0, h - up

        def inside(x, y):
            for sgn in (-1, 1):
                bx = cx + sgn * off
                for dx, dy, rr in ((0, 0, r), (sgn * r * 0.7, 0.6, r * 0.7), (-sgn * r * 0.6, 0.8, r * 0.6)):
                    if (x - bx - dx) ** 2 + ((y - cy - dy) * 1.1) ** 2 < rr * rr:
                        return True
            return False
        cov = sk.coverage(w, h, inside, aspect=aspect)
        fade = n >= 4
        g = sk.blank(w, h)
        for y in range(h):
            for x in range(w):
                if cov[y][x] < 0.45:
                    continue
                # light on top, dark underneath
                above = y == 0 or cov[y - 1][x] < 0.45
                below = y == h - 1 or cov[y + 1][x] < 0.45
                k = 0 if above else (2 if below else 1)
                g[y][x] = keys[k + (3 if fade else 0)]
        frames.append(g)
    return frames


# ---------------------------------------------------------------- explosion: a fragment bursting

def burst_frames(w, h, aspect, keys):
    """Five frames: a flash, a spiky star, a ring, fragments, sparks. keys: white, light
    yellow, yellow, orange, red, faint red."""
    W, Y1, Y2, O, R, F = keys
    c = w * aspect / 2.0, h / 2.0
    frames = []

    def ring(r0, r1, spikes=0, spike_len=0.0, gaps=0, gap_phase=0.0):
        def f(x, y):
            dx, dy = x - c[0], y - c[1]
            d = math.hypot(dx, dy)
            a = math.atan2(dy, dx)
            if gaps:
                s = (a / (2 * math.pi) * gaps + gap_phase) % 1.0
                if s < 0.45:
                    return False
            extra = 0.0
            if spikes:
                extra = spike_len * max(0.0, math.cos(a * spikes)) ** 6
            return r0 <= d < r1 + extra
        return f

    def paint(layers):
        g = sk.blank(w, h)
        for fn, key in layers:
            cov = sk.coverage(w, h, fn, aspect=aspect)
            for y in range(h):
                for x in range(w):
                    if cov[y][x] >= 0.4:
                        g[y][x] = key
        return g
    s = h / 12.0
    frames.append(paint([(ring(0, 2.6 * s), Y1), (ring(0, 1.6 * s), W)]))
    frames.append(paint([(ring(0, 3.0 * s, 4, 2.6 * s), Y2), (ring(0, 2.4 * s), Y1), (ring(0, 1.4 * s), W)]))
    frames.append(paint([(ring(2.6 * s, 4.6 * s, 8, 1.2 * s), O), (ring(2.4 * s, 3.6 * s), Y2), (ring(0, 1.0 * s), Y1)]))
    frames.append(paint([(ring(3.8 * s, 5.4 * s, gaps=8), R), (ring(4.0 * s, 4.9 * s, gaps=8), O)]))
    frames.append(paint([(ring(5.0 * s, 5.9 * s, gaps=8, gap_phase=0.25), F)]))
    return frames


# ---------------------------------------------------------------- switch stars

def star(w, h, aspect, keys, outline_key):
    """A five-pointed star lit from the upper left. keys: highlight, base, shade, shine."""
    hi, base, shade, shine = keys
    cx, cy = w * aspect / 2.0, h / 2.0 + 0.6
    pts = sk.star_polygon(cx, cy, min(w * aspect, h) / 2.0 - 1.0, min(w * aspect, h) / 5.0)
    cov = sk.coverage(w, h, lambda x, y: sk.in_polygon(pts, x, y), aspect=aspect)
    g = sk.blank(w, h)
    for y in range(h):
        for x in range(w):
            if cov[y][x] < 0.5:
                continue
            px, py = (x + 0.5) * aspect - cx, y + 0.5 - cy
            t = px * 0.6 + py * 0.8
            g[y][x] = hi if t < -1.5 else (shade if t > 2.2 else base)
    # a glint near the upper left of the middle
    gx, gy = int((cx - 1.5) / aspect), int(cy - 2)
    if g[gy][gx] != sk.T:
        g[gy][gx] = shine
    return sk.outline(g, outline_key) if outline_key else g


# The 8-bit stars are drawn by hand: a star through a 2:1 grid needs it. H highlight,
# M base, D shade.
STAR8 = '''
    ...MM...
    ...MM...
    ...HM...
    ..MHMM..
    MMHMMMMD
    .MMMMMD.
    ..MMMD..
    ..MMMM..
    .MMMMMD.
    .MM..MD.
    MM....MD
    M......D
'''


def star8(keys):
    g = sk.recolour(sk.grid(STAR8), {'H': keys[0], 'M': keys[1], 'D': keys[2]})
    out = sk.blank(8, 16)
    return sk.stamp(out, g, 0, 2)


# ---------------------------------------------------------------- particles and the touch marker

SPARKLE = '''
    ..u..
    ..w..
    uwWwu
    ..w..
    ..u..
'''
APPEAR = '''
    .v.
    vWv
    .v.
'''
CONFETTI = '''
    WWW
    WWW
'''
TOUCH = '''
    ..WWWWWWWWWWWW..
    .WWvvvvvvvvvvWW.
    WWvu........uvWW
    Wvu..........uvW
    Wv............vW
    Wv............vW
    Wv............vW
    Wv............vW
    Wv............vW
    Wv............vW
    Wv............vW
    Wv............vW
    Wvu..........uvW
    WWvu........uvWW
    .WWvvvvvvvvvvWW.
    ..WWWWWWWWWWWW..
'''

# ---------------------------------------------------------------- wipe masks, one per theme


def boulder(x, y):
    dx, dy = x - 16, y - 16.5
    a = math.atan2(dy, dx)
    r = 14.2 + 0.9 * math.sin(3 * a + 0.4) + 0.6 * math.sin(5 * a + 1.7) + 0.4 * math.sin(7 * a)
    return math.hypot(dx, dy * 1.08) < r


def planet(x, y):
    dx, dy = x - 16, y - 16
    if math.hypot(dx, dy) < 9.0:
        return True
    # the ring: a tilted ellipse band
    a = math.radians(-20)
    rx, ry = dx * math.cos(a) - dy * math.sin(a), dx * math.sin(a) + dy * math.cos(a)
    e = (rx / 16.0) ** 2 + (ry / 4.6) ** 2
    return 0.6 < e < 1.0


def pyramid(x, y):
    # a stepped pyramid: a triangle whose edges go in steps of two pixels
    top, base = 3, 29
    if not (top <= y < base):
        return False
    yy = int(y) - top
    half = 1.5 + (yy // 2) * 2 * 13.5 / 13.0
    return abs(x - 16) < half


def fish(x, y):
    dx, dy = x - 14, y - 16
    body = (dx / 11.5) ** 2 + (dy / 8.0) ** 2 < 1.0
    tail = 23 <= x < 31 and abs(dy) < (x - 23) * 1.0 + 1.5 and abs(dy) < 9
    fin = 9 <= x < 17 and 4 <= y < 9 and y > 9 - (x - 9) * 0.7
    mouth = x < 4.5 and abs(dy + 1) < 1.2
    return (body or tail or fin) and not mouth


def skull(x, y):
    dx = x - 16
    cranium = (dx / 12.5) ** 2 + ((y - 13) / 11.5) ** 2 < 1.0 and y < 21
    jaw = abs(dx) < 8.5 and 19 <= y < 29
    cheeks = abs(dx) < 11 and 17 <= y < 22
    teeth_gap = 25 <= y < 29 and int(x) % 4 == 1 and abs(dx) < 7
    return (cranium or jaw or cheeks) and not teeth_gap


def bat(x, y):
    dx, dy = abs(x - 16), y - 16
    body = (dx / 4.0) ** 2 + ((dy - 1) / 6.5) ** 2 < 1.0
    head = (dx / 3.6) ** 2 + ((dy + 5) / 3.2) ** 2 < 1.0
    ear = 1.0 < dx < 3.8 and -11 < dy < -6 and dy > -11 + (3.8 - dx) * 1.6
    wing = False
    if 2.0 < dx < 16.0:
        # the upper edge rises to the wing tips; the lower edge is cut into three scallops
        top = -2.0 - (dx - 2.0) * 0.62
        s = (dx - 3.5) / 12.5 * 3.0
        bottom = 6.5 - (dx - 2.0) * 0.3 - (4.2 * abs(math.sin(math.pi * s)) if dx > 3.5 else 0.0)
        wing = top <= dy < bottom
    # the inner wings join the body solidly
    core = dx < 9.5 and -4.0 <= dy < 5.0
    return body or head or ear or wing or core


WIPES = {'caves': boulder, 'space': planet, 'egypt': pyramid, 'water': fish, 'spooky': bat}


# ---------------------------------------------------------------- rewind scan lines

def scan_lines():
    rnd = random.Random(7)
    out = []
    for n in range(6):
        g = sk.blank(16, 3)
        for x in range(16):
            v = rnd.random()
            mid = 'W' if v > 0.75 else ('w' if v > 0.3 else ('v' if v > 0.1 else '.'))
            if n in (2, 5):               # a dimmer line
                mid = {'W': 'w', 'w': 'v', 'v': 'u', '.': '.'}[mid]
            g[1][x] = mid
            for row in (0, 2):
                if rnd.random() < (0.5 if n % 2 == 0 else 0.25):
                    g[row][x] = 'u'
        if n == 4:                        # a break in the line
            for x in range(5, 9):
                g[1][x] = '.'
        out.append(g)
    return out


def main():
    sprites, lists = [], []

    def add(list_name, prefix, grids, pal, wide=False, pivot=None):
        s, names = named(prefix, grids, pal, wide, pivot)
        sprites.extend(s)
        lists.append(sk.spritelist(list_name, names))

    add('bubblesAmiga', 'fx/amiga/bubble', [sk.grid(b) for b in BUBBLES16], PAL16)
    add('bubblesC64', 'fx/c64/bubble', [sk.grid(b) for b in BUBBLES8], PAL8, wide=True)

    d16, d8 = [], []
    for t in THEMES:
        d16 += clods(CLOD16, DUST16[t])
        d8 += clods(CLOD8, DUST8[t])
    add('dirtDustAmiga', 'fx/amiga/dirtDust', d16, PAL16)
    add('dirtDustC64', 'fx/c64/dirtDust', d8, PAL8, wide=True)

    add('rockDustAmiga', 'fx/amiga/rockDust', puff_frames(32, 16, 1.0, '123456'), PAL16)
    add('rockDustC64', 'fx/c64/rockDust', puff_frames(16, 16, 2.0, '432432'), PAL8, wide=True)

    add('explosionAmiga', 'fx/amiga/explosion', burst_frames(12, 12, 1.0, 'WyYORr'), PAL16)
    add('explosionC64', 'fx/c64/explosion', burst_frames(6, 12, 2.0, '499855'), PAL8, wide=True)

    stars = [
        sk.sprite('fx/c64/starKesta', PAL8, star8('4f2'), wide=True),
        sk.sprite('fx/c64/starWenna', PAL8, star8('498'), wide=True),
        sk.sprite('fx/amiga/starKesta', PAL16, star(16, 16, 1.0, 'lKmW', 'k')),
        sk.sprite('fx/amiga/starWenna', PAL16, star(16, 16, 1.0, 'pNqW', 'n')),
    ]
    sprites.extend(stars)
    lists.append(sk.spritelist('starSprites', [s.name for s in stars],
                               comment='c64 Kesta, c64 Wenna, amiga Kesta, amiga Wenna'))

    particles = [sk.sprite('sparkleParticle', PAL16, sk.grid(SPARKLE)),
                 sk.sprite('appearParticle', PAL16, sk.grid(APPEAR)),
                 sk.sprite('confettiParticle', PAL16, sk.grid(CONFETTI)),
                 sk.sprite('touchMarker', PAL16, sk.grid(TOUCH))]
    sprites.extend(particles)
    lists.append(sk.spritelist('effectParticles', [s.name for s in particles],
                               comment='white, tinted at run time; listed so that the sheet export shows them'))

    wipes = [sk.sprite('wipe/%s' % t, PAL16, sk.threshold(sk.coverage(32, 32, WIPES[t]), 'X')) for t in THEMES]
    sprites.extend(wipes)
    lists.append(sk.spritelist('wipeMasks', [s.name for s in wipes], comment='caves, space, egypt, water, spooky'))

    add('rewindLines', 'fx/rewindLine', scan_lines(), PAL16)

    sk.write_sources('effects.sprites',
                     ['Effects of play in both looks, generated by tools/art/effects.py: edit that, not this.'],
                     [PAL16, PAL8], sprites, lists)


if __name__ == '__main__':
    main()
