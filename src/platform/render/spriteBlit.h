#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/colour.h"
#include "platform/core/transform2d.h"
#include "platform/render/framebuffer.h"
#include "platform/render/sprite.h"
#include "platform/render/spriteRenderer.h"

// The pixel loops shared by the world pass and the UI pass.
namespace kw::blit {

// A colour as 0..255 channels, for integer tinting.
struct tint8 {
    std::uint32_t r = 255, g = 255, b = 255, a = 255;
    bool isWhite() const { return (r & g & b & a) == 255; }
};
tint8 toTint8(colour c);
rgba8 toRgba8(colour c);

// a × b / 255, rounded, exact for 0..255.
inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Source-over of a straight-alpha pixel.
inline void blend(rgba8& d, rgba8 s) {
    if (s.a == 255) {
        d = s;
    } else if (s.a != 0) {
        const std::uint32_t ia = 255u - s.a;
        d.r = static_cast<std::uint8_t>(mul255(s.r, s.a) + mul255(d.r, ia));
        d.g = static_cast<std::uint8_t>(mul255(s.g, s.a) + mul255(d.g, ia));
        d.b = static_cast<std::uint8_t>(mul255(s.b, s.a) + mul255(d.b, ia));
        d.a = static_cast<std::uint8_t>(s.a + mul255(d.a, ia));
    }
}

inline rgba8 tinted(rgba8 p, const tint8& t) {
    return {static_cast<std::uint8_t>(mul255(p.r, t.r)), static_cast<std::uint8_t>(mul255(p.g, t.g)),
            static_cast<std::uint8_t>(mul255(p.b, t.b)), static_cast<std::uint8_t>(mul255(p.a, t.a))};
}

// outer * inner, inlined: the per-sprite transforms of a frame are composed in the hot loop.
inline transform2d combine(const transform2d& o, const transform2d& in) {
    transform2d t;
    t.a = o.a * in.a + o.c * in.b;
    t.b = o.b * in.a + o.d * in.b;
    t.c = o.a * in.c + o.c * in.d;
    t.d = o.b * in.c + o.d * in.d;
    t.tx = o.a * in.tx + o.c * in.ty + o.tx;
    t.ty = o.b * in.tx + o.d * in.ty + o.ty;
    t.tz = in.tz + o.tz;
    return t;
}

// Where a sprite's texels land: maps texel coordinates (x right, y down from the sprite's top-left
// corner, in pixels) to framebuffer pixels, through the object's world transform and the view.
transform2d texelToScreen(const sprite& s, bool flipX, const transform2d& objectToWorld,
                          const transform2d& worldToScreen);

// Per-pixel mask coverage of the framebuffer: 1 inside the union of the masks drawn into it.
struct coverage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> inside;
    void reset(int w, int h);
};
void addMask(coverage& cov, const sprite& s, const transform2d& texelToScreen);

// Draws a sprite by inverse-mapping every framebuffer pixel centre in its footprint (nearest
// neighbour, no gaps at any scale or angle). Whole-pixel placements at unit scale take an integer
// copy path. cov may be none when masking is none.
void drawSprite(framebuffer& fb, const sprite& s, const transform2d& texelToScreen, const tint8& tint,
                const coverage* cov, maskInteraction masking);

// Fills the pixel box [x0, x1) × [y0, y1) with a colour (blended).
void fillBox(framebuffer& fb, int x0, int y0, int x1, int y1, rgba8 c);

// Draws pixels (row-major from the top, srcW × srcH) stretched over the box [x0, x1) × [y0, y1),
// keeping `left`/`right` columns and `top`/`bottom` rows unstretched (9-slice; all 0: plain stretch).
void drawStretched(framebuffer& fb, const rgba8* src, int srcW, int srcH, int x0, int y0, int x1, int y1,
                   const tint8& tint, int left = 0, int top = 0, int right = 0, int bottom = 0);

}  // namespace kw::blit
