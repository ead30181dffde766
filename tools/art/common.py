"""Drawing routines shared by the five themes: rocks, ladders, dirt, chunky stone, enemies."""
import math
import random

from pixels import Img, sphere, C64, shade

LADDER_SHAPES = ['closedBoth', 'closedTopOpenBottom', 'normal', 'closedBottom',
                 'platformOpenBottom', 'platformClosedBottom']


def wrap_dist(ax, ay, bx, by, w):
    dx = abs(ax - bx)
    dx = min(dx, w - dx)
    return math.hypot(dx, ay - by)


def chunks(w, h, count, seed, wrap=True, jitter=None):
    """Voronoi cells that wrap sideways: returns (cell index, edge kind) per pixel.
    Edge kind: 0 inside, 1 lit edge (top/left of a chunk), 2 shadow edge, 3 crack."""
    rnd = random.Random(seed)
    pts = jitter or [(rnd.uniform(0, w), rnd.uniform(0, h)) for _ in range(count)]
    owner = [[0] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            best = min(range(len(pts)), key=lambda i: wrap_dist(x + 0.5, y + 0.5, pts[i][0], pts[i][1], w if wrap else 10 ** 6))
            owner[y][x] = best
    edge = [[0] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            o = owner[y][x]
            get = lambda xx, yy: owner[yy][xx % w] if 0 <= yy < h else o
            if get(x + 1, y) != o or get(x, y + 1) != o:
                edge[y][x] = 3
            elif get(x - 1, y) != o or get(x, y - 1) != o:
                edge[y][x] = 1
            elif get(x + 1, y + 1) != o or get(x + 2, y) != o or get(x, y + 2) != o:
                edge[y][x] = 2
    return owner, edge


# ---------------------------------------------------------------- rocks

def rock_amiga(ramp, outline, seed, cracks=(), spots=(), rx=7.2, ry=6.8, highlight=None):
    img = Img(16, 16)
    sphere(img, 8.0, 15.9 - ry, rx, ry, ramp, seed=seed, grain=0.18)
    for (x, y, c) in spots:
        if img.get(x, y) is not None:
            img.set(x, y, c)
    for path, c in cracks:
        for x, y in path:
            if img.get(x, y) is not None:
                img.set(x, y, c)
    img = img.rim(outline)
    hl = highlight or shade(ramp[-1], 2)
    for x, y in ((4, 5), (5, 5), (4, 6), (5, 4)):
        if img.get(x, int(y + (7.0 - ry))) is not None:
            img.set(x, int(y + (7.0 - ry)), hl)
    return img


def rock_c64(body, outline, seed, spots=()):
    """8x16 source, each pixel two wide: a ball of radius 7 real pixels."""
    img = Img(8, 16)
    ramp = body
    rnd = random.Random(seed)
    for y in range(16):
        for x in range(8):
            dx = (x * 2 + 1 - 8.0) / 7.4
            dy = (y + 0.5 - 9.0) / 6.9
            d = dx * dx + dy * dy
            if d > 1.0:
                continue
            nz = math.sqrt(1 - d)
            lum = max(0.0, -0.55 * dx - 0.65 * dy + 0.55 * nz) + (rnd.random() - 0.5) * 0.1
            img.set(x, y, ramp[max(0, min(len(ramp) - 1, int(lum * len(ramp))))])
    for (x, y, c) in spots:
        if img.get(x, y) is not None:
            img.set(x, y, c)
    img = img.rim(outline)
    img.set(2, 5, C64['w'])
    return img


# ---------------------------------------------------------------- ladders

def ladder_amiga(shape, rail, rung, cap, plank=None, rail_x=(2, 12), rung_rows=(2, 6, 10, 14), extra=None):
    """rail, rung: (light, mid, dark). cap: colour of end knobs. plank: (light, mid, dark) of the platform."""
    img = Img(16, 16)
    top, bottom = 0, 15
    closed_top = shape in ('closedBoth', 'closedTopOpenBottom')
    closed_bottom = shape in ('closedBoth', 'closedBottom', 'platformClosedBottom')
    platform = shape.startswith('platform')
    if closed_top:
        top = 2
    if platform:
        top = 3
    if closed_bottom:
        bottom = 13
    for ry in rung_rows:
        if top <= ry - 1 and ry + 1 <= bottom + 1:
            img.hline(rail_x[0] + 2, rail_x[1] - 1, ry, rung[1])
            img.set(rail_x[0] + 2, ry, rung[2])
            img.hline(rail_x[0] + 2, rail_x[1] - 1, ry - 1, rung[0])
            img.hline(rail_x[0] + 2, rail_x[1] - 1, ry + 1, rung[2])
    for rx in rail_x:
        img.vline(rx, top, bottom, rail[0])
        img.vline(rx + 1, top, bottom, rail[2])
    if closed_top:
        for rx in rail_x:
            img.rect(rx - 1, 1, rx + 2, 2, cap)
            img.hline(rx, rx + 1, 0, cap)
            img.set(rx, 1, shade(cap, 3))
    if closed_bottom:
        for rx in rail_x:
            img.rect(rx - 1, 13, rx + 2, 15, cap)
            img.hline(rx - 1, rx + 2, 13, shade(cap, 2))
            img.hline(rx - 1, rx + 2, 15, shade(cap, -2))
    if platform:
        p = plank or rail
        img.hline(0, 15, 0, p[0])
        img.hline(0, 15, 1, p[1])
        img.hline(0, 15, 2, p[2])
        img.set(0, 1, p[2])
        img.set(15, 1, p[2])
        for rx in rail_x:
            img.rect(rx, 3, rx + 1, 3, shade(rail[2], -2))
    if extra:
        extra(img, shape)
    return img


def ladder_c64(shape, rail, rung, cap, plank):
    """rail: (light, dark) colours; rung, cap: colour; plank: (top, under)."""
    img = Img(8, 16)
    top, bottom = 0, 15
    closed_top = shape in ('closedBoth', 'closedTopOpenBottom')
    closed_bottom = shape in ('closedBoth', 'closedBottom', 'platformClosedBottom')
    platform = shape.startswith('platform')
    if closed_top:
        top = 2
    if platform:
        top = 2
    if closed_bottom:
        bottom = 13
    for ry in (2, 6, 10, 14):
        if top <= ry <= bottom:
            img.hline(2, 5, ry, rung)
    for rx, col in ((1, rail[0]), (6, rail[1])):
        img.vline(rx, top, bottom, col)
    if closed_top:
        img.rect(0, 1, 1, 1, cap)
        img.rect(6, 1, 7, 1, cap)
    if closed_bottom:
        img.rect(0, 14, 1, 15, cap)
        img.rect(6, 14, 7, 15, cap)
    if platform:
        img.hline(0, 7, 0, plank[0])
        img.hline(0, 7, 1, plank[1])
    return img


# ---------------------------------------------------------------- dirt

def dirt_amiga(join_left, join_right, base, seed, top_rim, edge, specks=(), stamps=(), top=1):
    """base(x, y) gives the body colour of a seamless sideways texture; closed sides are rounded."""
    img = Img(16, 16)
    rl = 0 if join_left else 4
    rr = 0 if join_right else 4
    rnd = random.Random(seed)
    tops = [top + (1 if rnd.random() < 0.3 else 0) for _ in range(16)]
    for y in range(16):
        for x in range(16):
            if y < tops[x]:
                continue
            if not corner_ok(x, y, rl, rr, tops[x], 16):
                continue
            img.set(x, y, base(x, y))
    for (x, y, c) in specks:
        if img.get(x, y) is not None:
            img.set(x, y, c)
    for (x, y, stamp) in stamps:
        for yy, row in enumerate(stamp[0]):
            for xx, ch in enumerate(row):
                if ch != '.' and img.get(x + xx, y + yy) is not None:
                    img.set(x + xx, y + yy, stamp[1][ch])
    img = img.rim(top_rim, 't')
    sides = 'b' + ('' if join_left else 'l') + ('' if join_right else 'r')
    img = img.rim(edge, sides)
    return img


def corner_ok(x, y, rl, rr, top, h):
    cx, cy = x + 0.5, y + 0.5
    for r, left in ((rl, True), (rr, False)):
        if r <= 0:
            continue
        ex = r if left else 16 - r
        if (left and cx < ex) or (not left and cx > ex):
            for ey in (top + r, h - r + 1):
                if (cy < ey if ey == top + r else cy > ey) and (cx - ex) ** 2 + (cy - ey) ** 2 > r * r:
                    return False
    return True


# ---------------------------------------------------------------- ghosts

def ghost_amiga(frame, body, shadow, outline, eye='000', extra=None, alpha=None, cheek=None):
    """A sheet ghost: round head, straight sides and a wavy hem whose wave runs through the 4 frames.
    body: (light, mid); the ghost bobs 1 px over the cycle."""
    bob = (0, -1, -1, 0)[frame]
    img = Img(16, 16)
    cx, cy, r = 8.0, 6.5 + bob, 5.6
    phase = frame * math.pi / 2
    for y in range(16):
        for x in range(16):
            px, py = x + 0.5, y + 0.5
            hem = 13.6 + bob + 1.1 * math.sin(px * 2 * math.pi / 5.3 + phase)
            sway = 0.5 * math.sin(phase + py * 0.5)
            inside_head = (px - cx) ** 2 + (py - cy) ** 2 <= r * r
            inside_body = py >= cy and abs(px - cx - sway * (py - cy) / 8) <= r + (py - cy) * 0.12 and py <= hem
            if inside_head or inside_body:
                lit = (px - cx) < 1.5 and py < hem - 1.5
                img.set(x, y, body[0] if lit else body[1])
    # shading on the right and under the head
    for y in range(16):
        for x in range(16):
            if img.get(x, y) is not None and (img.get(x + 1, y) is None or img.get(x + 2, y) is None) and x > 8:
                img.set(x, y, shadow)
            if img.get(x, y) is not None and img.get(x, y + 1) is None:
                img.set(x, y, shadow)
    img = img.rim(outline)
    ey = int(5 + bob)
    look = (0, 0, 1, 1)[frame]
    for ex in (5 + look, 9 + look):
        img.rect(ex, ey, ex + 1, ey + 2, eye)
        img.set(ex, ey, shade(eye, 4) if eye == '000' else eye)
    img.rect(7 + look, ey + 4, 8 + look, ey + 4 + (frame % 2), eye)
    if cheek:
        img.set(4 + look, ey + 3, cheek)
        img.set(11 + look, ey + 3, cheek)
    # little arms
    ay = int(9 + bob + (0, 1, 0, -1)[frame] * 0)
    img.set(1 + (frame in (1, 2)), ay, outline)
    img.set(14 - (frame in (1, 2)), ay, outline)
    if extra:
        extra(img, frame, bob)
    if alpha is not None:
        for y in range(16):
            for x in range(16):
                c = img.get(x, y)
                if c is not None and c not in (eye,) and len(c) == 3:
                    img.set(x, y, c + alpha)
    return img


def ghost_c64(frame, body, shadow, eye):
    """8x16 source sheet ghost, two frames: it bobs and the hem swaps its wave."""
    rows = [
        '..bbbb..',
        '.bbbbbb.',
        '.bbbbbbs',
        'bbebbebs',
        'bbebbebs',
        'bbbbbbbs',
        'bbbeebbs',
        'bbbbbbbs',
        'bbbbbbbs',
        'bbbbbbss',
        'bbbbbbss',
    ]
    hem = [['bb.bbb.s', '.b...b..'], ['b.bbb.bs', '...b...s']][frame]
    rows = ['........', '........'] + rows + hem + ['........']
    if frame == 1:
        rows = rows[1:] + ['........']
    img = Img(8, 16)
    for y, row in enumerate(rows[:16]):
        for x, ch in enumerate(row):
            if ch != '.':
                img.set(x, y, {'b': body, 's': shadow, 'e': eye}[ch])
    return img


# ---------------------------------------------------------------- bevelled blocks

def bevel_block(ramp, seam, x0=0, y0=0, x1=15, y1=15, img=None, depth=1):
    """A raised block: light top/left edges, dark bottom/right; ramp = (dark, mid, light, highlight)."""
    img = img or Img(16, 16)
    img.rect(x0, y0, x1, y1, ramp[1])
    for d in range(depth):
        img.hline(x0 + d, x1 - d, y0 + d, ramp[2] if d else ramp[3])
        img.vline(x0 + d, y0 + d, y1 - d, ramp[2] if d else ramp[3])
        img.hline(x0 + d, x1 - d, y1 - d, ramp[0])
        img.vline(x1 - d, y0 + d, y1 - d, ramp[0])
    if seam:
        img.hline(x0, x1, y1, seam)
        img.vline(x1, y0, y1, seam)
    return img


def speckle(img, colours, count, seed, x0=0, y0=0, x1=15, y1=15, only=None):
    rnd = random.Random(seed)
    for _ in range(count):
        x, y = rnd.randint(x0, x1), rnd.randint(y0, y1)
        if only is None or img.get(x, y) in only:
            img.set(x, y, rnd.choice(colours))
    return img


def carve(img, rows, deep, lit, ox, oy):
    """An incised glyph: '#' pixels are cut (deep colour); the edge below-right of a cut catches light."""
    cut = set()
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch == '#':
                cut.add((ox + x, oy + y))
    for (x, y) in cut:
        img.set(x, y, deep)
    for (x, y) in cut:
        for dx, dy in ((1, 0), (0, 1)):
            if (x + dx, y + dy) not in cut:
                img.set(x + dx, y + dy, lit)
    return img
