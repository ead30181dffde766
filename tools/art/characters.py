"""Generates the sisters' animation frames, both looks:
src/content/art/charactersAmiga.sprites and charactersC64.sprites.

Each frame is a body drawing shared by both sisters plus a head placed on it. Bodies use
generic keys that each sister maps to her colours (Kesta blue with trousers and a bob,
Wenna yellow with a skirt and a ponytail). Outlines are added last, around whatever a
sister's mapping leaves filled, so skirt and ponytail pixels that Kesta lacks get no
stray outline. Run: python3 tools/art/characters.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import spritekit as sk

# ---------------------------------------------------------------- 16-bit look

PAL16 = sk.palette('sisters16', {
    'o': '#213',                                   # outline
    'S': '#FC9', 's': '#D86', 'z': '#FEC', 'r': '#F87', 'E': '#213',
    # Kesta
    '1': '#543', '2': '#865', '3': '#321',         # hair
    '4': '#36C', '5': '#58D', '6': '#25A', '7': '#136',   # top
    '8': '#247', '9': '#136',                      # trousers
    'a': '#532', 'b': '#864', 'c': '#321',         # boots
    # Wenna
    'A': '#E74', 'B': '#FB7', 'C': '#C53',         # hair
    'D': '#FC4', 'F': '#FE9', 'G': '#D91', 'I': '#A61',   # dress
    'J': '#C86', 'K': '#A64',                      # leggings
    'L': '#D65', 'M': '#F98', 'N': '#A43',         # shoes
    'W': '#4AF', 'w': '#27C',                      # Wenna's ribbon, in her sister's blue
    'Q': '#FD5',                                   # Kesta's hair clip, in her sister's yellow
})

# generic key -> palette key, per sister. '.' erases.
MAP16 = {
    'kesta': {
        'H': '1', 'h': '2', 'J': '3', 'P': '.', 'p': '.', 'q': '.', 'R': '.', 'Q': 'Q', 'Y': '1', 'y': '3',
        'C': '4', 'V': '5', 'c': '6', 'x': '7',
        'U': '8', 'u': '9', 'K': '.', 'k': '.',
        'T': '8', 't': '9', 'B': 'a', 'b': 'b', 'd': 'c',
    },
    'wenna': {
        'H': 'A', 'h': 'B', 'J': 'C', 'P': 'A', 'p': 'C', 'q': 'B', 'R': 'W', 'Q': 'A', 'Y': '.', 'y': '.',
        'C': 'D', 'V': 'F', 'c': 'G', 'x': 'I',
        'U': 'D', 'u': 'G', 'K': 'D', 'k': 'G',
        'T': 'J', 't': 'K', 'B': 'L', 'b': 'M', 'd': 'N',
    },
}

# Heads, 8 x 7, drawn at (4 + dx, 1 + dy). Generic keys: H/h/J hair, Y/y Kesta-only hair,
# P/p/q Wenna-only ponytail, R ribbon, S/s/z/r skin, E eye.
HEADS16 = {
    'side': '''
        ..HHHH..
        .HhhhHH.
        HhHHQHHH
        HHHHSSSH
        YHHSSSES
        YHHSSSSS
        .yJSSrS.
    ''',
    'sideShout': '''
        ..HHHH..
        .HhhhHH.
        HhHHQHHH
        HHHHSSEH
        YHHSSSES
        YHHSSSSE
        .yJSSrS.
    ''',
    'sideClosed': '''
        ..HHHH..
        .HhhhHH.
        HhHHQHHH
        HHHHSSSH
        YHHSSSSS
        YHHSSsSS
        .yJSSrS.
    ''',
    'back': '''
        ..HHHH..
        .HhhhHH.
        HhhHQHHH
        HHHHHHHJ
        YHHHHHJy
        YHHHHJJy
        .yJRRJy.
    ''',
}

# Wenna's ponytail, drawn behind the head; (grid, dx, dy) relative to the head's corner.
TAILS16 = {
    'down': ('''
        .R
        PP
        qp
        Pp
        p.
    ''', -1, 2),
    'swing': ('''
        .R.
        PPp
        qp.
        Pp.
        p..
    ''', -2, 2),
    'up': ('''
        ..q.
        .PPR
        Pp..
        p...
    ''', -3, 0),
    'back': ('''
        .
    ''', 0, 0),   # the back view draws the tail in the head itself
    'hang': ('''
        Pp
        qp
        .p
    ''', 3, 8),
}

# Upper bodies (rows 8..11) and legs (rows 11..14), 16 wide; row 15 keeps room for the
# outline. Legs are drawn first, the upper body over them, the head last.
# C/V/c/x top, S hands, U/u hips (trousers or skirt), K/k skirt flare (Wenna only),
# T/t near and far leg, B/b near boot, d far boot.
UPPER16 = {
    'mid': """
        .....VCCCc......
        ....VCCCcCc.....
        ....VCCCcCc.....
        ....K...S..K....
    """,
    'fwd': """
        .....VCCCc......
        ....VCCCCcc.....
        ....VCCCCCcS....
        ....K......K....
    """,
    'fwd2': """
        .....VCCCc......
        ....VCCCCcc.....
        ....VCCCCcS.....
        ....K......K....
    """,
    'back': """
        .....VCCCc......
        ....VcCCCCc.....
        ...ScCCCCCc.....
        ....K......K....
    """,
    'back2': """
        .....VCCCc......
        ....VCcCCCc.....
        ....ScCCCCc.....
        ....K......K....
    """,
}

LEGS16 = {
    'stand': """
        .....UUUUu......
        .....TTtTT......
        .....TT.tT......
        .....BBB.dBB....
    """,
    'bent': """
        .....UUUUu......
        .....TTttT......
        ....TT..tt......
        ....BBB.dBB.....
    """,
    'w0': """
        .....UUUUu......
        ....tt..TT......
        ...tt....TT.....
        ..dd.....BBB....
    """,
    'w1': """
        .....UUUUu......
        ....tt..TT......
        ....t...TT......
        ...dd...BBB.....
    """,
    'w2': """
        .....UUUUu......
        .....ttTT.......
        .....t.TT.......
        ......dBBB......
    """,
    'w3': """
        .....UUUUu......
        .....TTtt.......
        ....TT..tt......
        ....B...ddd.....
    """,
    'w4': """
        .....UUUUu......
        ....TT..tt......
        ...TT....tt.....
        ..BB.....ddd....
    """,
    'w5': """
        .....UUUUu......
        ....TT..tt......
        ....T...tt......
        ...BB...ddd.....
    """,
    'w6': """
        .....UUUUu......
        .....TTtt.......
        .....T.tt.......
        ......Bddd......
    """,
    'w7': """
        .....UUUUu......
        .....ttTT.......
        ....tt..TT......
        ....d...BBB.....
    """,
}


# Back view (climbing): torso rows 8..10, arms by hand height, legs rows 11..14.
BACK16 = {
    'torso': """
        .....cCCCCc.....
        ....cCCCCCCc....
        ....cCCCCCCc....
    """,
}
# Arms seen from behind: (grid, x, y). Hands on the rungs at three heights.
ARMS_BACK16 = {
    ('L', 'high'): ("""
        SS.
        Sc.
        cc.
        .c.
        .cc
        ..c
    """, 2, 2),
    ('L', 'mid'): ("""
        SS.
        Sc.
        cc.
        .cc
    """, 2, 5),
    ('L', 'low'): ("""
        .cc
        .c.
        Sc.
        SS.
    """, 2, 8),
    ('L', 'ledge'): ("""
        ..c
        .cc
        .c.
        SS.
    """, 2, 8),
}
for (side, h), (g, x, y) in list(ARMS_BACK16.items()):
    ARMS_BACK16[('R', h)] = ('\n'.join(r.strip()[::-1] for r in g.strip().split('\n')),
                             15 - x - (len(g.strip().split('\n')[0].strip()) - 1), y)

LEGS_BACK16 = {
    'level': """
        .....UUUUUU.....
        .....tTT.TT.....
        .....tT..TT.....
        .....dd..BB.....
    """,
    'leftUp': """
        .....UUUUUU.....
        .....tt..TT.....
        .....dd..TT.....
        .........BB.....
    """,
    'rightUp': """
        .....UUUUUU.....
        .....tT..TT.....
        .....tT..BB.....
        .....dd.........
    """,
    'kneeUp': """
        ....KUUUUUUK....
        .....tt.TTT.....
        .....tt.BB......
        .....dd.........
    """,
    'standBack': """
        ....KUUUUUUK....
        .....tT.TT......
        .....tT.TT......
        .....dd.BB......
    """,
}

# Side-view parts for push, kick and fall.
UPPER16.update({
    'push': """
        .....VCCCc......
        ....VCCCCcccSS..
        ....VCCCCcc.....
        ....K......K....
    """,
    'push2': """
        .....VCCCc......
        ....VCCCCcccSS..
        ....VCCCCccc....
        ....K......K....
    """,
    'kickBack': """
        .....VCCCc......
        ...SccCCCcc.....
        ....VCCCCcc.....
        ....K......K....
    """,
    'fall': """
        .....VCCCc......
        ....VCCCCcc.....
        ....VCCCCcc.....
        ....K......K....
    """,
})
LEGS16.update({
    'pushA': """
        .....UUUUu......
        ....tt..TT......
        ...tt...TT......
        ..dd....BBB.....
    """,
    'pushB': """
        .....UUUUu......
        ....TT..tt......
        ...TT...tt......
        ..BB....ddd.....
    """,
    'kickUp': """
        .....UUUUTTB....
        .....tt..TTB....
        .....tt.........
        .....ddd........
    """,
    'kickOut': """
        .....UUUUTTTBB..
        .....tt.....BB..
        .....tt.........
        .....ddd........
    """,
    'fallA': """
        .....UUUUu......
        ....tt...TT.....
        ...tt.....TT....
        ...d.......B....
    """,
    'fallB': """
        .....UUUUu......
        .....tt.TT......
        ....tt...TT.....
        ....d.....BB....
    """,
})
# Raised arms of a fall, drawn over the head: (grid, x, y).
ARMS_FALL16 = {
    'upA': [("""
        .S
        Sc
        c.
        c.
        c.
    """, 12, 2), ("""
        S.
        xS
        .x
        .x
        .x
    """, 2, 2)],
    'upB': [("""
        S.
        cS
        c.
        c.
    """, 12, 3), ("""
        .S
        Sx
        x.
        x.
    """, 2, 3)],
}


def frame16(sister, upper='mid', legs='stand', head='side', tail='down', dy=0, dx=0,
            back=False, arms=(), front=()):
    """dy lowers head and upper body (a bounce or a crouch), dx moves them sideways (a lean).
    back: the climbing view (torso from behind; arms = ((side, height), ...)).
    front: extra layers (grid, x, y) drawn last. Every layer is mapped to the sister's keys
    before it is drawn, so keys she lacks leave the layers below untouched."""
    m = MAP16[sister]
    g = sk.blank(16, 16)

    def put(text, x, y):
        sk.stamp(g, sk.recolour(sk.grid(text), m), x, y)
    t, tx, ty = TAILS16[tail]
    if tail != 'hang':
        put(t, 4 + dx + tx, 1 + dy + ty)
    if back:
        put(LEGS_BACK16[legs], 0, 11)
        put(BACK16['torso'], 0, 8 + dy)
        put(HEADS16[head], 4 + dx, 1 + dy)
        if tail == 'hang':
            put(t, 4 + dx + tx, 1 + dy + ty)
        for a in arms:
            ag, ax, ay = ARMS_BACK16[a]
            put(ag, ax, ay + dy)
    else:
        put(LEGS16[legs], 0, 11)
        put(UPPER16[upper], dx, 8 + dy)
        put(HEADS16[head], 4 + dx, 1 + dy)
    for fg, fx, fy in front:
        put(fg, fx, fy)
    return sk.outline(g, 'o')


def frames16(sister):
    f = []
    # idle 0-3: a small bounce, only for the active sister
    f.append(frame16(sister))
    f.append(frame16(sister, tail='swing'))
    f.append(frame16(sister, legs='bent', dy=1))
    f.append(frame16(sister, legs='bent', dy=1, tail='swing'))
    # walk 4-11
    walk = [('back', 'w0', 0), ('back2', 'w1', 1), ('mid', 'w2', 0), ('fwd2', 'w3', 0),
            ('fwd', 'w4', 0), ('fwd2', 'w5', 1), ('mid', 'w6', 0), ('back2', 'w7', 0)]
    for i, (u, l, dy) in enumerate(walk):
        f.append(frame16(sister, upper=u, legs=l, dy=dy, tail='swing' if i % 4 < 2 else 'up'))
    # push 12-13: leaning into the rock
    f.append(frame16(sister, upper='push', legs='pushA', dx=1, dy=1, tail='up'))
    f.append(frame16(sister, upper='push2', legs='pushB', dx=1, dy=1, tail='swing'))
    # exit_ladder 14-15: knee up over the top, then standing
    f.append(frame16(sister, back=True, head='back', tail='hang', legs='kneeUp', dy=1,
                     arms=(('L', 'ledge'), ('R', 'ledge'))))
    f.append(frame16(sister, back=True, head='back', tail='hang', legs='standBack',
                     arms=(('L', 'low'), ('R', 'low'))))
    # climb_ladder 16-23: hand over hand, opposite foot with each hand
    climb = [(('L', 'high'), ('R', 'low'), 'rightUp', 1), (('L', 'high'), ('R', 'low'), 'rightUp', 0),
             (('L', 'high'), ('R', 'mid'), 'level', 0), (('L', 'mid'), ('R', 'mid'), 'level', 0),
             (('L', 'low'), ('R', 'high'), 'leftUp', 1), (('L', 'low'), ('R', 'high'), 'leftUp', 0),
             (('L', 'mid'), ('R', 'high'), 'level', 0), (('L', 'mid'), ('R', 'mid'), 'level', 1)]
    for a, b, l, dy in climb:
        f.append(frame16(sister, back=True, head='back', tail='hang', legs=l, dy=dy, arms=(a, b)))
    # kick 24-25 (from a ladder): knee up, then the leg out
    f.append(frame16(sister, upper='kickBack', legs='kickUp', dx=-1, tail='swing'))
    f.append(frame16(sister, upper='kickBack', legs='kickOut', dx=-1, tail='up'))
    # fall 26-29: arms flailing, hair flying up
    for i in range(4):
        f.append(frame16(sister, upper='fall', legs='fallA' if i % 2 == 0 else 'fallB', tail='up',
                         head='sideShout', dy=i % 2, front=ARMS_FALL16['upA' if i in (0, 3) else 'upB']))
    # frozen 30 and ladder_freeze 31: calm, eyes closed, still
    f.append(frame16(sister, head='sideClosed'))
    f.append(frame16(sister, back=True, head='back', tail='hang', legs='level', dy=1,
                     arms=(('L', 'mid'), ('R', 'mid'))))
    assert len(f) == 32
    return f


# ---------------------------------------------------------------- 8-bit look
# 8 x 16 sources, each key drawn two pixels wide; only the 16 colours of the 8-bit palette.

PAL8 = sk.palette('sisters8', {k: '#' + c for k, c in zip('0123456789abcdef', sk.C64)})

MAP8 = {
    'kesta': {
        'S': '6', 's': '5', 'E': '0', 'r': '5',
        'H': '7', 'h': '8', 'J': '1', 'Y': '7', 'P': '.', 'p': '.', 'R': '.', 'Q': '9',
        'C': 'e', 'c': 'c', 'x': 'c', 'U': 'c', 'K': '.', 'T': 'c', 't': '1', 'B': '7', 'd': '1',
    },
    'wenna': {
        'S': '6', 's': '5', 'E': '0', 'r': '5',
        'H': '8', 'h': '9', 'J': '5', 'Y': '.', 'P': '8', 'p': '5', 'R': 'e', 'Q': '8',
        'C': '9', 'c': '8', 'x': '8', 'U': '9', 'K': '9', 'T': '6', 't': '5', 'B': '5', 'd': '1',
    },
}

# No outlines in this look: double-wide outlines would swamp shapes only 4 keys across.
# Heads 5 x 6 at (2, 1 + dy). Y is hair only Kesta has (her bob); Wenna's tail goes there.
HEADS8 = {
    'side': """
        .HHH.
        HhQHH
        HHHHS
        YHSES
        YSSSS
        .SSr.
    """,
    'sideClosed': """
        .HHH.
        HhQHH
        HHHHS
        YHSSS
        YSsSS
        .SSr.
    """,
    'sideShout': """
        .HHH.
        HhQHH
        HHHES
        YHSES
        YSSSE
        .SSr.
    """,
    'back': """
        .HHH.
        HhQHH
        HHHHH
        HHHHJ
        YHHJY
        ..R..
    """,
}
# Wenna's ponytail, relative to the head's corner.
TAILS8 = {
    'down': ("""
        P
        P
        p
    """, -1, 2),
    'up': ("""
        P.
        pP
    """, -2, 1),
    'hang': ("""
        P
        p
    """, 2, 6),
}
# Upper bodies rows 7..10 (row 10 over the hips: hands and skirt flare), legs rows 10..15.
UPPER8 = {
    'mid': """
        ..CCCC..
        ..CCcC..
        ..CCcC..
        .K..S.K.
    """,
    'fwd': """
        ..CCCC..
        ..CCCc..
        ..CCCCcS
        .K....K.
    """,
    'back': """
        ..CCCC..
        ..cCCC..
        .ScCCC..
        .K....K.
    """,
    'push': """
        ...CCCC.
        ...CCccS
        ...CCCC.
        ..K...K.
    """,
    'fall': """
        ..CCCC..
        ..CCCC..
        ..CCCC..
        .K....K.
    """,
    'kick': """
        ..CCCC..
        .ScCCC..
        ..CCCC..
        .K....K.
    """,
}
LEGS8 = {
    'stand': """
        ..UUUU..
        ..TTxT..
        ..TT.T..
        ..TT.T..
        ..TT.T..
        ..BB.BB.
    """,
    'bent': """
        ..UUUU..
        ..UUUU..
        ..TTxT..
        .TT..T..
        .TT..T..
        .BB..BB.
    """,
    'w0': """
        ..UUUU..
        ..UUUU..
        ..tt.TT.
        .tt...T.
        .t....TT
        dd.....B
    """,
    'w1': """
        ..UUUU..
        ..TTtt..
        ..TT.t..
        ..TTtt..
        ..TTd...
        ..BBB...
    """,
    'w2': """
        ..UUUU..
        ..UUUU..
        ..TT.tt.
        .TT...t.
        .T....tt
        BB.....d
    """,
    'w3': """
        ..UUUU..
        ..tTTT..
        ..t.TT..
        ..ttTT..
        ...TTB..
        ...BBB..
    """,
    'push': """
        ...UUUU.
        ...UUUU.
        ..tt.TT.
        .tt..TT.
        tt...TT.
        d....BB.
    """,
    'kick': """
        ..UUUU..
        ..UUTTTB
        ..tt...B
        ..tt....
        ..tt....
        ..dd....
    """,
    'fallA': """
        ..UUUU..
        ..tt.TT.
        .tt...TT
        .t.....B
        .d......
        ........
    """,
    'fallB': """
        ..UUUU..
        ..tt.TT.
        ..tt..T.
        .tt...TT
        .d.....B
        ........
    """,
}
BACK8 = {
    'torso': """
        ..cCCc..
        .cCCCCc.
        .cCCCCc.
    """,
}
LEGS_BACK8 = {
    'level': """
        .KUUUUK.
        ..TTTT..
        ..TT.T..
        ..TT.T..
        ..TT.T..
        ..BB.BB.
    """,
    'leftUp': """
        .KUUUUK.
        ..TTTT..
        ..TT.T..
        ..BB.T..
        .....T..
        .....BB.
    """,
    'rightUp': """
        .KUUUUK.
        ..TTTT..
        ..T.TT..
        ..T.BB..
        ..T.....
        ..BB....
    """,
}
# Arms from behind, (grid, x, y).
ARMS_BACK8 = {
    ('L', 'high'): ("""
        S
        c
        c
        c
        c
    """, 1, 2),
    ('L', 'mid'): ("""
        S
        c
        c
    """, 1, 5),
    ('L', 'low'): ("""
        c
        c
        S
    """, 1, 8),
}
for (side, h), (g, x, y) in list(ARMS_BACK8.items()):
    ARMS_BACK8[('R', h)] = (g, 7 - x, y)
ARMS_FALL8 = [("""
        S
        c
        c
    """, 7, 2), ("""
        S
        c
        c
    """, 1, 2)]


def frame8(sister, upper='mid', legs='stand', head='side', tail='down', dy=0, dx=0,
           back=False, arms=(), front=()):
    m = MAP8[sister]
    g = sk.blank(8, 16)

    def put(text, x, y):
        sk.stamp(g, sk.recolour(sk.grid(text), m), x, y)
    t, tx, ty = TAILS8[tail]
    if tail != 'hang':
        put(t, 2 + dx + tx, 1 + dy + ty)
    if back:
        put(LEGS_BACK8[legs], 0, 10)
        put(BACK8['torso'], 0, 7 + dy)
        put(HEADS8[head], 2 + dx, 1 + dy)
        if tail == 'hang':
            put(t, 2 + dx + tx, 1 + dy + ty)
        for a in arms:
            ag, ax, ay = ARMS_BACK8[a]
            put(ag, ax, ay + dy)
    else:
        put(LEGS8[legs], 0, 10)
        put(UPPER8[upper], dx, 7 + dy)
        put(HEADS8[head], 2 + dx, 1 + dy)
    for fg, fx, fy in front:
        put(fg, fx, fy + dy)
    return g


def frames8(sister):
    f = []
    f.append(frame8(sister))                                            # idle 0-1
    f.append(frame8(sister, legs='bent', dy=1, tail='up'))
    for u, l, dy, t in (('back', 'w0', 1, 'up'), ('mid', 'w1', 0, 'down'),  # walk 2-5
                        ('fwd', 'w2', 1, 'up'), ('mid', 'w3', 0, 'down')):
        f.append(frame8(sister, upper=u, legs=l, dy=dy, tail=t))
    f.append(frame8(sister, upper='push', legs='push', dx=1, dy=1, tail='up'))  # push 6
    f.append(frame8(sister, back=True, head='back', tail='hang', legs='leftUp', dy=1,   # exit 7
                    arms=(('L', 'low'), ('R', 'low'))))
    climb = [(('L', 'high'), ('R', 'low'), 'rightUp', 0), (('L', 'mid'), ('R', 'mid'), 'level', 1),
             (('L', 'low'), ('R', 'high'), 'leftUp', 0), (('L', 'mid'), ('R', 'mid'), 'level', 0)]
    for a, b, l, dy in climb:                                           # climb 8-11
        f.append(frame8(sister, back=True, head='back', tail='hang', legs=l, dy=dy, arms=(a, b)))
    f.append(frame8(sister, upper='kick', legs='kick', tail='up'))      # kick 12
    f.append(frame8(sister, upper='fall', legs='fallA', head='sideShout', tail='up',  # fall 13-14
                    front=ARMS_FALL8))
    f.append(frame8(sister, upper='fall', legs='fallB', head='sideShout', tail='up', dy=1,
                    front=ARMS_FALL8))
    f.append(frame8(sister, head='sideClosed'))                         # frozen 15
    f.append(frame8(sister, back=True, head='back', tail='hang', legs='level', dy=1,  # ladder_freeze 16
                    arms=(('L', 'mid'), ('R', 'mid'))))
    assert len(f) == 17
    return f


def main():
    sprites, lists = [], []
    for sister in ('kesta', 'wenna'):
        names = []
        for i, g in enumerate(frames16(sister)):
            n = '%s/amiga/%02d' % (sister, i)
            sprites.append(sk.sprite(n, PAL16, g))
            names.append(n)
        lists.append(sk.spritelist('%sFramesAmiga' % sister, names))
    sk.write_sources('charactersAmiga.sprites',
                     ['The sisters in the 16-bit look, generated by tools/art/characters.py: edit that, not this.'],
                     [PAL16], sprites, lists)
    sprites, lists = [], []
    for sister in ('kesta', 'wenna'):
        names = []
        for i, g in enumerate(frames8(sister)):
            n = '%s/c64/%02d' % (sister, i)
            sprites.append(sk.sprite(n, PAL8, g, wide=True))
            names.append(n)
        lists.append(sk.spritelist('%sFramesC64' % sister, names))
    sk.write_sources('charactersC64.sprites',
                     ['The sisters in the 8-bit look (double-wide pixels, the 16 palette colours),',
                      'generated by tools/art/characters.py: edit that, not this.'],
                     [PAL8], sprites, lists)


if __name__ == '__main__':
    main()
