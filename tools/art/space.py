"""Space: riveted metal panels, a starfield, red regolith, a one-eyed purple alien."""
import random

from pixels import Img, C64, shade, from_rows, sphere
from common import (rock_amiga, rock_c64, ladder_amiga, ladder_c64, dirt_amiga, ghost_amiga, ghost_c64,
                    LADDER_SHAPES, bevel_block)

METAL = ('567', '89a', 'abc', 'def')  # dark, mid, light, highlight
SEAM = '234'


def rivet(img, x, y):
    img.set(x, y, 'cde')
    img.set(x + 1, y, '89a')
    img.set(x, y + 1, '89a')
    img.set(x + 1, y + 1, '234')


def panel():
    img = bevel_block(METAL, SEAM)
    img.hline(1, 14, 1, METAL[2])
    for y in (4, 9, 12):
        img.hline(3, 12, y, '789')
    for x, y in ((2, 2), (12, 2), (2, 12), (12, 12)):
        rivet(img, x, y)
    return img


def _vent(img):
    img.rect(3, 4, 12, 11, '567')
    for y in (5, 7, 9):
        img.hline(4, 11, y, '012')
        img.hline(4, 11, y + 1, '9ab')


def _hazard(img):
    for y in range(6, 10):
        for x in range(1, 15):
            img.set(x, y, 'ec3' if (x + y) // 2 % 2 == 0 else '222')
    img.hline(1, 14, 5, '234')
    img.hline(1, 14, 10, 'bcd')


def _lights(img):
    img.rect(3, 6, 12, 9, '123')
    for x, c in ((4, 'f44'), (7, '4f5'), (10, 'fa2')):
        img.set(x, 7, c)
        img.set(x + 1, 7, shade(c, -4))
        img.set(x, 8, shade(c, -5))
        img.set(x + 1, 8, shade(c, -7))
    img.hline(3, 12, 10, 'abc')


def _pipe(img):
    for x in range(1, 15):
        img.set(x, 6, '9bc')
        img.set(x, 7, '6ab')
        img.set(x, 8, '478')
        img.set(x, 9, '245')
    img.rect(6, 5, 8, 10, '89a')
    img.vline(8, 5, 10, '456')
    img.vline(6, 5, 10, 'cde')


def _screen(img):
    img.rect(3, 4, 12, 11, '011')
    img.hline(3, 12, 12, 'abc')
    img.vline(13, 4, 12, 'abc')
    wave = [8, 7, 6, 7, 8, 9, 9, 8, 6, 5]
    for i, y in enumerate(wave):
        img.set(3 + i, y, '4e6')
    img.set(11, 5, '2a4')


def _brace(img):
    for i in range(3, 13):
        img.set(i, i, '456')
        img.set(i, 15 - i, '456')
        img.set(i + 1, i, 'abc')
        img.set(i + 1, 15 - i, 'abc')
    rivet(img, 7, 7)


def _scorch(img):
    rnd = random.Random(2)
    for y in range(4, 13):
        for x in range(4, 13):
            d = ((x - 8.5) ** 2 + (y - 8) ** 2) ** 0.5
            if d < 4.3 - rnd.random():
                img.set(x, y, '234' if d < 2.5 else '456')
    img.set(8, 8, 'f82')
    img.set(9, 7, 'fc4')


def _porthole(img):
    for y in range(16):
        for x in range(16):
            d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
            if d < 5.6:
                img.set(x, y, 'bcd' if x + y > 15 else '456')
            if d < 4.4:
                img.set(x, y, '013')
    for x, y, c in ((6, 6, 'fff'), (9, 8, '99c'), (5, 9, '66a'), (8, 5, '99c'), (7, 6, '88b')):
        img.set(x, y, c)
    img.set(5, 5, 'bdf')


VARIANTS = [None, _vent, _hazard, _lights, _pipe, _screen, _brace, _scorch, _porthole]


def wall(frame):
    img = panel()
    if VARIANTS[frame]:
        VARIANTS[frame](img)
    return img


def backdrop():
    img = Img(16, 16, '001')
    for x, y, c in ((3, 2, 'fff'), (12, 5, '99b'), (7, 11, '66a'), (14, 13, 'bbd'), (1, 9, '447'),
                    (9, 1, '447'), (5, 7, '224')):
        img.set(x, y, c)
    img.set(12, 4, '335')
    img.set(12, 6, '335')
    img.set(11, 5, '335')
    img.set(13, 5, '335')
    return img


def dirt(frame):
    join_left, join_right = {0: (False, False), 1: (False, True), 2: (True, True), 3: (True, False)}[frame]
    tex = random.Random(4)
    cols = ['622', '733', '733', '844', '733', '522']
    table = [[tex.choice(cols) for _ in range(16)] for _ in range(16)]
    specks = [(2, 5, 'a65'), (9, 4, 'a65'), (13, 9, 'a65'), (5, 12, 'a65'), (11, 13, '411'), (3, 8, '411'),
              (7, 7, '411'), (14, 4, '411'), (6, 3, 'b76'), (0, 10, 'b76'), (15, 6, 'b76')]
    crystal = (['.a', 'ab', 'b.'], {'a': '8ef', 'b': '39b'})
    rockbit = (['aa', 'ab'], {'a': '999', 'b': '555'})
    return dirt_amiga(join_left, join_right, lambda x, y: table[y][x], 12, 'b76', '411', specks,
                      [(10, 6, crystal), (3, 10, crystal), (12, 11, rockbit)])


def monster(frame):
    """A one-eyed purple alien on two stubby feet, antenna bobbing."""
    bob = (0, 1, 0, 1)[frame]
    img = Img(16, 16)
    sphere(img, 8, 9.5 + bob * 0.5, 5.6, 4.8 - bob * 0.4, ['524', '736', '948', 'b6b', 'd9d'], seed=1)
    img = img.rim('202')
    # feet step in turn
    feet = [(4, 5, 14 + (frame == 1)), (10, 11, 14 + (frame == 3))]
    for x0, x1, y in feet:
        img.hline(x0, x1, min(y, 15), '636')
        img.hline(x0 - 1, x1, 15, '202')
    # antenna
    ax = 8 + (0, 1, 0, -1)[frame]
    img.vline(8, 3 + bob, 5 + bob, '848')
    img.set(ax, 2 + bob, '9f4')
    img.set(ax, 1 + bob, 'dfa')
    img.set(ax - 1, 2 + bob, '6c2')
    img.set(ax + 1, 2 + bob, '6c2')
    # the eye
    ey = 7 + bob
    img.rect(6, ey, 10, ey + 3, 'fff')
    img.hline(7, 9, ey - 1, 'fff')
    img.hline(7, 9, ey + 4, 'ddd')
    if frame == 2:
        img.rect(6, ey, 10, ey + 3, '948')
        img.hline(6, 10, ey + 2, '202')
    else:
        px = 8 + (0, 1, 0, -1)[frame]
        img.rect(px - 1, ey + 1, px, ey + 2, '3a3')
        img.set(px, ey + 1, '000')
        img.set(px - 1, ey + 1, '8f8')
    img.hline(7, 9, ey + 5 + (bob == 0), '313')
    return img


def ghost(frame):
    return ghost_amiga(frame, ('efe', 'bdb'), '8a9', '354', eye='031')


def amiga():
    walls = [wall(f) for f in range(9)]
    rock = rock_amiga(['323', '545', '767', '989', 'bab', 'dcd'], '212', 21,
                      spots=[(9, 10, '434'), (10, 10, '434'), (10, 11, 'aaa'), (5, 12, '434'), (6, 13, 'aaa'),
                             (11, 7, '545'), (12, 8, '989')])
    ladders = [ladder_amiga(s, ('bcd', '89a', '456'), ('cde', '9ab', '345'), '567',
                            plank=('cde', '789', '234')) for s in LADDER_SHAPES]
    dirts = [dirt(f) for f in range(4)]
    return walls + [rock] + ladders + dirts + [monster(f) for f in range(4)] + [ghost(f) for f in range(4)] + [backdrop()]


# ---------------------------------------------------------------- 8-bit

def c64_panel():
    img = Img(8, 16, C64['L'])
    img.hline(0, 7, 0, C64['w'])
    img.vline(0, 0, 15, C64['w'])
    img.hline(0, 7, 15, C64['m'])
    img.vline(7, 0, 15, C64['m'])
    img.set(7, 0, C64['k'])
    for x, y in ((1, 1), (6, 1), (1, 14), (6, 14)):
        img.set(x, y, C64['m'])
    return img


C64_FEATURES = [
    None,
    (['kkkk', 'wwww', 'kkkk', 'wwww', 'kkkk', 'wwww'], 2, 5),               # vent
    (['yykk', 'ykky', 'kkyy', 'kyyk'], 2, 6),                               # hazard
    (['kkkkkk', 'krkGky', 'kkkkkk'], 1, 6),                                 # lights
    (['cccccccc', 'uuuuuuuu'], 0, 7),                                       # pipe
    (['kkkkkk', 'kGkkkk', 'kkGkGk', 'kkkGkk', 'kkkkkk'], 1, 5),             # screen
    (['d....d', '.d..d.', '..dd..', '..dd..', '.d..d.', 'd....d'], 1, 5),   # brace
    (['.dd.', 'dkkd', 'dkod', '.dd.'], 2, 6),                               # scorch
    (['.kkkk.', 'kkwkkk', 'kkkkck', 'kkkkkk', '.kkkk.'], 1, 5),             # porthole
]


def c64_wall(frame):
    img = c64_panel()
    if C64_FEATURES[frame]:
        rows, ox, oy = C64_FEATURES[frame]
        img.stamp(rows, C64, ox, oy)
    return img


def c64():
    walls = [c64_wall(f) for f in range(9)]
    rock = rock_c64([C64['n'], C64['o'], C64['p'], C64['y']], C64['k'], 21, spots=[(4, 10, C64['n']), (5, 12, C64['n'])])
    ladders = [ladder_c64(s, (C64['w'], C64['m']), C64['m'], C64['c'], (C64['w'], C64['d'])) for s in LADDER_SHAPES]
    dirt = from_rows([
        '........',
        '.rvprv..',
        'rvrvrvr.',
        'vprvrvpr',
        'vrvkrvrv',
        'rvrvrcvr',
        'pvrvrvrv',
        'rvrvkrvr',
        'vkrvrvpr',
        'vrvprvrv',
        'rvcrvrkv',
        'rpvrvrvr',
        'vrvrpvrv',
        'rvkrvrvp',
        '.rvrvrv.',
        '........',
    ], C64)
    m1 = from_rows([
        '........', '........', '...G....', '...v....', '..vvvv..', '.vvwwvv.', 'vvwwkwvv', 'vvwwwwvv',
        'vvvwwvvv', 'vvvvvvvv', 'vvvkkvvv', '.vvvvvv.', '..vvvv..', '.vv..vv.', 'kk....kk', '........'], C64)
    m2 = from_rows([
        '........', '........', '........', '....G...', '...v....', '..vvvv..', '.vvwwvv.', 'vvwkwwvv',
        'vvwwwwvv', 'vvvwwvvv', 'vvvvvvvv', '.vvkkvv.', '..vvvv..', '..vv.vv.', '.kk..kk.', '........'], C64)
    g1 = ghost_c64(0, C64['w'], C64['m'], C64['k'])
    g2 = ghost_c64(1, C64['w'], C64['m'], C64['k'])
    bg = Img(8, 16, C64['k'])
    for x, y, c in ((1, 2, 'w'), (6, 5, 'm'), (3, 11, 'd'), (7, 13, 'm'), (4, 7, 'd')):
        bg.set(x, y, C64[c])
    return walls + [rock] + ladders + [dirt, m1, m2, g1, g2, bg]
