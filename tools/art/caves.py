"""Caves: warm brown rock ledges that join sideways, earthy soil, a green slime."""
import random

from pixels import Img, C64, from_rows
from common import chunks, rock_amiga, rock_c64, ladder_amiga, ladder_c64, dirt_amiga, ghost_amiga, ghost_c64, LADDER_SHAPES

BG = '100'
STONE = ['653', '864', '975', 'a86', 'c97', 'dca']   # dark to light
CRACK = '321'
CRUST = ('edb', 'ba8')


def backdrop():
    img = Img(16, 16, BG)
    rnd = random.Random(5)
    for _ in range(10):
        x, y = rnd.randrange(16), rnd.randrange(16)
        img.set(x, y, '211')
        img.set(x + 1, y, '210')
    for x, y in ((3, 4), (11, 12), (12, 12), (7, 9)):
        img.set(x, y, '000')
    for x, y in ((3, 3), (11, 11)):
        img.set(x, y, '221')
    return img


def _stone_face(seed=3):
    owner, edge = chunks(16, 16, 4, seed)
    rnd = random.Random(seed)
    tone = [rnd.choice((1, 2, 2, 3, 3)) for _ in range(16)]
    img = Img(16, 16)
    grain = random.Random(seed + 1)
    for y in range(16):
        for x in range(16):
            t = tone[owner[y][x]]
            e = edge[y][x]
            if e == 3:
                c = CRACK
            elif e == 1:
                c = STONE[min(5, t + 2)]
            elif e == 2:
                c = STONE[max(0, t - 1)]
            else:
                c = STONE[t] if grain.random() > 0.12 else STONE[max(0, t - 1)]
            img.set(x, y, c)
    return img


FEATURES = {
    3: (['.aa.', 'abbc', 'abbc', '.cc.'], {'a': '987', 'b': '765', 'c': '432'}, 6, 7),   # pebble
    4: (['a....', '.a...', '.aa..', '...a.', '....a', '....a'], {'a': '100'}, 5, 4),     # crack
    5: (['..a..', '.aba.', 'abcba', '.aba.', '..c..'], {'a': '536', 'b': 'a7d', 'c': 'fdf'}, 6, 6),  # amethyst
    6: (['.aaa.', 'a.bba', 'ab.ba', 'abb.a', '.aaa.'], {'a': 'b98', 'b': '876'}, 6, 6),  # ammonite
    7: (['a...a', '.aaa.', 'a...a'], {'a': 'ddc'}, 6, 7),                                # bone
}


def wall_amiga(frame):
    closed_left = frame in (0, 1)
    closed_right = frame in (0, 8)
    img = _stone_face()
    if frame in FEATURES:
        rows, keys, ox, oy = FEATURES[frame]
        img.stamp(rows, keys, ox, oy)
    # crust along the top, shade along the bottom: each wall row reads as a ledge
    for x in range(16):
        img.set(x, 0, CRUST[0])
        img.set(x, 1, CRUST[1] if x % 5 != 2 else STONE[4])
        img.set(x, 15, STONE[0])
        if x % 4 == 1:
            img.set(x, 14, STONE[0])
    # closed ends are rounded off into the cave's darkness
    cut = {0: 3, 1: 2, 2: 1, 13: 1, 14: 2, 15: 3}
    for y in range(16):
        n = cut.get(y, 0)
        if closed_left:
            for x in range(n):
                img.set(x, y, BG)
            img.set(n, y, CRUST[0] if y < 2 else STONE[5] if y < 13 else STONE[0])
            if y >= 2:
                img.set(n, y, STONE[4] if y < 12 else STONE[0])
        if closed_right:
            for x in range(16 - n, 16):
                img.set(x, y, BG)
            img.set(15 - n, y, CRACK if y >= 2 else CRUST[1])
    return img


def dirt(frame):
    join_left, join_right = {0: (False, False), 1: (False, True), 2: (True, True), 3: (True, False)}[frame]
    tex = random.Random(3)
    cols = ['520', '631', '631', '742', '631', '520']
    table = [[tex.choice(cols) for x in range(16)] for y in range(16)]
    specks = [(x, y, c) for (x, y, c) in (
        (2, 5, '953'), (9, 4, '953'), (13, 9, '953'), (5, 11, '953'), (11, 13, '310'), (3, 8, '310'),
        (7, 7, '310'), (14, 4, '310'), (6, 3, '864'), (0, 10, '864'), (15, 6, '864'))]
    pebble = (['ab', 'bc'], {'a': '999', 'b': '666', 'c': '333'})
    root = (['a..', '.a.', '.aa'], {'a': '862'})
    return dirt_amiga(join_left, join_right, lambda x, y: table[y][x], 9, '953', '310', specks,
                      [(10, 7, pebble), (4, 12, pebble), (1, 3, root)])


def monster(frame):
    """Green slime blob: squashes and stretches, eyes glance about."""
    squash = (0, 1, 0, -1)[frame]
    img = Img(16, 16)
    top = 4 + squash
    half = 6.2 - squash * 0.6
    ramp = ['141', '262', '3a3', '5c4', '9e7']
    for y in range(top, 16):
        t = (y - top) / max(1, 15 - top)
        w = half * (0.55 + 0.45 * min(1.0, t * 2.2)) + (0.6 if y >= 14 else 0)
        for x in range(16):
            dx = x + 0.5 - 8
            if abs(dx) <= w:
                lit = dx < -w * 0.2 and t < 0.7
                c = ramp[3] if lit else ramp[2]
                if dx > w * 0.55 or y >= 14:
                    c = ramp[1]
                img.set(x, y, c)
    img = img.rim('020')
    img.set(5, top + 2, ramp[4])
    img.set(6, top + 1, ramp[4])
    ey = top + 4
    look = (0, 1, 0, -1)[frame]
    for ex in (5, 9):
        img.rect(ex, ey, ex + 1, ey + 2, 'fff')
        img.set(ex + (look > 0), ey + 1 + (frame == 1), '000')
        img.set(ex + (look > 0), ey + 2, '000')
    img.hline(6, 9, ey + 4, '020')
    img.set(7, ey + 5, 'e55')
    # drips at the base
    img.set(3 + frame % 2, 15, ramp[1])
    return img


def ghost(frame):
    return ghost_amiga(frame, ('fff', 'dde'), 'aab', '556', cheek='fbb')


def amiga():
    walls = [wall_amiga(f) for f in range(9)]
    rock = rock_amiga(['322', '433', '654', '876', 'a98', 'cba'], '211', 4,
                      cracks=[([(9, 9), (10, 10), (10, 11), (11, 12)], '322')])
    rail = ('b85', '963', '531')
    ladders = [ladder_amiga(s, rail, ('c96', 'a74', '531'), '642', plank=('c96', '974', '531')) for s in LADDER_SHAPES]
    dirts = [dirt(f) for f in range(4)]
    monsters = [monster(f) for f in range(4)]
    ghosts = [ghost(f) for f in range(4)]
    return walls + [rock] + ladders + dirts + monsters + ghosts + [backdrop()]


# ---------------------------------------------------------------- 8-bit

def c64_wall(frame):
    closed_left = frame in (0, 1)
    closed_right = frame in (0, 8)
    img = from_rows([
        'LLLLLLLL',
        'rrrndrrr',
        'nnnndnnn',
        'nonndnno',
        'ddddrnnd',
        'rrnnnddd',
        'nnnnnnrr',
        'nnonnnnn',
        'nnnnnnno',
        'dddnnndd',
        'rrndddrr',
        'nnndrrnn',
        'nondnnnn',
        'nnndnnon',
        'dnndnddd',
        'kkkkkkkk',
    ], C64)
    img.hline(0, 7, 0, C64['L'])
    img.hline(0, 7, 15, C64['k'])
    feature = {3: ['.LL', 'Lmm', 'mmd'], 4: ['k..', '.k.', '.kk', '..k'], 5: ['.v.', 'vwv', '.v.'],
               6: ['.LL.', 'L..L', '.LL.'], 7: ['w..w', '.ww.', 'w..w']}
    if frame in feature:
        img.stamp(feature[frame], C64, 2, 6)
    for y in (0, 15):
        if closed_left:
            img.set(0, y, C64['k'])
        if closed_right:
            img.set(7, y, C64['k'])
    for y in range(1, 15):
        if closed_left:
            img.set(0, y, C64['L'] if y < 8 else C64['o'])
        if closed_right:
            img.set(7, y, C64['k'])
    return img


def c64():
    walls = [c64_wall(f) for f in range(9)]
    rock = rock_c64([C64['d'], C64['m'], C64['L'], C64['L']], C64['k'], 4)
    ladders = [ladder_c64(s, (C64['o'], C64['n']), C64['o'], C64['L'], (C64['L'], C64['n'])) for s in LADDER_SHAPES]
    dirt = from_rows([
        '........',
        '.oonoo..',
        'ooooooo.',
        'onoooono',
        'oookoooo',
        'ooooonoo',
        'nooooooo',
        'ooookooo',
        'okoooono',
        'ooonoooo',
        'ooooooko',
        'onoooooo',
        'oooonooo',
        'ookoooon',
        '.oooooo.',
        '........',
    ], C64)
    m1 = from_rows([
        '........', '........', '........', '........', '........',
        '..gggg..', '.gGGggg.', 'gGGgggggg'[:8], 'gwkggwkg', 'gwwggwwg', 'gggggggg', 'gggkkggg',
        'ggggggg.', '.gggggg.', 'gg.gg.gg', '........'], C64)
    m2 = from_rows([
        '........', '........', '........', '........', '........', '........',
        '........', '.gGGggg.', 'gwkggwkg', 'gwwggwwg', 'gggggggg', 'ggkkkkgg',
        'gggggggg', 'gggggggg', '.gg..gg.', '........'], C64)
    g1 = ghost_c64(0, C64['w'], C64['m'], C64['k'])
    g2 = ghost_c64(1, C64['w'], C64['m'], C64['k'])
    bg = Img(8, 16, C64['k'])
    for x, y in ((1, 3), (5, 11), (6, 6)):
        bg.set(x, y, C64['d'])
    return walls + [rock] + ladders + [dirt, m1, m2, g1, g2, bg]
