"""The drawing kit of the tile generators: small pixel images and their .sprites text.

Colours are 12-bit hex strings ('a86') or with 4-bit alpha ('0008'); None is transparent.
"""
import math
import random

from spriteSources import list_block, palette_block, sprite_block, write

# The 8-bit palette (entries 0-15) under the keys the 8-bit sources are written with.
C64 = {
    'k': '000', 'd': '234', 'm': '888', 'L': 'cba', 'w': 'fff', 'r': '844', 'p': 'd87', 'n': '640',
    'o': 'b83', 'y': 'ec5', 'g': '374', 'G': '6a4', 'u': '338', 'v': '757', 'c': '67c', 't': '9bb',
}
C64_KEYS = {colour: key for key, colour in C64.items()}
C64_PALETTE = 'tilePaletteC64'

KEY_ALPHABET = ('abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789'
                '+-*/=<>!?$%&@^~:;,_|()[]{}\'"`\\')


def hexval(c):
    return [int(ch, 16) for ch in c]


def rgb(r, g, b, a=15):
    clamp = lambda v: max(0, min(15, int(round(v))))
    s = '%x%x%x' % (clamp(r), clamp(g), clamp(b))
    return s if a >= 15 else s + '%x' % clamp(a)


def mix(c1, c2, t):
    a, b = hexval(c1), hexval(c2)
    return rgb(*[x + (y - x) * t for x, y in zip(a[:3], b[:3])])


def shade(c, d):
    v = hexval(c)
    return rgb(v[0] + d, v[1] + d, v[2] + d, v[3] if len(v) > 3 else 15)


class Img:
    def __init__(self, w, h, fill=None):
        self.w, self.h = w, h
        self.p = [[fill] * w for _ in range(h)]

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def get(self, x, y, default=None):
        return self.p[y][x] if self.inside(x, y) else default

    def set(self, x, y, c):
        if self.inside(x, y):
            self.p[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def hline(self, x0, x1, y, c):
        self.rect(x0, y, x1, y, c)

    def vline(self, x, y0, y1, c):
        self.rect(x, y0, x, y1, c)

    def stamp(self, rows, keys, ox=0, oy=0):
        """Draws ASCII art: each character is looked up in keys; '.' and ' ' leave the pixel."""
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch in '. ':
                    continue
                self.set(ox + x, oy + y, keys[ch])
        return self

    def copy(self):
        o = Img(self.w, self.h)
        o.p = [row[:] for row in self.p]
        return o

    def flipx(self):
        o = self.copy()
        o.p = [row[::-1] for row in o.p]
        return o

    def shifted(self, dx, dy):
        o = Img(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                o.set(x + dx, y + dy, self.p[y][x])
        return o

    def over(self, top, ox=0, oy=0):
        for y in range(top.h):
            for x in range(top.w):
                if top.p[y][x] is not None:
                    self.set(ox + x, oy + y, top.p[y][x])
        return self

    def outline(self, c, diagonal=False):
        """Puts colour c on transparent pixels next to opaque ones."""
        o = self.copy()
        near = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            near += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
        for y in range(self.h):
            for x in range(self.w):
                if self.p[y][x] is None and any(self.get(x + dx, y + dy) is not None for dx, dy in near):
                    o.p[y][x] = c
        return o

    def rim(self, c, sides='lrtb'):
        """Recolours opaque pixels that touch a transparent pixel or the image edge on the given sides."""
        o = self.copy()
        dirs = {'l': (-1, 0), 'r': (1, 0), 't': (0, -1), 'b': (0, 1)}
        for y in range(self.h):
            for x in range(self.w):
                if self.p[y][x] is None:
                    continue
                for s in sides:
                    dx, dy = dirs[s]
                    if self.get(x + dx, y + dy) is None:
                        o.p[y][x] = c
                        break
        return o


def from_rows(rows, keys):
    return Img(len(rows[0]), len(rows)).stamp(rows, keys)


def sphere(img, cx, cy, rx, ry, ramp, light=(-0.55, -0.65, 0.55), seed=None, grain=0.0, mask=None):
    """Fills an ellipse shaded as a lit ball; ramp goes dark to light."""
    rnd = random.Random(seed)
    lx, ly, lz = light
    n = math.sqrt(lx * lx + ly * ly + lz * lz)
    lx, ly, lz = lx / n, ly / n, lz / n
    for y in range(img.h):
        for x in range(img.w):
            dx = (x + 0.5 - cx) / rx
            dy = (y + 0.5 - cy) / ry
            d = dx * dx + dy * dy
            if d > 1.0:
                continue
            nz = math.sqrt(max(0.0, 1.0 - d))
            lum = max(0.0, dx * lx + dy * ly + nz * lz)
            lum += (rnd.random() - 0.5) * grain
            i = max(0, min(len(ramp) - 1, int(lum * len(ramp))))
            img.set(x, y, ramp[i])
    return img


# Keys of every palette made so far, so that a file may use a palette another file defines.
PALETTE_KEYS = {C64_PALETTE: C64_KEYS}


class SpriteFile:
    """Collects palettes, sprites and lists and writes one .sprites file."""

    def __init__(self, header):
        self.header = header
        self.blocks = []

    def palette(self, name, colours):
        """colours: (colour, key) pairs."""
        self.blocks.append(palette_block(name, [(key, '#' + colour.upper()) for colour, key in colours]))
        PALETTE_KEYS[name] = {colour: key for colour, key in colours}

    def sprite(self, name, palette, img, wide=False, pivot=None):
        keys = PALETTE_KEYS[palette]
        rows = [''.join('.' if c is None else keys[c] for c in row) for row in img.p]
        self.blocks.append(sprite_block(name, palette, rows, wide, pivot))

    def lst(self, name, entries):
        self.blocks.append(list_block(name, entries))

    def write(self, filename):
        return write(filename, self.header.split('\n'), self.blocks)


def auto_palette(images):
    """Keys for every colour the images use, in first-seen order."""
    seen = []
    for img in images:
        for row in img.p:
            for c in row:
                if c is not None and c not in seen:
                    seen.append(c)
    if len(seen) > len(KEY_ALPHABET):
        raise ValueError('too many colours: %d' % len(seen))
    return list(zip(seen, KEY_ALPHABET))


def check_c64(img, name):
    for row in img.p:
        for c in row:
            if c is not None and c not in C64_KEYS:
                raise ValueError('%s uses %s, not an 8-bit colour' % (name, c))


def lightness(c):
    """CIELAB L* (0 black, 100 white) of a 12-bit colour."""
    def linear(v):
        s = v / 15.0
        return s / 12.92 if s <= 0.04045 else ((s + 0.055) / 1.055) ** 2.4
    r, g, b = [linear(v) for v in hexval(c)[:3]]
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    f = y ** (1 / 3.0) if y > 216 / 24389.0 else (24389 / 27.0 * y + 16) / 116
    return 116 * f - 16


# The greys 8-bit art turns to while rewinding (the game snaps Rec. 601 luminance to the nearest).
C64_GREYS = ['000', '234', '888', 'cba', 'fff']


def luma(c):
    r, g, b = hexval(c)[:3]
    return 299 * r + 587 * g + 114 * b


def c64_grey(c):
    return min(C64_GREYS, key=lambda k: abs(luma(k) - luma(c)))


def _quiet_enough(c, ground, limit, eight_bit):
    """c lies within limit of ground's lightness; in 8-bit art also in the greys they turn to."""
    if abs(lightness(c) - lightness(ground)) > limit:
        return False
    return not eight_bit or abs(lightness(c64_grey(c)) - lightness(c64_grey(ground))) <= limit


def quiet(img, ground, limit, eight_bit):
    """Keeps the detail drawn over a plain ground (ground: an image, or one colour for all) within
    limit of the ground's lightness, so that it reads as texture and never as a piece. A loud
    pixel takes the nearest quiet colour of those already in the two cells (in 16-bit art also
    its blends towards the ground), so that it keeps to the wall's hues and the theme's palette
    stays small; where none is quiet enough it gives way to the ground."""
    out = img.copy()
    ground_rows = [[ground]] if isinstance(ground, str) else ground.p
    used = sorted({c for row in img.p + ground_rows for c in row if c})
    for y in range(img.h):
        for x in range(img.w):
            c = img.p[y][x]
            g = ground if isinstance(ground, str) else ground.p[y][x]
            if c is None or g is None or _quiet_enough(c, g, limit, eight_bit):
                continue
            choices = used if eight_bit else used + [mix(c, g, 0.5), mix(c, g, 0.75)]
            ok = [k for k in choices if _quiet_enough(k, g, limit, eight_bit)]
            dist = lambda k: sum((a - b) ** 2 for a, b in zip(hexval(k)[:3], hexval(c)[:3]))
            out.p[y][x] = min(ok, key=dist) if ok else g
    return out


def commonest(img):
    counts = {}
    for row in img.p:
        for c in row:
            if c is not None:
                counts[c] = counts.get(c, 0) + 1
    return max(counts, key=counts.get)
