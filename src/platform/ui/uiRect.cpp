/*
 * Works out a UI object's rectangle by climbing to the nearest canvas, or to the top of the tree
 * without one. On the way back down each uiRect lays itself out in the rectangle above it. Objects
 * with no uiRect pass that rectangle on unchanged.
 */
#include "platform/ui/uiRect.h"

#include "platform/core/sceneObject.h"
#include "platform/ui/canvas.h"

namespace kw {

namespace {

// One axis: start and length inside the parent's [start, start + length).
void layoutAxis(float parentStart, float parentLength, float aMin, float aMax, float offset, float size,
                float pivot, float scale, float& start, float& length) {
    const float lo = parentStart + aMin * parentLength;
    const float hi = parentStart + aMax * parentLength;
    const float pivotAt = lo + (hi - lo) * pivot + offset;
    // Scaling comes before start is derived, so the pivot stays put: anchor at 100, offset 10,
    // size 100, scale 2 and pivot 0.5 give pivotAt 110, length 200, start 10.
    length = ((hi - lo) + size) * scale;
    start = pivotAt - length * pivot;
}

}  // namespace

pixelRect uiRect::rectIn(const pixelRect& parent) const {
    pixelRect r;
    const vec3 scale = object().localScale;
    layoutAxis(parent.x, parent.width, anchorMin.x, anchorMax.x, offset.x, size.x, pivot.x, scale.x, r.x,
               r.width);
    layoutAxis(parent.y, parent.height, anchorMin.y, anchorMax.y, offset.y, size.y, pivot.y, scale.y, r.y,
               r.height);
    return r;
}

pixelRect uiRect::screenRect() const { return screenRectOf(object()); }

pixelRect screenRectOf(const sceneObject& o) {
    if (auto* c = o.getComponent<canvas>()) return c->rect();
    pixelRect parent;
    if (const sceneObject* up = o.parent()) {
        parent = screenRectOf(*up);
    } else {
        const vec2 size = uiScreenSize(o.engine());
        parent = {0, 0, size.x, size.y};
    }
    if (auto* r = o.getComponent<uiRect>()) return r->rectIn(parent);
    return parent;
}

}  // namespace kw
