/*
 * Builds 2D transforms from position, scale and rotation, and inverts them.
 */
#include "platform/core/transform2d.h"

#include <numbers>

namespace kw {

transform2d transform2d::fromLocal(vec3 position, vec3 scale, float rotationDegrees) {
    transform2d t;
    if (rotationDegrees == 0.0f) {
        t.a = scale.x;
        t.d = scale.y;
    } else {
        const float r = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        t.a = cs * scale.x;
        t.b = sn * scale.x;
        t.c = -sn * scale.y;
        t.d = cs * scale.y;
    }
    t.tx = position.x;
    t.ty = position.y;
    t.tz = position.z;
    return t;
}

transform2d transform2d::inverse() const {
    const float det = a * d - b * c;
    transform2d t;
    // A scale of 0 on either axis has no inverse; the identity is returned instead.
    if (det == 0.0f) return t;
    t.a = d / det;
    t.b = -b / det;
    t.c = -c / det;
    t.d = a / det;
    // The new a to d must be set first: scale 2 with tx 6 gives a 0.5 and tx -3.
    t.tx = -(t.a * tx + t.c * ty);
    t.ty = -(t.b * tx + t.d * ty);
    t.tz = -tz;
    return t;
}

}  // namespace kw
