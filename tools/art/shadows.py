"""Shadow overlays cast on a backdrop by walls to its left, above and above-left.

Light comes from the top left, so a wall throws a band 4 pixels deep over the cell to its right
or below. Without the corner wall (above-left) the band starts with a 45-degree chamfer, as the
projected shadow of a square block does. Entry order: above, above + above-left, left,
left + above-left, left + above, above-left only.
"""
from pixels import Img, C64

DEPTH = 4
ENTRIES = [(False, True, False), (False, True, True), (True, False, False), (True, False, True),
           (True, True, True), (False, False, True)]  # (left, above, above-left)


def covered(x, y, left, above, corner):
    """Distance (0 nearest the wall) of pixel (x, y) inside the shadow, or None."""
    d = []
    if left and x < DEPTH and (corner or above or y >= x):
        d.append(x)
    if above and y < DEPTH and (corner or left or x >= y):
        d.append(y)
    if corner and x < DEPTH and y < DEPTH:
        d.append(max(x, y))
    return min(d) if d else None


def amiga():
    out = []
    for left, above, corner in ENTRIES:
        img = Img(16, 16)
        for y in range(16):
            for x in range(16):
                d = covered(x, y, left, above, corner)
                if d is not None:
                    img.set(x, y, '0009' if d < 2 else '0005')
        out.append(img)
    return out


def c64():
    """8-bit art has no translucency: the nearer half is solid black, the farther half dithered."""
    out = []
    for left, above, corner in ENTRIES:
        img = Img(8, 16)
        for y in range(16):
            for sx in range(8):
                x = sx * 2 + 1  # centre of the double-wide pixel
                d = covered(x, y, left, above, corner)
                if d is None:
                    continue
                if d < 2 or (sx + y) % 2 == 0:
                    img.set(sx, y, C64['k'])
        out.append(img)
    return out
