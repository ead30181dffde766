"""The drawing kit of the characters, effects, panel, fonts and front end: key grids,
composition, outlines, and their palettes, sprites and lists for the sprite sources. Grids are
lists of lists of one-character keys; '.' is transparent. Generators draw with generic keys and
map them to palette keys last."""

import spriteSources

T = '.'

# The 16 colours 8-bit (wide) sprites may use, in palette order.
C64 = ['000', '234', '888', 'CBA', 'FFF', '844', 'D87', '640',
       'B83', 'EC5', '374', '6A4', '338', '757', '67C', '9BB']


def grid(text):
    """A grid from a block of text; leading/trailing blank lines are dropped and every
    row must have the same width."""
    rows = [r.strip() for r in text.strip('\n').split('\n')]
    rows = [r for r in rows if r]
    w = len(rows[0])
    for r in rows:
        if len(r) != w:
            raise ValueError('ragged grid row %r (expected width %d)' % (r, w))
    return [list(r) for r in rows]


def blank(w, h):
    return [[T] * w for _ in range(h)]


def size(g):
    return len(g[0]), len(g)


def copy(g):
    return [list(r) for r in g]


def stamp(dst, src, x, y, only=None):
    """Draws src onto dst with its top-left at (x, y); transparent keys do not draw."""
    for j, row in enumerate(src):
        for i, k in enumerate(row):
            if k == T:
                continue
            if only is not None and k not in only:
                continue
            xx, yy = x + i, y + j
            if 0 <= yy < len(dst) and 0 <= xx < len(dst[0]):
                dst[yy][xx] = k
    return dst


def compose(w, h, *layers):
    """layers: (grid, x, y) drawn in order."""
    g = blank(w, h)
    for layer in layers:
        if layer is None:
            continue
        src, x, y = layer
        stamp(g, src, x, y)
    return g


def recolour(g, mapping):
    """Maps keys; keys missing from mapping stay as they are; a mapping to '.' erases."""
    return [[mapping.get(k, k) for k in row] for row in g]


def flip(g):
    return [list(reversed(r)) for r in g]


def shift(g, dx, dy):
    w, h = size(g)
    out = blank(w, h)
    return stamp(out, g, dx, dy)


def outline(g, key, diagonal=False, inside=None):
    """Puts `key` on every transparent cell next to a filled one (4-neighbours, or 8 with
    diagonal). inside, when given, limits the filled cells that count."""
    w, h = size(g)
    out = copy(g)
    nb = [(1, 0), (-1, 0), (0, 1), (0, -1)]
    if diagonal:
        nb += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
    for y in range(h):
        for x in range(w):
            if g[y][x] != T:
                continue
            for dx, dy in nb:
                xx, yy = x + dx, y + dy
                if 0 <= xx < w and 0 <= yy < h and g[yy][xx] != T and (inside is None or g[yy][xx] in inside):
                    out[y][x] = key
                    break
    return out


def fill_where(g, keyset, key):
    return [[key if k in keyset else k for k in row] for row in g]


def to_rows(g):
    return [''.join(r) for r in g]


def rgb_of(code):
    """'#RGB' / '#RGBA' / 'RGB' -> (r, g, b, a) in 0..255."""
    c = code.lstrip('#')
    vals = [int(ch, 16) * 17 for ch in c]
    if len(vals) == 3:
        vals.append(255)
    return tuple(vals)


class palette:
    def __init__(self, name, entries):
        self.name = name
        self.entries = dict(entries)   # key -> '#RGB' or '#RGBA'
        for k, v in self.entries.items():
            if len(k) != 1 or k in '.# ' or not v.startswith('#'):
                raise ValueError('bad palette entry %r %r in %s' % (k, v, name))

    def text(self):
        return spriteSources.palette_block(self.name, self.entries.items())


class sprite:
    def __init__(self, name, pal, g, wide=False, pivot=None, comment=None):
        self.name, self.pal, self.wide, self.pivot, self.comment = name, pal, wide, pivot, comment
        self.rows = to_rows(g)
        w = len(self.rows[0])
        for r in self.rows:
            if len(r) != w:
                raise ValueError('sprite %s has ragged rows' % name)
            for k in r:
                if k != T and k not in pal.entries:
                    raise ValueError('sprite %s uses key %r missing from palette %s' % (name, k, pal.name))
                if k != T and wide and pal.entries[k].lstrip('#').upper() not in C64:
                    raise ValueError('wide sprite %s uses %s (key %r), not an 8-bit colour' % (name, pal.entries[k], k))

    def text(self):
        return spriteSources.sprite_block(self.name, self.pal.name, self.rows, self.wide, self.pivot, self.comment)


class spritelist:
    def __init__(self, name, names, comment=None):
        self.name, self.names, self.comment = name, list(names), comment

    def text(self):
        return spriteSources.list_block(self.name, self.names, self.comment)


def write_sources(filename, header, palettes, sprites, lists):
    """Writes src/content/art/FILENAME (spriteSources.ART_DIR); header lines become comments."""
    names = set()
    for s in sprites:
        if s.name in names:
            raise ValueError('duplicate sprite ' + s.name)
        names.add(s.name)
    for l in lists:
        for n in l.names:
            if n not in names:
                raise ValueError('list %s names unknown sprite %s' % (l.name, n))
    return spriteSources.write(filename, header, [b.text() for b in list(palettes) + list(sprites) + list(lists)])


# ---------------------------------------------------------------- geometry

def coverage(w, h, inside, ss=4, aspect=1.0):
    """Fraction of each cell covered by the shape inside(x, y) (continuous pixel units, y
    down). aspect > 1 for wide sources: a cell is `aspect` pixels wide."""
    out = []
    for y in range(h):
        row = []
        for x in range(w):
            n = 0
            for j in range(ss):
                for i in range(ss):
                    if inside((x + (i + 0.5) / ss) * aspect, y + (j + 0.5) / ss):
                        n += 1
            row.append(n / float(ss * ss))
        out.append(row)
    return out


def star_polygon(cx, cy, r_out, r_in, points=5, rot=-90.0):
    import math
    pts = []
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rot + k * 180.0 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def in_polygon(pts, x, y):
    inside = False
    n = len(pts)
    for i in range(n):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            xc = x1 + (y - y1) * (x2 - x1) / (y2 - y1)
            if x < xc:
                inside = not inside
    return inside


def threshold(cov, key, limit=0.5):
    return [[key if c >= limit else T for c in row] for row in cov]
