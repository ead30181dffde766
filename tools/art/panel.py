"""Generates src/content/art/panel.sprites: the in-game panel's icons (indexed level plate 0,
pause 1, rewind 2, restart 3, quit 4, hint 5) and its digits 0-9, in both looks. Icons are light so
that the panel's tint (white, or yellow while selected) shows. Run: python3 tools/art/panel.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import spritekit as sk

PAL16 = sk.palette('panel16', {
    'o': '#112', 'W': '#FFF', 'L': '#DDE', 'M': '#AAB', 'D': '#778',
    'g': '#223', 'G': '#446', 'h': '#99A',     # glyph and its highlight
    's': '#334', 'S': '#556',                  # the plate's screen
    'd': '#0009',                              # the plate's drop shadow
})
PAL8 = sk.palette('panel8', {k: '#' + c for k, c in zip('0123456789abcdef', sk.C64)})


def plate16(w, h):
    """A rounded, bevelled plate: light from the upper left."""
    g = sk.blank(w, h)
    for y in range(h):
        for x in range(w):
            corner = (x in (0, w - 1) and y in (0, 1, h - 2, h - 1)) or (y in (0, h - 1) and x in (1, w - 2))
            if corner:
                continue
            edge = x == 0 or y == 0 or x == w - 1 or y == h - 1
            if edge:
                g[y][x] = 'o'
            elif x == 1 or y == 1:
                g[y][x] = 'W'
            elif x == w - 2 or y == h - 2:
                g[y][x] = 'D'
            else:
                g[y][x] = 'L'
    for (x, y) in ((1, 2), (2, 1), (w - 2, h - 3), (w - 3, h - 2)):
        g[y][x] = 'o'
    return g


GLYPHS16 = {
    'pause': '''
        ..........
        ..gg..gg..
        ..gG..gG..
        ..gG..gG..
        ..gG..gG..
        ..gG..gG..
        ..gG..gG..
        ..gG..gG..
        ..gg..gg..
        ..........
    ''',
    'rewind': '''
        ..........
        ....g....g
        ...gg...gg
        ..gGg..gGg
        .gGGg.gGGg
        .gGGg.gGGg
        ..gGg..gGg
        ...gg...gg
        ....g....g
        ..........
    ''',
    'restart': '''
        ...gggg...
        ..gGGGGg.g
        .gG....ggg
        .gG...gGGg
        .gG.......
        .gG....gG.
        .gG....gG.
        ..gG..gG..
        ...gggg...
        ..........
    ''',
    'quit': '''
        ..........
        .gg....gg.
        .gGg..gGg.
        ..gGggGg..
        ...gGGg...
        ...gGGg...
        ..gGggGg..
        .gGg..gGg.
        .gg....gg.
        ..........
    ''',
    'hint': '''
        ...gggg...
        ..gGGGGg..
        .gGg..gGg.
        ......gGg.
        .....gGg..
        ....gGg...
        ....gGg...
        ..........
        ....gGg...
        ..........
    ''',
}


def shadowed(g, shadow):
    """The plate with a drop shadow one pixel down and right, so that it keeps its edge on the
    busiest wall."""
    h, w = len(g), len(g[0])
    out = sk.blank(w + 1, h + 1)
    for y in range(h):
        for x in range(w):
            if g[y][x] != '.':
                out[y + 1][x + 1] = shadow
    return sk.stamp(out, g, 0, 0)


def level_plate16():
    """Wide enough for three 5-pixel digits a third of a cell apart; a dark screen inset."""
    w, h = 23, 13
    g = plate16(w, h)
    for y in range(3, h - 3):
        for x in range(3, w - 3):
            g[y][x] = 's' if (y > 3 and x > 3) else 'g'
    return shadowed(g, 'd')


def icon16(name):
    g = plate16(15, 15)
    return shadowed(sk.stamp(g, sk.grid(GLYPHS16[name]), 3, 3), 'd')


# Digits: 4 x 7 strokes with a one-pixel drop shadow: 5 x 8 in all.
DIGITS = [
    '''
    .##.
    #..#
    #.##
    ##.#
    #..#
    #..#
    .##.
    ''', '''
    .#..
    ##..
    .#..
    .#..
    .#..
    .#..
    ###.
    ''', '''
    .##.
    #..#
    ...#
    ..#.
    .#..
    #...
    ####
    ''', '''
    ###.
    ...#
    ...#
    .##.
    ...#
    ...#
    ###.
    ''', '''
    ..#.
    .##.
    #.#.
    #.#.
    ####
    ..#.
    ..#.
    ''', '''
    ####
    #...
    ###.
    ...#
    ...#
    #..#
    .##.
    ''', '''
    .##.
    #...
    #...
    ###.
    #..#
    #..#
    .##.
    ''', '''
    ####
    ...#
    ..#.
    ..#.
    .#..
    .#..
    .#..
    ''', '''
    .##.
    #..#
    #..#
    .##.
    #..#
    #..#
    .##.
    ''', '''
    .##.
    #..#
    #..#
    .###
    ...#
    ...#
    .##.
    ''']


def digit16(d):
    src = sk.grid(DIGITS[d])
    g = sk.blank(5, 8)
    shadow = sk.recolour(src, {'#': 'o'})
    sk.stamp(g, shadow, 1, 1)
    body = [['W' if k == '#' else k for k in row] for row in src]
    for x in range(4):                # the lower half a shade darker: a little bevel
        for y in range(4, 7):
            if body[y][x] == 'W':
                body[y][x] = 'L'
    return sk.stamp(g, body, 0, 0)


# 8-bit digits: blocky, two-pixel strokes where the width allows, 5 x 8 single pixels
# (double-wide pixels would make them 6 wide, too wide for three a third of a cell apart).
DIGITS8 = [
    '''
    .###.
    ##.##
    ##.##
    ##.##
    ##.##
    ##.##
    .###.
    ''', '''
    .##..
    ###..
    .##..
    .##..
    .##..
    .##..
    ####.
    ''', '''
    ####.
    ...##
    ...##
    .###.
    ##...
    ##...
    #####
    ''', '''
    ####.
    ...##
    ...##
    .###.
    ...##
    ...##
    ####.
    ''', '''
    ##.##
    ##.##
    ##.##
    #####
    ...##
    ...##
    ...##
    ''', '''
    #####
    ##...
    ####.
    ...##
    ...##
    ...##
    ####.
    ''', '''
    .###.
    ##...
    ####.
    ##.##
    ##.##
    ##.##
    .###.
    ''', '''
    #####
    ...##
    ...##
    ..##.
    .##..
    .##..
    .##..
    ''', '''
    .###.
    ##.##
    ##.##
    .###.
    ##.##
    ##.##
    .###.
    ''', '''
    .###.
    ##.##
    ##.##
    .####
    ...##
    ...##
    .###.
    ''']


def digit8(d):
    g = sk.blank(5, 8)
    return sk.stamp(g, sk.recolour(sk.grid(DIGITS8[d]), {'#': '4'}), 0, 0)


def plate8(w, h, face='3'):
    """8-bit plate (w keys wide, drawn double): light face, white top edge, grey bottom edge,
    corners cut."""
    g = sk.blank(w, h)
    for y in range(h):
        for x in range(w):
            if x in (0, w - 1) and y in (0, h - 1):
                continue
            g[y][x] = '4' if y == 0 else ('2' if y == h - 1 else face)
    return g


# Drawn for double-wide pixels: a diagonal climbs two rows per key.
GLYPHS8 = {
    'pause': '''
        ......
        .0..0.
        .0..0.
        .0..0.
        .0..0.
        .0..0.
        .0..0.
        .0..0.
        .0..0.
        ......
    ''',
    'rewind': '''
        ...0...0
        ...0...0
        ..00..00
        ..00..00
        .000.000
        .000.000
        ..00..00
        ..00..00
        ...0...0
        ...0...0
    ''',
    'restart': '''
        .000.0
        0...00
        0..000
        0.....
        0.....
        0....0
        0....0
        .0..0.
        ..00..
        ......
    ''',
    'quit': '''
        0....0
        0....0
        .0..0.
        .0..0.
        ..00..
        ..00..
        .0..0.
        .0..0.
        0....0
        0....0
    ''',
    'hint': '''
        ..00..
        .0..0.
        ....0.
        ...0..
        ..0...
        ..0...
        ..0...
        ......
        ..0...
        ......
    ''',
}


def icon8(name):
    # White, and black above and below: it stands off the palest wall, and a double-wide side
    # edge would leave the glyph no room.
    g = outline8(plate8(8, 13, face='4'))
    glyph = sk.grid(GLYPHS8[name])
    out = sk.blank(8, 16)
    sk.stamp(out, g, 0, 0)
    return sk.stamp(out, glyph, (8 - len(glyph[0]) + 1) // 2 if len(glyph[0]) < 8 else 0, 3)


def shadow8(g):
    """A black row under the plate: double-wide pixels leave no room for a side shadow."""
    return g + [['0' if k != '.' else '.' for k in g[-1]]]


def outline8(g):
    """Black rows above and below the plate."""
    return [['0' if k != '.' else '.' for k in g[0]]] + shadow8(g)


def level_plate8():
    w, h = 12, 13
    g = plate8(w, h)
    for y in range(2, h - 2):
        for x in range(1, w - 1):
            g[y][x] = '1' if (y > 2) else '0'
    return shadow8(g)


def main():
    sprites, lists = [], []
    icons16 = [('level', level_plate16())] + [(n, icon16(n)) for n in ('pause', 'rewind', 'restart', 'quit', 'hint')]
    icons8 = [('level', level_plate8())] + [(n, icon8(n)) for n in ('pause', 'rewind', 'restart', 'quit', 'hint')]
    for look, icons, pal, wide in (('amiga', icons16, PAL16, False), ('c64', icons8, PAL8, True)):
        names = []
        for n, g in icons:
            s = sk.sprite('panel/%s/%s' % (look, n), pal, g, wide=wide)
            sprites.append(s)
            names.append(s.name)
        lists.append(sk.spritelist('panelIcons' + ('Amiga' if look == 'amiga' else 'C64'), names,
                                   comment='level plate, pause, rewind, restart, quit, hint'))
    for look, fn, pal in (('amiga', digit16, PAL16), ('c64', digit8, PAL8)):
        names = []
        for d in range(10):
            s = sk.sprite('panel/%s/digit%d' % (look, d), pal, fn(d))
            sprites.append(s)
            names.append(s.name)
        lists.append(sk.spritelist('digits' + ('Amiga' if look == 'amiga' else 'C64'), names))
    sk.write_sources('panel.sprites',
                     ['In-game panel icons and digits, generated by tools/art/panel.py: edit that, not this.'],
                     [PAL16, PAL8], sprites, lists)


if __name__ == '__main__':
    main()
