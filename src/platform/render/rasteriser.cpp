/*
 * Draws a frame in two stages: a walk over the scene trees gathers sprites, emitters, masks and
 * canvases into per-thread scratch lists, and then the lists are drawn. World items are sorted by
 * compact keys, masks are rasterised into a coverage map before any sprite needs it, and canvases
 * come last so that the UI covers the world. The lists hold plain pointers into the scenes, which
 * must not change during the call.
 */
#include "platform/render/rasteriser.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>

#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/particleEmitter.h"
#include "platform/render/spriteBlit.h"
#include "platform/render/spriteMask.h"
#include "platform/render/spriteRenderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/uiRenderer.h"

namespace kw {

namespace {

// Exactly one of the two pointers is set. The transform matters for renderers only, as particles
// are already in world space.
struct drawItem {
    const spriteRenderer* renderer = nullptr;
    const particleEmitter* emitter = nullptr;
    transform2d toWorld;
};

struct maskItem {
    const sprite* image = nullptr;
    transform2d toWorld;
};

// Reused from frame to frame so that drawing a frame allocates nothing once warmed up. It holds
// nothing that outlives a call.
struct frameScratch {
    std::vector<drawItem> items;               // in hierarchy order
    std::vector<std::uint64_t> drawOrder;      // sorting order, then index into items
    std::vector<maskItem> masks;
    std::vector<const sceneObject*> canvases;  // roots of the UI pass, in hierarchy order
    blit::coverage cov;
    bool anyMasked = false;

    // Sorting small keys is much cheaper than moving the items; the index keeps hierarchy order
    // among equal sorting orders.
    void add(int sortingOrder, const drawItem& item) {
        // Flipping the sign bit makes signed orders compare correctly as unsigned: -1 becomes
        // 0x7FFFFFFF, 0 becomes 0x80000000 and 1 becomes 0x80000001.
        const auto biased = static_cast<std::uint32_t>(sortingOrder) ^ 0x80000000u;
        // Must run before the push below, while the size is still the new item's index.
        drawOrder.push_back(static_cast<std::uint64_t>(biased) << 32 | items.size());
        items.push_back(item);
    }
};

bool isBelow(const sceneObject& o, const sceneObject& ancestor) {
    for (const sceneObject* up = o.parent(); up; up = up->parent())
        if (up == &ancestor) return true;
    return false;
}

void collect(const sceneObject& o, const transform2d& parent, frameScratch& out) {
    // An inactive object hides its whole subtree, while a disabled component is skipped alone.
    if (!o.activeSelf()) return;
    const transform2d t = blit::combine(parent, transform2d::fromLocal(o.localPosition, o.localScale, o.localRotation));
    for (auto& c : o.components()) {
        if (!c->isEnabled()) continue;
        // Most components of a level are plain sprite renderers: a type check is far cheaper than
        // a failed cast chain.
        const component& comp = *c;
        // An exact type match takes the quick static cast; classes derived from spriteRenderer
        // still get through by the dynamic one.
        const auto* r = typeid(comp) == typeid(spriteRenderer) ? static_cast<const spriteRenderer*>(&comp)
                                                               : dynamic_cast<const spriteRenderer*>(&comp);
        if (r) {
            if (r->image && !r->forcedOff) {
                out.add(r->sortingOrder, {r, nullptr, t});
                out.anyMasked |= r->masking != maskInteraction::none;
            }
        } else if (auto* e = dynamic_cast<const particleEmitter*>(c.get())) {
            if (!e->particles().empty())
                out.add(e->sortingOrder, {nullptr, e, t});
        } else if (auto* m = dynamic_cast<const spriteMask*>(c.get())) {
            if (const sprite* s = m->maskSprite()) out.masks.push_back({s, t});
        } else if (dynamic_cast<const canvas*>(c.get())) {
            // Looking at the last canvas is enough: parents are visited before children, so a
            // canvas containing this object would be the latest root recorded. Nested canvases do
            // not become roots of their own.
            if (out.canvases.empty() || !isBelow(o, *out.canvases.back())) out.canvases.push_back(&o);
        }
    }
    for (auto& child : o.children()) collect(*child, t, out);
}

// Maps world units to pixels with the camera at the picture's centre and y flipped, as rows count
// downwards. For a height of 144 and a half-height of 4.5 the scale is 16; at width 256 a camera
// at x = 2 gives tx = 96, so world x = 2 lands on pixel 128.
transform2d viewOf(const camera* cam, const framebuffer& fb) {
    const float half = cam ? cam->orthographicSize : 4.5f;
    const vec3 at = cam ? cam->position() : vec3{};
    const float ppu = fb.height / (2.0f * half);
    transform2d v;
    v.a = ppu;
    v.d = -ppu;
    v.tx = fb.width * 0.5f - at.x * ppu;
    v.ty = fb.height * 0.5f + at.y * ppu;
    return v;
}

void drawParticles(framebuffer& fb, const particleEmitter& e, const transform2d& view) {
    for (const particle& p : e.particles()) {
        if (!p.image) continue;
        const float size = e.sizeOf(p);
        // Built from the particle alone: applying the emitter's transform as well would move it
        // twice.
        const transform2d placed = transform2d::fromLocal(p.position, {size, size, 1}, p.rotation);
        blit::drawSprite(fb, *p.image, blit::texelToScreen(*p.image, false, placed, view), blit::toTint8(e.colourOf(p)),
                         nullptr, maskInteraction::none);
    }
}

}  // namespace

void renderWorld(const world& w, framebuffer& fb) {
    // Clearing the vectors keeps their capacity, and each thread has its own set.
    thread_local frameScratch scratch;
    scratch.items.clear();
    scratch.drawOrder.clear();
    scratch.masks.clear();
    scratch.canvases.clear();
    scratch.anyMasked = false;

    const camera* cam = mainCamera(w);
    if (!cam) fb.fill({0, 0, 0, 255});
    else if (cam->clear == clearMode::solidColour) {
        rgba8 bg = blit::toRgba8(cam->backgroundColour);
        // Keeps the cleared picture opaque whatever alpha the camera's colour has.
        bg.a = 255;
        fb.fill(bg);
    }

    for (auto& s : w.scenes()) collect(s->root(), transform2d{}, scratch);
    std::sort(scratch.drawOrder.begin(), scratch.drawOrder.end());

    const transform2d view = viewOf(cam, fb);
    const blit::coverage* cov = nullptr;
    // Built only when a gathered renderer uses masking. Since every scene has been walked by now,
    // a mask works on sprites before and after it in the hierarchy. With no masks the map stays
    // all zero, so sprites wanting to be inside one vanish.
    if (scratch.anyMasked) {
        scratch.cov.reset(fb.width, fb.height);
        for (const maskItem& m : scratch.masks)
            blit::addMask(scratch.cov, *m.image, blit::texelToScreen(*m.image, false, m.toWorld, view));
        cov = &scratch.cov;
    }

    for (const std::uint64_t key : scratch.drawOrder) {
        // The low 32 bits of the key are the item's index.
        const drawItem& item = scratch.items[key & 0xFFFFFFFFu];
        if (item.emitter) {
            drawParticles(fb, *item.emitter, view);
            continue;
        }
        const spriteRenderer& r = *item.renderer;
        colour tint = r.tint;
        tint.a *= r.animationAlpha;
        blit::drawSprite(fb, *r.image, blit::texelToScreen(*r.image, r.flipX, item.toWorld, view), blit::toTint8(tint),
                         cov, r.masking);
    }

    for (const sceneObject* c : scratch.canvases) drawCanvas(*c, fb);
}

}  // namespace kw
