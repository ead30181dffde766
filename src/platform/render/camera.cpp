/*
 * Converts between world points and framebuffer pixels around the camera's position, and finds the
 * main camera by a depth-first walk of the scenes.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/sceneObject.h"
#include "platform/core/world.h"

namespace kw {

// Never below one pixel; the defaults give 144 × 2 = 288.
int camera::pixelWidth() const { return std::max(1, static_cast<int>(std::lround(pixelHeight * aspect))); }

vec3 camera::position() const { return object().position(); }

vec3 camera::screenToWorld(vec2 p) const {
    const vec3 c = position();
    const float ppu = pixelsPerUnit();
    // The sign of y flips because pixels count downwards: with the defaults and a camera at the
    // origin, pixel (0, 0) is world (-9, 4.5).
    return {c.x + (p.x - pixelWidth() * 0.5f) / ppu, c.y - (p.y - pixelHeight * 0.5f) / ppu, c.z + nearClip};
}

vec2 camera::worldToScreen(vec3 w) const {
    const vec3 c = position();
    const float ppu = pixelsPerUnit();
    return {(w.x - c.x) * ppu + pixelWidth() * 0.5f, pixelHeight * 0.5f - (w.y - c.y) * ppu};
}

namespace {

camera* firstCamera(const sceneObject& o) {
    // An inactive object hides its whole subtree from the search.
    if (!o.activeSelf()) return nullptr;
    for (auto& c : o.components())
        if (auto* cam = dynamic_cast<camera*>(c.get()); cam && cam->isEnabled()) return cam;
    for (auto& child : o.children())
        if (auto* cam = firstCamera(*child)) return cam;
    return nullptr;
}

}  // namespace

camera* mainCamera(const world& w) {
    for (auto& s : w.scenes())
        if (auto* cam = firstCamera(s->root())) return cam;
    return nullptr;
}

}  // namespace kw
