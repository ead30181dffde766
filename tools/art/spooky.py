"""Spooky: crypt stones and gravestones under a purple night, graveyard earth, a bat imp."""
import random

from pixels import Img, C64, from_rows, sphere
from common import (rock_amiga, rock_c64, ladder_amiga, ladder_c64, dirt_amiga, ghost_amiga, ghost_c64,
                    LADDER_SHAPES, carve, speckle)

STONE = ('989', 'bab', 'dcd', 'fef')  # dark, body, light, highlight
MORTAR = '212'


def stone(img, x0, y0, x1, y1, seed):
    img.rect(x0, y0, x1, y1, STONE[1])
    speckle(img, ['545', '767', '545'], 8, seed, x0 + 1, y0 + 1, x1 - 1, y1 - 1)
    img.hline(x0, x1, y0, STONE[3])
    img.vline(x0, y0, y1, STONE[2])
    img.hline(x0 + 1, x1, y1, STONE[0])
    img.vline(x1, y0 + 1, y1, STONE[0])


def crypt():
    img = Img(16, 16, MORTAR)
    stone(img, 0, 0, 4, 6, 1)
    stone(img, 6, 0, 14, 6, 2)
    stone(img, 0, 8, 9, 14, 3)
    stone(img, 11, 8, 14, 14, 4)
    return img


def slab(seed):
    img = Img(16, 16, MORTAR)
    stone(img, 0, 0, 14, 14, seed)
    return img


def _cobweb(img):
    for i in range(9):
        img.set(i, 0, 'ccd')
        img.set(0, i, 'ccd')
        img.set(i, i, 'ccd')
    for r in (3, 6):
        for x in range(r + 1):
            img.set(x, r - x + (1 if 0 < x < r else 0), 'ccd')
    img.set(5, 6, '000')
    img.set(5, 7, '111')


def _ivy(img):
    rnd = random.Random(8)
    x = 11
    for y in range(0, 16):
        x += rnd.choice((-1, 0, 0, 1))
        x = max(8, min(14, x))
        img.set(x, y, '252')
        if y % 3 == 0:
            img.stamp(['ab', 'bb'], {'a': '6b5', 'b': '393'}, x - 2 if y % 2 else x + 1, y)


def _crack(img):
    for x, y in ((3, 0), (4, 1), (4, 2), (5, 3), (6, 4), (6, 5), (7, 6), (8, 8), (8, 9), (9, 10), (9, 11), (10, 12)):
        img.set(x, y, MORTAR)
        img.set(x + 1, y, STONE[3])


def _window(img):
    # A faint warm glow behind the bars: texture of the wall, not a lit thing to collect.
    img.rect(4, 3, 11, 12, '767')
    img.rect(5, 5, 10, 12, 'ba9')
    img.hline(6, 9, 4, 'ba9')
    img.rect(5, 9, 10, 12, 'a98')
    for x in (6, 9):
        img.vline(x, 4, 12, '767')
    img.hline(5, 10, 8, '767')
    img.hline(4, 11, 13, STONE[3])


def glyph(rows):
    def draw(img):
        carve(img, rows, '323', 'bab', (15 - len(rows[0])) // 2, (15 - len(rows)) // 2)
    return draw


VARIANTS = [
    None,
    glyph(['..#..', '..#..', '#####', '..#..', '..#..', '..#..', '..#..']),                                # cross
    glyph(['.#####.', '#######', '#..#..#', '#######', '.##.##.', '..#.#..']),                             # skull
    glyph(['#.#.###', '##..#.#', '#.#.###', '#.#.#..', '#.#.#..']),                                        # R.I.P.
    glyph(['#...#.#...#', '##..###..##', '.#########.', '..#######..', '...#...#...']),                    # bat
    _cobweb,
    _ivy,
    _crack,
    _window,
]


def wall(frame):
    img = crypt() if frame in (0, 5, 6, 7) else slab(frame)
    if VARIANTS[frame]:
        VARIANTS[frame](img)
    return img


def backdrop():
    img = Img(16, 16, '102')
    for x, y in ((2, 2), (9, 6), (13, 12), (5, 13), (12, 1)):
        img.set(x, y, '203')
    img.set(6, 4, '535')
    img.set(14, 9, '424')
    return img


def dirt(frame):
    join_left, join_right = {0: (False, False), 1: (False, True), 2: (True, True), 3: (True, False)}[frame]
    tex = random.Random(8)
    cols = ['534', '645', '645', '534', '756']
    table = [[tex.choice(cols) for _ in range(16)] for _ in range(16)]
    specks = [(3, 4, '645'), (10, 5, '645'), (13, 12, '645'), (6, 11, '201'), (12, 8, '201')]
    # Bones only at the ends of a bed, so a long bed does not repeat one motif every cell.
    bone = (['a...a', '.aaa.', 'a...a'], {'a': 'ddc'})
    skull = (['.aa.', 'abba', '.aa.'], {'a': 'ccb', 'b': '201'})
    pebble = (['ab', 'bb'], {'a': '877', 'b': '544'})
    stamps = {0: [(5, 6, bone)], 1: [(4, 7, skull), (11, 11, pebble)], 2: [(9, 5, pebble), (3, 11, pebble)],
              3: [(7, 8, bone)]}[frame]
    return dirt_amiga(join_left, join_right, lambda x, y: table[y][x], 18, '645', '201', specks, stamps)


def monster(frame):
    """A round green bat imp: pointed ears, flapping wings, fangs; green reads well on the purple night."""
    img = Img(16, 16)
    bob = (0, 1, 1, 0)[frame]
    wing = (0, 1, 2, 1)[frame]
    for side in (-1, 1):
        rows = [['a....', 'aa...', 'aaa..', 'aaaa.', 'a.a.a'],
                ['.....', 'aaa..', 'aaaa.', 'aaaaa', 'a.a.a'],
                ['.....', '.....', 'aaaa.', 'aaaaa', 'aa.a.']][wing]
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch == 'a':
                    px = (4 - x) if side < 0 else (11 + x)
                    img.set(px, 6 + y + bob, '263')
    sphere(img, 8, 10 + bob, 4.8, 4.6, ['253', '384', '4a5', '7c6', 'ae9'], seed=7)
    for ex in (5, 10):
        img.set(ex, 5 + bob, '4a5')
        img.set(ex + (1 if ex == 5 else -1), 5 + bob, '384')
        img.set(ex, 4 + bob, '384')
    img = img.rim('021')
    ey = 8 + bob
    for ex in (6, 9):
        img.rect(ex, ey, ex + 1, ey + 1, 'ff8')
        img.set(ex + (frame == 2), ey + 1, 'c11')
    if frame == 3:
        img.hline(6, 7, ey, '384')
        img.hline(9, 10, ey, '384')
    img.hline(7, 9, ey + 3, '021')
    img.set(7, ey + 4, 'fff')
    img.set(9, ey + 4, 'fff')
    for fx in (6, 10):
        img.set(fx, 14 + (bob == 0), '021')
    return img


def ghost(frame):
    return ghost_amiga(frame, ('fff', 'ede'), 'b9c', '424', eye='202')


def amiga():
    walls = [wall(f) for f in range(9)]
    rock = rock_amiga(['222', '434', '656', '878', 'a9a', 'cbc'], '101', 51,
                      spots=[(4, 5, '3a5'), (5, 4, '262'), (9, 12, '434'), (10, 11, '434')])
    ladders = [ladder_amiga(s, ('987', '765', '432'), ('a98', '876', '543'), '543',
                            plank=('a98', '765', '321')) for s in LADDER_SHAPES]
    dirts = [dirt(f) for f in range(4)]
    return walls + [rock] + ladders + dirts + [monster(f) for f in range(4)] + [ghost(f) for f in range(4)] + [backdrop()]


# ---------------------------------------------------------------- 8-bit

def c64_crypt():
    return from_rows([
        'wmmkwmmm',
        'mmmkmmmd',
        'mmdkmmmd',
        'mmdkmmmd',
        'mmdkmmmd',
        'dddkdddd',
        'kkkkkkkk',
        'wmmmmkwm',
        'mmmmmkmd',
        'mmmmdkmd',
        'mmmmdkmd',
        'mmmmdkmd',
        'mmmmdkmd',
        'dddddkdd',
        'kkkkkkkk',
        'kkkkkkkk',
    ], {'w': C64['w'], 'm': C64['L'], 'd': C64['m'], 'k': C64['d']})


C64_GLYPHS = [
    None,
    ['..d.', '.ddd', '..d.', '..d.', '..d.'],                 # cross
    ['.ddd.', 'd.d.d', 'ddddd', '.d.d.'],                     # skull
    ['dd.d', 'dd.d', 'd..d'],                                 # RIP
    ['d....d', '.dddd.', '..dd..'],                           # bat
]


def c64_wall(frame):
    img = c64_crypt()
    if frame in (1, 2, 3, 4, 8):
        img = Img(8, 16, C64['d'])
        img.rect(0, 0, 6, 13, C64['L'])
        img.hline(0, 6, 0, C64['w'])
        img.vline(0, 0, 13, C64['w'])
        img.hline(1, 6, 13, C64['m'])
    if frame in (1, 2, 3, 4):
        rows = C64_GLYPHS[frame]
        img.stamp(rows, C64, (7 - len(rows[0])) // 2, (14 - len(rows)) // 2)
    if frame == 5:
        img.stamp(['wwww', 'ww..', 'w.w.', 'w..w'], C64, 0, 0)
    if frame == 6:
        img.stamp(['..G.', '.gG.', '..g.', '.Gg.', '..g.', '.gG.', '..g.', '..G.', '.g..'], C64, 4, 3)
    if frame == 7:
        img.stamp(['k.', '.k', '.k', 'k.', '.k'], C64, 2, 1)
    if frame == 8:
        img.rect(1, 3, 5, 11, C64['o'])
        img.rect(1, 8, 5, 11, C64['n'])
        img.vline(3, 3, 11, C64['k'])
        img.hline(1, 5, 7, C64['k'])
    return img


def c64():
    walls = [c64_wall(f) for f in range(9)]
    rock = rock_c64([C64['d'], C64['v'], C64['m'], C64['L']], C64['k'], 51, spots=[(2, 3, C64['G'])])
    ladders = [ladder_c64(s, (C64['L'], C64['m']), C64['m'], C64['w'], (C64['L'], C64['m'])) for s in LADDER_SHAPES]
    dirt = from_rows([
        '........',
        '.nnvnn..',
        'nnvnnnn.',
        'vnnnnvnn',
        'nnLnnnnv',
        'nnnLLLnn',
        'vnnLnnnn',
        'nnnnnnvn',
        'nvnnnnnn',
        'nnnnvnnn',
        'nnnnnnkn',
        'nvnnnnnn',
        'nnnnvnnn',
        'nnknnnnv',
        '.nnnnnn.',
        '........',
    ], C64)
    m1 = from_rows([
        '........', '........', '........', '........', 'g.g..g.g', 'gggggggg', 'ggyggygg', '.grggrg.',
        'gggggggg', 'ggwkkwgg', '.gggggg.', '..gggg..', '..g..g..', '........', '........', '........'], C64)
    m2 = from_rows([
        '........', '........', '........', '........', '........', '..g..g..', 'gggggggg', 'ggyggygg',
        'ggrggrgg', 'gggggggg', 'ggwkkwgg', '.gggggg.', 'g.gggg.g', '..g..g..', '........', '........'], C64)
    g1 = ghost_c64(0, C64['w'], C64['v'], C64['k'])
    g2 = ghost_c64(1, C64['w'], C64['v'], C64['k'])
    bg = Img(8, 16, C64['k'])
    for x, y, c in ((1, 3, 'v'), (6, 9, 'd'), (3, 13, 'd'), (5, 1, 'd')):
        bg.set(x, y, C64[c])
    return walls + [rock] + ladders + [dirt, m1, m2, g1, g2, bg]
