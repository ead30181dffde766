#pragma once
#include "platform/core/vec.h"

namespace kw {

// A 2D affine transform (x, y) -> (a x + c y + tx, b x + d y + ty); depth is carried separately.
struct transform2d {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;

    static transform2d fromLocal(vec3 position, vec3 scale, float rotationDegrees);
    transform2d operator*(const transform2d& in) const {
        return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
                b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty,
                in.tz + tz};
    }
    vec3 apply(vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    transform2d inverse() const;
};

}  // namespace kw
