#include "platform/render/spriteBlit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace kw::blit {

namespace {

std::uint32_t channel(float v) {
    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Unit scale, no rotation, possibly mirrored: texels map to whole pixels.
bool isWholePixelCopy(const transform2d& m, bool& mirrored) {
    constexpr float eps = 1e-5f;
    mirrored = std::fabs(m.a + 1) < eps;
    return (mirrored || std::fabs(m.a - 1) < eps) && std::fabs(m.d - 1) < eps && std::fabs(m.b) < eps &&
           std::fabs(m.c) < eps;
}

// The first pixel whose centre lies at or right of the edge e.
int firstCentreAtOrAfter(float e) { return static_cast<int>(std::ceil(e - 0.5f)); }

constexpr int alphaShift = std::endian::native == std::endian::little ? 24 : 0;

// A run of untinted, unmasked pixels. Wholly opaque runs are a copy; runs of only opaque and
// clear pixels (nearly all the rest of the art) need no blend arithmetic, just a word select per
// pixel. N is fixed so that the compiler can vectorise the loops even at moderate optimisation.
template <int N>
void copyRun(rgba8* dst, const rgba8* src) {
    std::uint32_t s[N], d[N];
    std::memcpy(s, src, sizeof s);
    std::uint32_t all = ~0u;
    for (int i = 0; i < N; ++i) all &= s[i];
    if (((all >> alphaShift) & 0xFFu) == 0xFFu) {  // wholly opaque: a plain copy
        std::memcpy(dst, s, sizeof s);
        return;
    }
    std::uint32_t partial = 0;
    for (int i = 0; i < N; ++i) partial |= (((s[i] >> alphaShift) & 0xFFu) + 1) & 0xFEu;
    if (partial) {
        for (int i = 0; i < N; ++i) blend(dst[i], src[i]);
        return;
    }
    std::memcpy(d, dst, sizeof d);
    for (int i = 0; i < N; ++i) {
        const std::uint32_t keep = (s[i] >> alphaShift) & 0xFFu ? 0u : ~0u;
        d[i] = (d[i] & keep) | (s[i] & ~keep);
    }
    std::memcpy(dst, d, sizeof d);
}

void copyRow(rgba8* dst, const rgba8* src, int n) {
    int i = 0;
    for (; i + 16 <= n; i += 16) copyRun<16>(dst + i, src + i);
    for (; i + 4 <= n; i += 4) copyRun<4>(dst + i, src + i);
    for (; i < n; ++i) blend(dst[i], src[i]);
}

constexpr int maxMirrorRun = 64;

// out[i] = last[-i] for i < n, in fixed-size chunks the compiler can vectorise.
void reverseCopy(rgba8* out, const rgba8* last, int n) {
    std::uint32_t chunk[16];
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        std::memcpy(chunk, last - i - 15, sizeof chunk);
        std::uint32_t flipped[16];
        for (int k = 0; k < 16; ++k) flipped[k] = chunk[15 - k];
        std::memcpy(out + i, flipped, sizeof flipped);
    }
    for (; i < n; ++i) out[i] = last[-i];
}

void drawUnitScale(framebuffer& fb, const sprite& s, int left, int top, bool mirrored, const tint8& tint,
                   const coverage* cov, maskInteraction masking) {
    const int x0 = std::max(left, fb.left()), x1 = std::min(left + s.width, fb.right());
    const int y0 = std::max(top, fb.top()), y1 = std::min(top + s.height, fb.bottom());
    if (x0 >= x1 || y0 >= y1) return;
    const bool plain = tint.isWhite();
    const std::uint8_t wanted = masking == maskInteraction::visibleInsideMask ? 1 : 0;
    const int n = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        const rgba8* srcRow = s.pixels.data() + static_cast<std::size_t>(y - top) * s.width;
        rgba8* dst = fb.pixels.data() + static_cast<std::size_t>(y) * fb.width + x0;
        const std::uint8_t* m =
            cov ? cov->inside.data() + static_cast<std::size_t>(y) * fb.width + x0 : nullptr;
        if (plain && !m) {
            if (!mirrored) {
                copyRow(dst, srcRow + (x0 - left), n);
                continue;
            }
            if (n <= maxMirrorRun) {
                rgba8 reversed[maxMirrorRun];
                const int first = s.width - 1 - (x0 - left);
                reverseCopy(reversed, srcRow + first, n);
                copyRow(dst, reversed, n);
                continue;
            }
        }
        for (int i = 0; i < n; ++i) {
            if (m && m[i] != wanted) continue;
            const int tx = x0 - left + i;
            const rgba8 p = srcRow[mirrored ? s.width - 1 - tx : tx];
            if (p.a) blend(dst[i], plain ? p : tinted(p, tint));
        }
    }
}

// The pixels a pass may touch: [x0, x1) × [y0, y1).
struct pixelArea {
    int x0, y0, x1, y1;
};

// Calls visit(x, y, texelX, texelY) for every pixel of `area` whose centre maps inside the sprite.
template <class Visit>
void forEachCoveredPixel(const pixelArea& area, const sprite& s, const transform2d& m, Visit visit) {
    const float det = m.a * m.d - m.b * m.c;
    if (det == 0.0f || s.width <= 0 || s.height <= 0) return;
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    const vec3 corners[4] = {m.apply({0, 0, 0}), m.apply({w, 0, 0}), m.apply({0, h, 0}), m.apply({w, h, 0})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const vec3& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    const int x0 = std::max(firstCentreAtOrAfter(minX), area.x0),
              x1 = std::min(firstCentreAtOrAfter(maxX), area.x1);
    const int y0 = std::max(firstCentreAtOrAfter(minY), area.y0),
              y1 = std::min(firstCentreAtOrAfter(maxY), area.y1);
    if (x0 >= x1 || y0 >= y1) return;
    const transform2d inv = m.inverse();
    for (int y = y0; y < y1; ++y) {
        const float cy = y + 0.5f;
        float u = inv.a * (x0 + 0.5f) + inv.c * cy + inv.tx;
        float v = inv.b * (x0 + 0.5f) + inv.d * cy + inv.ty;
        for (int x = x0; x < x1; ++x, u += inv.a, v += inv.b) {
            if (u < 0 || v < 0 || u >= w || v >= h) continue;
            visit(x, y, static_cast<int>(u), static_cast<int>(v));
        }
    }
}

}  // namespace

tint8 toTint8(colour c) {
    if (c == white) return {};
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

rgba8 toRgba8(colour c) {
    return {static_cast<std::uint8_t>(channel(c.r)), static_cast<std::uint8_t>(channel(c.g)),
            static_cast<std::uint8_t>(channel(c.b)), static_cast<std::uint8_t>(channel(c.a))};
}

transform2d texelToScreen(const sprite& s, bool flipX, const transform2d& objectToWorld,
                          const transform2d& worldToScreen) {
    constexpr float unitsPerTexel = 1.0f / 16.0f;
    transform2d t;
    t.a = flipX ? -unitsPerTexel : unitsPerTexel;
    t.d = -unitsPerTexel;
    t.tx = -t.a * s.pivotX * s.width;
    t.ty = (1.0f - s.pivotY) * s.height * unitsPerTexel;
    return combine(combine(worldToScreen, objectToWorld), t);
}

void coverage::reset(int w, int h) {
    width = w;
    height = h;
    inside.assign(static_cast<std::size_t>(w) * h, 0);
}

void addMask(coverage& cov, const sprite& s, const transform2d& m) {
    forEachCoveredPixel({0, 0, cov.width, cov.height}, s, m, [&](int x, int y, int tx, int ty) {
        if (s.pixels[static_cast<std::size_t>(ty) * s.width + tx].a > 127)
            cov.inside[static_cast<std::size_t>(y) * cov.width + x] = 1;
    });
}

void drawSprite(framebuffer& fb, const sprite& s, const transform2d& m, const tint8& tint,
                const coverage* cov, maskInteraction masking) {
    if (tint.a == 0) return;
    if (masking == maskInteraction::none) cov = nullptr;
    if (masking != maskInteraction::none && !cov) {
        // No mask at all: nothing is inside one.
        if (masking == maskInteraction::visibleInsideMask) return;
    }
    bool mirrored = false;
    if (isWholePixelCopy(m, mirrored)) {
        // Mirrored, the texel-space origin is the sprite's right edge.
        const float left = mirrored ? m.tx - s.width : m.tx;
        drawUnitScale(fb, s, firstCentreAtOrAfter(left), firstCentreAtOrAfter(m.ty), mirrored, tint, cov,
                      masking);
        return;
    }
    const bool plain = tint.isWhite();
    const std::uint8_t wanted = masking == maskInteraction::visibleInsideMask ? 1 : 0;
    forEachCoveredPixel({fb.left(), fb.top(), fb.right(), fb.bottom()}, s, m,
                        [&](int x, int y, int tx, int ty) {
                            const std::size_t at = static_cast<std::size_t>(y) * fb.width + x;
                            if (cov && cov->inside[at] != wanted) return;
                            const rgba8 p = s.pixels[static_cast<std::size_t>(ty) * s.width + tx];
                            if (p.a) blend(fb.pixels[at], plain ? p : tinted(p, tint));
                        });
}

void fillBox(framebuffer& fb, int x0, int y0, int x1, int y1, rgba8 c) {
    x0 = std::max(x0, fb.left()), y0 = std::max(y0, fb.top());
    x1 = std::min(x1, fb.right()), y1 = std::min(y1, fb.bottom());
    if (c.a == 0) return;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) blend(fb.pixels[static_cast<std::size_t>(y) * fb.width + x], c);
}

namespace {

// A straight-alpha pixel with its colour already scaled by its alpha, and 255 - alpha.
struct premultiplied {
    std::uint8_t r, g, b, a, inverse;
};

premultiplied premultiply(rgba8 p) {
    return {static_cast<std::uint8_t>(mul255(p.r, p.a)), static_cast<std::uint8_t>(mul255(p.g, p.a)),
            static_cast<std::uint8_t>(mul255(p.b, p.a)), p.a, static_cast<std::uint8_t>(255 - p.a)};
}

// One colour over n pixels, with the same result as `blend` of the straight-alpha pixel.
void blendRun(rgba8* d, int n, const premultiplied& s) {
    if (s.a == 0) return;
    if (s.a == 255) {
        std::fill_n(d, n, rgba8{s.r, s.g, s.b, 255});
        return;
    }
    for (int i = 0; i < n; ++i) {
        d[i].r = static_cast<std::uint8_t>(s.r + mul255(d[i].r, s.inverse));
        d[i].g = static_cast<std::uint8_t>(s.g + mul255(d[i].g, s.inverse));
        d[i].b = static_cast<std::uint8_t>(s.b + mul255(d[i].b, s.inverse));
        d[i].a = static_cast<std::uint8_t>(s.a + mul255(d[i].a, s.inverse));
    }
}

// Destination columns showing one source column.
struct stretchRun {
    int source, length;
};

// Source index for destination index i of n along one axis, with unstretched ends.
int sliceSource(int i, int n, int srcN, int lo, int hi) {
    if (lo + hi > n) {  // box smaller than its borders: shrink them in proportion
        const int total = lo + hi;
        lo = total ? lo * n / total : 0;
        hi = n - lo;
    }
    if (lo + hi == 0) return static_cast<int>(static_cast<long long>(i) * srcN / n);
    if (i < lo) return std::min(i, srcN - 1);
    if (i >= n - hi) return std::max(srcN - (n - i), 0);
    const int mid = n - lo - hi, srcMid = srcN - lo - hi;
    if (srcMid <= 0) return std::clamp(lo, 0, srcN - 1);
    return lo + static_cast<int>(static_cast<long long>(i - lo) * srcMid / mid);
}

}  // namespace

void drawStretched(framebuffer& fb, const rgba8* src, int srcW, int srcH, int x0, int y0, int x1, int y1,
                   const tint8& tint, int left, int top, int right, int bottom) {
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0 || srcW <= 0 || srcH <= 0 || tint.a == 0) return;
    const int firstX = std::max(x0, fb.left()), endX = std::min(x1, fb.right());
    const int firstY = std::max(y0, fb.top()), endY = std::min(y1, fb.bottom());
    if (firstX >= endX || firstY >= endY) return;
    // A stretched image repeats each texel over a run of pixels: tint and premultiply every texel
    // once, and find the runs of destination columns showing one source column once, so a run
    // is one colour blended over many pixels.
    // Kept between calls: text draws a stretched image per glyph.
    thread_local std::vector<premultiplied> texels;
    thread_local std::vector<stretchRun> runs;
    texels.resize(static_cast<std::size_t>(srcW) * srcH);
    for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = premultiply(tinted(src[i], tint));
    runs.clear();
    for (int x = firstX; x < endX; ++x) {
        const int source = sliceSource(x - x0, w, srcW, left, right);
        if (runs.empty() || runs.back().source != source) runs.push_back({source, 0});
        ++runs.back().length;
    }
    for (int y = firstY; y < endY; ++y) {
        const premultiplied* row =
            texels.data() + static_cast<std::size_t>(sliceSource(y - y0, h, srcH, top, bottom)) * srcW;
        rgba8* dst = fb.pixels.data() + static_cast<std::size_t>(y) * fb.width + firstX;
        for (const stretchRun& r : runs) {
            blendRun(dst, r.length, row[r.source]);
            dst += r.length;
        }
    }
}

}  // namespace kw::blit
