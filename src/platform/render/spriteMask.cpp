/*
 * Finds the sprite a mask uses and the world-space box around it, by passing the sprite's four
 * corners through the object's transform.
 */
#include "platform/render/spriteMask.h"

#include <algorithm>

#include "platform/core/sceneObject.h"
#include "platform/render/spriteRenderer.h"

namespace kw {

const sprite* spriteMask::maskSprite() const {
    if (image) return image;
    const auto* r = object().getComponent<spriteRenderer>();
    return r ? r->image : nullptr;
}

worldRect spriteMask::bounds() const {
    const transform2d t = object().worldTransform();
    const sprite* s = maskSprite();
    if (!s) return {t.tx, t.ty, t.tx, t.ty};
    const float w = s->width / 16.0f, h = s->height / 16.0f;
    // Corner offsets from the pivot: a 32 x 16 sprite with a centred pivot gives left -1 and
    // bottom -0.5.
    const float left = -s->pivotX * w, bottom = -s->pivotY * h;
    // Starts inside out, so the first corner sets all four sides.
    worldRect r{1e30f, 1e30f, -1e30f, -1e30f};
    for (float x : {left, left + w})
        for (float y : {bottom, bottom + h}) {
            const vec3 p = t.apply({x, y, 0});
            r.minX = std::min(r.minX, p.x), r.maxX = std::max(r.maxX, p.x);
            r.minY = std::min(r.minY, p.y), r.maxY = std::max(r.maxY, p.y);
        }
    return r;
}

}  // namespace kw
