"""Renders sprite lists of the sprite sources to enlarged PNG sheets for review, without
building the game. Usage:
  python3 tools/art/preview.py OUT.png LIST [LIST...] [--scale N] [--per-row N] [--bg RGB]
A LIST may also be a single sprite name, or LIST:A-B for entries A to B; a lone '/'
starts a new row. Reads every src/content/art/*.sprites file."""

import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngImage  # noqa: E402
import spritekit as sk  # noqa: E402
import spriteSources  # noqa: E402


def parse_all(paths):
    palettes, sprites, lists = {}, {}, {}
    for path in paths:
        lines = open(path).read().split('\n')
        i = 0
        while i < len(lines):
            f = lines[i].split()
            if not f or f[0].startswith('#'):
                i += 1
                continue
            if f[0] == 'palette':
                pal = {}
                i += 1
                while lines[i].split()[0] != 'end':
                    k, v = lines[i].split()[:2]
                    pal[k] = sk.rgb_of(v)
                    i += 1
                palettes[f[1]] = pal
                i += 1
            elif f[0] == 'sprite':
                w, h = map(int, f[3].split('x'))
                wide = 'wide' in f[4:]
                rows = lines[i + 1:i + 1 + h]
                sprites[f[1]] = (f[2], rows, wide)
                i += 1 + h
            elif f[0] == 'list':
                names = []
                i += 1
                while lines[i].strip() != 'end':
                    if lines[i].strip() and not lines[i].strip().startswith('#'):
                        names.append(lines[i].strip())
                    i += 1
                lists[f[1]] = names
                i += 1
            else:
                raise ValueError('%s:%d: %s' % (path, i + 1, lines[i]))
    out = {}
    for name, (pname, rows, wide) in sprites.items():
        pal = palettes[pname]
        px = []
        for r in rows:
            row = []
            for k in r.strip():
                c = (0, 0, 0, 0) if k == '.' else pal[k]
                row += [c, c] if wide else [c]
            px.append(row)
        out[name] = px
    return out, lists


def write_png(path, w, h, pixels):
    """pixels: w * h RGBA tuples, row by row."""
    picture = pngImage.image(w, h)
    picture.rows = [pixels[y * w:(y + 1) * w] for y in range(h)]
    pngImage.write(picture, path)


def blend(dst, src):
    a = src[3] / 255.0
    return tuple(int(round(src[i] * a + dst[i] * (1 - a))) for i in range(3)) + (255,)


def sheet(images, scale, per_row, bg, gap=2):
    cw = max(len(im[0]) for im in images)
    ch = max(len(im) for im in images)
    cols = min(per_row, len(images))
    rows = (len(images) + cols - 1) // cols
    W = cols * (cw * scale + gap) + gap
    H = rows * (ch * scale + gap) + gap
    border = (40, 40, 40, 255)
    px = [border] * (W * H)
    for n, im in enumerate(images):
        ox = gap + (n % cols) * (cw * scale + gap)
        oy = gap + (n // cols) * (ch * scale + gap)
        for y in range(ch * scale):
            for x in range(cw * scale):
                px[(oy + y) * W + ox + x] = bg
        h, w = len(im), len(im[0])
        top = ch - h
        for y in range(h):
            for x in range(w):
                c = im[y][x]
                if c[3] == 0:
                    continue
                for yy in range(scale):
                    for xx in range(scale):
                        i = (oy + (top + y) * scale + yy) * W + ox + x * scale + xx
                        px[i] = blend(px[i], c)
    return W, H, px


def text_image(images, font, line):
    """A line drawn as the game's text renderer draws it: glyph widths plus 1 px."""
    glyphs = [images['%s/u%04x' % (font, ord(c))] for c in line]
    w = sum(len(g[0]) + 1 for g in glyphs)
    rows = [[(0, 0, 0, 0)] * w for _ in range(8)]
    x = 0
    for g in glyphs:
        for y in range(8):
            for i, c in enumerate(g[y]):
                if c[3]:
                    rows[y][x + i] = c
        x += len(g[0]) + 1
    return rows


def main(argv):
    if argv and argv[0] == '--text':
        # --text OUT.png SCALE FONT LINE [FONT LINE ...]
        out, scale = argv[1], int(argv[2])
        images, _ = parse_all(sorted(glob.glob(os.path.join(spriteSources.ART_DIR, '*.sprites'))))
        lines = [text_image(images, argv[i], argv[i + 1]) for i in range(3, len(argv), 2)]
        W = max(len(l[0]) for l in lines) * scale + 8
        H = (len(lines) * 10) * scale + 8
        bg = (50, 60, 110, 255)
        px = [bg] * (W * H)
        for n, l in enumerate(lines):
            for y in range(8):
                for x in range(len(l[0])):
                    c = l[y][x]
                    if not c[3]:
                        continue
                    for yy in range(scale):
                        for xx in range(scale):
                            i = (4 + (n * 10 + y) * scale + yy) * W + 4 + x * scale + xx
                            px[i] = blend(px[i], c)
        write_png(out, W, H, px)
        return
    scale, per_row, bg = 6, 8, (70, 80, 90, 255)
    names = []
    out = argv[0]
    a = 1
    while a < len(argv):
        if argv[a] == '--scale':
            scale = int(argv[a + 1]); a += 2
        elif argv[a] == '--per-row':
            per_row = int(argv[a + 1]); a += 2
        elif argv[a] == '--bg':
            bg = sk.rgb_of(argv[a + 1]); a += 2
        else:
            names.append(argv[a]); a += 1
    images, lists = parse_all(sorted(glob.glob(os.path.join(spriteSources.ART_DIR, '*.sprites'))))
    # '/' between names starts a new row of the picture
    groups, cur = [], []
    for n in names:
        if n == '/':
            groups.append(cur)
            cur = []
        else:
            cur.append(n)
    groups.append(cur)
    parts = []
    for group in groups:
        picked = []
        for n in group:
            sel = None
            if ':' in n:
                n, r = n.split(':')
                a, _, b = r.partition('-')
                sel = slice(int(a), int(b or a) + 1)
            if n in lists:
                entries = lists[n][sel] if sel else lists[n]
                picked += [images[e] for e in entries]
            else:
                picked.append(images[n])
        parts.append(sheet(picked, scale, per_row, bg))
    W = max(p[0] for p in parts)
    H = sum(p[1] for p in parts)
    px = [(40, 40, 40, 255)] * (W * H)
    top = 0
    for w, h, p in parts:
        for y in range(h):
            px[(top + y) * W:(top + y) * W + w] = p[y * w:(y + 1) * w]
        top += h
    write_png(out, W, H, px)


if __name__ == '__main__':
    main(sys.argv[1:])
