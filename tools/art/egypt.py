"""Egypt: sandstone blocks with carved glyphs, sand, a scarab, a bandaged ghost."""
import math
import random

from pixels import Img, C64, from_rows, sphere
from common import (rock_amiga, rock_c64, ladder_amiga, ladder_c64, dirt_amiga, ghost_amiga, ghost_c64,
                    LADDER_SHAPES, carve, speckle)

SAND = ('852', 'a73', 'b84', 'ca6')  # dark, body, light, highlight
MORTAR = '421'


def brick(img, x0, y0, x1, y1, seed):
    img.rect(x0, y0, x1, y1, SAND[1])
    speckle(img, ['b84', 'da6', 'b84'], 10, seed, x0 + 1, y0 + 1, x1 - 1, y1 - 1)
    img.hline(x0, x1, y0, SAND[3])
    img.vline(x0, y0, y1, SAND[2])
    img.hline(x0 + 1, x1, y1, SAND[0])
    img.vline(x1, y0 + 1, y1, SAND[0])


def bricks():
    img = Img(16, 16, MORTAR)
    brick(img, 0, 0, 14, 6, 1)
    brick(img, 0, 8, 6, 14, 2)
    brick(img, 8, 8, 14, 14, 3)
    return img


def slab(seed):
    img = Img(16, 16, MORTAR)
    brick(img, 0, 0, 14, 14, seed)
    return img


GLYPHS = {
    'eye': ['..######..', '.#......#.', '#..##....#', '.#.##...#.', '..######..', '...#..#...', '...#...##.', '..#.......'],
    'ankh': ['..###..', '.#...#.', '.#...#.', '..#.#..', '#######', '...#...', '...#...', '...#...', '...#...'],
    'ibis': ['.##.......', '#####.....', '...###....', '...#####..', '....#####.', '.....####.', '......#.#.', '......#.#.'],
    'cobra': ['...##.', '..#..#', '..#.#.', '...#..', '..#...', '.#....', '.#...#', '..###.'],
    'scarab': ['..#..#..', '...##...', '.######.', '#.####.#', '.######.', '#.####.#', '..####..', '.#....#.'],
    'water': ['#.#.#.#.#.', '.#.#.#.#.#', '..........', '#.#.#.#.#.', '.#.#.#.#.#', '..........', '#.#.#.#.#.', '.#.#.#.#.#'],
    'feather': ['...#.', '..##.', '..##.', '.###.', '.###.', '.##..', '.##..', '.#...', '#....'],
}


def wall(frame):
    if frame == 0:
        return bricks()
    if frame == 8:
        img = bricks()
        for x, y in ((5, 0), (5, 1), (6, 2), (6, 3), (7, 4), (7, 5), (6, 6), (12, 9), (11, 10), (11, 11), (12, 12)):
            img.set(x, y, MORTAR)
        return img
    name = ['eye', 'ankh', 'ibis', 'cobra', 'scarab', 'water', 'feather'][frame - 1]
    rows = GLYPHS[name]
    img = slab(frame + 10)
    ox = (15 - len(rows[0])) // 2
    oy = (15 - len(rows)) // 2
    carve(img, rows, '863', 'fc9', ox, oy)
    return img


def backdrop():
    img = Img(16, 16, '211')
    img.hline(0, 15, 7, '100')
    img.hline(0, 15, 15, '100')
    img.vline(15, 0, 7, '100')
    img.vline(7, 8, 15, '100')
    img.hline(0, 14, 0, '221')
    img.hline(0, 6, 8, '221')
    img.hline(8, 14, 8, '221')
    for x, y in ((4, 3), (11, 4), (3, 12), (12, 11)):
        img.set(x, y, '221')
    return img


def dirt(frame):
    join_left, join_right = {0: (False, False), 1: (False, True), 2: (True, True), 3: (True, False)}[frame]
    tex = random.Random(6)

    def base(x, y):
        ripple = (y + int(2 * math.sin(x * 2 * math.pi / 16))) % 5
        if ripple == 0:
            return 'fe9'
        if ripple == 1:
            return 'db6'
        return tex.choice(['ec8', 'ec8', 'fd9'])
    specks = [(3, 6, 'fd9'), (10, 9, 'fd9'), (6, 13, '972'), (13, 5, '972')]
    shell = (['ab', 'bb'], {'a': 'fed', 'b': 'cba'})
    return dirt_amiga(join_left, join_right, base, 14, 'fc8', '972', specks, [(11, 11, shell)], top=2)


def monster(frame):
    """A scarab beetle seen from the front: shell, head with eyes, six scuttling legs."""
    bob = (0, 1, 0, 1)[frame]
    img = Img(16, 16)
    # legs first, under the shell
    spread = frame % 2
    for side in (-1, 1):
        for i, ly in enumerate((9, 11, 13)):
            reach = 2 + (i + spread) % 2
            for d in range(reach):
                x = 8 + side * (5 + d) - (1 if side > 0 else 0)
                img.set(x, ly + bob + (d == reach - 1), '121')
    sphere(img, 8, 10.5 + bob * 0.5, 5.2, 4.6, ['144', '266', '388', '4aa', '8dd'], seed=3)
    img = img.rim('022')
    img.vline(8, 7 + bob, 14, '022')
    img.vline(7, 7 + bob, 14, '266')
    # head
    hy = 4 + bob
    img.rect(5, hy, 10, hy + 2, '133')
    img.hline(6, 9, hy - 1, '133')
    img.set(5 - (frame % 2), hy - 2, '133')
    img.set(10 + (frame % 2), hy - 2, '133')
    for ex in (6, 9):
        img.set(ex, hy + 1, 'fff')
        img.set(ex, hy, 'fff')
    blink = frame == 2
    if not blink:
        img.set(6, hy + 1, '000')
        img.set(9, hy + 1, '000')
    else:
        img.set(6, hy, '133')
        img.set(9, hy, '133')
    img.set(5, 8 + bob, 'bff')
    img.set(4, 9 + bob, 'bff')
    return img


def ghost(frame):
    def bandages(img, f, bob):
        for y in range(16):
            for x in range(16):
                c = img.get(x, y)
                if c in ('edc', 'cb9') and (x + 2 * y + f) % 7 == 0:
                    img.set(x, y, 'a98')
    return ghost_amiga(frame, ('edc', 'cb9'), '987', '543', eye='210', extra=bandages)


def amiga():
    walls = [wall(f) for f in range(9)]
    rock = rock_amiga(['433', '655', '877', '998', 'bba', 'ddc'], '211', 31,
                      cracks=[([(5, 12), (6, 12), (7, 13)], '544')])

    def lashing(img, shape):
        for ry in (2, 6, 10, 14):
            for rx in (2, 12):
                if img.get(rx, ry) is not None:
                    img.set(rx, ry, 'edb')
                    img.set(rx + 1, ry, 'ba8')
    ladders = [ladder_amiga(s, ('c96', 'a74', '642'), ('db8', 'b85', '743'), '853',
                            plank=('db8', 'a74', '642'), extra=lashing) for s in LADDER_SHAPES]
    dirts = [dirt(f) for f in range(4)]
    return walls + [rock] + ladders + dirts + [monster(f) for f in range(4)] + [ghost(f) for f in range(4)] + [backdrop()]


# ---------------------------------------------------------------- 8-bit

# Tomb bricks: dark brown blocks with ochre top edges and dark mortar, so that the pale sand
# and the grey boulders stand off them by lightness as well as by hue.
C64_BRICK = {'y': C64['o'], 'o': C64['n'], 'n': C64['d'], 'L': C64['r']}


def c64_bricks():
    return from_rows([
        'yyyyyyyn',
        'yoooooon',
        'yooLoooon'[:8],
        'yoooooon',
        'yooooLon',
        'yoooooon',
        'nnnnnnnn',
        'nnnnnnnn',
        'yyynyyyn',
        'yoonyoon',
        'yoonyoon',
        'yLonyoon',
        'yoonyoLn',
        'yoonyoon',
        'nnnnnnnn',
        'nnnnnnnn',
    ], C64_BRICK)


C64_GLYPHS = [
    ['.nnnn.', 'n.nn.n', '.nnnn.', '..n..n'],                    # eye
    ['.nn.', 'n..n', '.nn.', 'nnnn', '.nn.', '.nn.', '.nn.'],     # ankh
    ['nn..', '.nnn', '..nn', '..n.'],                             # ibis
    ['.nn', 'n.n', '.n.', 'n..', 'n.n', '.n.'],                   # cobra
    ['.nn.', 'nnnn', 'nnnn', 'n..n'],                             # scarab
    ['n.n.n.', '.n.n.n', '......', 'n.n.n.', '.n.n.n'],           # water
    ['..n', '.nn', '.nn', 'nn.', 'n..'],                          # feather
]


def c64_wall(frame):
    if frame in (0, 8):
        img = c64_bricks()
        if frame == 8:
            img.stamp(['n.', '.n', 'n.', '.n'], C64_BRICK, 3, 1)
        return img
    img = Img(8, 16, C64['d'])
    img.rect(0, 0, 6, 13, C64['n'])
    img.hline(0, 6, 0, C64['o'])
    img.vline(0, 0, 13, C64['o'])
    rows = C64_GLYPHS[frame - 1]
    img.stamp(rows, {'n': C64['r']}, (7 - len(rows[0])) // 2, (14 - len(rows)) // 2)
    return img


def c64():
    walls = [c64_wall(f) for f in range(9)]
    rock = rock_c64([C64['d'], C64['m'], C64['L'], C64['w']], C64['k'], 31)
    ladders = [ladder_c64(s, (C64['y'], C64['o']), C64['o'], C64['w'], (C64['y'], C64['o'])) for s in LADDER_SHAPES]
    dirt = from_rows([
        '........',
        '........',
        '.yyyyy..',
        'yoyyyoyy',
        'yyooyyyo',
        'oyyyyooy',
        'yyyoyyyy',
        'yooyyyoo',
        'yyyyooyy',
        'oyyyyyyo',
        'yyoooyyy',
        'yyyyyooy',
        'oyyyyyyy',
        'yyooyyyo',
        '.yyyyyy.',
        '........',
    ], C64)
    m1 = from_rows([
        '........', '........', '........', '..g..g..', '...gg...', '..gwwg..', '.gkggkg.', 'g.gggg.g',
        '.gGGGGg.', 'gGGgGGGg', '.GGgGGG.', 'gGGgGGGg', '.gggggg.', 'g.g..g.g', '........', '........'], C64)
    m2 = from_rows([
        '........', '........', '........', '........', '.g....g.', '...gg...', '..gwwg..', 'g.kggkg.',
        '.gGGGGgg', '.GGgGGG.', 'gGGgGGGg', '.GGgGGG.', 'g.gggg.g', '..g..g..', '........', '........'], C64)
    g1 = ghost_c64(0, C64['L'], C64['m'], C64['k'])
    g2 = ghost_c64(1, C64['L'], C64['m'], C64['k'])
    for g in (g1, g2):
        for y in (3, 7, 11):
            for x in range(8):
                if g.get(x, y) == C64['L']:
                    g.set(x, y, C64['w'] if (x + y) % 3 else C64['m'])
    bg = Img(8, 16, C64['k'])
    bg.hline(0, 7, 7, C64['d'])
    bg.hline(0, 7, 15, C64['d'])
    bg.set(7, 3, C64['d'])
    bg.set(3, 11, C64['d'])
    return walls + [rock] + ladders + [dirt, m1, m2, g1, g2, bg]
