"""Just enough PNG for our pictures: read 8-bit RGB/RGBA (what the game and stb write),
write RGBA, scale by whole factors with nearest-neighbour. Pure python: the build
machines have no imaging library, and pictures here are small."""

import struct
import zlib

_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class image:
    """RGBA pixels, rows top to bottom, each pixel a 4-tuple of 0..255."""

    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.rows = [[fill] * width for _ in range(height)]

    def get(self, x, y):
        return self.rows[y][x]

    def put(self, x, y, rgba):
        self.rows[y][x] = rgba


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(raw, width, height, bpp):
    stride = width * bpp
    out = []
    prev = bytearray(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif kind == 4:
                line[i] = (line[i] + _paeth(a, b, c)) & 255
            elif kind != 0:
                raise ValueError("unknown PNG filter %d" % kind)
        out.append(line)
        prev = line
    return out


def read(path):
    data = open(path, "rb").read()
    if not data.startswith(_SIGNATURE):
        raise ValueError("%s is not a PNG file" % path)
    pos = len(_SIGNATURE)
    idat = b""
    width = height = colourType = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colourType, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colourType not in (2, 6) or interlace:
                raise ValueError("%s: only 8-bit RGB/RGBA, non-interlaced PNGs are read" % path)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    bpp = 4 if colourType == 6 else 3
    lines = _unfilter(zlib.decompress(idat), width, height, bpp)
    img = image(width, height)
    for y, line in enumerate(lines):
        if bpp == 4:
            img.rows[y] = [tuple(line[i:i + 4]) for i in range(0, len(line), 4)]
        else:
            img.rows[y] = [tuple(line[i:i + 3]) + (255,) for i in range(0, len(line), 3)]
    return img


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def write(img, path):
    raw = bytearray()
    for row in img.rows:
        raw.append(0)
        for px in row:
            raw.extend(px)
    header = struct.pack(">IIBBBBB", img.width, img.height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(_SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                _chunk(b"IEND", b""))


def scaled(img, factor):
    """Each pixel becomes a factor x factor block."""
    out = image(img.width * factor, img.height * factor)
    for y, row in enumerate(img.rows):
        wide = [px for px in row for _ in range(factor)]
        for k in range(factor):
            out.rows[y * factor + k] = list(wide)
    return out


def sampled(img, step, phaseX, phaseY):
    """Nearest-neighbour downscale: keeps the pixel at (phaseX, phaseY) of each step x step block."""
    out = image(img.width // step, img.height // step)
    for y in range(out.height):
        src = img.rows[y * step + phaseY]
        out.rows[y] = [src[x * step + phaseX] for x in range(out.width)]
    return out


def pasted(canvas, img, left, top):
    for y, row in enumerate(img.rows):
        canvas.rows[top + y][left:left + img.width] = row
    return canvas
