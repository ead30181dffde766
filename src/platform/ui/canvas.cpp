/*
 * Gives the UI its root rectangle: origin 0, 0 and the main camera's pixel size, or 288 by 144
 * with no camera.
 */
#include "platform/ui/canvas.h"

#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace kw {

pixelRect canvas::rect() const {
    const vec2 size = uiScreenSize(engine());
    return {0, 0, size.x, size.y};
}

vec2 uiScreenSize(const world& w) {
    if (const camera* cam = mainCamera(w))
        return {static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight)};
    return {288, 144};
}

}  // namespace kw
