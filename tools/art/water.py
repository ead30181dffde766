"""Water: reef stone with coral and shells, kelp beds, bubbles in deep blue-green, a red crab."""
import math
import random

from pixels import Img, C64, from_rows, sphere
from common import (rock_amiga, rock_c64, ladder_amiga, ladder_c64, dirt_amiga, ghost_amiga, ghost_c64,
                    LADDER_SHAPES, speckle)

STONE = ('134', '245', '356', '467', '589', '7ab')  # dark to light
SEAM = '012'


def reef_block(seed=5):
    """A worn, rounded block of reef stone, mottled, with algae along its top."""
    rnd = random.Random(seed)
    blobs = [(rnd.uniform(0, 16), rnd.uniform(0, 16), rnd.uniform(1.5, 3.2), rnd.choice((1, 3))) for _ in range(9)]
    img = Img(16, 16)
    for y in range(16):
        for x in range(16):
            t = 2
            for bx, by, r, tone in blobs:
                if (x + 0.5 - bx) ** 2 + (y + 0.5 - by) ** 2 < r * r:
                    t = tone
            img.set(x, y, STONE[t])
    speckle(img, [STONE[1], STONE[4]], 14, seed + 1, 1, 1, 14, 14)
    img.hline(1, 14, 0, STONE[5])
    img.vline(0, 1, 14, STONE[4])
    img.hline(1, 14, 1, STONE[4])
    img.hline(1, 15, 15, SEAM)
    img.vline(15, 1, 15, SEAM)
    img.hline(1, 14, 14, STONE[1])
    img.vline(14, 1, 14, STONE[1])
    for x, y in ((0, 0), (15, 0), (0, 15)):
        img.set(x, y, SEAM)
    for x in (2, 3, 6, 10, 11, 12):
        img.set(x, 1, '3a6')
        img.set(x, 0, '5c7')
    img.set(3, 2, '285')
    img.set(11, 2, '285')
    return img


def _coral(img):
    img.stamp(['..a...a...', '..a..aa.a.', 'a.aa.a..a.', 'aa.aaa.aa.', '.aa.a.aa..', '..aaaaa...', '...aaa....', '....a.....'],
              {'a': 'f7a'}, 3, 3)
    img.stamp(['..b...b', '.......', 'b......'], {'b': 'fbd'}, 3, 3)
    img.hline(6, 8, 11, 'c48')


def _starfish(img):
    img.stamp(['....a....', '...aba...', 'aaabbbaaa', '.aabcbaa.', '..abbba..', '.aab.baa.', '.aa...aa.', 'a.......a'],
              {'a': 'e74', 'b': 'f96', 'c': 'fc8'}, 3, 4)


def _kelp(img):
    for i, x0 in enumerate((4, 8, 11)):
        for y in range(2 + i, 15):
            x = x0 + int(round(math.sin(y * 0.8 + i)))
            img.set(x, y, '3a4')
            img.set(x + 1, y, '272')
        img.set(x0 + 1, 2 + i, '6d6')


def _shell(img):
    img.stamp(['...aaa...', '..abbba..', '.abcbcba.', '.acbcbca.', 'abcbcbcba', '.aaaaaaa.', '...ddd...'],
              {'a': 'c87', 'b': 'fdc', 'c': 'eba', 'd': '965'}, 3, 5)


def _brain(img):
    img.stamp(['..aaaaa...', '.abbabba..', 'abaabaaba.', 'abbaabbaba', '.abaabba..', '..aaaaa...'],
              {'a': 'c59', 'b': 'e8b'}, 3, 6)


def _barnacles(img):
    for (x, y) in ((3, 4), (8, 6), (5, 10), (11, 9), (10, 3)):
        img.stamp(['.a.', 'aba', '.c.'], {'a': 'cdc', 'b': '223', 'c': '899'}, x, y)


def _anemone(img):
    img.stamp(['a.a.a.a.a', '.a.a.a.a.', 'a.a.a.a.a', '.aaaaaaa.', '..bbbbb..', '..bcccb..', '...bbb...'],
              {'a': 'b6d', 'b': '849', 'c': 'd9e'}, 3, 5)


def _crack(img):
    for x, y in ((6, 2), (6, 3), (7, 4), (7, 5), (8, 6), (7, 7), (7, 8), (8, 9), (9, 10), (9, 11)):
        img.set(x, y, SEAM)
        img.set(x + 1, y, STONE[4])
    speckle(img, ['2a6', '3b7'], 8, 9, 1, 8, 14, 14)


VARIANTS = [None, _coral, _starfish, _kelp, _shell, _brain, _barnacles, _anemone, _crack]


def wall(frame):
    img = reef_block()
    if VARIANTS[frame]:
        VARIANTS[frame](img)
    return img


def backdrop():
    img = Img(16, 16, '012')
    for x, y in ((2, 5), (11, 12), (6, 14), (13, 3)):
        img.set(x, y, '023')
    img.stamp(['.a.', 'a.b', '.a.'], {'a': '367', 'b': '7ab'}, 10, 4)
    img.set(4, 11, '367')
    img.set(5, 9, '256')
    return img


def dirt(frame):
    join_left, join_right = {0: (False, False), 1: (False, True), 2: (True, True), 3: (True, False)}[frame]

    def base(x, y):
        s = (x + int(round(1.2 * math.sin(y * 0.9 + x))) ) % 4
        return ('5a7', '6b8', '7c9', '6b8')[s]
    specks = [(3, 5, '5a6'), (9, 4, '5a6'), (13, 10, '5a6'), (6, 12, '031'), (11, 7, '031')]
    shell = (['.a.', 'aba'], {'a': 'fcb', 'b': 'd98'})
    return dirt_amiga(join_left, join_right, base, 16, '6b6', '031', specks, [(7, 9, shell)])


def monster(frame):
    """A red crab: eyes on stalks, claws that snap, legs that scuttle."""
    img = Img(16, 16)
    bob = (0, 1, 0, 1)[frame]
    # legs
    for side in (-1, 1):
        for i in range(3):
            x = 8 + side * (3 + i) - (side > 0)
            y = 13 + bob + ((i + frame) % 2)
            img.set(x, min(15, y), '722')
            img.set(x + side, min(15, y + 1 - ((i + frame) % 2)), '722')
    sphere(img, 8, 10.5 + bob, 6.0, 3.6, ['611', '922', 'c33', 'e54', 'f97'], seed=5)
    img = img.rim('300')
    # claws: open in frames 0 and 2, shut in 1 and 3
    openc = frame % 2 == 0
    for side in (-1, 1):
        cx = 8 + side * 6 - (side > 0)
        cy = 6 + bob
        img.set(cx, cy + 2, 'c33')
        img.set(cx, cy + 3, 'c33')
        img.set(cx - side, cy + 3, '922')
        if openc:
            img.set(cx - side, cy, 'e54')
            img.set(cx + side, cy, 'e54')
            img.set(cx - side, cy + 1, 'c33')
            img.set(cx + side, cy + 1, 'c33')
        else:
            img.set(cx, cy, 'e54')
            img.set(cx, cy + 1, 'c33')
            img.set(cx - side, cy + 1, 'e54')
    # eye stalks
    for ex in (6, 9):
        img.vline(ex, 5 + bob, 7 + bob, '922')
        img.rect(ex, 3 + bob, ex + 1, 4 + bob, 'fff')
        img.set(ex + (frame == 3), 4 + bob - (frame == 1), '000')
    img.hline(7, 9, 11 + bob, '300')
    return img


def ghost(frame):
    return ghost_amiga(frame, ('eff', 'bdf'), '8ac', '247', eye='013', alpha='c')


def amiga():
    walls = [wall(f) for f in range(9)]
    rock = rock_amiga(['233', '355', '577', '799', 'abb', 'cdd'], '122', 41,
                      spots=[(5, 4, '4a5'), (6, 3, '4a5'), (7, 3, '383'), (8, 3, '4a5'), (10, 4, '383'), (4, 5, '383'),
                             (11, 12, '899'), (12, 11, 'cdc')])

    def algae(img, shape):
        for x, y in ((2, 7), (3, 12), (12, 4), (13, 9)):
            if img.get(x, y) is not None:
                img.set(x, y, '4a5')
    ladders = [ladder_amiga(s, ('a97', '875', '543'), ('ba8', '986', '654'), '654', plank=('ba8', '875', '432'),
                            extra=algae) for s in LADDER_SHAPES]
    dirts = [dirt(f) for f in range(4)]
    return walls + [rock] + ladders + dirts + [monster(f) for f in range(4)] + [ghost(f) for f in range(4)] + [backdrop()]


# ---------------------------------------------------------------- 8-bit

def c64_wall(frame):
    img = from_rows([
        'kcccccck',
        'cGuGuuGd',
        'cuuuuuud',
        'cuuuuuud',
        'cuucuuud',
        'cuuuuuud',
        'cuuuuuud',
        'cuuuuduu'[:7] + 'd',
        'cuuuuuud',
        'cuduuuud',
        'cuuuuuud',
        'cuuuucud',
        'cuuuuuud',
        'cuuuuuud',
        'cddddddd',
        'kddddddk',
    ], C64)
    feature = [
        None,
        ['p.p.p.', '.pp.p.', '..ppp.', '...p..'],          # coral
        ['..o...', 'ooyoo.', '.oyo..', 'o...o.'],          # starfish
        ['G..G..', '.G..G.', 'G..G..', '.G..G.', 'G..G..'],  # kelp
        ['.LLL.', 'LwLwL', 'LLLLL', '..n..'],              # shell
        ['.pvp.', 'pvpvp', '.pvp.'],                       # brain coral
        ['w...w.', '.k....', '...w..', '...k..'],          # barnacles
        ['v.v.v.', '.vvv..', '.ppp..'],                    # anemone
        ['.u....', '..u...', '..u...', '...u..'],          # crack
    ][frame]
    if feature:
        img.stamp(feature, C64, 1, 5)
    return img


def c64():
    walls = [c64_wall(f) for f in range(9)]
    rock = rock_c64([C64['d'], C64['g'], C64['m'], C64['L']], C64['k'], 41, spots=[(3, 3, C64['G']), (4, 3, C64['G'])])
    ladders = [ladder_c64(s, (C64['L'], C64['n']), C64['L'], C64['G'], (C64['L'], C64['n'])) for s in LADDER_SHAPES]
    dirt = from_rows([
        '........',
        '.gGg.g..',
        'gggGgGg.',
        'GgggGggg',
        'gGgggGgG',
        'ggGgggGg',
        'gggGgggg',
        'GgggGgLg',
        'gGgggGgg',
        'ggGgggGg',
        'gLgGgggG',
        'ggggGggg',
        'GgggggGg',
        'gGgGgggg',
        '.gggGgg.',
        '........',
    ], C64)
    m1 = from_rows([
        '........', '........', '........', 'r.ww.ww.'[:8], 'pr.kk.kp'[:8], 'p.r..r.p', '.pr..rp.', '..rrrr..',
        '.rpppprr', 'rpppppr.'[:8] + '', 'rrprrprr', '.rrrrrr.', 'r.r..r.r', '.r....r.', '........', '........'], C64)
    m2 = from_rows([
        '........', '........', '........', '........', '..ww.ww.', 'p.kk.kkp', 'pp.r.r.p', '.prrrrp.',
        '.rppppr.', 'rpppppr.', 'rrprrprr', '.rrrrrr.', '.r.rr.r.', 'r......r', '........', '........'], C64)
    g1 = ghost_c64(0, C64['w'], C64['c'], C64['u'])
    g2 = ghost_c64(1, C64['w'], C64['c'], C64['u'])
    bg = Img(8, 16, C64['u'])
    for y in range(16):
        for x in range(8):
            if (x + y) % 11 == 0:
                bg.set(x, y, C64['k'])
    bg = Img(8, 16, C64['k'])
    for x, y, c in ((5, 3, 'c'), (4, 4, 'u'), (6, 4, 'u'), (5, 5, 'u'), (1, 10, 'u'), (2, 13, 'd')):
        bg.set(x, y, C64[c])
    return walls + [rock] + ladders + [dirt, m1, m2, g1, g2, bg]
